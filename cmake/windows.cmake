# Windows build (MinGW-w64, static): the program, its Windows layer, the unit and
# contract tests (run by CTest through Wine) and the helper programs of the
# end-to-end tests.
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static -static-libgcc -static-libstdc++")

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(VQ_WIN32_LIBS user32 gdi32 shell32 ole32 comctl32 advapi32 winmm wininet bcrypt crypt32 htmlhelp uuid shlwapi)

add_library(vq_win32 STATIC ${VQ_WIN32_SOURCES})
target_link_libraries(vq_win32 PUBLIC vq_core ${VQ_WIN32_LIBS})
target_compile_definitions(vq_win32 PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
target_compile_options(vq_win32 PRIVATE ${VQ_WARNINGS})

# Files the program finds in its own folder at run time.
set(VQ_STAGE ${CMAKE_BINARY_DIR}/stage)
file(MAKE_DIRECTORY ${VQ_STAGE})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/res/app.ico ${CMAKE_BINARY_DIR}/res/paused.ico
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_icon.py ${CMAKE_BINARY_DIR}/res
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icon.py)
add_custom_command(OUTPUT ${VQ_STAGE}/blocked.wav
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_sound.py ${VQ_STAGE}/blocked.wav
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_sound.py)
add_custom_target(vq_stage_files ALL DEPENDS ${VQ_STAGE}/blocked.wav)

file(GLOB VQ_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(VarnelQuimbar WIN32 ${VQ_APP_SOURCES} ${CMAKE_SOURCE_DIR}/app/VarnelQuimbar.rc
  ${CMAKE_BINARY_DIR}/res/app.ico)
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/VarnelQuimbar.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/res/app.ico;${CMAKE_SOURCE_DIR}/app/VarnelQuimbar.manifest")
target_include_directories(VarnelQuimbar PRIVATE ${CMAKE_BINARY_DIR}/res ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR})
target_link_libraries(VarnelQuimbar PRIVATE vq_win32)
target_compile_options(VarnelQuimbar PRIVATE ${VQ_WARNINGS})
set_target_properties(VarnelQuimbar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VQ_STAGE})
add_dependencies(VarnelQuimbar vq_stage_files)

# Unit and contract tests, run through Wine as one test each.
file(GLOB VQ_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
file(GLOB VQ_CONTRACT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/contract/*.cpp)
file(GLOB VQ_WIN32_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.cpp)
add_executable(vq_unit_tests ${VQ_UNIT_TESTS} ${VQ_CONTRACT_TESTS} ${VQ_WIN32_TESTS}
  ${CMAKE_SOURCE_DIR}/tests/contract/backends_win32.cc)
target_link_libraries(vq_unit_tests PRIVATE vq_fakes vq_win32 gtest gtest_main)
target_include_directories(vq_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(vq_unit_tests PRIVATE ${VQ_WARNINGS})
# Where the tests find files of the checkout (reference images), as Wine sees it under Z:.
target_compile_definitions(vq_unit_tests PRIVATE VQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME wine_unit_and_contract COMMAND vq_unit_tests --gtest_brief=1)
set_tests_properties(wine_unit_and_contract PROPERTIES LABELS wine TIMEOUT 600 FIXTURES_REQUIRED gif_fixtures)
include(${CMAKE_SOURCE_DIR}/cmake/gif.cmake)

# Helper programs that end-to-end tests start beside the product. The target
# vq_test_tools builds them all without the tests (the screenshot scripts drive
# the program with them).
file(GLOB VQ_TEST_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/*.cpp)
set(VQ_TEST_TOOL_TARGETS)
foreach(src IN LISTS VQ_TEST_TOOLS)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} WIN32 ${src})
  target_link_libraries(${name} PRIVATE vq_win32)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testtools)
  list(APPEND VQ_TEST_TOOL_TARGETS ${name})
endforeach()
add_custom_target(vq_test_tools)
add_dependencies(vq_test_tools ${VQ_TEST_TOOL_TARGETS})

# End-to-end tests: Python scripts that drive the real program in copies of the
# session's Wine prefix. A file takes one to three minutes; the limit leaves room
# for a loaded machine, where Wine runs several times slower.
file(GLOB VQ_E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.py)
foreach(script IN LISTS VQ_E2E_TESTS)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e_${name} COMMAND ${Python3_EXECUTABLE} ${script})
  set_tests_properties(e2e_${name} PROPERTIES LABELS e2e TIMEOUT 900
    RUN_SERIAL TRUE
    ENVIRONMENT "VQ_STAGE=${VQ_STAGE};VQ_TESTTOOLS=${CMAKE_BINARY_DIR}/testtools;VQ_BUILD=${CMAKE_BINARY_DIR};PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e")
endforeach()
# The hourly update's test waits for three minutes of the wall clock.
if(TEST e2e_test_update_hourly)
  set_tests_properties(e2e_test_update_hourly PROPERTIES TIMEOUT 420)
endif()

# The help file, compiled from our own pages with chmcmd.
file(GLOB VQ_HELP_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
find_program(VQ_CHMCMD chmcmd REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/help)
add_custom_command(OUTPUT ${VQ_STAGE}/Ajuda.chm
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/help ${CMAKE_BINARY_DIR}/help
  COMMAND ${VQ_CHMCMD} Ajuda.hhp > chmcmd.log
  COMMAND ${CMAKE_COMMAND} -E copy Ajuda.chm ${VQ_STAGE}/Ajuda.chm
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/help
  DEPENDS ${VQ_HELP_PAGES})
add_custom_target(vq_help ALL DEPENDS ${VQ_STAGE}/Ajuda.chm)

# The site database that ships with the program, made from data/sitedb.txt by
# vq_mkdb. A Windows build cannot run a tool it builds, so the tool is built
# for the build machine first.
include(ExternalProject)
set(VQ_HOST_TOOLS ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(vq_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/host
  BINARY_DIR ${VQ_HOST_TOOLS}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${VQ_HOST_TOOLS}/vq_mkdb)
add_custom_command(OUTPUT ${VQ_STAGE}/user_01.dat
  COMMAND ${VQ_HOST_TOOLS}/vq_mkdb ${CMAKE_SOURCE_DIR}/data/sitedb.txt ${VQ_STAGE}/user_01.dat
  DEPENDS vq_host_tools ${VQ_HOST_TOOLS}/vq_mkdb ${CMAKE_SOURCE_DIR}/data/sitedb.txt)
add_custom_target(vq_site_database ALL DEPENDS ${VQ_STAGE}/user_01.dat)

# Benchmark programs that time the engine with the real Windows functions (run
# them under Wine by hand: scripts/wine-session.sh wine build/windows/bench/NAME.exe).
file(GLOB VQ_WINE_BENCH CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/wine/*.cpp)
foreach(src IN LISTS VQ_WINE_BENCH)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE vq_win32)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  # GCC 12 takes string concatenation in inlined code for overlapping copies.
  target_compile_options(${name} PRIVATE ${VQ_WARNINGS} -Wno-restrict)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()
