# Warnings and sanitizers for our own code, and the layer-library convention: a layer is
# one library made of the x.cpp files of its folders; the x_test.cpp files of each folder
# form that folder's test binary (entry/screens gives entry_screens_test), its x_bench.cpp
# files that folder's benchmark binary (Google Benchmark, entry_screens_bench; built, never
# run by the tests); x_fuzz.cpp, x_module.cpp (a module a program loads) and main.cpp
# files are built by their folder's own CMakeLists.
#
# A library sees the headers of its own folders and of the libraries it links, and no
# other: its include path is not the source tree but one folder per folder of the library
# (DIR/headers/catalogue_screens/catalogue/screens/ holds a link to each x.h of the
# source's catalogue/screens/ and nothing else), so that an include of a folder it does not
# link, a higher domain or its own domain's screens, is "No such file or directory" at once.

set(ZORLOG_WARNINGS -Wall -Wextra -Werror)
if(ZORLOG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZORLOG_FUZZ)
  # Everything is instrumented for the fuzzer (clang's libFuzzer) and the sanitizers; only
  # the fuzz targets link the fuzzer's own main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# zorlog_include_roots(out folder...): the include folders through which the headers of
# `folder...` (folders of the source tree, such as catalogue or tests/fixtures; not their
# subfolders) and nothing else are seen. A header added to a folder is linked at the next
# build, one removed is unlinked.
function(zorlog_include_roots out)
  set(roots)
  foreach(folder IN LISTS ARGN)
    string(REPLACE "/" "_" key ${folder})
    set(root ${CMAKE_BINARY_DIR}/headers/${key})
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    file(GLOB linked RELATIVE ${root}/${folder} LIST_DIRECTORIES false ${root}/${folder}/*)
    foreach(link IN LISTS linked)
      if(NOT link IN_LIST headers)
        file(REMOVE ${root}/${folder}/${link})
      endif()
    endforeach()
    foreach(header IN LISTS headers)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
    list(APPEND roots ${root})
  endforeach()
  set(${out} ${roots} PARENT_SCOPE)
endfunction()

# zorlog_layer(name FOLDERS folder... [DEPENDS lib...] [TEST_DEPENDS lib...]
#              [BENCH_DEPENDS lib...] [TEST_DIRECTORY dir])
# A layer without any x.cpp is a header-only (INTERFACE) library. The test binaries go to
# DIR/<folder>, or to DIR/<TEST_DIRECTORY> where that name is taken by a program.
function(zorlog_layer name)
  cmake_parse_arguments(ARG "" "TEST_DIRECTORY" "FOLDERS;DEPENDS;TEST_DEPENDS;BENCH_DEPENDS" ${ARGN})
  set(lib_sources)
  set(folders_with_tests)
  set(folders_with_benches)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    set(test_sources)
    set(bench_sources)
    foreach(src IN LISTS all_sources)
      if(src MATCHES "_test\\.cpp$")
        list(APPEND test_sources ${src})
      elseif(src MATCHES "_bench\\.cpp$")
        list(APPEND bench_sources ${src})
      elseif(NOT src MATCHES "_fuzz\\.cpp$" AND NOT src MATCHES "_module\\.cpp$" AND NOT src MATCHES "/main\\.cpp$")
        list(APPEND lib_sources ${src})
      endif()
    endforeach()
    if(test_sources)
      string(REPLACE "/" "_" test_name ${folder})
      set(${test_name}_test_sources ${test_sources})
      list(APPEND folders_with_tests ${folder})
    endif()
    if(bench_sources)
      string(REPLACE "/" "_" bench_name ${folder})
      set(${bench_name}_bench_sources ${bench_sources})
      list(APPEND folders_with_benches ${folder})
    endif()
  endforeach()

  zorlog_include_roots(roots ${ARG_FOLDERS})

  if(lib_sources)
    add_library(${name} STATIC ${lib_sources})
    target_include_directories(${name} PUBLIC ${roots})
    target_compile_options(${name} PRIVATE ${ZORLOG_WARNINGS})
    if(ARG_DEPENDS)
      target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${roots})
    if(ARG_DEPENDS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    endif()
  endif()

  if(NOT BUILD_TESTING)
    return()
  endif()
  foreach(folder IN LISTS folders_with_tests)
    string(REPLACE "/" "_" test_name ${folder})
    set(test_directory ${CMAKE_BINARY_DIR}/${folder})
    if(ARG_TEST_DIRECTORY)
      set(test_directory ${CMAKE_BINARY_DIR}/${ARG_TEST_DIRECTORY})
    endif()
    add_executable(${test_name}_test ${${test_name}_test_sources})
    target_compile_options(${test_name}_test PRIVATE ${ZORLOG_WARNINGS})
    target_link_libraries(${test_name}_test PRIVATE ${name} ${ARG_TEST_DEPENDS} GTest::gtest GTest::gtest_main)
    set_target_properties(${test_name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${test_directory})
    gtest_discover_tests(${test_name}_test
      WORKING_DIRECTORY ${test_directory}
      # One variable per property: a list would fall apart on its way through the discovery.
      PROPERTIES ENVIRONMENT "ZORLOG_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                 ENVIRONMENT_MODIFICATION "ZORLOG_BINARY_DIR=set:${CMAKE_BINARY_DIR}"
      DISCOVERY_TIMEOUT 30)
  endforeach()

  foreach(folder IN LISTS folders_with_benches)
    string(REPLACE "/" "_" bench_name ${folder})
    set(bench_directory ${CMAKE_BINARY_DIR}/${folder})
    if(ARG_TEST_DIRECTORY)
      set(bench_directory ${CMAKE_BINARY_DIR}/${ARG_TEST_DIRECTORY})
    endif()
    add_executable(${bench_name}_bench ${${bench_name}_bench_sources})
    target_compile_options(${bench_name}_bench PRIVATE ${ZORLOG_WARNINGS})
    target_link_libraries(${bench_name}_bench PRIVATE ${name} ${ARG_BENCH_DEPENDS} benchmark::benchmark
                          benchmark::benchmark_main)
    set_target_properties(${bench_name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${bench_directory})
  endforeach()
endfunction()

# zorlog_fuzz_target(name source lib...): a libFuzzer target of `source` linking `lib...`,
# built only in a fuzz build (ZORLOG_FUZZ), where every library is instrumented for the
# fuzzer and the sanitizers.
function(zorlog_fuzz_target name source)
  if(ZORLOG_FUZZ)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE ${ZORLOG_WARNINGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARGN})
  endif()
endfunction()
