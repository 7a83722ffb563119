// The control's logic with a fake host and a manual clock: when frames are built
// and the animation runs, loops, Action, properties, the stored design, loading
// from files and addresses, and handlers that re-enter the control.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "unit/gif_builder.h"
#include "unit/gif_fake_host.h"

namespace vq::gif {
namespace {

using testing::Bytes;
using testing::FakeGifHost;
using testing::GifBuilder;
using testing::GifRig;

// Four-entry colour table shared by every image built here; the pixel lists below are indices 0 to
// 3 into it.
const std::vector<std::uint32_t> kRGBW = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Three 2 × 2 frames with the given delays in hundredths, on a 10 × 7 screen.
Bytes ThreeFrames(int d1 = 10, int d2 = 10, int d3 = 10, std::optional<int> loops = std::nullopt) {
  // The 10 × 7 logical screen is what remote loads report: at 15 units per pixel it becomes the
  // 150 × 105 seen in RemoteLoadComplete.
  GifBuilder b(10, 7, kRGBW);
  // The loop count is written only when asked for; after loading an image without one,
  // LoopsRemaining reads 0.
  if (loops) b.Loop(*loops);
  // Each delay goes in a control block ahead of its image, and each frame fills its 2 × 2 corner
  // with one colour index (0, 1 or 2), so the three frames differ in their pixels.
  return b.Control(1, d1).Image(0, 0, 2, 2, {0, 0, 0, 0}).Control(1, d2).Image(0, 0, 2, 2, {1, 1, 1, 1}).Control(1, d3).Image(0, 0, 2, 2, {2, 2, 2, 2}).Done();
}

// One 3 × 2 frame with no control block and so no delay; loading it starts no timer.
Bytes OneFrame() { return GifBuilder(3, 2, kRGBW).Image(0, 0, 3, 2, {0, 1, 2, 3, 2, 1}).Done(); }

// Keeps only the frame numbers from the host's log of (time, frame) pairs, in the order they came
// on screen.
std::vector<std::int32_t> FramesShown(const FakeGifHost& host) {
  std::vector<std::int32_t> frames;
  for (const auto& [t, f] : host.shown) frames.push_back(f);
  return frames;
}

// Frames are numbered from 1, and a frame whose pixels are still empty has not been built; with no
// frames the loop never runs and the answer is true.
bool AllFramesBuilt(const GIF& gif) {
  for (int i = 1; i <= gif.FrameCount(); ++i) {
    if (gif.FramePixels(i).empty()) return false;
  }
  return true;
}

// Every mode loads the same three frames, then 20 ms are run: modes 1 to 3 wait for that 20 ms
// build tick, while mode 0 builds during the load and starts frame 1's 100 ms timer (10 hundredths
// × 10).
TEST(GifControl, DelayAnimationSaysWhenFramesAreBuiltAndWhenTheAnimationStarts) {
  const struct {
    int mode;
    bool builtAtLoad;
    std::vector<std::int32_t> timersAtLoad;
    int actionAtLoad;
    int actionAfterTick;
  } cases[] = {
      {0, true, {100}, 1, 1},       // built during the load; the frame timer starts
      {1, false, {20}, 1, 1},       // the 20 ms build tick, then the frame timer
      {2, false, {20}, 1, 0},       // built on the tick; the host starts it
      {3, false, {20}, 1, 0},
  };
  for (const auto& c : cases) {
    GifRig rig;
    rig.gif.DelayAnimation(c.mode);
    ASSERT_TRUE(rig.Load(ThreeFrames()));
    EXPECT_EQ(AllFramesBuilt(rig.gif), c.builtAtLoad) << c.mode;
    EXPECT_EQ(rig.host.timerStarts, c.timersAtLoad) << c.mode;
    EXPECT_EQ(rig.gif.Action(), c.actionAtLoad) << c.mode;
    // In the deferred modes the raw bytes must still be held right after the load, before the tick
    // has built anything.
    EXPECT_FALSE(rig.gif.GifData().empty() && !c.builtAtLoad) << "bytes kept until the build: " << c.mode;
    // Fires the build tick in modes 1 to 3; in mode 0 the 100 ms frame timer is still 80 ms away,
    // so every mode is still on frame 1 afterwards.
    rig.host.Advance(20);
    EXPECT_TRUE(AllFramesBuilt(rig.gif)) << c.mode;
    EXPECT_TRUE(rig.gif.GifData().empty()) << "bytes dropped once built: " << c.mode;
    EXPECT_EQ(rig.gif.Action(), c.actionAfterTick) << c.mode;
    EXPECT_EQ(rig.gif.CurrentFrame(), 1) << c.mode;
  }
  // At design time only frame 1 is built, the frame table lists them all, the
  // bytes stay for the stored design, and no timer runs.
  GifRig design(false);
  ASSERT_TRUE(design.Load(ThreeFrames()));
  EXPECT_EQ(design.gif.FrameCount(), 3);
  EXPECT_FALSE(design.gif.FramePixels(1).empty());
  EXPECT_TRUE(design.gif.FramePixels(2).empty());
  EXPECT_FALSE(design.gif.GifData().empty());
  EXPECT_TRUE(design.host.timerStarts.empty());
  // A one-frame image starts no timer at all, and is shown at once.
  GifRig one;
  ASSERT_TRUE(one.Load(OneFrame()));
  EXPECT_TRUE(one.host.timerStarts.empty());
  EXPECT_EQ(one.gif.Action(), 0);
  EXPECT_FALSE(one.host.shown.empty());
}

// Delays of 10, 0 and 50 hundredths become 100, 50 and 500 ms; the 0 is raised to MinFrameDelay,
// whose default is 50.
TEST(GifControl, EachFrameStaysForItsDelayOrMinFrameDelay) {
  GifRig rig;
  rig.gif.DelayAnimation(0);
  ASSERT_TRUE(rig.Load(ThreeFrames(10, 0, 50)));
  // 750 ms in all: frame 1 at 0, frame 2 at 100, frame 3 at 150, frame 1 again at 650 and frame 2
  // at 750, each new frame restarting the timer with its own delay.
  rig.host.Advance(100 + 50 + 500 + 100);
  EXPECT_EQ(rig.host.timerStarts, (std::vector<std::int32_t>{100, 50, 500, 100, 50}));
  // The times at which each frame came on screen.
  std::vector<std::int64_t> times;
  for (const auto& [t, f] : rig.host.shown) times.push_back(t);
  EXPECT_EQ(times, (std::vector<std::int64_t>{0, 100, 150, 650, 750}));
}

TEST(GifControl, LoopsPlayTheFramesThatManyTimesAndEndOnFrameOne) {
  GifRig rig;
  rig.gif.DelayAnimation(0);
  ASSERT_TRUE(rig.Load(ThreeFrames(10, 10, 10, 2)));
  EXPECT_EQ(rig.gif.Loops(), 2);
  EXPECT_EQ(rig.gif.LoopsRemaining(), 2);
  // Each loop is 3 × 100 ms, so 300 ms finishes the first of the two loops.
  rig.host.Advance(300);
  EXPECT_EQ(rig.gif.LoopsRemaining(), 1);
  rig.host.RunUntilStopped(10000);
  // After the last loop the animation goes back to frame 1 instead of resting on frame 3, and
  // LoopsEnded is raised once.
  EXPECT_EQ(FramesShown(rig.host), (std::vector<std::int32_t>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(rig.host.events, (std::vector<std::string>{"LoopsEnded"}));
  EXPECT_EQ(rig.gif.Action(), 0);
  EXPECT_EQ(rig.gif.CurrentFrame(), 1);
  EXPECT_FALSE(rig.host.timerRunning);
  // Played again from the start.
  rig.gif.Action(1);
  rig.host.RunUntilStopped(10000);
  EXPECT_EQ(rig.host.events.size(), 2u);

  // More loops than a 16-bit count holds: the count neither wraps nor goes on for ever.
  GifRig many;
  many.gif.DelayAnimation(0);
  ASSERT_TRUE(many.Load(ThreeFrames()));
  many.gif.Loops(40000);
  many.host.Advance(39999LL * 300);
  EXPECT_EQ(many.gif.LoopsRemaining(), 1);
  EXPECT_TRUE(many.host.events.empty());
  many.host.RunUntilStopped(10000);
  EXPECT_EQ(many.host.events, (std::vector<std::string>{"LoopsEnded"}));
  EXPECT_EQ(many.gif.CurrentFrame(), 1);
}

TEST(GifControl, LoweringLoopsDuringPlayEndsAtTheNextLoopEnd) {
  GifRig rig;
  rig.gif.DelayAnimation(0);
  ASSERT_TRUE(rig.Load(ThreeFrames(10, 10, 10, 5)));
  rig.host.Advance(3 * 300 + 100);  // three loops played, on frame 2
  // Lowering the count below the three loops already played does not stop at once; the loop under
  // way runs on to its end.
  rig.gif.Loops(1);
  // From frame 2 at 1000 ms, frame 3 comes at 1100 and the loop ends at 1200, where LoopsEnded
  // fires and frame 1 returns.
  rig.host.Advance(200);
  EXPECT_EQ(rig.host.events, (std::vector<std::string>{"LoopsEnded"}));
  EXPECT_EQ(rig.gif.CurrentFrame(), 1);
  EXPECT_EQ(rig.gif.Action(), 0);
  // Loops 0 goes on for ever.
  GifRig endless;
  endless.gif.DelayAnimation(0);
  ASSERT_TRUE(endless.Load(ThreeFrames(10, 10, 10, 0)));
  // A thousand loops of 300 ms pass with no event, and LoopsRemaining stays 0 for an endless
  // count.
  endless.host.Advance(300 * 1000);
  EXPECT_TRUE(endless.host.events.empty());
  EXPECT_EQ(endless.gif.LoopsRemaining(), 0);
}

// Action codes as these cases use them: 0 stops on frame 1, 1 plays, 2 pauses in place, 3 steps
// one frame and pauses, wrapping from the last frame to frame 1, and 4 restarts from frame 1
// playing; 5 and -1 change nothing.
TEST(GifControl, Action) {
  const struct {
    const char* name;
    bool userMode, loaded;
    std::vector<int> acts;  // written in turn, after moving to the last frame
    int frame, action;
  } cases[] = {
      {"stop: frame 1, stopped", true, true, {0}, 1, 0},
      {"play after stop", true, true, {0, 1}, 1, 1},
      {"pause keeps the frame", true, true, {2}, 3, 2},
      {"step on the last frame: frame 1, paused", true, true, {3}, 1, 2},
      {"two steps", true, true, {3, 3}, 2, 2},
      {"restart: frame 1, playing", true, true, {2, 4}, 1, 1},
      {"out of range", true, true, {5, -1}, 3, 1},
      {"design time: nothing", false, true, {0, 3, 4}, 1, 0},
      {"nothing loaded: nothing", true, false, {1, 3, 4}, 0, 0},
  };
  for (const auto& c : cases) {
    GifRig rig(c.userMode);
    rig.gif.DelayAnimation(0);
    if (c.loaded) {
      ASSERT_TRUE(rig.Load(ThreeFrames())) << c.name;
    }
    // 200 ms moves from frame 1 through frame 2 to frame 3, 100 ms each, so the acts start on the
    // last frame.
    if (c.userMode && c.loaded) rig.host.Advance(200);
    for (int act : c.acts) rig.gif.Action(act);
    EXPECT_EQ(rig.gif.CurrentFrame(), c.frame) << c.name;
    EXPECT_EQ(rig.gif.Action(), c.action) << c.name;
    // The frame timer must run exactly when the control reports playing, ignored writes included.
    EXPECT_EQ(rig.host.timerRunning, c.action == 1) << c.name;
  }
  // A paused animation stays where it is.
  GifRig rig;
  rig.gif.DelayAnimation(0);
  ASSERT_TRUE(rig.Load(ThreeFrames()));
  rig.gif.Action(2);
  // Paused straight after the load on frame 1, so a second of clock time moves nothing.
  rig.host.Advance(1000);
  EXPECT_EQ(rig.gif.CurrentFrame(), 1);
  // Stop forgets the loops played.
  rig.gif.Loops(3);
  rig.gif.Action(1);
  // One 300 ms loop played leaves 2 of the 3.
  rig.host.Advance(300);
  EXPECT_EQ(rig.gif.LoopsRemaining(), 2);
  rig.gif.Action(0);
  // Stop puts the count back to the full 3.
  EXPECT_EQ(rig.gif.LoopsRemaining(), 3);
}

// Everything that pauses first finishes a build still waiting for its tick, so
// that playing later never steps through frames without pixels.
TEST(GifControl, PausingWhileTheBuildWaitsFinishesTheBuild) {
  const struct {
    const char* name;
    std::function<void(GIF&)> pause;
  } cases[] = {
      {"Action 2", [](GIF& g) { g.Action(2); }},
      {"Action 3", [](GIF& g) { g.Action(3); }},
      {"hiding", [](GIF& g) { g.UserControl_Hide(); }},
      {"Stretch", [](GIF& g) { g.Stretch(2); }},
      {"Mirrored", [](GIF& g) { g.Mirrored(1); }},
  };
  for (const auto& c : cases) {
    // DelayAnimation is 1 by default, so the load leaves the build waiting on its tick.
    GifRig rig;
    ASSERT_TRUE(rig.Load(ThreeFrames()));
    ASSERT_TRUE(rig.gif.BuildPending()) << c.name;
    c.pause(rig.gif);
    EXPECT_FALSE(rig.gif.BuildPending()) << c.name;
    EXPECT_TRUE(AllFramesBuilt(rig.gif)) << c.name;
    rig.gif.Action(1);
    // With every frame built beforehand, playing for 1000 ms ends on a real frame number, never 0.
    rig.host.Advance(1000);
    EXPECT_TRUE(AllFramesBuilt(rig.gif)) << c.name;
    EXPECT_NE(FramesShown(rig.host).back(), 0) << c.name;
  }
}

TEST(GifControl, ShowingPlaysAndHidingPauses) {
  GifRig rig;
  // Mode 2 builds on the tick but leaves starting to the host, so Action stays 0 until the control
  // is shown.
  rig.gif.DelayAnimation(2);
  ASSERT_TRUE(rig.Load(ThreeFrames()));
  rig.host.Advance(20);
  ASSERT_EQ(rig.gif.Action(), 0);
  rig.gif.UserControl_Show();
  EXPECT_EQ(rig.gif.Action(), 1);
  // Shown on frame 1, frame 2 comes at 100 ms, so hiding at 150 ms pauses on frame 2.
  rig.host.Advance(150);
  rig.gif.UserControl_Hide();
  EXPECT_EQ(rig.gif.Action(), 2);
  EXPECT_EQ(rig.gif.CurrentFrame(), 2);
  rig.gif.UserControl_Show();
  EXPECT_EQ(rig.gif.Action(), 1);
}

TEST(GifControl, ATimerThatCannotStartLeavesTheControlStopped) {
  GifRig rig;
  rig.host.failTimer = true;
  rig.gif.DelayAnimation(0);
  ASSERT_TRUE(rig.Load(ThreeFrames()));
  // Mode 0 builds during the load, but the refused 100 ms frame timer leaves the control stopped,
  // and a later play write fails the same way.
  EXPECT_EQ(rig.gif.Action(), 0);
  rig.gif.Action(1);
  EXPECT_EQ(rig.gif.Action(), 0);
  // Frames waiting for a build tick that cannot start are built by the next pause.
  GifRig pending;
  pending.host.failTimer = true;
  // In the default mode the 20 ms build tick itself cannot start, so the frames stay unbuilt and
  // the control stopped.
  ASSERT_TRUE(pending.Load(ThreeFrames()));
  EXPECT_EQ(pending.gif.Action(), 0);
  // Stepping builds the waiting frames first, then moves from frame 1 to frame 2.
  pending.gif.Action(3);
  EXPECT_EQ(pending.gif.CurrentFrame(), 2);
}

// Each case writes one property on a fresh run-time rig with nothing loaded, reads it back, and
// compares the change notices the host received.
TEST(GifControl, PropertyWrites) {
  using Write = std::function<void(GIF&)>;
  using Read = std::function<std::int64_t(GIF&, FakeGifHost&)>;
  const Read stretch = [](GIF& g, FakeGifHost&) { return g.Stretch(); };
  const Read delay = [](GIF& g, FakeGifHost&) { return g.MinFrameDelay(); };
  const Read loops = [](GIF& g, FakeGifHost&) { return g.Loops(); };
  const Read mirrored = [](GIF& g, FakeGifHost&) { return g.Mirrored(); };
  const Read delayAnimation = [](GIF& g, FakeGifHost&) { return g.DelayAnimation(); };
  const Read pointer = [](GIF& g, FakeGifHost&) { return g.MousePointer(); };
  // Reads -1 when the control's Enabled and the host's disagree, so 0 means both are false.
  const Read enabled = [](GIF& g, FakeGifHost& h) { return g.Enabled() == h.enabled ? g.Enabled() : -1; };
  // -1 for no icon, otherwise the icon's byte count.
  const Read icon = [](GIF& g, FakeGifHost&) { return g.MouseIcon() ? static_cast<std::int64_t>(g.MouseIcon()->size()) : -1; };
  // The cases show: Stretch 3 taken but 5 and -1 ignored from a default of 1; MinFrameDelay
  // clamped to 10 to 32700 from 50; a negative Loops stored as its magnitude, INT_MIN giving
  // INT_MAX; Mirrored 2 taken, 4 ignored; DelayAnimation 3 taken, 4 ignored from 1; MousePointer
  // 11 and 99 taken, 16 and -1 ignored, with no notice either way. Writing the present value sends
  // no notice.
  const struct {
    const char* name;
    Write write;
    Read read;
    std::int64_t value;
    const char* change;
  } cases[] = {
      {"Stretch 3", [](GIF& g) { g.Stretch(3); }, stretch, 3, "Stretch"},
      {"Stretch 5 is ignored", [](GIF& g) { g.Stretch(5); }, stretch, 1, ""},
      {"Stretch -1 is ignored", [](GIF& g) { g.Stretch(-1); }, stretch, 1, ""},
      {"Stretch as it is", [](GIF& g) { g.Stretch(1); }, stretch, 1, ""},
      {"MinFrameDelay 5 stores 10", [](GIF& g) { g.MinFrameDelay(5); }, delay, 10, "Delay"},
      {"MinFrameDelay 40000 stores 32700", [](GIF& g) { g.MinFrameDelay(40000); }, delay, 32700, "Delay"},
      {"MinFrameDelay 50 is the present value", [](GIF& g) { g.MinFrameDelay(50); }, delay, 50, ""},
      {"Loops -3 stores 3", [](GIF& g) { g.Loops(-3); }, loops, 3, "Loops"},
      {"Loops at the most negative stores the largest", [](GIF& g) { g.Loops(INT_MIN); }, loops, INT_MAX, "Loops"},
      {"Loops 0 is the present value", [](GIF& g) { g.Loops(0); }, loops, 0, ""},
      {"Mirrored 2", [](GIF& g) { g.Mirrored(2); }, mirrored, 2, "Mirrored"},
      {"Mirrored 4 is ignored", [](GIF& g) { g.Mirrored(4); }, mirrored, 0, ""},
      {"DelayAnimation 3", [](GIF& g) { g.DelayAnimation(3); }, delayAnimation, 3, "DelayAnimation"},
      {"DelayAnimation 4 is ignored", [](GIF& g) { g.DelayAnimation(4); }, delayAnimation, 1, ""},
      {"DelayAnimation 1 is the present value", [](GIF& g) { g.DelayAnimation(1); }, delayAnimation, 1, ""},
      {"Enabled false", [](GIF& g) { g.Enabled(false); }, enabled, 0, "Enabled"},
      {"MousePointer 11", [](GIF& g) { g.MousePointer(11); }, pointer, 11, ""},
      {"MousePointer 99", [](GIF& g) { g.MousePointer(99); }, pointer, 99, ""},
      {"MousePointer 16 leaves the old one", [](GIF& g) { g.MousePointer(16); }, pointer, 0, ""},
      {"MousePointer -1 leaves the old one", [](GIF& g) { g.MousePointer(-1); }, pointer, 0, ""},
      {"MouseIcon", [](GIF& g) { g.MouseIcon(Bytes(7, 1)); }, icon, 7, "MouseIcon"},
      {"MouseIcon none puts the pointer back to 0",
       [](GIF& g) {
         // 99 first, so that clearing the icon visibly puts the pointer back to 0; only the
         // MouseIcon change is reported.
         g.MousePointer(99);
         g.MouseIcon(std::nullopt);
       },
       pointer, 0, "MouseIcon"},
      {"Action reports nothing", [](GIF& g) { g.Action(2); }, [](GIF& g, FakeGifHost&) { return g.Action(); }, 0, ""},
      {"FrameCount write does nothing", [](GIF& g) { g.FrameCount(5); },
       [](GIF& g, FakeGifHost&) { return g.FrameCount(); }, 0, ""},
  };
  for (const auto& c : cases) {
    GifRig rig;
    c.write(rig.gif);
    EXPECT_EQ(c.read(rig.gif, rig.host), c.value) << c.name;
    // A non-empty change string is the one notice expected; an empty string expects none.
    const std::vector<std::string> expected = *c.change ? std::vector<std::string>{c.change} : std::vector<std::string>{};
    EXPECT_EQ(rig.host.changes, expected) << c.name;
  }
}

TEST(GifControl, PropertyReads) {
  GifRig rig;
  // 15 container units per pixel, so the 2-pixel frame reads as 30.
  rig.host.unitsPerPixel = 15;
  EXPECT_EQ(rig.gif.FrameCount(), 0);
  // Before any load LoopsRemaining is -1, marking no image, where an endless image later reads 0.
  EXPECT_EQ(rig.gif.LoopsRemaining(), -1);
  EXPECT_EQ(rig.gif.ActualWidth(), 0);
  ASSERT_TRUE(rig.Load(ThreeFrames()));
  EXPECT_EQ(rig.gif.FrameCount(), 3);  // listed before frames 2 and 3 are built
  const auto changes = rig.host.changes;
  rig.gif.FrameCount(1);  // the count is the image's own
  EXPECT_EQ(rig.gif.FrameCount(), 3);
  // The same notice list as before: the ignored write sent nothing.
  EXPECT_EQ(rig.host.changes, changes);
  EXPECT_EQ(rig.gif.ActualWidth(), 30);  // 2 pixels in twips
  EXPECT_EQ(rig.gif.ActualHeight(), 30);
  EXPECT_EQ(rig.gif.LoopsRemaining(), 0);
  // A failed load leaves no size and no loop count behind.
  rig.gif.Loops(4);
  // A signature and three more bytes, too short to be an image.
  EXPECT_FALSE(rig.Load(Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3}));
  EXPECT_EQ(rig.gif.ActualWidth(), 0);
  EXPECT_EQ(rig.gif.Loops(), 0);
  EXPECT_EQ(rig.gif.LoopsRemaining(), -1);
}

TEST(GifControl, AnimatedGifPropertySetAndRead) {
  // At design time the control takes the image's size, unscaled.
  GifRig design(false);
  // At design time the 300 × 300 inner size is replaced by the image's own 3 × 2, at scale 1 with
  // Stretch left at 1.
  design.host.innerWidth = 300;
  design.host.innerHeight = 300;
  design.gif.AnimatedGIF(OneFrame());
  EXPECT_EQ(design.host.innerWidth, 3);
  EXPECT_EQ(design.host.innerHeight, 2);
  EXPECT_EQ(design.gif.Info().ScaleX, 1.0f);
  EXPECT_EQ(design.gif.Stretch(), 1);
  EXPECT_EQ(design.host.changes, (std::vector<std::string>{"AnimatedGIF"}));
  // The property hands back the stored bytes, which a second control loads to the same 3-pixel
  // width.
  const auto picture = design.gif.AnimatedGIF();
  ASSERT_TRUE(picture);
  GifRig back(false);
  ASSERT_TRUE(back.Load(*picture));
  EXPECT_EQ(back.gif.Info().Width, 3);
  // None empties the control.
  design.gif.AnimatedGIF(std::nullopt);
  EXPECT_EQ(design.gif.FrameCount(), 0);
  EXPECT_FALSE(design.gif.AnimatedGIF());
  EXPECT_TRUE(design.gif.GifData().empty());
}

TEST(GifControl, StoredDesignRoundTrip) {
  // Defaults are not stored; the image and "Loops" always are.
  GifRig fresh(false);
  // A bag written by a control that never had an image still holds exactly two entries.
  platform::PropertyBag empty;
  fresh.gif.UserControl_WriteProperties(empty);
  EXPECT_EQ(empty.Count(), 2u);
  ASSERT_NE(empty.Find("GIF"), nullptr);
  ASSERT_NE(empty.Find("loops"), nullptr);

  GifRig design(false);
  design.gif.AnimatedGIF(ThreeFrames(10, 10, 10, 3));
  design.gif.Loops(0);  // an explicit "for ever" over the file's 3
  design.gif.MinFrameDelay(70);
  design.gif.Stretch(2);
  design.gif.DelayAnimation(0);
  design.gif.Mirrored(3);
  design.gif.Enabled(false);
  design.gif.MouseIcon(Bytes{1, 2, 3});
  design.gif.MousePointer(99);
  platform::PropertyBag bag;
  // Every non-default value, plus the image, goes into one bag that a second design-time control
  // reads.
  design.gif.UserControl_WriteProperties(bag);

  GifRig restored(false);
  restored.gif.UserControl_ReadProperties(bag);
  EXPECT_EQ(restored.gif.FrameCount(), 3);
  EXPECT_EQ(restored.gif.Loops(), 0);
  EXPECT_EQ(restored.gif.MinFrameDelay(), 70);
  EXPECT_EQ(restored.gif.Stretch(), 2);
  EXPECT_EQ(restored.gif.DelayAnimation(), 0);
  EXPECT_EQ(restored.gif.Mirrored(), 3);
  EXPECT_FALSE(restored.gif.Enabled());
  EXPECT_EQ(restored.gif.MouseIcon(), (Bytes{1, 2, 3}));
  EXPECT_EQ(restored.gif.MousePointer(), 99);
  // At design time the bytes are kept, so the restored control holds the very same ones.
  EXPECT_EQ(restored.gif.GifData(), design.gif.GifData());

  // Each case stores an image or empty bytes plus one key with an odd value. Keys are spelled in
  // mixed case and still matched, as the non-default results show; Mirror keeps the low two bits
  // of 35 (binary 100011), giving 3, and Loops applies only when an image came with it.
  const struct {
    const char* name;
    platform::PropertyBag::Value gif;
    const char* key;
    std::int32_t stored;
    std::function<std::int32_t(GIF&)> read;
    std::int32_t expected;
  } cases[] = {
      {"DelayLoad -1 reads as 1", Bytes{}, "DelayLoad", -1, [](GIF& g) { return g.DelayAnimation(); }, 1},
      {"Delay below the range", Bytes{}, "Delay", 5, [](GIF& g) { return g.MinFrameDelay(); }, 10},
      {"Delay above the range", Bytes{}, "delay", 99999, [](GIF& g) { return g.MinFrameDelay(); }, 32700},
      {"Mirror keeps its two bits", Bytes{}, "MIRROR", 35, [](GIF& g) { return g.Mirrored(); }, 3},
      {"Loops without an image is not applied", Bytes{}, "Loops", 7, [](GIF& g) { return g.Loops(); }, 0},
      {"Loops with an image", ThreeFrames(10, 10, 10, 3), "Loops", 7, [](GIF& g) { return g.Loops(); }, 7},
      {"no Loops: the file's own", ThreeFrames(10, 10, 10, 3), "Other", 7, [](GIF& g) { return g.Loops(); }, 3},
  };
  for (const auto& c : cases) {
    platform::PropertyBag stored;
    stored.Put("GIF", c.gif);
    stored.Put(c.key, c.stored);
    GifRig rig(false);
    rig.gif.UserControl_ReadProperties(stored);
    EXPECT_EQ(c.read(rig.gif), c.expected) << c.name;
  }
}

TEST(GifControl, MouseEventsInContainerUnits) {
  GifRig rig;
  rig.host.unitsPerPixel = 15;  // a container in twips at 96 dpi
  // Positions are scaled by 15: 10, 20 becomes 150, 300 and 10.9 becomes 163. The button reads as
  // 1, 2 or 4 and the shift mask as the sum of its flags: Ctrl gives 2, Shift with Alt gives 5.
  // Each handler returns true while the control survives its event.
  EXPECT_TRUE(rig.gif.UserControl_MouseDown(kButtonLeft, kShiftCtrl, 10, 20));
  EXPECT_TRUE(rig.gif.UserControl_MouseMove(kButtonRight, kShiftShift | kShiftAlt, 10.9f, 0));
  EXPECT_TRUE(rig.gif.UserControl_MouseUp(kButtonMiddle, 0, 1, 2));
  EXPECT_TRUE(rig.gif.UserControl_Click());
  EXPECT_EQ(rig.host.events, (std::vector<std::string>{"MouseDown 1 2 150 300", "MouseMove 2 5 163 0",
                                                       "MouseUp 4 0 15 30", "Click"}));
}

TEST(GifControl, FileLoads) {
  GifRig rig;
  // The folder exists, so loading the folder path itself fails apart from a missing file.
  rig.files.AddFolder("C:\\imagens");
  const Bytes three = ThreeFrames();
  rig.files.AddFile("C:\\imagens\\tres.gif", std::string(three.begin(), three.end()));
  rig.files.AddFile("C:\\imagens\\vazio.gif", "");
  rig.files.AddFile("C:\\imagens\\texto.gif", "isto nao e um GIF");
  rig.host.innerWidth = 100;
  rig.host.innerHeight = 100;
  ASSERT_TRUE(rig.gif.LoadAnimatedGIF_File("C:\\imagens\\tres.gif"));
  EXPECT_EQ(rig.gif.FrameCount(), 3);
  EXPECT_EQ(rig.host.innerWidth, 100);  // Stretch 1: the control fits the image, 2 × 2 scaled 50
  // 100 units over 2 pixels gives ScaleX 50.
  EXPECT_EQ(rig.gif.Info().ScaleX, 50.0f);
  for (const char* path : {"C:\\imagens\\falta.gif", "C:\\imagens", "C:\\imagens\\vazio.gif", "C:\\imagens\\texto.gif",
                           "C:\\imagens\\*.gif", "C:\\imagens\\tres.gi?", ""}) {
    // A good load first, so each failure must clear the three frames it replaced and leave no
    // current frame.
    ASSERT_TRUE(rig.gif.LoadAnimatedGIF_File("C:\\imagens\\tres.gif"));
    EXPECT_FALSE(rig.gif.LoadAnimatedGIF_File(path)) << path;
    EXPECT_EQ(rig.gif.FrameCount(), 0) << path;
    EXPECT_EQ(rig.gif.CurrentFrame(), 0) << path;
  }
  // At design time the bytes still held are never loaded again in their place.
  GifRig design(false);
  design.gif.AnimatedGIF(OneFrame());
  // At design time a failed file load empties the control and its held bytes instead of keeping
  // the previous image.
  EXPECT_FALSE(design.gif.LoadAnimatedGIF_File("C:\\falta.gif"));
  EXPECT_EQ(design.gif.FrameCount(), 0);
  EXPECT_TRUE(design.gif.GifData().empty());
  // Arrays: empty, or over the input cap.
  EXPECT_FALSE(design.gif.LoadAnimatedGIF_Array({}));
  GifLimits small;
  // One byte under the image's length, so the capped rig must refuse the image.
  small.InputBytes = ThreeFrames().size() - 1;
  GifRig capped(true, small);
  EXPECT_FALSE(capped.Load(ThreeFrames()));
}

// --- addresses ---------------------------------------------------------------

TEST(GifControl, RemoteReads) {
  const Bytes gif = ThreeFrames();
  // Only the first 14 bytes, reported with a failure alone.
  const Bytes fourteen(gif.begin(), gif.begin() + 14);
  // The first 13 bytes followed by 40 filler bytes: enough for RemoteLoadComplete, then the load
  // fails, so both events come.
  const Bytes corrupt = [&] {
    Bytes b(gif.begin(), gif.begin() + 13);
    b.insert(b.end(), 40, 0x2C);
    return b;
  }();
  const struct {
    const char* name;
    std::optional<Bytes> data;  // none: the read fails
    std::vector<std::string> events;
    int frames;
  } cases[] = {
      {"a GIF", gif, {"RemoteLoadComplete 150 105"}, 3},
      {"14 bytes", fourteen, {"RemoteLoadFailure"}, 0},
      {"not a GIF", Bytes{'<', 'h', 't', 'm', 'l', '>', 'n', 'o', 't', ' ', 'f', 'o', 'u', 'n', 'd', '!'}, {"RemoteLoadFailure"}, 0},
      {"a failed read", std::nullopt, {"RemoteLoadFailure"}, 0},
      {"corrupt after the signature", corrupt, {"RemoteLoadComplete 150 105", "RemoteLoadFailure"}, 0},
  };
  for (const auto& c : cases) {
    GifRig rig;
    rig.host.unitsPerPixel = 15;
    rig.gif.LoadAnimatedGIF_Remote("http://127.0.0.1:8080/anim.gif");
    ASSERT_EQ(rig.host.reads.size(), 1u) << c.name;
    EXPECT_EQ(rig.host.reads[0].name, "remoteGIF");
    // Every read goes through the host under the name remoteGIF, with the address given and this
    // fixed option value.
    EXPECT_EQ(rig.host.reads[0].options, 0x80000u);
    EXPECT_EQ(rig.host.reads[0].address, "http://127.0.0.1:8080/anim.gif");
    // A case without data makes the host fail the read instead of completing it.
    if (c.data) {
      rig.host.CompleteRead(0, *c.data);
    } else {
      rig.host.FailRead(0);
    }
    // RemoteLoadComplete carries the 10 × 7 screen in container units, 150 × 105 at 15 per pixel.
    EXPECT_EQ(rig.host.events, c.events) << c.name;
    EXPECT_EQ(rig.gif.FrameCount(), c.frames) << c.name;
  }
}

TEST(GifControl, RemoteReadThatFailsItsChecksOrIsCancelledKeepsTheImageAndItsBytes) {
  for (const bool cancel : {false, true}) {
    GifRig design(false);
    design.gif.AnimatedGIF(OneFrame());
    // Whether the three bytes fail the checks or valid frames are cancelled in the handler, the
    // design-time image and its bytes must stay as they were.
    design.host.onRemoteLoadComplete = [&](bool& Cancel) { Cancel = cancel; };
    design.gif.LoadAnimatedGIF_Remote("https://example.invalid/a.gif");
    design.host.CompleteRead(0, cancel ? ThreeFrames() : Bytes{'G', 'I', 'F'});
    EXPECT_EQ(design.gif.FrameCount(), 1) << cancel;
    EXPECT_EQ(design.gif.GifData(), OneFrame()) << cancel;
  }
}

TEST(GifControl, RemoteReadsThatCannotStart) {
  // Another scheme, local paths and a scheme with no host start no read and raise
  // RemoteLoadFailure at once.
  for (const std::string address : {"ftp://example.invalid/a.gif", "C:\\a.gif", "file:///C:/a.gif", "http://"}) {
    GifRig rig;
    rig.gif.LoadAnimatedGIF_Remote(address);
    EXPECT_TRUE(rig.host.reads.empty()) << address;
    EXPECT_EQ(rig.host.events, (std::vector<std::string>{"RemoteLoadFailure"})) << address;
  }
  GifRig refused;
  // A host that refuses to start the read gives the same single failure.
  refused.host.failReadStart = true;
  refused.gif.LoadAnimatedGIF_Remote("http://127.0.0.1/a.gif");
  EXPECT_EQ(refused.host.events, (std::vector<std::string>{"RemoteLoadFailure"}));
  GifRig none;
  // An empty address does nothing at all, not even an event.
  none.gif.LoadAnimatedGIF_Remote("");
  EXPECT_TRUE(none.host.reads.empty());
  EXPECT_TRUE(none.host.events.empty());
}

TEST(GifControl, ANewRemoteLoadCancelsTheOneUnderWay) {
  GifRig rig;
  rig.gif.LoadAnimatedGIF_Remote("http://127.0.0.1/um.gif");
  rig.gif.LoadAnimatedGIF_Remote("http://127.0.0.1/dois.gif");
  ASSERT_EQ(rig.host.reads.size(), 2u);
  // Starting the second load closed the first read.
  EXPECT_FALSE(rig.host.reads[0].open);
  rig.host.CompleteRead(0, OneFrame());  // too late: dropped
  EXPECT_TRUE(rig.host.events.empty());
  rig.host.CompleteRead(1, ThreeFrames());
  EXPECT_EQ(rig.gif.FrameCount(), 3);
  // The end of the control cancels its read.
  rig.gif.LoadAnimatedGIF_Remote("http://127.0.0.1/tres.gif");
  rig.gif.UserControl_Terminate();
  // Terminate closes the read still open.
  EXPECT_FALSE(rig.host.reads[2].open);
}

// --- handlers that re-enter the control ----------------------------------------

struct OwnedControl {
  FakeGifHost host;
  fake::FakeFileSystem files;
  // Held by unique_ptr so a handler can destroy the control while it is still raising the event.
  std::unique_ptr<GIF> gif = std::make_unique<GIF>(host, files);
  // The host gets a pointer back to the control it serves.
  OwnedControl() { host.control = gif.get(); }
  // Terminate runs before the object is freed, and the host's pointer is cleared after, so it
  // never points at a freed control.
  void Destroy() {
    gif->UserControl_Terminate();
    gif.reset();
    host.control = nullptr;
  }
};

TEST(GifControl, HandlersMayDestroyTheControl) {
  {
    OwnedControl o;
    o.gif->DelayAnimation(0);
    // The single loop ends at 300 ms and its handler destroys the control mid-tick; the rest of
    // the 1000 ms must find no timer running.
    o.host.onLoopsEnded = [&] { o.Destroy(); };
    ASSERT_TRUE(o.gif->LoadAnimatedGIF_Array(ThreeFrames(10, 10, 10, 1)));
    o.host.Advance(1000);
    EXPECT_EQ(o.gif, nullptr);
    EXPECT_FALSE(o.host.timerRunning);
  }
  {
    OwnedControl o;
    o.host.onRemoteLoadComplete = [&](bool&) { o.Destroy(); };
    o.gif->LoadAnimatedGIF_Remote("http://127.0.0.1/a.gif");
    o.host.CompleteRead(0, ThreeFrames());
    EXPECT_EQ(o.gif, nullptr);
  }
  {
    OwnedControl o;
    o.host.onClick = [&] { o.Destroy(); };
    // Click reports false once its handler has destroyed the control.
    EXPECT_FALSE(o.gif->UserControl_Click());
  }
}

TEST(GifControl, ALoadInsideRemoteLoadCompleteWins) {
  GifRig rig;
  // The handler's own load replaces the three fetched frames, leaving one.
  rig.host.onRemoteLoadComplete = [&](bool&) { rig.gif.LoadAnimatedGIF_Array(OneFrame()); };
  rig.gif.LoadAnimatedGIF_Remote("http://127.0.0.1/a.gif");
  rig.host.CompleteRead(0, ThreeFrames());
  EXPECT_EQ(rig.gif.FrameCount(), 1);
  // So does another remote load started there.
  GifRig again;
  // A new remote load started in the handler drops the fetched data; the count stays 0 until read
  // 1 completes.
  again.host.onRemoteLoadComplete = [&](bool&) { again.gif.LoadAnimatedGIF_Remote("http://127.0.0.1/b.gif"); };
  again.gif.LoadAnimatedGIF_Remote("http://127.0.0.1/a.gif");
  again.host.CompleteRead(0, ThreeFrames());
  EXPECT_EQ(again.gif.FrameCount(), 0);
  // Cleared so that completing read 1 does not start yet another read.
  again.host.onRemoteLoadComplete = nullptr;
  again.host.CompleteRead(1, OneFrame());
  EXPECT_EQ(again.gif.FrameCount(), 1);
}

TEST(GifControl, ResizeSnapsBackWithStretch4AndIsNotReentered) {
  GifRig rig;
  // Stretch 4 pins the control to the image's size, here 2 × 2.
  rig.gif.Stretch(4);
  ASSERT_TRUE(rig.Load(ThreeFrames()));
  rig.host.innerWidth = 50;
  rig.host.innerHeight = 9;
  // The host is set to 50 × 9 and the resize sets it back.
  rig.gif.UserControl_Resize();
  EXPECT_EQ(rig.host.innerWidth, 2);
  EXPECT_EQ(rig.host.innerHeight, 2);
  // The size it set came back as one more resize, turned away by the flag.
  EXPECT_EQ(rig.host.sizesSet.back(), std::make_pair(2, 2));
}

TEST(GifControl, PaintDrawsTheBackgroundTheFrameAndAtDesignTimeTheOutline) {
  GifRig run;
  ASSERT_TRUE(run.Load(OneFrame()));
  // A loaded run-time control draws its frame once and draws no outline.
  const auto seen = testing::Seen(run.gif, run.host);
  EXPECT_EQ(seen.draws.size(), 1u);
  EXPECT_TRUE(seen.outlines.empty());
  GifRig design(false);
  design.gif.AnimatedGIF(OneFrame());
  const auto outlined = testing::Seen(design.gif, design.host);
  // At design time the outline is drawn at the image's 3 × 2 size.
  EXPECT_EQ(outlined.outlines, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 2}}));
  GifRig empty(false);
  const auto nothing = testing::Seen(empty.gif, empty.host);
  // With no image there is nothing to draw, but design time still draws one outline.
  EXPECT_TRUE(nothing.draws.empty());
  EXPECT_EQ(nothing.outlines.size(), 1u);
}

}  // namespace
}  // namespace vq::gif
