// The GIF control: loading a 500 × 500 animation of 100 frames (every frame read
// and decoded, as DelayAnimation 0 does at the load), composing one frame onto the
// canvas, encoding a frame, and a small file that declares 40000 frames.
#include <benchmark/benchmark.h>

#include <random>

#include "unit/gif_builder.h"
#include "unit/gif_fake_host.h"

namespace {

using vq::gif::testing::GifBuilder;
using vq::gif::testing::GifRig;

constexpr int kSide = 500;
constexpr int kFrames = 100;

// 100 frames of 500 × 500 over a 64-colour table: soft stripes with noise, which
// compress about as photographs in GIF do. Every frame holds the same data, which
// costs the decoder as much as different data would.
const std::vector<std::uint8_t>& Animation() {
  static const std::vector<std::uint8_t> file = [] {
    std::mt19937 rng(3);
    std::vector<std::uint32_t> table(64);
    for (auto& c : table) c = rng() & 0xFFFFFF;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        pixels[static_cast<std::size_t>(y) * kSide + x] = static_cast<std::uint8_t>(((x + y) / 16 + (rng() % 8 == 0)) % 64);
      }
    }
    GifBuilder one(kSide, kSide, table);
    one.Control(1, 4, 63).Image(0, 0, kSide, kSide, pixels);
    const std::vector<std::uint8_t> frame(one.bytes.begin() + 13 + 64 * 3, one.bytes.end());
    GifBuilder b(kSide, kSide, table);
    b.Loop(0);
    for (int i = 0; i < kFrames; ++i) b.Raw(frame);
    return b.Done();
  }();
  return file;
}

void BM_GifLoad500x500x100(benchmark::State& state) {
  const auto& file = Animation();
  for (auto _ : state) {
    GifRig rig;
    rig.gif.DelayAnimation(0);
    if (!rig.Load(file) || rig.gif.FrameCount() != kFrames) state.SkipWithError("did not load");
    benchmark::DoNotOptimize(rig.gif.FramePixels(kFrames).data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_GifLoad500x500x100)->Unit(benchmark::kMillisecond);

void BM_GifComposeOneFrame(benchmark::State& state) {
  GifRig rig;
  rig.gif.DelayAnimation(0);
  rig.gif.Action(2);
  if (!rig.Load(Animation())) state.SkipWithError("did not load");
  for (auto _ : state) rig.gif.Action(3);  // the next frame, composed onto the canvas
  benchmark::DoNotOptimize(rig.gif.CurrentFrame());
}
BENCHMARK(BM_GifComposeOneFrame)->Unit(benchmark::kMicrosecond);

void BM_GifEncodeOneFrame(benchmark::State& state) {
  GifRig rig;
  rig.gif.DelayAnimation(0);
  if (!rig.Load(Animation())) state.SkipWithError("did not load");
  for (auto _ : state) benchmark::DoNotOptimize(rig.gif.AnimatedGIF());
}
BENCHMARK(BM_GifEncodeOneFrame)->Unit(benchmark::kMillisecond);

// 40000 one-pixel frames in about 600 KB: the walk stops at 32767 frames.
void BM_GifLoad40000Frames(benchmark::State& state) {
  GifBuilder b(1, 1, {0, 0xFFFFFF});
  for (int i = 0; i < 40000; ++i) b.Image(0, 0, 1, 1, {1});
  const auto file = b.Done();
  for (auto _ : state) {
    GifRig rig;
    if (!rig.Load(file) || rig.gif.FrameCount() != 32767) state.SkipWithError("not capped");
  }
}
BENCHMARK(BM_GifLoad40000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
