// The GIF control against Pillow: fixtures written at test time (see
// tests/gif/make_fixtures.py) with what Pillow composes for every frame. Our canvas
// after each frame must equal Pillow's pixel for pixel (see-through where Pillow's
// alpha is 0), and the frame count, delays and loop count must agree. The same
// fixtures, and the inputs that once broke the fuzz target, go through the
// encode-and-read-back check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gif/gif_roundtrip.h"

namespace vq::gif {
namespace {

using testing::GifRig;
using testing::SeenImage;

// Reads the whole file as raw bytes; a path that cannot be opened gives an empty vector, which the
// size checks in the tests then catch.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Fixture {
  std::string name;
  std::vector<std::uint8_t> gif;
  int width = 0, height = 0, loop = 0, frames = 0;
  std::vector<int> durations;
  std::vector<std::uint8_t> rgba;
};

// Collects every .gif in the fixture directory together with the .rgba and .txt files of the same
// stem. A missing directory yields an empty list, which the tests assert against.
std::vector<Fixture> Fixtures() {
  std::vector<Fixture> all;
  const std::filesystem::path dir = VQ_GIF_FIXTURES;
  if (!std::filesystem::is_directory(dir)) return all;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".gif") continue;
    Fixture f;
    f.name = entry.path().stem().string();
    f.gif = ReadFile(entry.path());
    // A copy is needed because replace_extension changes the path in place; the second call turns
    // the .rgba path into the .txt path.
    auto base = entry.path();
    f.rgba = ReadFile(base.replace_extension(".rgba"));
    std::ifstream text(base.replace_extension(".txt"));
    std::string word;
    // The text is read as keywords followed by values. Durations fill a vector sized by "frames",
    // so "frames" must come before "durations", or no duration is read.
    while (text >> word) {
      if (word == "size") text >> f.width >> f.height;
      if (word == "loop") text >> f.loop;
      if (word == "frames") {
        text >> f.frames;
        f.durations.resize(static_cast<std::size_t>(f.frames));
      }
      if (word == "durations") {
        for (auto& d : f.durations) text >> d;
      }
    }
    all.push_back(std::move(f));
  }
  return all;
}

TEST(GifPillow, CanvasAfterEveryFrameMatchesPillow) {
  const auto fixtures = Fixtures();
  // Fewer than nine fixtures means the step that writes them has not run.
  ASSERT_GE(fixtures.size(), 9u) << "no fixtures in " << VQ_GIF_FIXTURES
                                 << ": run through ctest, whose gif_fixtures step writes them";
  for (const auto& fx : fixtures) {
    SCOPED_TRACE(fx.name);
    GifRig rig;
    rig.host.innerWidth = fx.width;
    rig.host.innerHeight = fx.height;
    rig.gif.Stretch(0);
    rig.gif.DelayAnimation(0);
    ASSERT_TRUE(rig.Load(fx.gif));
    EXPECT_EQ(rig.gif.Info().Width, fx.width);
    EXPECT_EQ(rig.gif.Info().Height, fx.height);
    // A negative loop value from Pillow is expected as 0 loops.
    EXPECT_EQ(rig.gif.Loops(), std::max(fx.loop, 0));
    ASSERT_EQ(rig.gif.FrameCount(), fx.frames);
    // For example, a 10 × 8 fixture has 320 bytes per frame, so three frames need 960 rgba bytes.
    const std::size_t frameBytes = static_cast<std::size_t>(fx.width) * fx.height * 4;
    ASSERT_EQ(fx.rgba.size(), frameBytes * static_cast<std::size_t>(fx.frames));
    for (int k = 1; k <= fx.frames; ++k) {
      EXPECT_EQ(rig.gif.Frames()[static_cast<std::size_t>(k - 1)].Delay, fx.durations[static_cast<std::size_t>(k - 1)])
          << "frame " << k;
      const SeenImage seen = testing::Seen(rig.gif, rig.host);
      const std::uint8_t* expected = fx.rgba.data() + frameBytes * static_cast<std::size_t>(k - 1);
      int differences = 0;
      for (int y = 0; y < fx.height; ++y) {
        for (int x = 0; x < fx.width; ++x) {
          const std::uint8_t* p = expected + (static_cast<std::size_t>(y) * fx.width + x) * 4;
          const auto got = seen.At(x, y);
          // A pixel matches when Pillow's alpha is 0 and ours shows only background, or when both
          // are opaque with the same colour packed as 0x00RRGGBB, the form SeenImage stores.
          const bool same = p[3] == 0 ? !got : got && *got == static_cast<std::uint32_t>((p[0] << 16) | (p[1] << 8) | p[2]);
          // Every difference is counted, but only the first three in each frame are reported.
          if (!same && ++differences <= 3) {
            ADD_FAILURE() << "frame " << k << " pixel (" << x << ", " << y << "): Pillow "
                          << (p[3] == 0 ? std::string("see-through") : std::to_string((p[0] << 16) | (p[1] << 8) | p[2]))
                          << ", ours " << (got ? std::to_string(static_cast<int>(*got)) : std::string("see-through"));
          }
        }
      }
      EXPECT_EQ(differences, 0) << "frame " << k;
      // The comparison at step k expects the canvas after frame k. The first check runs before any
      // Action(3) call, and each later one follows exactly one call.
      rig.gif.Action(3);
    }
  }
}

TEST(GifPillow, EveryFixtureFrameEncodesAndReadsBack) {
  const auto fixtures = Fixtures();
  ASSERT_FALSE(fixtures.empty());
  for (const auto& fx : fixtures) {
    // Each fixture is checked under all four mirror values; an empty string from CheckRoundTrip
    // means the check passed.
    for (int mirror = 0; mirror <= 3; ++mirror) {
      EXPECT_EQ(testing::CheckRoundTrip(fx.gif, {}, mirror), "") << fx.name << " mirrored " << mirror;
    }
  }
}

TEST(GifRegression, InputsThatOnceBrokeTheFuzzTarget) {
  const std::filesystem::path dir = VQ_GIF_REGRESS;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Every file except .md notes is an input. The mirror value comes from the low two bits of the
    // file's size, so a 13-byte file uses mirror 1.
    if (entry.path().extension() == ".md") continue;
    const auto data = ReadFile(entry.path());
    EXPECT_EQ(testing::CheckRoundTrip(data, {}, static_cast<int>(data.size() & 3)), "") << entry.path();
  }
}

}  // namespace
}  // namespace vq::gif
