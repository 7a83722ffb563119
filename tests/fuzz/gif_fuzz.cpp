// libFuzzer target for the GIF control: every input is loaded as a GIF, every
// frame is shown in turn, and each shown frame is encoded and read back, which
// must give the same pixels (tests/gif/gif_roundtrip.h). Small caps keep each
// input cheap; anything that fails aborts, and libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "gif/gif_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vq::gif::GifLimits limits;
  limits.InputBytes = 1 << 16;
  limits.Frames = 64;
  limits.ImagePixels = 1 << 12;
  limits.TotalPixels = 1 << 14;
  const std::string fault = vq::gif::testing::CheckRoundTrip({data, size}, limits, static_cast<int>(size & 3));
  if (!fault.empty()) {
    std::fprintf(stderr, "GIF round trip: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
