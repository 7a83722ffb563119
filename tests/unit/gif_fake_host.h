#pragma once
// A host for the GIF control in tests: a manual clock drives its one timer, reads
// of addresses wait until the test completes or fails them, and everything the
// control asks of it or raises is recorded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/gif/GIF.h"
#include "platform/fake/fake_system.h"

namespace vq::gif::testing {

class FakeGifHost : public IGifHost, public IGifEvents {
 public:
  // --- what the test sets ------------------------------------------------
  bool userMode = true;
  std::int32_t innerWidth = 87;
  std::int32_t innerHeight = 82;
  double unitsPerPixel = 1.0;  // 15 for a container that measures in twips
  bool failTimer = false;
  bool failReadStart = false;
  std::function<void(bool& Cancel)> onRemoteLoadComplete;
  std::function<void()> onLoopsEnded;
  std::function<void()> onRemoteLoadFailure;
  std::function<void()> onClick;

  // --- what the control did ----------------------------------------------
  GIF* control = nullptr;
  std::int64_t now = 0;
  bool timerRunning = false;
  std::int32_t timerInterval = 0;
  std::vector<std::int32_t> timerStarts;  // every interval a timer was started with
  std::vector<std::pair<std::int64_t, std::int32_t>> shown;  // (time, current frame) at each refresh
  std::vector<std::string> changes;
  std::vector<std::string> events;
  std::vector<std::pair<std::int32_t, std::int32_t>> sizesSet;
  struct Read {
    std::string address;
    std::string name;
    std::uint32_t options = 0;
    bool open = true;
  };
  std::vector<Read> reads;
  bool enabled = true;
  std::int32_t pointer = 0;
  GifPictureBytes icon;

  // Moves the clock on, firing the timer each time its interval has passed.
  void Advance(std::int64_t ms) {
    const std::int64_t end = now + ms;
    while (timerRunning && due_ <= end) {
      now = due_;
      due_ += timerInterval;
      control->OnTimer();
    }
    now = end;
  }
  // Runs the clock until the timer stops or the time is up.
  void RunUntilStopped(std::int64_t maxMs) {
    const std::int64_t end = now + maxMs;
    while (timerRunning && due_ <= end) Advance(due_ - now);
  }

  // Ends read k as the network would.
  void CompleteRead(std::size_t k, const GifBytes& bytes) { Finish(k, true, bytes); }
  void FailRead(std::size_t k) { Finish(k, false, {}); }

  // --- IGifHost ----------------------------------------------------------
  bool UserMode() override { return userMode; }
  std::int32_t InnerWidth() override { return innerWidth; }
  std::int32_t InnerHeight() override { return innerHeight; }
  void SetSize(std::int32_t w, std::int32_t h) override {
    sizesSet.emplace_back(w, h);
    const bool changed = w != innerWidth || h != innerHeight;
    innerWidth = w;
    innerHeight = h;
    if (changed && control) control->UserControl_Resize();  // as a window's WM_SIZE would
  }
  void Refresh() override { shown.emplace_back(now, control ? control->CurrentFrame() : -1); }
  void PropertyChanged(std::string_view name) override { changes.emplace_back(name); }
  double PixelsToContainerX(double px, bool) override { return px * unitsPerPixel; }
  double PixelsToContainerY(double px, bool) override { return px * unitsPerPixel; }
  bool StartTimer(std::int32_t intervalMs) override {
    if (failTimer) return false;
    timerRunning = true;
    timerInterval = intervalMs;
    due_ = now + intervalMs;
    timerStarts.push_back(intervalMs);
    return true;
  }
  void StopTimer() override { timerRunning = false; }
  bool AsyncRead(const std::string& address, std::string_view name, std::uint32_t options) override {
    if (failReadStart) return false;
    for (auto& r : reads) {
      if (r.name == name) r.open = false;
    }
    reads.push_back({address, std::string(name), options, true});
    return true;
  }
  void CancelAsyncRead(std::string_view name) override {
    for (auto& r : reads) {
      if (r.name == name) r.open = false;
    }
  }
  bool Enabled() override { return enabled; }
  void SetEnabled(bool e) override { enabled = e; }
  std::int32_t MousePointer() override { return pointer; }
  bool SetMousePointer(std::int32_t p) override {
    pointer = p;
    return true;
  }
  const GifPictureBytes& MouseIcon() override { return icon; }
  bool SetMouseIcon(const GifPictureBytes& i) override {
    icon = i;
    return true;
  }
  IGifEvents& Events() override { return *this; }

  // --- IGifEvents --------------------------------------------------------
  void Click() override {
    events.push_back("Click");
    if (onClick) onClick();
  }
  void MouseDown(std::int16_t b, std::int16_t s, float x, float y) override { events.push_back(Mouse("MouseDown", b, s, x, y)); }
  void MouseUp(std::int16_t b, std::int16_t s, float x, float y) override { events.push_back(Mouse("MouseUp", b, s, x, y)); }
  void MouseMove(std::int16_t b, std::int16_t s, float x, float y) override { events.push_back(Mouse("MouseMove", b, s, x, y)); }
  void LoopsEnded() override {
    events.push_back("LoopsEnded");
    if (onLoopsEnded) onLoopsEnded();
  }
  void RemoteLoadComplete(float w, float h, bool& Cancel) override {
    events.push_back("RemoteLoadComplete " + Number(w) + " " + Number(h));
    if (onRemoteLoadComplete) onRemoteLoadComplete(Cancel);
  }
  void RemoteLoadFailure() override {
    events.push_back("RemoteLoadFailure");
    if (onRemoteLoadFailure) onRemoteLoadFailure();
  }

 private:
  static std::string Number(float v) { return std::to_string(static_cast<long long>(v)); }
  static std::string Mouse(const char* name, std::int16_t b, std::int16_t s, float x, float y) {
    return std::string(name) + " " + std::to_string(b) + " " + std::to_string(s) + " " + Number(x) + " " + Number(y);
  }
  void Finish(std::size_t k, bool ok, const GifBytes& bytes) {
    if (k >= reads.size() || !reads[k].open) return;  // a cancelled read never ends
    reads[k].open = false;
    GifAsyncRead r{reads[k].name, ok, bytes};
    if (ok) {
      control->UserControl_AsyncReadComplete(r);
    } else {
      control->UserControl_AsyncReadProgress(r);
    }
  }
  std::int64_t due_ = 0;
};

// What the paint handler leaves on a width × height target, pixel for pixel:
// nullopt where only the background shows. Stretched draws use the nearest source
// pixel.
class SeenImage : public IGifSurface {
 public:
  SeenImage(std::int32_t width, std::int32_t height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  void FillBackground() override { std::fill(pixels_.begin(), pixels_.end(), std::nullopt); }
  void DrawFrame(const GifPicture& picture, bool stretch, const GifRect& dest) override {
    draws.push_back({dest, stretch});
    if (dest.Width < 1 || dest.Height < 1) return;
    for (std::int32_t y = 0; y < dest.Height; ++y) {
      for (std::int32_t x = 0; x < dest.Width; ++x) {
        const std::int32_t tx = dest.X + x, ty = dest.Y + y;
        if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
        const std::int32_t sx = static_cast<std::int32_t>(static_cast<std::int64_t>(x) * picture.Width / dest.Width);
        const std::int32_t sy = static_cast<std::int32_t>(static_cast<std::int64_t>(y) * picture.Height / dest.Height);
        if (sx >= picture.Width || sy >= picture.Height || picture.SeeThrough(sx, sy)) continue;
        pixels_[static_cast<std::size_t>(ty) * width_ + tx] = picture.Color(sx, sy);
      }
    }
  }
  void DrawOutline(std::int32_t w, std::int32_t h) override { outlines.emplace_back(w, h); }

  std::optional<std::uint32_t> At(std::int32_t x, std::int32_t y) const {
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }
  // One text row per image row: '.' for background, else the colour's letter from
  // `names` (0x00RRGGBB → letter), '?' for a colour not named.
  std::vector<std::string> Rows(const std::vector<std::pair<std::uint32_t, char>>& names) const {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < height_; ++y) {
      std::string row;
      for (std::int32_t x = 0; x < width_; ++x) {
        const auto p = At(x, y);
        char c = p ? '?' : '.';
        for (const auto& [color, letter] : names) {
          if (p && *p == color) c = letter;
        }
        row += c;
      }
      rows.push_back(row);
    }
    return rows;
  }

  struct Draw {
    GifRect dest;
    bool stretch;
  };
  std::vector<Draw> draws;
  std::vector<std::pair<std::int32_t, std::int32_t>> outlines;

 private:
  std::int32_t width_, height_;
  std::vector<std::optional<std::uint32_t>> pixels_;
};

// A control with its fake host and an in-memory file system.
struct GifRig {
  explicit GifRig(bool userMode = true, GifLimits limits = {}) : gif(host, files, limits) {
    host.userMode = userMode;
    host.control = &gif;
  }
  ~GifRig() { gif.UserControl_Terminate(); }
  bool Load(const std::vector<std::uint8_t>& bytes) { return gif.LoadAnimatedGIF_Array(bytes); }

  FakeGifHost host;
  fake::FakeFileSystem files;
  GIF gif;
};

// What the control shows now, on a target of the control's inner size.
inline SeenImage Seen(GIF& gif, FakeGifHost& host) {
  SeenImage image(host.innerWidth, host.innerHeight);
  gif.UserControl_Paint(image);
  return image;
}

}  // namespace vq::gif::testing
