// Writes every frame of a GIF as the control encodes it (AnimatedGIF), with what
// it must read back as, so that tests/gif/check_writer.py can hold the writer's
// files against Pillow.
//
//   vq_gifencode IN.gif OUT_PREFIX MIRROR
//
// For each frame k that has pixels: OUT_PREFIX-k.gif, the encoded file, and
// OUT_PREFIX-k.txt with "size W H", "transparent FLAG INDEX", "colours N", then N
// lines "R G B" of the frame's table and one line of its indices as shown
// (mirrored as MIRROR says), top row first, separated by blanks.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "unit/gif_fake_host.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vq_gifencode IN.gif OUT_PREFIX MIRROR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const int mirror = std::stoi(argv[3]);
  vq::gif::testing::GifRig rig;
  rig.gif.DelayAnimation(0);
  rig.gif.Mirrored(mirror);
  if (!rig.gif.LoadAnimatedGIF_Array(data)) {
    std::fprintf(stderr, "%s does not load\n", argv[1]);
    return 1;
  }
  for (int k = 1; k <= rig.gif.FrameCount(); ++k, rig.gif.Action(3)) {
    const auto picture = rig.gif.AnimatedGIF();
    if (!picture) continue;
    const std::string base = std::string(argv[2]) + "-" + std::to_string(k);
    std::ofstream(base + ".gif", std::ios::binary).write(reinterpret_cast<const char*>(picture->data()),
                                                          static_cast<std::streamsize>(picture->size()));
    const vq::gif::GifFrame& f = rig.gif.Frames()[static_cast<std::size_t>(k - 1)];
    const vq::gif::GifPalette& table = rig.gif.Palette(f.PaletteIndex);
    std::ofstream text(base + ".txt");
    text << "size " << f.Width << " " << f.Height << "\n";
    text << "transparent " << int(f.TransFlag) << " " << int(f.TransIndex) << "\n";
    text << "colours " << table[vq::gif::kPaletteCount] << "\n";
    for (std::uint32_t j = 0; j < table[vq::gif::kPaletteCount]; ++j) {
      text << (table[j] >> 16) << " " << ((table[j] >> 8) & 0xFF) << " " << (table[j] & 0xFF) << "\n";
    }
    const auto pixels = rig.gif.FramePixels(k);
    for (int y = 0; y < f.Height; ++y) {
      for (int x = 0; x < f.Width; ++x) {
        const int sx = (mirror & 1) ? f.Width - 1 - x : x;
        const int sy = (mirror & 2) ? f.Height - 1 - y : y;
        text << int(pixels[static_cast<std::size_t>(sy) * f.Width + sx]) << ' ';
      }
    }
    text << "\n";
  }
  return 0;
}
