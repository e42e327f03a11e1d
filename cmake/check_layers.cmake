# The layer order: a file includes only headers of its own layer and of the layers below.
#   cmake -DSOURCE_DIR=<tree> -P cmake/check_layers.cmake
# Lowest first: 1 platform/, 2 common/, 3 the rules (files/, notation/, entry/ at their top
# level), 4 state/, 5 the screens (files/screens/, notation/screens/, entry/screens/),
# 6 shell/, install/, aavso/ and plot/; install/ may include only platform/ and common/,
# aavso/ and plot/ only those and the rules (besides their own headers). Tests (x_test.cpp,
# x_fuzz.cpp, x_bench.cpp, test_*.h) may include what their folder may, and tests/support/ too. A line
# that names a header outside these folders (a system header in quotes) is not checked.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<source tree>")
endif()

set(LAYER_NAMES none platform common rules state screens program)

# The layer of a path relative to the source tree, 0 when it belongs to none.
function(layer_of path out)
  if(path MATCHES "^platform/")
    set(layer 1)
  elseif(path MATCHES "^common/")
    set(layer 2)
  elseif(path MATCHES "^(catalogue|notation|observations|entry)/screens/")
    set(layer 5)
  elseif(path MATCHES "^(catalogue|notation|observations|entry)/[^/]+$")
    set(layer 3)
  elseif(path MATCHES "^state/")
    set(layer 4)
  elseif(path MATCHES "^(shell|install|aavso|plot)/")
    set(layer 6)
  else()
    set(layer 0)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
     ${SOURCE_DIR}/common/*.h ${SOURCE_DIR}/common/*.cpp
     ${SOURCE_DIR}/catalogue/*.h ${SOURCE_DIR}/catalogue/*.cpp
     ${SOURCE_DIR}/observations/*.h ${SOURCE_DIR}/observations/*.cpp
     ${SOURCE_DIR}/notation/*.h ${SOURCE_DIR}/notation/*.cpp
     ${SOURCE_DIR}/entry/*.h ${SOURCE_DIR}/entry/*.cpp
     ${SOURCE_DIR}/state/*.h ${SOURCE_DIR}/state/*.cpp
     ${SOURCE_DIR}/shell/*.h ${SOURCE_DIR}/shell/*.cpp
     ${SOURCE_DIR}/install/*.h ${SOURCE_DIR}/install/*.cpp
     ${SOURCE_DIR}/aavso/*.h ${SOURCE_DIR}/aavso/*.cpp
     ${SOURCE_DIR}/plot/*.h ${SOURCE_DIR}/plot/*.cpp)

set(violations 0)
set(checked 0)
foreach(file IN LISTS sources)
  layer_of(${file} own)
  if(own EQUAL 0)
    message(SEND_ERROR "${file}: in no layer (a folder below files/, notation/ or entry/ other than screens/?)")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  set(highest ${own})
  if(file MATCHES "^install/")
    set(highest 2)
  elseif(file MATCHES "^(aavso|plot)/")
    set(highest 3)
  endif()
  get_filename_component(base ${file} NAME)
  set(is_test FALSE)
  if(base MATCHES "_test\\.cpp$" OR base MATCHES "_fuzz\\.cpp$" OR base MATCHES "_bench\\.cpp$"
     OR base MATCHES "^test_.*\\.h$")
    set(is_test TRUE)
  endif()

  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    math(EXPR checked "${checked} + 1")
    if(header MATCHES "^tests/support/")
      if(NOT is_test)
        message(SEND_ERROR "${file}: includes ${header}, which only tests may include")
        math(EXPR violations "${violations} + 1")
      endif()
      continue()
    endif()
    layer_of(${header} theirs)
    if(theirs EQUAL 0)
      continue()
    endif()
    # The installer's files include each other, and so do those of zorlog-aavso and of
    # zorlog-plot; below them the installer sees only platform/ and common/, the other two
    # those and the rules.
    if((file MATCHES "^install/" AND header MATCHES "^install/") OR
       (file MATCHES "^aavso/" AND header MATCHES "^aavso/") OR
       (file MATCHES "^plot/" AND header MATCHES "^plot/"))
      continue()
    endif()
    if(theirs GREATER highest)
      list(GET LAYER_NAMES ${own} own_name)
      list(GET LAYER_NAMES ${theirs} their_name)
      message(SEND_ERROR "${file} (${own_name}) includes ${header} (${their_name}): a lower layer "
                         "must not include a higher one")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources file_count)
if(violations GREATER 0)
  message(FATAL_ERROR "layer order broken: ${violations} include(s) against it")
endif()
message(STATUS "layer order holds: ${file_count} files, ${checked} includes")
