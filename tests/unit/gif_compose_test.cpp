// Composition: what the control shows after each frame, with disposal,
// transparency and mirroring, and the stretch geometry. Pictures are written as
// rows of letters: R, G, B, W, Y, K (black) for colours, '.' where the background
// shows through.
#include <gtest/gtest.h>

#include <cmath>

#include "unit/gif_builder.h"
#include "unit/gif_fake_host.h"

namespace vq::gif {
namespace {

using testing::Bytes;
using testing::GifBuilder;
using testing::GifRig;
using Rows = std::vector<std::string>;

constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, Y = 0xFFFF00;
const std::vector<std::pair<std::uint32_t, char>> kNames = {{R, 'R'}, {G, 'G'}, {B, 'B'}, {W, 'W'}, {Y, 'Y'}, {0, 'K'}};
const std::vector<std::uint32_t> kRGBW = {R, G, B, W};

// Loads the file at its own size, unscaled, with every frame built, and moves to
// `frame` one step at a time.
Rows Shown(const Bytes& file, int frame, int mirror = 0) {
  GifRig rig;
  rig.gif.Stretch(0);
  rig.gif.DelayAnimation(0);
  rig.gif.Mirrored(mirror);
  rig.host.innerWidth = rig.host.innerHeight = 1000;
  if (!rig.Load(file)) return {"(no load)"};
  rig.host.innerWidth = rig.gif.Info().Width;
  rig.host.innerHeight = rig.gif.Info().Height;
  for (int k = 1; k < frame; ++k) rig.gif.Action(3);
  return testing::Seen(rig.gif, rig.host).Rows(kNames);
}

TEST(GifCompose, FramesOverOneAnother) {
  const struct {
    const char* name;
    Bytes file;
    int frame;
    Rows rows;
  } cases[] = {
      {"a transparent frame over red shows red, never its transparent colour",
       GifBuilder(4, 1, kRGBW).Image(0, 0, 4, 1, {0, 0, 0, 0}).Control(1, 1, 3).Image(0, 0, 4, 1, {3, 1, 3, 2}).Done(), 2,
       {"RGRB"}},
      {"frame 1 cleared (disposal 2), a smaller opaque frame 2: the rest is see-through",
       GifBuilder(4, 2, kRGBW).Control(2, 1).Image(0, 0, 4, 2, {1, 1, 1, 1, 1, 1, 1, 1}).Image(1, 0, 2, 1, {2, 2}).Done(), 2,
       {".BB.", "...."}},
      {"restore previous (disposal 3) puts back colours and see-through bits",
       GifBuilder(4, 1, kRGBW)
           .Control(1, 1, 3)
           .Image(0, 0, 4, 1, {3, 0, 0, 3})
           .Control(3, 1)
           .Image(0, 0, 4, 1, {1, 1, 1, 1})
           .Control(1, 1, 3)
           .Image(1, 0, 1, 1, {3})
           .Done(),
       3, {".RR."}},
      {"restore previous, while it is shown",
       GifBuilder(4, 1, kRGBW)
           .Control(1, 1, 3)
           .Image(0, 0, 4, 1, {3, 0, 0, 3})
           .Control(3, 1, 3)
           .Image(0, 0, 4, 1, {1, 3, 2, 2})
           .Image(3, 0, 1, 1, {0})
           .Done(),
       2, {"GRBB"}},
      {"an index at or above the table's count is black; a transparent one is see-through whatever the count",
       GifBuilder(5, 1, {R, G}).Control(0, 1, 3).Image(0, 0, 5, 1, {0, 1, 2, 3, 2}).Done(), 1, {"RGK.K"}},
      {"a local table colours its own frame only",
       GifBuilder(3, 1, kRGBW).Image(0, 0, 3, 1, {0, 1, 2}).Image(1, 0, 1, 1, {1}, {Y, W}).Done(), 2, {"RWB"}},
      {"a frame at an offset over the one before", GifBuilder(3, 3, kRGBW).Image(0, 0, 3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}).Image(1, 1, 2, 2, {1, 2, 3, 1}).Done(),
       2, {"RRR", "RGB", "RWG"}},
      {"a frame of no pixels draws nothing",
       GifBuilder(2, 1, kRGBW).Image(0, 0, 2, 1, {1, 2}).Image(1, 0, 0, 1, {}).Done(), 2, {"GB"}},
      {"the next pass starts from an empty canvas",
       GifBuilder(2, 1, kRGBW).Control(1, 1, 3).Image(0, 0, 2, 1, {3, 1}).Image(0, 0, 2, 1, {0, 0}).Done(), 3, {".G"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.file, c.frame), c.rows) << c.name;
}

// Where our rules differ from Pillow's on purpose. Pillow's own result is given
// beside each (checked against Pillow 9.4).
TEST(GifCompose, OurRulesWherePillowDiffers) {
  const struct {
    const char* name;
    Bytes file;
    int frame;
    Rows rows;  // Pillow:
  } cases[] = {
      {"the extent comes from the frames, not the logical screen",  // a 100 x 100 image
       GifBuilder(100, 100, kRGBW).Image(1, 1, 2, 1, {1, 2}).Done(), 1, {"...", ".GB"}},
      {"a cleared frame (disposal 2) leaves see-through, not the background colour",  // "GGRR"
       GifBuilder(4, 1, kRGBW).Control(2, 1).Image(0, 0, 4, 1, {0, 0, 0, 0}).Control(1, 1).Image(0, 0, 2, 1, {1, 1}).Done(),
       2, {"GG.."}},
      {"canvas that no frame has touched is see-through, even with nothing transparent",  // "GGRR"
       GifBuilder(4, 1, kRGBW).Image(0, 0, 2, 1, {1, 1}).Image(3, 0, 1, 1, {2}).Done(), 1, {"GG.."}},
      {"restore previous on frame 1 counts as 0",  // ".G"
       GifBuilder(2, 1, kRGBW).Control(3, 1, 3).Image(0, 0, 2, 1, {0, 0}).Control(1, 1, 3).Image(0, 0, 2, 1, {3, 1}).Done(),
       2, {"RG"}},
      {"disposals 4 to 7 count as 0",  // "RB": Pillow restores the previous picture
       GifBuilder(2, 1, kRGBW)
           .Control(1, 1)
           .Image(0, 0, 2, 1, {0, 0})
           .Control(5, 1)
           .Image(0, 0, 2, 1, {1, 1})
           .Control(1, 1, 3)
           .Image(0, 0, 2, 1, {3, 2})
           .Done(),
       3, {"GB"}},
      {"a frame's own disposal 0 after a non-zero one is 0",  // "..": Pillow keeps the earlier 2
       GifBuilder(2, 1, kRGBW)
           .Control(1, 1, 3)
           .Image(0, 0, 2, 1, {3, 0})
           .Control(2, 1, 3)
           .Image(0, 0, 2, 1, {1, 1})
           .Control(0, 1, 3)
           .Image(0, 0, 2, 1, {2, 3})
           .Control(0, 1, 3)
           .Image(0, 0, 2, 1, {3, 3})
           .Done(),
       4, {"B."}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.file, c.frame), c.rows) << c.name;
}

Bytes FourFrames() {
  return GifBuilder(4, 2, kRGBW)
      .Control(1, 10, 3)
      .Image(0, 0, 4, 2, {0, 3, 0, 3, 3, 0, 3, 0})
      .Control(2, 10, 3)
      .Image(1, 0, 2, 2, {1, 1, 3, 1})
      .Control(3, 10)
      .Image(0, 1, 4, 1, {2, 2, 2, 2})
      .Control(1, 10, 3)
      .Image(2, 0, 2, 1, {3, 1})
      .Done();
}

// The canvas follows the frames shown, not the paints: painting again changes
// nothing, and frames that pass without a paint are still composed.
TEST(GifCompose, PaintsNeitherComposeNorLoseFrames) {
  GifRig painted, unpainted;
  for (auto* rig : {&painted, &unpainted}) {
    rig->gif.Stretch(0);
    rig->host.innerWidth = 4;
    rig->host.innerHeight = 2;
    ASSERT_TRUE(rig->Load(FourFrames()));
    rig->host.Advance(20);  // the build tick
  }
  for (int tick = 0; tick < 6; ++tick) {
    const auto once = testing::Seen(painted.gif, painted.host).Rows(kNames);
    EXPECT_EQ(testing::Seen(painted.gif, painted.host).Rows(kNames), once) << "tick " << tick;
    painted.host.Advance(100);
    unpainted.host.Advance(100);
  }
  EXPECT_EQ(painted.gif.CurrentFrame(), unpainted.gif.CurrentFrame());
  EXPECT_EQ(testing::Seen(unpainted.gif, unpainted.host).Rows(kNames),
            testing::Seen(painted.gif, painted.host).Rows(kNames));
  // Frame 3 of the second pass, worked out by hand: frame 1, frame 2 cleared
  // again, frame 3's row.
  EXPECT_EQ(painted.gif.CurrentFrame(), 3);
  EXPECT_EQ(testing::Seen(painted.gif, painted.host).Rows(kNames), (Rows{"R...", "BBBB"}));
}

TEST(GifCompose, MirroringFlipsPositionsAndPixels) {
  std::vector<std::uint8_t> stripe(20);
  for (int i = 0; i < 20; ++i) stripe[static_cast<std::size_t>(i)] = i < 5 ? 1 : 2;  // G then B
  const Bytes across = GifBuilder(100, 1, kRGBW)
                           .Control(1, 1, 3)
                           .Image(0, 0, 100, 1, std::vector<std::uint8_t>(100, 3))
                           .Image(10, 0, 20, 1, stripe)
                           .Done();
  const Rows plain = Shown(across, 2);
  ASSERT_EQ(plain[0].substr(10, 20), std::string(5, 'G') + std::string(15, 'B'));
  const Rows flipped = Shown(across, 2, 1);
  EXPECT_EQ(flipped[0], std::string(70, '.') + std::string(15, 'B') + std::string(5, 'G') + std::string(10, '.'));

  const Bytes down = GifBuilder(1, 100, kRGBW)
                         .Control(1, 1, 3)
                         .Image(0, 0, 1, 100, std::vector<std::uint8_t>(100, 3))
                         .Image(0, 10, 1, 20, stripe)
                         .Done();
  Rows column = Shown(down, 2, 2);
  std::string flippedColumn;
  for (const auto& row : column) flippedColumn += row;
  EXPECT_EQ(flippedColumn, std::string(70, '.') + std::string(15, 'B') + std::string(5, 'G') + std::string(10, '.'));

  // Both ways, and a one-frame image (drawn without a canvas, at its own place).
  const Bytes one = GifBuilder(4, 2, kRGBW).Image(1, 0, 3, 2, {0, 1, 2, 3, 3, 2}).Done();
  EXPECT_EQ(Shown(one, 1, 0), (Rows{".RGB", ".WWB"}));
  EXPECT_EQ(Shown(one, 1, 3), (Rows{"BWW.", "BGR."}));
}

TEST(GifCompose, MirroredWhilePlayingFlipsWhatIsShownAndGoesOn) {
  GifRig rig;
  rig.gif.Stretch(0);
  rig.host.innerWidth = 4;
  rig.host.innerHeight = 2;
  ASSERT_TRUE(rig.Load(FourFrames()));
  rig.host.Advance(20 + 100 + 100);
  ASSERT_EQ(rig.gif.CurrentFrame(), 3);
  ASSERT_EQ(testing::Seen(rig.gif, rig.host).Rows(kNames), (Rows{"R...", "BBBB"}));
  rig.gif.Mirrored(1);
  EXPECT_EQ(testing::Seen(rig.gif, rig.host).Rows(kNames), (Rows{"...R", "BBBB"}));
  EXPECT_EQ(rig.gif.Action(), 1);
  EXPECT_EQ(rig.gif.Mirrored(), 1);
  rig.host.Advance(100);
  EXPECT_EQ(rig.gif.CurrentFrame(), 4);
  // Frame 3's row restored, frame 4 (2, 0) mirrored to (0, 0).
  EXPECT_EQ(testing::Seen(rig.gif, rig.host).Rows(kNames), (Rows{"G..R", "R..."}));
}

// The stretch table, from a control's inner size to the drawing scale and the size
// the control takes.
TEST(GifCompose, StretchGeometry) {
  const struct {
    int stretch, imageW, imageH, controlW, controlH;
    float scaleX, scaleY;
    int sizeW, sizeH;
  } cases[] = {
      {3, 200, 100, 100, 100, 0.5f, 0.5f, 100, 50},   // fit, never enlarging
      {3, 200, 100, 400, 400, 1.0f, 1.0f, 200, 100},
      {1, 200, 100, 400, 400, 2.0f, 2.0f, 400, 200},  // fit, enlarging too
      {2, 200, 100, 400, 400, 2.0f, 4.0f, 400, 400},  // fill
      {0, 200, 100, 400, 400, 1.0f, 1.0f, 200, 100},  // never more than the image
      {0, 200, 100, 150, 80, 1.0f, 1.0f, 150, 80},    // cut at the edge
      {4, 200, 100, 30, 900, 1.0f, 1.0f, 200, 100},   // the image's size
      {1, 4, 3, 10, 100, 2.5f, 2.5f, 10, 8},          // 7.5 goes to the even 8
      {1, 4, 7, 6, 100, 1.5f, 1.5f, 6, 10},           // 10.5 goes to the even 10
      {7, 200, 100, 400, 400, 2.0f, 2.0f, 400, 200},  // a stored value out of range acts as 1
  };
  for (const auto& c : cases) {
    GifRig rig;
    platform::PropertyBag bag;
    bag.Put("Stretch", c.stretch);
    rig.gif.UserControl_ReadProperties(bag);
    rig.host.innerWidth = c.controlW;
    rig.host.innerHeight = c.controlH;
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.imageW) * c.imageH, 1);
    ASSERT_TRUE(rig.Load(GifBuilder(c.imageW, c.imageH, kRGBW).Image(0, 0, c.imageW, c.imageH, pixels).Done()));
    // The load fitted the control for 1, 3 and 4; for the others a resize does.
    if (c.stretch != 1 && c.stretch != 3 && c.stretch != 4) rig.gif.UserControl_Resize();
    const std::string row = "stretch " + std::to_string(c.stretch) + " image " + std::to_string(c.imageW) + "x" +
                            std::to_string(c.imageH) + " control " + std::to_string(c.controlW) + "x" +
                            std::to_string(c.controlH);
    EXPECT_EQ(rig.gif.Info().ScaleX, c.scaleX) << row;
    EXPECT_EQ(rig.gif.Info().ScaleY, c.scaleY) << row;
    EXPECT_EQ(rig.host.innerWidth, c.sizeW) << row;
    EXPECT_EQ(rig.host.innerHeight, c.sizeH) << row;
    // The draw: scaled to nearest(scale × extent), stretching whenever a scale is not 1.
    testing::SeenImage seen(rig.host.innerWidth, rig.host.innerHeight);
    rig.gif.UserControl_Paint(seen);
    ASSERT_EQ(seen.draws.size(), 1u) << row;
    EXPECT_EQ(seen.draws[0].stretch, c.scaleX != 1.0f || c.scaleY != 1.0f) << row;
    EXPECT_EQ(seen.draws[0].dest.Width, static_cast<int>(std::nearbyint(c.scaleX * c.imageW))) << row;
    EXPECT_EQ(seen.draws[0].dest.Height, static_cast<int>(std::nearbyint(c.scaleY * c.imageH))) << row;
  }
}

}  // namespace
}  // namespace vq::gif
