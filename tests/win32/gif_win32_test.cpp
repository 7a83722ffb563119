// The GIF control's window on real Windows: its drawing, its mouse events and
// its timer.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/gif/GIF_win32.h"
#include "unit/gif_builder.h"

namespace vq::gif {
namespace {

using testing::GifBuilder;

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// A 32-bit top-down memory bitmap, filled with one colour, read back as
// 0x00RRGGBB.
class MemoryTarget {
 public:
  MemoryTarget(int width, int height, std::uint32_t fill) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
    std::fill(bits_, bits_ + static_cast<std::size_t>(width) * height, fill);
  }
  ~MemoryTarget() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  std::uint32_t At(int x, int y) {
    GdiFlush();
    return bits_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
  }

 private:
  int width_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_;
};

// 4 × 4: the left two columns see-through, then a green and a blue column.
GifPicture HalfSeeThrough() {
  GifPicture p;
  p.Reset(4, 4);
  for (int y = 0; y < 4; ++y) {
    p.SetOpaque(2, y, kGreen);
    p.SetOpaque(3, y, kBlue);
  }
  return p;
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16) return false;
  }
  return true;
}

TEST(GifWin32, DrawFrameOneToOneIsExactAndSeeThroughShowsTheTarget) {
  MemoryTarget target(10, 10, kRed);
  DrawFrame(target.dc(), HalfSeeThrough(), false, {3, 2, 4, 4});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      std::uint32_t expected = kRed;
      if (y >= 2 && y < 6 && x == 5) expected = kGreen;
      if (y >= 2 && y < 6 && x == 6) expected = kBlue;
      EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST(GifWin32, DrawFrameStretchedKeepsSeeThroughAndRestoresTheDc) {
  MemoryTarget target(8, 8, kRed);
  SetStretchBltMode(target.dc(), COLORONCOLOR);
  SetBrushOrgEx(target.dc(), 3, 5, nullptr);
  DrawFrame(target.dc(), HalfSeeThrough(), true, {0, 0, 8, 8});  // × 2
  // Halftone blends neighbouring columns at their edges: the see-through half
  // shows the target, and each colour holds where its column begins.
  for (int y = 0; y < 8; ++y) {
    for (int x : {0, 1, 2}) EXPECT_EQ(target.At(x, y), kRed) << x << "," << y;
    EXPECT_TRUE(Near(target.At(4, y), kGreen)) << std::hex << target.At(4, y);
    for (int x : {6, 7}) EXPECT_TRUE(Near(target.At(x, y), kBlue)) << std::hex << target.At(x, y);
  }
  EXPECT_EQ(GetStretchBltMode(target.dc()), COLORONCOLOR);
  POINT origin{};
  GetBrushOrgEx(target.dc(), &origin);
  EXPECT_EQ(origin.x, 3);
  EXPECT_EQ(origin.y, 5);
  // Nothing for a destination below one pixel.
  MemoryTarget untouched(4, 4, kRed);
  DrawFrame(untouched.dc(), HalfSeeThrough(), true, {0, 0, 0, 4});
  DrawFrame(untouched.dc(), HalfSeeThrough(), false, {0, 0, 4, -1});
  EXPECT_EQ(untouched.At(3, 0), kRed);
}

class Recorder : public IGifEvents {
 public:
  std::vector<std::string> events;
  void Click() override { events.push_back("Click"); }
  void MouseDown(std::int16_t b, std::int16_t s, float x, float y) override { Add("MouseDown", b, s, x, y); }
  void MouseUp(std::int16_t b, std::int16_t s, float x, float y) override { Add("MouseUp", b, s, x, y); }
  void MouseMove(std::int16_t b, std::int16_t s, float x, float y) override { Add("MouseMove", b, s, x, y); }
  void LoopsEnded() override { events.push_back("LoopsEnded"); }

 private:
  void Add(const char* name, std::int16_t b, std::int16_t s, float x, float y) {
    events.push_back(std::string(name) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                     std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  }
};

void PumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  for (;;) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

class Parent {
 public:
  Parent() {
    hwnd = CreateWindowExA(0, "STATIC", "gif test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  ~Parent() { DestroyWindow(hwnd); }
  HWND hwnd;
};

std::vector<std::uint8_t> TwoFrames(int centiseconds) {
  return GifBuilder(4, 4, {kRed, kGreen})
      .Control(1, centiseconds)
      .Image(0, 0, 4, 4, std::vector<std::uint8_t>(16, 0))
      .Control(1, centiseconds)
      .Image(0, 0, 4, 4, std::vector<std::uint8_t>(16, 1))
      .Done();
}

TEST(GifWin32, PostedMouseMessagesRaiseTheEventsAndClickComesOnTheRelease) {
  Parent parent;
  Recorder recorder;
  auto gif = GifWindow::Create(parent.hwnd, 5, 5, 87, 82, recorder);
  ASSERT_TRUE(gif);
  PostMessageA(gif->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(10, 20));
  PumpFor(50);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"MouseDown 1 2 10 20"}));
  PostMessageA(gif->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(11, 21));
  PostMessageA(gif->hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(12, 22));
  PumpFor(50);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"MouseDown 1 2 10 20", "MouseMove 1 0 11 21",
                                                       "MouseUp 1 0 12 22", "Click"}));
  // A release outside the control is no click.
  recorder.events.clear();
  PostMessageA(gif->hwnd(), WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(3, 4));
  PostMessageA(gif->hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(200, 4));
  PumpFor(50);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"MouseDown 2 1 3 4", "MouseUp 2 0 200 4"}));
  EXPECT_NE(GetCapture(), gif->hwnd());
}

TEST(GifWin32, TheTimerBelongsToTheControlsWindowAndGoesWithIt) {
  Parent parent;
  Recorder recorder;
  auto gif = GifWindow::Create(parent.hwnd, 5, 5, 87, 82, recorder);
  ASSERT_TRUE(gif);
  gif->Control().DelayAnimation(0);
  ASSERT_TRUE(gif->Control().LoadAnimatedGIF_Array(TwoFrames(5)));
  ASSERT_EQ(gif->Control().Action(), 1);
  Sleep(120);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, gif->hwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, kGifTimerId);
  EXPECT_FALSE(PeekMessageA(&msg, parent.hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE));

  const HWND old = gif->hwnd();
  gif.reset();
  EXPECT_FALSE(IsWindow(old));
  Sleep(120);
  while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) EXPECT_NE(msg.hwnd, old);
  EXPECT_FALSE(KillTimer(old, kGifTimerId));
}

// Hiding pauses and showing plays, whether the control's own window or its form
// changes visibility.
TEST(GifWin32, HidingPausesAndShowingPlays) {
  Parent parent;
  Recorder recorder;
  auto gif = GifWindow::Create(parent.hwnd, 5, 5, 40, 40, recorder);
  ASSERT_TRUE(gif);
  gif->Control().DelayAnimation(0);
  ASSERT_TRUE(gif->Control().LoadAnimatedGIF_Array(TwoFrames(5)));
  ASSERT_EQ(gif->Control().Action(), 1);
  ShowWindow(gif->hwnd(), SW_HIDE);
  EXPECT_EQ(gif->Control().Action(), 2);
  const int frame = gif->Control().CurrentFrame();
  PumpFor(200);
  EXPECT_EQ(gif->Control().CurrentFrame(), frame);
  ShowWindow(gif->hwnd(), SW_SHOW);
  EXPECT_EQ(gif->Control().Action(), 1);
  gif->FormVisibilityChanged(false);
  EXPECT_EQ(gif->Control().Action(), 2);
  gif->FormVisibilityChanged(true);
  EXPECT_EQ(gif->Control().Action(), 1);
}

TEST(GifWin32, TwoControlsOnOneParentAnimateIndependently) {
  Parent parent;
  Recorder ra, rb;
  auto a = GifWindow::Create(parent.hwnd, 5, 5, 40, 40, ra);
  auto b = GifWindow::Create(parent.hwnd, 60, 5, 40, 40, rb);
  ASSERT_TRUE(a && b);
  a->Control().DelayAnimation(0);
  b->Control().DelayAnimation(0);
  ASSERT_TRUE(a->Control().LoadAnimatedGIF_Array(TwoFrames(5)));
  ASSERT_TRUE(b->Control().LoadAnimatedGIF_Array(TwoFrames(25)));
  // Count each control's frame changes while the loop runs.
  int changesA = 0, changesB = 0;
  auto watch = [&](DWORD ms) {
    int lastA = a->Control().CurrentFrame(), lastB = b->Control().CurrentFrame();
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
      PumpFor(5);
      if (a->Control().CurrentFrame() != lastA) ++changesA;
      if (b->Control().CurrentFrame() != lastB) ++changesB;
      lastA = a->Control().CurrentFrame();
      lastB = b->Control().CurrentFrame();
    }
  };
  watch(1200);
  EXPECT_GE(changesB, 2);
  EXPECT_GT(changesA, changesB);
  a->Control().Action(2);
  changesA = changesB = 0;
  watch(800);
  EXPECT_EQ(changesA, 0);
  EXPECT_GE(changesB, 1);
  EXPECT_EQ(b->Control().Action(), 1);
}

TEST(GifWin32, PaintShowsTheFrameOverTheButtonFace) {
  Parent parent;
  Recorder recorder;
  auto gif = GifWindow::Create(parent.hwnd, 0, 0, 20, 10, recorder);
  ASSERT_TRUE(gif);
  gif->Control().Stretch(0);
  // A 4 × 2 image whose right half is see-through.
  ASSERT_TRUE(gif->Control().LoadAnimatedGIF_Array(
      GifBuilder(4, 2, {kRed, kGreen, kBlue, 0xFFFFFF}).Control(0, 0, 3).Image(0, 0, 4, 2, {2, 2, 3, 3, 2, 2, 3, 3}).Done()));
  // What WM_PAINT left on the window, read back from its DC.
  RedrawWindow(gif->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetDC(gif->hwnd());
  const COLORREF blue = GetPixel(dc, 0, 0);
  const COLORREF face = GetPixel(dc, 3, 1);
  const COLORREF outside = GetPixel(dc, 10, 5);
  ReleaseDC(gif->hwnd(), dc);
  EXPECT_EQ(blue, RGB(0, 0, 255));
  EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(outside, GetSysColor(COLOR_BTNFACE));
}

}  // namespace
}  // namespace vq::gif
