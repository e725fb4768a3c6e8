# Helpers that keep each folder's CMakeLists short.

# zen_add_test(NAME name SOURCES ... LIBS ... [ENVIRONMENT VAR=value ...]): one GoogleTest executable, each
# test its own ctest entry.
function(zen_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # ctest's ENVIRONMENT property loses all but its first entry through test discovery, so the test program
  # sets its own environment before main.
  set(_environment SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${ARG_ENVIRONMENT})
  list(JOIN _environment "\\n" _environment)
  target_compile_definitions(${ARG_NAME} PRIVATE ZEN_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                                 ZEN_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                                 ZEN_TEST_ENVIRONMENT="${_environment}")
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# Every subfolder of `dir` with a CMakeLists.txt is added, so new parts need no edit of the parent.
macro(zen_add_subfolders dir)
  file(GLOB _zen_children LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
  list(SORT _zen_children)
  foreach(_child IN LISTS _zen_children)
    if(IS_DIRECTORY "${dir}/${_child}" AND EXISTS "${dir}/${_child}/CMakeLists.txt")
      add_subdirectory("${_child}")
    endif()
  endforeach()
endmacro()

# zen_add_bench(NAME bench_x SOURCES ... LIBS ...): one Google Benchmark program; scripts/bench runs every
# program under bench/ whose name starts with "bench_".
function(zen_add_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
