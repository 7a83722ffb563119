// The writer: the current frame as a one-frame GIF89a file, byte for byte.
#include <gtest/gtest.h>

#include <random>

#include "unit/gif_builder.h"
#include "unit/gif_fake_host.h"

namespace vq::gif {
namespace {

using testing::Bytes;
using testing::GifBuilder;
using testing::GifRig;

const std::vector<std::uint32_t> kRGBW = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

Bytes Encoded(const Bytes& file) {
  GifRig rig;
  rig.gif.DelayAnimation(0);
  EXPECT_TRUE(rig.Load(file));
  return rig.gif.AnimatedGIF().value_or(Bytes{});
}

// The image data's sub-blocks joined, and each sub-block's size.
struct SubBlocks {
  Bytes data;
  std::vector<int> sizes;
  std::size_t end = 0;  // where the terminator stands
};
SubBlocks ReadSubBlocks(const Bytes& file, std::size_t pos) {
  SubBlocks s;
  while (pos < file.size() && file[pos] != 0) {
    const int n = file[pos];
    s.sizes.push_back(n);
    s.data.insert(s.data.end(), file.begin() + static_cast<std::ptrdiff_t>(pos + 1),
                  file.begin() + static_cast<std::ptrdiff_t>(pos + 1 + n));
    pos += static_cast<std::size_t>(n) + 1;
  }
  s.end = pos;
  return s;
}

// The codes as a decoder reads them, with the width each was read at.
std::vector<std::pair<int, int>> ReadCodes(const Bytes& data) {
  std::vector<std::pair<int, int>> codes;
  std::uint32_t acc = 0;
  int count = 0, width = 9, next = 258;
  bool first = true;
  std::size_t pos = 0;
  for (;;) {
    while (count < width && pos < data.size()) {
      acc |= static_cast<std::uint32_t>(data[pos++]) << count;
      count += 8;
    }
    if (count < width) break;
    const int code = static_cast<int>(acc & ((1u << width) - 1));
    acc >>= width;
    count -= width;
    codes.emplace_back(code, width);
    if (code == 257) break;
    if (code == 256) {
      width = 9;
      next = 258;
      first = true;
      continue;
    }
    if (first) {
      first = false;
    } else if (next < 4096 && ++next == (1 << width) && width < 12) {
      ++width;
    }
  }
  return codes;
}

TEST(GifWriter, OnePixelFrame) {
  const Bytes out = Encoded(GifBuilder(1, 1, kRGBW).Image(0, 0, 1, 1, {2}).Done());
  ASSERT_EQ(out.size(), 792u + 1 + 4 + 1 + 1);
  // Clear, the pixel, the end code: three 9-bit codes in four bytes.
  const std::uint32_t bits = 256u | (2u << 9) | (257u << 18);
  const Bytes tail = {4, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                      static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24), 0x00, 0x3B};
  EXPECT_EQ(Bytes(out.end() - 7, out.end()), tail);
}

TEST(GifWriter, HeaderTableExtensionAndDescriptor) {
  const Bytes opaque = Encoded(GifBuilder(3, 2, kRGBW).Image(0, 0, 3, 2, {0, 1, 2, 3, 2, 1}).Done());
  const Bytes head = {'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0x87, 0, 0};
  EXPECT_EQ(Bytes(opaque.begin(), opaque.begin() + 13), head);
  // The 4-colour table, padded with black to 256 entries.
  const Bytes table = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Bytes(opaque.begin() + 13, opaque.begin() + 25), table);
  EXPECT_TRUE(std::all_of(opaque.begin() + 25, opaque.begin() + 781, [](std::uint8_t b) { return b == 0; }));
  // No extension without transparency: the descriptor at 781, at (0, 0), no local
  // table, not interlaced; minimum code size 8.
  const Bytes descriptor = {0x2C, 0, 0, 0, 0, 3, 0, 2, 0, 0x00, 8};
  EXPECT_EQ(Bytes(opaque.begin() + 781, opaque.begin() + 792), descriptor);

  // A transparent frame at an offset: the extension carries its index and no
  // delay, and the picture has the frame's own size, at (0, 0).
  const Bytes transparent = Encoded(GifBuilder(9, 9, kRGBW).Control(2, 50, 1).Image(4, 5, 3, 2, {0, 1, 2, 3, 2, 1}).Done());
  EXPECT_EQ(Bytes(transparent.begin() + 6, transparent.begin() + 10), (Bytes{3, 0, 2, 0}));
  EXPECT_EQ(Bytes(transparent.begin() + 781, transparent.begin() + 789), (Bytes{0x21, 0xF9, 0x04, 0x01, 0, 0, 1, 0}));
  EXPECT_EQ(Bytes(transparent.begin() + 789, transparent.begin() + 800), descriptor);
}

// Noise makes more than 3838 strings: a clear code stands in the data at 12 bits
// and the codes after it are 9 bits wide again. Sub-blocks hold 254 bytes, the
// last 1 to 254.
TEST(GifWriter, NoiseFillsTheTableAndStartsAgain) {
  std::mt19937 rng(7);
  std::vector<std::uint8_t> noise(256 * 256);
  for (auto& p : noise) p = static_cast<std::uint8_t>(rng());
  std::vector<std::uint32_t> grey(256);
  for (std::uint32_t i = 0; i < 256; ++i) grey[i] = i * 0x010101;
  GifRig rig;
  rig.gif.DelayAnimation(0);
  ASSERT_TRUE(rig.Load(GifBuilder(256, 256, grey).Image(0, 0, 256, 256, noise).Done()));
  const Bytes out = rig.gif.AnimatedGIF().value();
  ASSERT_EQ(out[791], 8);
  const SubBlocks blocks = ReadSubBlocks(out, 792);
  ASSERT_GE(blocks.sizes.size(), 2u);
  for (std::size_t i = 0; i + 1 < blocks.sizes.size(); ++i) EXPECT_EQ(blocks.sizes[i], 254) << "sub-block " << i;
  EXPECT_GE(blocks.sizes.back(), 1);
  EXPECT_LE(blocks.sizes.back(), 254);
  EXPECT_EQ(Bytes(out.begin() + static_cast<std::ptrdiff_t>(blocks.end), out.end()), (Bytes{0x00, 0x3B}));

  const auto codes = ReadCodes(blocks.data);
  ASSERT_EQ(codes.front(), std::make_pair(256, 9));
  ASSERT_EQ(codes.back().first, 257);
  int clears = 0;
  for (std::size_t i = 1; i + 1 < codes.size(); ++i) {
    if (codes[i].first != 256) continue;
    ++clears;
    EXPECT_EQ(codes[i].second, 12) << "clear code " << i;
    EXPECT_EQ(codes[i + 1].second, 9) << "the code after clear code " << i;
  }
  EXPECT_GE(clears, 1);

  GifRig back(false);
  ASSERT_TRUE(back.gif.LoadAnimatedGIF_Array(out));
  const auto pixels = back.gif.FramePixels(1);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), noise.begin(), noise.end()));
}

TEST(GifWriter, NothingToEncode) {
  GifRig empty;
  EXPECT_FALSE(empty.gif.AnimatedGIF());
  // A frame of no pixels encodes to none.
  GifRig rig;
  rig.gif.DelayAnimation(0);
  ASSERT_TRUE(rig.Load(GifBuilder(2, 1, kRGBW).Image(0, 0, 2, 1, {1, 2}).Image(1, 0, 0, 1, {}).Done()));
  EXPECT_TRUE(rig.gif.AnimatedGIF());
  rig.gif.Action(3);
  EXPECT_EQ(rig.gif.CurrentFrame(), 2);
  EXPECT_FALSE(rig.gif.AnimatedGIF());
}

TEST(GifWriter, MirroredFrameIsEncodedAsShown) {
  GifRig rig;
  rig.gif.Mirrored(3);
  ASSERT_TRUE(rig.Load(GifBuilder(3, 2, kRGBW).Image(0, 0, 3, 2, {0, 1, 2, 3, 3, 1}).Done()));
  GifRig back(false);
  ASSERT_TRUE(back.gif.LoadAnimatedGIF_Array(rig.gif.AnimatedGIF().value()));
  const auto p = back.gif.FramePixels(1);
  EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.end()), (std::vector<std::uint8_t>{1, 3, 3, 2, 1, 0}));
}

}  // namespace
}  // namespace vq::gif
