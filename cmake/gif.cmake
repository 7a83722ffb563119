# The GIF control's test data. The fixtures are written at test time by
# tests/gif/make_fixtures.py with Pillow, which also says what each frame must look
# like; the unit tests of both builds compare against them. The regression folder
# holds inputs that once broke the fuzz target; the unit tests replay them.
set(VQ_GIF_FIXTURES ${CMAKE_BINARY_DIR}/gif-fixtures)
set(VQ_GIF_REGRESS ${CMAKE_SOURCE_DIR}/tests/gif/regress)

# The Python that has Pillow: the one CMake found, or the system's own (a
# version manager's shim may hide the Debian package).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VQ_PIL_PYTHON "")
foreach(candidate IN ITEMS ${Python3_EXECUTABLE} /usr/bin/python3)
  execute_process(COMMAND ${candidate} -c "import PIL" RESULT_VARIABLE pil_missing OUTPUT_QUIET ERROR_QUIET)
  if(pil_missing EQUAL 0)
    set(VQ_PIL_PYTHON ${candidate})
    break()
  endif()
endforeach()
if(NOT VQ_PIL_PYTHON)
  message(FATAL_ERROR "No Python with Pillow: install python3-pil (scripts/setup.sh does).")
endif()

add_test(NAME gif_fixtures COMMAND ${VQ_PIL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/gif/make_fixtures.py ${VQ_GIF_FIXTURES})
set_tests_properties(gif_fixtures PROPERTIES FIXTURES_SETUP gif_fixtures LABELS gif)
target_compile_definitions(vq_unit_tests PRIVATE VQ_GIF_FIXTURES="${VQ_GIF_FIXTURES}" VQ_GIF_REGRESS="${VQ_GIF_REGRESS}")
