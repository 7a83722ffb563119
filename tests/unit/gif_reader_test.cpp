// The GIF reader and its LZW decoder: how a file's blocks become frames, and
// what happens to files that are cut, damaged or far too large.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "controls/gif/GifLzw.h"
#include "unit/gif_builder.h"
#include "unit/gif_fake_host.h"

namespace vq::gif {
namespace {

using testing::Bytes;
using testing::GifBuilder;
using testing::GifRig;
using testing::PackCodes;

const std::vector<std::uint32_t> kFour = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

std::vector<std::uint8_t> Pattern(int count, int colours, int seed = 1) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  std::vector<std::uint8_t> v(static_cast<std::size_t>(count));
  for (auto& p : v) p = static_cast<std::uint8_t>(rng() % static_cast<unsigned>(colours));
  return v;
}

std::vector<std::uint8_t> Pixels(const GIF& gif, int i) {
  const auto p = gif.FramePixels(i);
  return {p.begin(), p.end()};
}

TEST(GifReader, SignatureInAnyCaseOfTheTwoVersions) {
  const struct {
    const char* signature;
    bool loads;
  } cases[] = {{"GIF89a", true}, {"GIF87a", true}, {"gif89a", true}, {"GIF89A", true}, {"GiF87A", true},
               {"GIF88a", false}, {"GIF90a", false}, {"JIF89a", false}, {"GIF89 ", false}};
  for (const auto& c : cases) {
    GifRig rig;
    const Bytes file = GifBuilder(2, 2, kFour, c.signature).Image(0, 0, 2, 2, {0, 1, 2, 3}).Done();
    EXPECT_EQ(rig.Load(file), c.loads) << c.signature;
    EXPECT_EQ(rig.gif.FrameCount(), c.loads ? 1 : 0) << c.signature;
  }
}

TEST(GifReader, ExtentComesFromTheFramesNotTheLogicalScreen) {
  GifRig rig;
  ASSERT_TRUE(rig.Load(GifBuilder(100, 100, kFour).Image(10, 10, 50, 50, Pattern(2500, 4)).Done()));
  EXPECT_EQ(rig.gif.Info().Width, 60);
  EXPECT_EQ(rig.gif.Info().Height, 60);
  // A frame beyond a smaller logical screen makes the extent grow to fit it.
  GifRig grown;
  ASSERT_TRUE(grown.Load(GifBuilder(4, 4, kFour).Image(0, 0, 4, 4, Pattern(16, 4)).Image(6, 2, 3, 5, Pattern(15, 4)).Done()));
  EXPECT_EQ(grown.gif.Info().Width, 9);
  EXPECT_EQ(grown.gif.Info().Height, 7);
}

TEST(GifReader, GraphicControlExtensionsDescribeTheNextImage) {
  GifRig rig;
  const Bytes file = GifBuilder(2, 2, kFour)
                         .Control(1, 7)
                         .Control(2, 12, 3)  // the second of two describes the image
                         .Image(0, 0, 2, 2, {0, 1, 2, 3})
                         .Image(0, 0, 2, 2, {0, 1, 2, 3})  // none since the last image
                         .Control(1, 99)                   // no image after it: ignored
                         .Done();
  ASSERT_TRUE(rig.Load(file));
  const auto frames = rig.gif.Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].Delay, 120);
  EXPECT_EQ(frames[0].Disposal, 2);
  EXPECT_EQ(frames[0].TransFlag, 1);
  EXPECT_EQ(frames[0].TransIndex, 3);
  EXPECT_EQ(frames[1].Delay, 0);
  EXPECT_EQ(frames[1].Disposal, 0);
  EXPECT_EQ(frames[1].TransFlag, 0);
}

TEST(GifReader, DisposalCodesAndDelays) {
  const struct {
    int disposalFirst, disposalSecond, delay;
    int storedFirst, storedSecond, delayMs;
  } cases[] = {
      {3, 3, 0, 0, 3, 0},        // restore-previous on frame 1 has nothing to restore
      {1, 2, 1, 1, 2, 10},
      {4, 5, 65535, 0, 0, 655350},  // 4..7 are not defined: none
      {7, 6, 100, 0, 0, 1000},
      {2, 1, 3, 2, 1, 30},
  };
  for (const auto& c : cases) {
    GifRig rig;
    const Bytes file = GifBuilder(2, 1, kFour)
                           .Control(c.disposalFirst, c.delay)
                           .Image(0, 0, 2, 1, {0, 1})
                           .Control(c.disposalSecond, c.delay)
                           .Image(0, 0, 2, 1, {1, 0})
                           .Done();
    ASSERT_TRUE(rig.Load(file));
    EXPECT_EQ(rig.gif.Frames()[0].Disposal, c.storedFirst) << c.disposalFirst;
    EXPECT_EQ(rig.gif.Frames()[1].Disposal, c.storedSecond) << c.disposalSecond;
    EXPECT_EQ(rig.gif.Frames()[0].Delay, c.delayMs);
  }
}

TEST(GifReader, LoopCountOfTheNetscapeBlock) {
  const struct {
    const char* name;
    std::optional<int> count;
    int subBlockSize;
    int loops;
  } cases[] = {{"absent", std::nullopt, 3, 0}, {"0", 0, 3, 0},         {"3", 3, 3, 3},
               {"65535", 65535, 3, 65535},     {"size 4", 5, 4, 0},     {"size 2", 5, 2, 0}};
  for (const auto& c : cases) {
    GifRig rig;
    GifBuilder b(2, 1, kFour);
    if (c.count) b.Loop(*c.count, c.subBlockSize);
    ASSERT_TRUE(rig.Load(b.Image(0, 0, 2, 1, {0, 1}).Image(0, 0, 2, 1, {1, 0}).Done())) << c.name;
    EXPECT_EQ(rig.gif.Loops(), c.loops) << c.name;
    EXPECT_EQ(rig.gif.FrameCount(), 2) << c.name;
  }
  // The identifier is compared upper-cased.
  GifRig lower;
  Bytes file = GifBuilder(2, 1, kFour).Loop(9).Image(0, 0, 2, 1, {0, 1}).Image(0, 0, 2, 1, {1, 0}).Done();
  const std::string id = "netscape2.0";
  std::copy(id.begin(), id.end(), file.begin() + 13 + 12 + 3);
  ASSERT_TRUE(lower.Load(file));
  EXPECT_EQ(lower.gif.Loops(), 9);
}

TEST(GifReader, FrameWithoutAnyColourTableRefusesTheWholeFile) {
  GifRig rig;
  const Bytes file = GifBuilder(2, 1)
                         .Image(0, 0, 2, 1, {0, 1}, kFour)  // a local table
                         .Image(0, 0, 2, 1, {1, 0})         // none, and no global table
                         .Done();
  EXPECT_FALSE(rig.Load(file));
  EXPECT_EQ(rig.gif.FrameCount(), 0);
  EXPECT_EQ(rig.gif.Info().Width, 0);
  EXPECT_EQ(rig.gif.Info().Loops, 0);
}

TEST(GifReader, ZeroBytesBetweenBlocksAreSkippedAndAnUnknownByteEndsTheFile) {
  GifRig rig;
  const Bytes file = GifBuilder(2, 1, kFour)
                         .Raw({0, 0, 0})
                         .Image(0, 0, 2, 1, {0, 1})
                         .Raw({0})
                         .Image(0, 0, 2, 1, {1, 0})
                         .Raw({0x99})
                         .Image(0, 0, 2, 1, {1, 1})
                         .Done();
  ASSERT_TRUE(rig.Load(file));
  EXPECT_EQ(rig.gif.FrameCount(), 2);
}

TEST(GifReader, ZeroLengthApplicationIdentifierStopsTheWalkKeepingEarlierFrames) {
  GifRig rig;
  const Bytes file = GifBuilder(2, 1, kFour)
                         .Image(0, 0, 2, 1, {0, 1})
                         .Raw({0x21, 0xFF, 0x00, 0x03, 1, 2, 3, 0})
                         .Image(0, 0, 2, 1, {1, 0})
                         .Done();
  ASSERT_TRUE(rig.Load(file));
  EXPECT_EQ(rig.gif.FrameCount(), 1);
}

// Cut after every byte: a frame is accepted once its descriptor, its table and
// its code size byte are there (its data may be cut), and the frames before the
// cut keep exactly their pixels.
TEST(GifReader, ACutFileKeepsTheFramesAlreadyAccepted) {
  const auto first = Pattern(24 * 20, 4, 1);
  const auto second = Pattern(10 * 6, 2, 2);
  GifBuilder b(24, 20, kFour);
  b.Loop(2).Control(1, 5);
  b.Image(0, 0, 24, 20, first);
  const std::size_t secondExtension = b.bytes.size();
  b.Control(1, 5, 1);
  const std::size_t secondDescriptor = b.bytes.size();
  b.Image(3, 4, 10, 6, second, {0x112233, 0x445566});
  const Bytes full = b.Done();
  const std::size_t firstDescriptor = 13 + 12 + 19 + 8;  // header, table, loop block, extension
  ASSERT_EQ(full[firstDescriptor], 0x2C);
  ASSERT_EQ(full[secondDescriptor], 0x2C);
  const std::size_t firstAccepted = firstDescriptor + 10;       // its code size byte
  const std::size_t secondAccepted = secondDescriptor + 10 + 6;  // after the descriptor and the local table

  GifRig whole;
  ASSERT_TRUE(whole.Load(full));
  const auto firstPixels = Pixels(whole.gif, 1);

  for (std::size_t cut = 1; cut < full.size(); ++cut) {
    GifRig rig;
    rig.gif.DelayAnimation(0);
    const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    const int expected = cut > secondAccepted ? 2 : cut > firstAccepted ? 1 : 0;
    EXPECT_EQ(rig.Load(part), expected > 0) << "cut at " << cut;
    EXPECT_EQ(rig.gif.FrameCount(), expected) << "cut at " << cut;
    if (cut >= secondExtension) {
      EXPECT_EQ(Pixels(rig.gif, 1), firstPixels) << "cut at " << cut;
    }
    if (expected > 0) {
      EXPECT_EQ(rig.gif.Loops(), 2) << "cut at " << cut;
    }
  }
}

TEST(GifReader, AFrameCutInItsDataKeepsWhatWasDecoded) {
  const auto pixels = Pattern(40 * 30, 4, 3);
  const Bytes full = GifBuilder(40, 30, kFour).Image(0, 0, 40, 30, pixels).Done();
  GifRig rig;
  const Bytes part(full.begin(), full.begin() + 13 + 12 + 10 + 1 + 60);  // into the first sub-block
  ASSERT_TRUE(rig.Load(part));
  const auto got = Pixels(rig.gif, 1);
  ASSERT_EQ(got.size(), pixels.size());
  const auto firstDifference = std::mismatch(got.begin(), got.end(), pixels.begin()).first - got.begin();
  EXPECT_GT(firstDifference, 40);
  EXPECT_LT(firstDifference, 40 * 30);
  EXPECT_TRUE(std::all_of(got.begin() + firstDifference, got.end(), [](std::uint8_t p) { return p == 0; }));
}

// A local table that ends on the file's last byte is a read error: the walk stops
// before its frame. One more byte (the code size) and the frame is accepted.
TEST(GifReader, ColourTableMustEndBeforeTheLastByte) {
  Bytes file = GifBuilder(2, 1, kFour).Image(0, 0, 2, 1, {0, 1}).bytes;
  file.insert(file.end(), {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0x80, 1, 2, 3, 4, 5, 6});
  GifRig cut;
  ASSERT_TRUE(cut.Load(file));
  EXPECT_EQ(cut.gif.FrameCount(), 1);
  file.push_back(2);
  GifRig whole;
  ASSERT_TRUE(whole.Load(file));
  EXPECT_EQ(whole.gif.FrameCount(), 2);
  EXPECT_EQ(whole.gif.Palette(1)[0], 0x010203u);
  EXPECT_EQ(whole.gif.Palette(1)[kPaletteCount], 2u);
}

TEST(GifReader, FramesOfNoPixelsAreKeptButAnImageOfNothingFails) {
  GifRig some;
  ASSERT_TRUE(some.Load(GifBuilder(4, 4, kFour)
                            .Control(1, 30)
                            .Image(0, 0, 4, 4, Pattern(16, 4))
                            .Control(1, 40)
                            .Image(1, 1, 0, 3, {})
                            .Done()));
  EXPECT_EQ(some.gif.FrameCount(), 2);
  EXPECT_EQ(some.gif.Frames()[1].Delay, 400);

  const struct {
    const char* name;
    int w1, h1, w2, h2;
  } empty[] = {{"all zero width", 0, 5, 0, 2}, {"all zero height", 3, 0, 7, 0}};
  for (const auto& c : empty) {
    GifRig rig;
    const Bytes file = GifBuilder(8, 8, kFour).Image(2, 2, c.w1, c.h1, {}).Image(1, 1, c.w2, c.h2, {}).Done();
    EXPECT_FALSE(rig.Load(file)) << c.name;
    EXPECT_EQ(rig.gif.FrameCount(), 0) << c.name;
    EXPECT_EQ(rig.gif.Info().Width, 0) << c.name;
  }
}

// Sizes are checked before anything is allocated: what a small file declares
// costs nothing.
TEST(GifReader, FilesThatDeclareTooMuchFailOrAreCapped) {
  const Bytes tiny = PackCodes(2, {{4, 3}, {1, 3}, {5, 3}});
  {
    GifRig rig;
    EXPECT_FALSE(rig.Load(GifBuilder(1, 1, kFour).ImageData(0, 0, 65535, 65535, tiny).Done()));
    EXPECT_EQ(rig.gif.Info().Width, 0);
  }
  {
    // Nine frames of 4096 × 4096: each within the image cap, together over the cap
    // on all frames' pixels.
    GifBuilder b(1, 1, kFour);
    for (int i = 0; i < 9; ++i) b.ImageData(0, 0, 4096, 4096, tiny);
    GifRig rig;
    EXPECT_FALSE(rig.Load(b.Done()));
  }
  {
    // 40000 frames: the walk stops at 32767.
    GifBuilder b(1, 1, kFour);
    for (int i = 0; i < 40000; ++i) b.ImageData(0, 0, 1, 1, tiny);
    GifRig rig(false);
    ASSERT_TRUE(rig.Load(b.Done()));
    EXPECT_EQ(rig.gif.FrameCount(), 32767);
  }
  {
    // Smaller caps, as the fuzz target passes them.
    GifLimits limits;
    limits.Frames = 3;
    limits.ImagePixels = 100;
    limits.InputBytes = 400;
    GifBuilder b(10, 10, kFour);
    for (int i = 0; i < 5; ++i) b.Image(0, 0, 10, 10, Pattern(100, 4, i));
    const Bytes file = b.Done();
    ASSERT_LE(file.size(), 400u);
    GifRig rig(true, limits);
    ASSERT_TRUE(rig.Load(file));
    EXPECT_EQ(rig.gif.FrameCount(), 3);
    GifRig wide(true, limits);
    EXPECT_FALSE(wide.Load(GifBuilder(11, 10, kFour).Image(0, 0, 11, 10, Pattern(110, 4)).Done()));
    Bytes big = file;
    big.resize(401, 0);
    GifRig large(true, limits);
    EXPECT_FALSE(large.Load(big));
  }
}

// --- the decoder ---------------------------------------------------------

std::vector<std::uint8_t> Decode(const Bytes& data, int w, int h, bool interlaced = false, std::size_t* count = nullptr) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h, 0);
  const std::size_t n = DecodeGifImage(data, w, h, interlaced, out.data());
  if (count) *count = n;
  return out;
}

TEST(GifDecoder, HandCodedStreams) {
  const struct {
    const char* name;
    Bytes data;
    int w, h;
    std::vector<std::uint8_t> pixels;
    std::size_t decoded;
  } cases[] = {
      // Code 6 is the next free code: the previous string plus its own first index.
      {"special code", PackCodes(2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}), 3, 1, {1, 1, 1}, 3},
      // After code 6 the next free code is 8 and codes take 4 bits.
      {"special after a string", PackCodes(2, {{4, 3}, {2, 3}, {1, 3}, {6, 3}, {8, 4}, {5, 4}}), 7, 1,
       {2, 1, 2, 1, 2, 1, 2}, 7},
      // 7 is above the next free code (6): the image ends with what was decoded.
      {"code above next free", PackCodes(2, {{4, 3}, {1, 3}, {7, 3}, {2, 3}, {5, 3}}), 2, 2, {1, 0, 0, 0}, 1},
      // The last byte's four padding bits read as one more code, 0, at 4 bits.
      {"no end code", PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}}), 3, 2, {1, 2, 3, 0, 0, 0}, 4},
      {"no terminator either", PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}}, false), 3, 2, {1, 2, 3, 0, 0, 0}, 4},
      {"a clear code restarts the table", PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {4, 3}, {3, 3}, {3, 3}, {5, 3}}), 4, 1,
       {1, 2, 3, 3}, 4},
      {"a string starting the image is refused", PackCodes(2, {{4, 3}, {6, 3}, {1, 3}}), 2, 1, {0, 0}, 0},
      {"stops when the image is full", PackCodes(2, {{4, 3}, {1, 3}, {6, 3}, {2, 3}, {5, 3}}), 2, 1, {1, 1}, 2},
      {"code size 1 is not a GIF", PackCodes(1, {{2, 2}, {1, 2}, {3, 2}}), 1, 1, {0}, 0},
      {"code size 9 is not a GIF", PackCodes(9, {{512, 10}, {1, 10}, {513, 10}}), 1, 1, {0}, 0},
  };
  for (const auto& c : cases) {
    std::size_t n = 0;
    EXPECT_EQ(Decode(c.data, c.w, c.h, false, &n), c.pixels) << c.name;
    EXPECT_EQ(n, c.decoded) << c.name;
  }
}

TEST(GifDecoder, ReadsOnlyTheBytesThatExist) {
  // A sub-block that says 200 bytes follow, with 2 there.
  Bytes data = PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}}, false);
  ASSERT_EQ(data[1], 2);
  data[1] = 200;
  std::size_t n = 0;
  EXPECT_EQ(Decode(data, 3, 2, false, &n), (std::vector<std::uint8_t>{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(n, 4u);  // the padding bits of the last byte make one more code
  EXPECT_EQ(Decode(Bytes{2}, 2, 2), std::vector<std::uint8_t>(4, 0));
}

// Codes as the decoder reads them: every literal adds a table entry, so after
// 3838 of them the table is full and widths stop at 12 bits.
TEST(GifDecoder, AFullTableWithoutAClearKeepsDecoding) {
  std::vector<std::pair<int, int>> codes{{256, 9}};
  std::vector<std::uint8_t> expected;
  int next = 258, width = 9;
  for (int k = 0; k < 4000; ++k) {
    const int literal = (k * 7) % 256;
    codes.emplace_back(literal, width);
    expected.push_back(static_cast<std::uint8_t>(literal));
    if (k > 0 && next < 4096) {
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    }
  }
  ASSERT_EQ(next, 4096);
  // Code 258 still stands for the first two literals.
  codes.emplace_back(258, 12);
  expected.push_back(0);
  expected.push_back(7);
  codes.emplace_back(257, 12);
  EXPECT_EQ(Decode(PackCodes(8, codes), 64, 63), [&] {
    auto e = expected;
    e.resize(64 * 63, 0);
    return e;
  }());
}

TEST(GifDecoder, EveryCodeSizeRoundTrips) {
  for (int bits = 2; bits <= 8; ++bits) {
    const auto pixels = Pattern(37 * 23, 1 << bits, bits);
    EXPECT_EQ(Decode(testing::Compress(pixels, bits), 37, 23), pixels) << bits;
  }
  // Long runs make long strings.
  std::vector<std::uint8_t> runs(300 * 200, 3);
  std::fill(runs.begin() + 1000, runs.begin() + 30000, 1);
  EXPECT_EQ(Decode(testing::Compress(runs, 2), 300, 200), runs);
}

TEST(GifDecoder, InterlacedRowsLandInPlaceForEveryHeight) {
  for (int h = 1; h <= 9; ++h) {
    std::vector<std::uint8_t> pixels;
    for (int r = 0; r < h; ++r) {
      for (int x = 0; x < 3; ++x) pixels.push_back(static_cast<std::uint8_t>(r * 3 + x));
    }
    const Bytes data = testing::Compress(testing::Interlace(pixels, 3, h), 5);
    EXPECT_EQ(Decode(data, 3, h, true), pixels) << "height " << h;
  }
}

}  // namespace
}  // namespace vq::gif
