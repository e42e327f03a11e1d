# Warnings and sanitizers for our own code, and the folder-library convention:
# every x.cpp of a folder goes into its library, every x_test.cpp into its test binary,
# every x_bench.cpp into its benchmark binary (Google Benchmark; built, never run by the
# tests), x_fuzz.cpp files are fuzz targets.

set(ZORLOG_WARNINGS -Wall -Wextra -Werror)
if(ZORLOG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(zorlog_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS;BENCH_DEPENDS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources)
  set(test_sources)
  set(bench_sources)
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    elseif(src MATCHES "_bench\\.cpp$")
      list(APPEND bench_sources ${src})
    elseif(src MATCHES "_fuzz\\.cpp$" OR src MATCHES "/main\\.cpp$")
      # built by the folder's own CMakeLists
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  add_library(${name} STATIC ${lib_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ZORLOG_WARNINGS})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
  if(test_sources)
    add_executable(${name}_test ${test_sources})
    target_compile_options(${name}_test PRIVATE ${ZORLOG_WARNINGS})
    target_link_libraries(${name}_test PRIVATE ${name} ${ARG_TEST_DEPENDS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name}_test
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      # One variable per property: a list would fall apart on its way through the discovery.
      PROPERTIES ENVIRONMENT "ZORLOG_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                 ENVIRONMENT_MODIFICATION "ZORLOG_BINARY_DIR=set:${CMAKE_BINARY_DIR}"
      DISCOVERY_TIMEOUT 30)
  endif()
  if(bench_sources)
    add_executable(${name}_bench ${bench_sources})
    target_compile_options(${name}_bench PRIVATE ${ZORLOG_WARNINGS})
    target_link_libraries(${name}_bench PRIVATE ${name} ${ARG_BENCH_DEPENDS} benchmark::benchmark
                          benchmark::benchmark_main)
  endif()
endfunction()
