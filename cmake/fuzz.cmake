# The fuzz preset: only the GIF control's fuzz target, built with clang and
# libFuzzer, with address and undefined-behaviour checks. scripts/fuzz-gif.sh
# builds and runs it.
file(GLOB VQ_GIF_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/controls/gif/*.cpp)
list(FILTER VQ_GIF_SOURCES EXCLUDE REGEX "_win32\\.cpp$")
set(VQ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
add_executable(vq_gif_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/gif_fuzz.cpp ${VQ_GIF_SOURCES}
  ${CMAKE_SOURCE_DIR}/platform/property_bag.cpp ${CMAKE_SOURCE_DIR}/platform/fake/fake_system.cpp)
target_include_directories(vq_gif_fuzz PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(vq_gif_fuzz PRIVATE ${VQ_SANITIZERS} -Wall -Wextra -Wno-unused-parameter)
target_link_options(vq_gif_fuzz PRIVATE ${VQ_SANITIZERS})
