// The control's interface: properties, methods, the handlers its host calls, its
// stored design and its events.
#include "controls/gif/GIF.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq::gif {
namespace {

constexpr std::int32_t kMinDelayFloor = 10;
constexpr std::int32_t kMinDelayCeiling = 32700;

std::int16_t LimitDelay(std::int32_t delay) {
  return static_cast<std::int16_t>(std::clamp(delay, kMinDelayFloor, kMinDelayCeiling));
}

float RoundDown(double value) { return static_cast<float>(std::floor(value)); }

// Only http and https addresses are read.
bool IsWebAddress(const std::string& address) {
  auto startsWith = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      const char c = address[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

bool StretchResizes(std::int32_t stretch) { return stretch == 1 || stretch == 3 || stretch == 4; }

}  // namespace

GIF::GIF(IGifHost& host, platform::IFileSystem& files, GifLimits limits)
    : m_Host(host), m_Files(files), m_Limits(limits) {
  UserControl_Initialize();
}

void GIF::UserControl_Initialize() {
  m_MinFrameDelay = 50;
  m_Stretch = 1;
  m_DelayAnimation = 1;
}

// --- properties -------------------------------------------------------------

void GIF::AnimatedGIF(const GifPictureBytes& aGif) {
  m_GifData.clear();
  if (aGif && aGif->size() <= m_Limits.InputBytes) m_GifData = *aGif;
  const std::int32_t n = LoadGif();
  if (n != 0 && !m_Host.UserMode()) {
    const std::int32_t saved = m_Stretch;
    m_Stretch = 4;
    UserControl_Resize();
    m_Stretch = saved;
    m_Info.ScaleX = m_Info.ScaleY = 1.0f;
  }
  Refresh();
  m_Host.PropertyChanged("AnimatedGIF");
}

GifPictureBytes GIF::AnimatedGIF() const {
  if (m_CurrentFrame == 0) return std::nullopt;
  return EncodeFrameAsPicture(m_CurrentFrame);
}

void GIF::Enabled(bool Enable) {
  m_Host.SetEnabled(Enable);
  m_Host.PropertyChanged("Enabled");
}

bool GIF::Enabled() const { return m_Host.Enabled(); }

void GIF::FrameCount(std::int32_t) {}

std::int32_t GIF::FrameCount() const { return m_CurrentFrame == 0 ? 0 : static_cast<std::int32_t>(m_Frames.size()); }

std::int32_t GIF::ActualWidth() const {
  return static_cast<std::int32_t>(std::floor(m_Host.PixelsToContainerX(m_Info.Width, false)));
}

std::int32_t GIF::ActualHeight() const {
  return static_cast<std::int32_t>(std::floor(m_Host.PixelsToContainerY(m_Info.Height, false)));
}

void GIF::Stretch(std::int32_t newScale) {
  if (newScale < 0 || newScale > 4 || newScale == m_Stretch) return;
  FinishPendingBuild();
  const std::int32_t saved = m_PlayState;
  m_Stretch = newScale;
  Action(2);
  UserControl_Resize();
  Action(saved);
  if (saved != 1) Refresh();
  m_Host.PropertyChanged("Stretch");
}

void GIF::MinFrameDelay(std::int32_t Delay) {
  const std::int16_t limited = LimitDelay(Delay);
  if (limited == m_MinFrameDelay) return;
  m_MinFrameDelay = limited;
  m_Host.PropertyChanged("Delay");
}

void GIF::Loops(std::int32_t Count) {
  if (Count == m_Info.Loops) return;
  // The most negative value has no positive twin: it stores the largest one.
  m_Info.Loops = Count == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                   : std::abs(Count);
  m_Host.PropertyChanged("Loops");
}

std::int32_t GIF::LoopsRemaining() const {
  if (m_CurrentFrame == 0) return -1;
  if (m_Info.Loops == 0) return 0;
  return m_Info.Loops - m_LoopsPlayed;
}

void GIF::Mirrored(std::int32_t MirrorStyle) {
  if (MirrorStyle < 0 || MirrorStyle > 3) return;
  if (m_CurrentFrame == 0) {
    m_Mirrored = MirrorStyle;
    m_Host.PropertyChanged("Mirrored");
    return;
  }
  if (MirrorStyle == m_Mirrored) return;
  FinishPendingBuild();
  const std::int32_t saved = m_PlayState;
  Action(2);
  m_Mirrored = MirrorStyle;
  ApplyMirror();
  if (saved == 1) {
    Action(1);
  } else {
    Refresh();
  }
  m_Host.PropertyChanged("Mirrored");
}

// Acts only at run time with an image loaded: 0 stop, 1 play, 2 pause, 3 step,
// 4 restart. Stop and restart go back to frame 1 and forget the loops played.
void GIF::Action(std::int32_t Act) {
  if (m_CurrentFrame == 0 || !m_Host.UserMode() || Act < 0 || Act > 4) return;
  FinishPendingBuild();
  switch (Act) {
    case 0:
    case 4:
      SetAnimationTimer(0);
      m_LoopsPlayed = 0;
      m_CurrentFrame = 1;
      ComposeCurrentFrame();
      Refresh();
      if (Act == 4) SetAnimationTimer(1);
      break;
    case 1:
      SetAnimationTimer(1);
      break;
    case 2:
      if (m_PlayState != 0) {
        SetAnimationTimer(0);
        m_PlayState = 2;
      }
      break;
    case 3:
      SetAnimationTimer(0);
      m_CurrentFrame = m_CurrentFrame >= static_cast<std::int32_t>(m_Frames.size()) ? 1 : m_CurrentFrame + 1;
      m_PlayState = 2;
      ComposeCurrentFrame();
      Refresh();
      break;
  }
}

void GIF::DelayAnimation(std::int32_t Mode) {
  if (Mode < 0 || Mode > 3 || Mode == m_DelayAnimation) return;
  m_DelayAnimation = Mode;
  m_Host.PropertyChanged("DelayAnimation");
}

void GIF::MouseIcon(const GifPictureBytes& MousePic) {
  m_Host.SetMouseIcon(MousePic);
  if (!MousePic) m_Host.SetMousePointer(0);
  m_Host.PropertyChanged("MouseIcon");
}

GifPictureBytes GIF::MouseIcon() const { return m_Host.MouseIcon(); }

// 0 the default pointer, 1..15 the system pointers, 99 the mouse icon; any other
// value leaves the pointer as it was. No change is reported.
void GIF::MousePointer(std::int32_t Pointer) {
  if ((Pointer >= 0 && Pointer <= 15) || Pointer == 99) m_Host.SetMousePointer(Pointer);
}

std::int32_t GIF::MousePointer() const { return m_Host.MousePointer(); }

// --- methods ----------------------------------------------------------------

// Loads the bytes as the new image; true when it loaded. Bytes that are empty or
// over the input cap load nothing and leave the control empty.
bool GIF::LoadBytes(GifBytes bytes) {
  m_GifData.clear();
  if (bytes.size() <= m_Limits.InputBytes) m_GifData = std::move(bytes);
  const std::int32_t n = LoadGif();
  if (n != 0) ResizeForStretch();
  Refresh();
  return n != 0;
}

void GIF::ResizeForStretch() {
  if (StretchResizes(m_Stretch)) UserControl_Resize();
}

// Reads exactly the path given: a folder, a name with wildcards, a file that
// cannot be read or one over the input cap loads nothing.
bool GIF::LoadAnimatedGIF_File(const std::string& FileName) {
  GifBytes bytes;
  const bool wildcards = FileName.find_first_of("*?") != std::string::npos;
  const auto attributes = wildcards || FileName.empty() ? std::nullopt : m_Files.Attributes(FileName);
  if (attributes && !(*attributes & platform::kAttrDirectory)) {
    if (auto text = m_Files.ReadWholeUpTo(FileName, m_Limits.InputBytes)) bytes.assign(text->begin(), text->end());
  }
  return LoadBytes(std::move(bytes));
}

bool GIF::LoadAnimatedGIF_Array(std::span<const std::uint8_t> Bytes) {
  if (Bytes.size() > m_Limits.InputBytes) return LoadBytes({});
  return LoadBytes(GifBytes(Bytes.begin(), Bytes.end()));
}

void GIF::LoadAnimatedGIF_Remote(const std::string& RemotePath) {
  if (RemotePath.empty()) return;
  if (m_RemoteReading) {
    m_Host.CancelAsyncRead(kRemoteReadName);
    m_RemoteReading = false;
  }
  if (IsWebAddress(RemotePath) && m_Host.AsyncRead(RemotePath, kRemoteReadName, kReadCacheIfNetFail)) {
    m_RemoteReading = true;
    return;
  }
  RaiseEvent([](IGifEvents& e) { e.RemoteLoadFailure(); });
}

void GIF::Refresh() { m_Host.Refresh(); }

// --- handlers ---------------------------------------------------------------

void GIF::UserControl_AsyncReadProgress(const GifAsyncRead& read) {
  if (!m_RemoteReading || read.Succeeded || read.PropertyName != kRemoteReadName) return;
  m_Host.CancelAsyncRead(read.PropertyName);
  m_RemoteReading = false;
  RaiseEvent([](IGifEvents& e) { e.RemoteLoadFailure(); });
}

// The checks look only at the bytes received: a read that fails them, or that the
// handler of RemoteLoadComplete cancels, leaves the control and its bytes as they
// were.
void GIF::UserControl_AsyncReadComplete(const GifAsyncRead& read) {
  if (!m_RemoteReading || read.PropertyName != kRemoteReadName) return;
  if (!read.Succeeded) {
    UserControl_AsyncReadProgress(read);
    return;
  }
  m_RemoteReading = false;
  const GifBytes& data = read.Value;
  if (data.size() < 15 || !HasGifSignature(data) || data.size() > m_Limits.InputBytes) {
    RaiseEvent([](IGifEvents& e) { e.RemoteLoadFailure(); });
    return;
  }
  const float gifWidth = RoundDown(m_Host.PixelsToContainerX(data[6] | (data[7] << 8), false));
  const float gifHeight = RoundDown(m_Host.PixelsToContainerY(data[8] | (data[9] << 8), false));
  bool Cancel = false;
  const std::uint64_t serial = m_LoadSerial;
  if (!RaiseEvent([&](IGifEvents& e) { e.RemoteLoadComplete(gifWidth, gifHeight, Cancel); })) return;
  if (Cancel || serial != m_LoadSerial || m_RemoteReading) return;
  if (!LoadBytes(data)) RaiseEvent([](IGifEvents& e) { e.RemoteLoadFailure(); });
}

void GIF::UserControl_Hide() { Action(2); }

void GIF::UserControl_Show() { SetAnimationTimer(1); }

bool GIF::UserControl_Click() {
  return RaiseEvent([](IGifEvents& e) { e.Click(); });
}

bool GIF::UserControl_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) {
  const float x = RoundDown(m_Host.PixelsToContainerX(X, true));
  const float y = RoundDown(m_Host.PixelsToContainerY(Y, true));
  return RaiseEvent([&](IGifEvents& e) { e.MouseDown(Button, Shift, x, y); });
}

bool GIF::UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) {
  const float x = RoundDown(m_Host.PixelsToContainerX(X, true));
  const float y = RoundDown(m_Host.PixelsToContainerY(Y, true));
  return RaiseEvent([&](IGifEvents& e) { e.MouseMove(Button, Shift, x, y); });
}

bool GIF::UserControl_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) {
  const float x = RoundDown(m_Host.PixelsToContainerX(X, true));
  const float y = RoundDown(m_Host.PixelsToContainerY(Y, true));
  return RaiseEvent([&](IGifEvents& e) { e.MouseUp(Button, Shift, x, y); });
}

void GIF::UserControl_Paint(IGifSurface& surface) {
  surface.FillBackground();
  PaintFrame(m_CurrentFrame, surface);
  if (!m_Host.UserMode()) surface.DrawOutline(m_Host.InnerWidth(), m_Host.InnerHeight());
}

// Fits the control to the image as Stretch says. The size it sets comes back as
// another resize, which the flag turns away.
void GIF::UserControl_Resize() {
  if (m_CurrentFrame == 0 || m_Resizing) return;
  std::int32_t w = m_Host.InnerWidth();
  std::int32_t h = m_Host.InnerHeight();
  CalcStretch(w, h, m_Info.ScaleX, m_Info.ScaleY);
  m_Resizing = true;
  m_Host.SetSize(w, h);
  m_Resizing = false;
}

void GIF::UserControl_Terminate() {
  if (m_RemoteReading) {
    m_Host.CancelAsyncRead(kRemoteReadName);
    m_RemoteReading = false;
  }
  ClearGif();
}

// Keys, defaults and the order in which they are read: "GIF" (the bytes held
// now), "Delay" (limited to 10..32700), "Stretch" 1, "DelayLoad" 1 (a stored -1
// reads as 1), "Mirror" 0, "Enabled" true, "MouseIcon" none, "MousePointer" 0;
// then the image loads, and only when it loads, "Loops" (default: the file's own
// count).
void GIF::UserControl_ReadProperties(const platform::PropertyBag& bag) {
  m_GifData = bag.ReadBytes("GIF", m_GifData).value_or(GifBytes{});
  m_MinFrameDelay = LimitDelay(bag.ReadInt("Delay", m_MinFrameDelay));
  m_Stretch = bag.ReadInt("Stretch", 1);
  m_DelayAnimation = bag.ReadInt("DelayLoad", 1);
  if (m_DelayAnimation == -1) m_DelayAnimation = 1;
  // Only the two orientation bits mean anything; nothing else is ever read back.
  m_Mirrored = bag.ReadInt("Mirror", 0) & 3;
  m_Host.SetEnabled(bag.ReadBool("Enabled", true));
  m_Host.SetMouseIcon(bag.ReadBytes("MouseIcon", std::nullopt));
  MousePointer(bag.ReadInt("MousePointer", 0));
  if (LoadGif() != 0) m_Info.Loops = bag.ReadInt("Loops", m_Info.Loops);
}

void GIF::UserControl_WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteBytes("GIF", m_GifData);
  bag.WriteInt("Delay", m_MinFrameDelay, 50);
  bag.WriteInt("Stretch", m_Stretch, 1);
  // Always written: an explicit 0 (for ever) must survive a file that says otherwise.
  bag.Put("Loops", m_Info.Loops);
  bag.WriteInt("DelayLoad", m_DelayAnimation, 1);
  bag.WriteInt("Mirror", m_Mirrored, 0);
  bag.WriteBytes("MouseIcon", m_Host.MouseIcon(), std::nullopt);
  bag.WriteInt("MousePointer", m_Host.MousePointer(), 0);
  bag.WriteBool("Enabled", m_Host.Enabled(), true);
}

}  // namespace vq::gif
