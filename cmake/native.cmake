# Linux build: the portable core, its unit tests and the benchmarks.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

file(GLOB VQ_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
file(GLOB VQ_CONTRACT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/contract/*.cpp)

add_executable(vq_unit_tests ${VQ_UNIT_TESTS} ${VQ_CONTRACT_TESTS}
  ${CMAKE_SOURCE_DIR}/tests/contract/backends_native.cc)
target_link_libraries(vq_unit_tests PRIVATE vq_fakes GTest::gtest GTest::gtest_main)
target_include_directories(vq_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(vq_unit_tests PRIVATE ${VQ_WARNINGS})
gtest_discover_tests(vq_unit_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS native FIXTURES_REQUIRED gif_fixtures)
include(${CMAKE_SOURCE_DIR}/cmake/gif.cmake)

file(GLOB VQ_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(VQ_BENCH_SOURCES)
  add_executable(vq_bench ${VQ_BENCH_SOURCES})
  target_link_libraries(vq_bench PRIVATE vq_fakes benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(vq_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()

# Build-time tools that other steps (tests, the Windows package) use.
file(GLOB VQ_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
foreach(src IN LISTS VQ_TOOL_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE vq_core)
endforeach()

# The end-to-end harness's start-and-retry rules, against a stand-in for wine.
# It takes well under a minute; the limit turns a harness that waits for ever on
# a start into a failure.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME e2e_harness COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/harness_test.py)
set_tests_properties(e2e_harness PROPERTIES LABELS native TIMEOUT 300
  ENVIRONMENT "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e")

# What the end-to-end checks make of a question the test tools never answered,
# against a stand-in for the agent.
add_test(NAME e2e_answers COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/answers_test.py)
set_tests_properties(e2e_answers PROPERTIES LABELS native TIMEOUT 120
                     ENVIRONMENT "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e")

# The scripts' own rules (the Wine prefix's settings, the build's parallel level),
# against stand-ins for Wine's commands and CMake.
add_test(NAME scripts COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/scripts_test.py)
set_tests_properties(scripts PROPERTIES LABELS native TIMEOUT 300)
