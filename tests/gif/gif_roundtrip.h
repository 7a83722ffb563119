#pragma once
// The fuzz target's check, shared with the unit tests that replay its regression
// folder and the fixtures: load the bytes, show every frame in turn, and encode
// each shown frame and read it back, which must give the same pixels as shown.
#include <span>
#include <string>

#include "unit/gif_fake_host.h"

namespace vq::gif::testing {

// An empty text when everything held; otherwise what went wrong.
inline std::string CheckRoundTrip(std::span<const std::uint8_t> data, const GifLimits& limits, int mirror) {
  GifRig rig(true, limits);
  rig.host.innerWidth = 16;  // small: painting is not what is checked here
  rig.host.innerHeight = 12;
  rig.gif.DelayAnimation(0);
  rig.gif.Mirrored(mirror);
  if (!rig.gif.LoadAnimatedGIF_Array(data)) {
    if (rig.gif.FrameCount() != 0 || rig.gif.CurrentFrame() != 0 || rig.gif.AnimatedGIF() || rig.gif.Info().Width != 0) {
      return "a failed load left something behind";
    }
    return {};
  }
  const std::int32_t n = rig.gif.FrameCount();
  if (n < 1 || rig.gif.Info().Width < 1 || rig.gif.Info().Height < 1) return "a load without frames or extent";
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::string at = " at frame " + std::to_string(k);
    if (rig.gif.CurrentFrame() != k) return "the steps did not reach" + at;
    SeenImage paint(rig.host.innerWidth, rig.host.innerHeight);
    rig.gif.UserControl_Paint(paint);

    const GifFrame f = rig.gif.Frames()[static_cast<std::size_t>(k - 1)];
    const auto shown = rig.gif.FramePixels(k);
    const auto encoded = rig.gif.AnimatedGIF();
    if (f.Width == 0 || f.Height == 0) {
      if (encoded) return "a frame of no pixels was encoded" + at;
    } else {
      if (!encoded) return "no picture" + at;
      if (shown.size() != static_cast<std::size_t>(f.Width) * f.Height) return "a frame without its pixels" + at;
      GifRig back(false);
      if (!back.gif.LoadAnimatedGIF_Array(*encoded)) return "the picture does not read back" + at;
      if (back.gif.FrameCount() != 1) return "the picture holds more than one frame" + at;
      const GifFrame b = back.gif.Frames()[0];
      if (b.Width != f.Width || b.Height != f.Height || b.Left != 0 || b.Top != 0) return "the picture's size differs" + at;
      if (b.TransFlag != f.TransFlag || (f.TransFlag && b.TransIndex != f.TransIndex)) {
        return "the transparent colour differs" + at;
      }
      const auto got = back.gif.FramePixels(1);
      for (std::int32_t y = 0; y < f.Height; ++y) {
        for (std::int32_t x = 0; x < f.Width; ++x) {
          const std::int32_t sx = (mirror & 1) ? f.Width - 1 - x : x;
          const std::int32_t sy = (mirror & 2) ? f.Height - 1 - y : y;
          if (got[static_cast<std::size_t>(y) * f.Width + x] != shown[static_cast<std::size_t>(sy) * f.Width + sx]) {
            return "the pixels differ" + at;
          }
        }
      }
      const GifPalette& ours = rig.gif.Palette(f.PaletteIndex);
      const GifPalette& theirs = back.gif.Palette(0);
      for (std::uint32_t j = 0; j < 256; ++j) {
        if (theirs[j] != (j < ours[kPaletteCount] ? ours[j] : 0u)) return "the colour table differs" + at;
      }
    }
    rig.gif.Action(3);
  }
  return rig.gif.CurrentFrame() == 1 ? std::string() : "stepping past the last frame did not reach frame 1";
}

}  // namespace vq::gif::testing
