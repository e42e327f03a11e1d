# The layer order and the domain order: a file includes only headers of its own folder, of
# the layers its folder may see, and of its own domain and the domains below it.
#   cmake -DSOURCE_DIR=<tree> -P cmake/check_layers.cmake
# Every folder of the tree that holds .h or .cpp files has its line in the table below; a
# folder without one fails the check, so that no new folder goes unchecked. Build trees (a
# folder holding CMakeCache.txt) are not the source.
#
# Adding a folder: one line `folder(PATH LAYER [SEES layer...] [TESTS layer...])` in the
# table, and its place in docs/ARCHITECTURE.md. SEES names the layers below its own that its
# files may include (its own folder it always may); TESTS the further ones its tests
# (x_test.cpp, x_fuzz.cpp, x_bench.cpp, test_*.h) may include, which are the tests'
# fixtures and support. Its CMake library links the same.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<source tree>")
endif()

# The layers, lowest first. rules: the top level of each domain folder; screens: screens/
# of each domain folder; tools: what the command-line tools share; programs: one folder
# each; web: a program made of programs' parts (zorlog-archive with its pages); fixtures
# and support: the tests' shared parts (the rules' fixtures, and the sessions and tmux
# driver which link the program); runs: the whole runs of tests/.
set(LAYERS platform common rules state screens tools programs web fixtures support runs)
# The domains, lowest first: a domain's rules and screens include only their own domain and
# the domains below it. Of one layer only the domain folders include each other.
set(DOMAINS catalogue notation observations entry)

set(KNOWN_FOLDERS)
macro(folder path layer)
  cmake_parse_arguments(FOLDER "" "" "SEES;TESTS" ${ARGN})
  if(NOT "${layer}" IN_LIST LAYERS AND NOT "${layer}" STREQUAL "outside")
    message(FATAL_ERROR "check_layers: ${path}: no layer ${layer}")
  endif()
  string(MAKE_C_IDENTIFIER "${path}" key)
  list(APPEND KNOWN_FOLDERS ${path})
  set(LAYER_OF_${key} ${layer})
  set(SEES_OF_${key} ${FOLDER_SEES})
  set(TEST_SEES_OF_${key} ${FOLDER_SEES} ${FOLDER_TESTS})
endmacro()

set(RULES_ON_UP platform common rules)
set(SCREENS_ON_UP platform common rules state)
# state/ sees no domain: each domain owns its state in its rules, and the shell hands each
# screen the pieces it works on. So the screens, like the rules, include only their own
# domain and the domains below it, here and in the build, where each screens library links
# only its own domain's rules and those below (a notation screen that includes an entry
# header does not compile).
folder(platform          platform)
folder(common            common    SEES platform                        TESTS fixtures)
folder(catalogue         rules     SEES platform common                 TESTS fixtures)
folder(notation          rules     SEES platform common                 TESTS fixtures)
folder(observations      rules     SEES platform common                 TESTS fixtures)
folder(entry             rules     SEES platform common                 TESTS fixtures)
folder(state             state     SEES platform common)
folder(catalogue/screens screens   SEES ${SCREENS_ON_UP}                TESTS fixtures support)
folder(notation/screens  screens   SEES ${SCREENS_ON_UP}                TESTS fixtures support)
folder(entry/screens     screens   SEES ${SCREENS_ON_UP}                TESTS fixtures support)
# The run skeleton of the command-line tools.
folder(tools             tools     SEES ${RULES_ON_UP}                  TESTS fixtures)
folder(shell             programs  SEES ${SCREENS_ON_UP} screens        TESTS fixtures support)
folder(install           programs  SEES platform common                 TESTS fixtures)
folder(aavso             programs  SEES ${RULES_ON_UP} tools            TESTS fixtures)
# The pictures the tools draw, which zorlog-plot and zorlog-period share.
folder(plot/drawing      tools     SEES ${RULES_ON_UP}                  TESTS fixtures)
folder(plot              programs  SEES ${RULES_ON_UP} tools            TESTS fixtures)
folder(period            programs  SEES ${RULES_ON_UP} tools            TESTS fixtures)
folder(archive           programs  SEES ${RULES_ON_UP} tools            TESTS fixtures)
folder(chart             programs  SEES ${RULES_ON_UP} tools            TESTS fixtures)
# zorlog-archive's web pages, and the program itself: the archive's parts with zorlog-plot's
# drawing and zorlog-aavso's reports.
folder(archive/web       web       SEES ${RULES_ON_UP} tools programs   TESTS fixtures)
folder(tests/fixtures    fixtures  SEES platform)  # the key scripts are lists of Key
folder(tests/support     support   SEES ${SCREENS_ON_UP} screens tools programs fixtures)
folder(tests             runs      SEES ${SCREENS_ON_UP} screens tools programs fixtures support)
# Measurements, not part of any program.
folder(bench             outside)

# The folder of a path relative to the source tree ("." at its top).
function(folder_of path out)
  get_filename_component(dir "${path}" DIRECTORY)
  if(dir STREQUAL "")
    set(dir ".")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# The rank of the domain of a folder (1 catalogue .. 4 entry), 0 outside the domains.
function(domain_of dir out)
  string(REGEX REPLACE "/.*$" "" top "${dir}")
  list(FIND DOMAINS "${top}" index)
  math(EXPR rank "${index} + 1")
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Every .h and .cpp of the tree but those of build trees and of git.
file(GLOB_RECURSE caches RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*/CMakeCache.txt)
set(build_trees)
foreach(cache IN LISTS caches)
  get_filename_component(tree ${cache} DIRECTORY)
  list(APPEND build_trees ${tree})
endforeach()
file(GLOB_RECURSE candidates RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(sources)
foreach(file IN LISTS candidates)
  set(in_build_tree FALSE)
  foreach(tree IN LISTS build_trees)
    string(FIND "${file}" "${tree}/" at)
    if(at EQUAL 0)
      set(in_build_tree TRUE)
      break()
    endif()
  endforeach()
  if(NOT in_build_tree AND NOT file MATCHES "^\\.git/")
    list(APPEND sources ${file})
  endif()
endforeach()

set(violations 0)
set(checked 0)
set(unknown_folders)
foreach(file IN LISTS sources)
  folder_of(${file} own_folder)
  if(NOT own_folder IN_LIST KNOWN_FOLDERS)
    if(NOT own_folder IN_LIST unknown_folders)
      list(APPEND unknown_folders ${own_folder})
      message(SEND_ERROR "${own_folder}/ holds sources (${file}) but has no layer: give the folder "
                         "its line in cmake/check_layers.cmake and its place in docs/ARCHITECTURE.md")
      math(EXPR violations "${violations} + 1")
    endif()
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${own_folder}" own_key)
  set(own_layer ${LAYER_OF_${own_key}})
  if(own_layer STREQUAL "outside")
    continue()
  endif()
  get_filename_component(base ${file} NAME)
  if(base MATCHES "_test\\.cpp$" OR base MATCHES "_fuzz\\.cpp$" OR base MATCHES "_bench\\.cpp$"
     OR base MATCHES "^test_.*\\.h$")
    set(sees ${TEST_SEES_OF_${own_key}})
  else()
    set(sees ${SEES_OF_${own_key}})
  endif()
  domain_of(${own_folder} own_domain)

  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    math(EXPR checked "${checked} + 1")
    folder_of(${header} their_folder)
    # A header outside the tree's folders (a system header in quotes) is not checked.
    if(NOT their_folder IN_LIST KNOWN_FOLDERS OR their_folder STREQUAL own_folder)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${their_folder}" their_key)
    set(their_layer ${LAYER_OF_${their_key}})
    domain_of(${their_folder} their_domain)
    if(their_layer STREQUAL own_layer)
      if(own_domain EQUAL 0 OR their_domain EQUAL 0)
        message(SEND_ERROR "${file} (${own_layer}) includes ${header}, of another folder of its layer")
        math(EXPR violations "${violations} + 1")
        continue()
      endif()
    elseif(NOT their_layer IN_LIST sees)
      message(SEND_ERROR "${file} (${own_layer}) includes ${header} (${their_layer}), a layer "
                         "${own_folder}/ does not see")
      math(EXPR violations "${violations} + 1")
      continue()
    endif()
    if(own_domain GREATER 0 AND their_domain GREATER own_domain)
      string(REPLACE ";" " < " order "${DOMAINS}")
      message(SEND_ERROR "${file} includes ${header}: a domain must not include a higher one "
                         "(${order})")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources file_count)
if(violations GREATER 0)
  message(FATAL_ERROR "layer order broken: ${violations} violation(s)")
endif()
message(STATUS "layer order holds: ${file_count} files, ${checked} includes")
