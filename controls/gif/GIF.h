#pragma once
// The animated GIF control `GIF`: loads a GIF image from a file, a byte array or
// an address, decodes its frames with its own LZW decoder and shows them one after
// another with their delays, disposal methods, transparency and loop count,
// mirrored or stretched.
//
// The logic is portable. It reaches the window that hosts it through IGifHost (run
// or design time, size, repaint, the one timer, asynchronous reads, the pointer,
// the events) and files through IFileSystem. The host calls the UserControl_
// handlers as its window's messages arrive, and OnTimer when its timer fires.
//
// Each frame is decoded once into its own buffer of colour indices. Indices become
// colours only when the current frame changes: then the frame is composed onto the
// canvas (an image-sized picture with a see-through bit per pixel) with the
// disposal of the frames before it, or, without a canvas, into a picture of its
// own. Mirroring is applied there too; the decoded frames stay as read. The paint
// handler only draws what was composed.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "controls/gif/GifHost.h"
#include "controls/gif/GifTypes.h"
#include "platform/file_system.h"
#include "platform/property_bag.h"

namespace vq::gif {

// True when the bytes begin "GIF87a" or "GIF89a", in any letter case.
bool HasGifSignature(std::span<const std::uint8_t> bytes);

class GIF {
 public:
  GIF(IGifHost& host, platform::IFileSystem& files, GifLimits limits = {});
  GIF(const GIF&) = delete;
  GIF& operator=(const GIF&) = delete;
  // The host calls UserControl_Terminate first, while it still stands.
  ~GIF() = default;

  // Returns/sets a graphic to be displayed in a control
  void AnimatedGIF(const GifPictureBytes& aGif);
  GifPictureBytes AnimatedGIF() const;
  // Returns/sets a value that determines whether an object can respond to user-generated events
  void Enabled(bool Enable);
  bool Enabled() const;
  // Returns the number of frames within the GIF
  // The count is the loaded image's own: a write changes nothing and reports nothing.
  void FrameCount(std::int32_t nrFrames);
  std::int32_t FrameCount() const;
  // Original width of the overall GIF image
  std::int32_t ActualWidth() const;
  // Original height of the overall GIF image
  std::int32_t ActualHeight() const;
  // Returns/sets a value that determines whether a graphic resizes to fit the size of an Image control
  void Stretch(std::int32_t newScale);
  std::int32_t Stretch() const { return m_Stretch; }
  // The minimum number of milliseconds a frame will remain before it is replaced.
  void MinFrameDelay(std::int32_t Delay);
  std::int16_t MinFrameDelay() const { return m_MinFrameDelay; }
  // The number of loops that will occur before animation stops. Zero will loop infintely
  void Loops(std::int32_t Count);
  std::int32_t Loops() const { return m_Info.Loops; }
  // Returns remaining number of loops before animation terminates
  std::int32_t LoopsRemaining() const;
  // Mirrors images either horizontally or vertically
  void Mirrored(std::int32_t MirrorStyle);
  std::int32_t Mirrored() const { return m_Mirrored; }
  // Start, Stop and Pause animation
  void Action(std::int32_t Act);
  std::int32_t Action() const { return m_PlayState; }
  // During runtime, animation is paused until the first frame is loaded and displayed
  void DelayAnimation(std::int32_t Mode);
  std::int32_t DelayAnimation() const { return m_DelayAnimation; }
  // Sets a custom mouse icon
  void MouseIcon(const GifPictureBytes& MousePic);
  GifPictureBytes MouseIcon() const;
  // Returns/sets the type of mouse pointer displayed when over part of an object
  void MousePointer(std::int32_t Pointer);
  std::int32_t MousePointer() const;
  // Optional method to assign a GIF
  bool LoadAnimatedGIF_File(const std::string& FileName);
  // Optional method to assign a GIF
  void LoadAnimatedGIF_Remote(const std::string& RemotePath);
  // Optional method to assign a GIF
  bool LoadAnimatedGIF_Array(std::span<const std::uint8_t> Bytes);
  // Forces a complete repaint of a object
  void Refresh();

  // Handlers the host calls. Those that raise an event return false when the
  // control no longer exists afterwards (a handler destroyed it): the host must
  // then not touch it again.
  void UserControl_AsyncReadComplete(const GifAsyncRead& read);
  void UserControl_AsyncReadProgress(const GifAsyncRead& read);
  void UserControl_Hide();
  bool UserControl_Click();
  bool UserControl_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  bool UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  bool UserControl_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void UserControl_Paint(IGifSurface& surface);
  void UserControl_ReadProperties(const platform::PropertyBag& bag);
  void UserControl_Terminate();
  void UserControl_WriteProperties(platform::PropertyBag& bag) const;
  void UserControl_Resize();
  void UserControl_Show();
  // The control's timer fired: the build tick while frames wait to be built, the
  // frame timer otherwise.
  void OnTimer();

  // What the control holds, for the window code and for tests.
  const GifInfo& Info() const { return m_Info; }
  std::span<const GifFrame> Frames() const { return m_Frames; }
  std::int32_t CurrentFrame() const { return m_CurrentFrame; }
  // Frame i's decoded colour indices (1-based), Width × Height, top row first;
  // empty while the frame waits to be built.
  std::span<const std::uint8_t> FramePixels(std::int32_t i) const;
  const GifPalette& Palette(std::int32_t paletteIndex) const { return m_Palettes.at(static_cast<std::size_t>(paletteIndex)); }
  bool HasCanvas() const { return m_HasCanvas; }
  // True while the frames after the first wait for the build tick.
  bool BuildPending() const { return m_PlayState == 1 && m_TimerMode == kTimerBuild; }
  // Bytes of the file being loaded: erased once the frames are built at run time.
  const GifBytes& GifData() const { return m_GifData; }

 private:
  static constexpr int kTimerAnimation = 1;
  static constexpr int kTimerBuild = 2;
  static constexpr std::int32_t kBuildTickMs = 20;

  // GIF_reader.cpp: reading and building.
  std::int32_t LoadGif();
  void ClearGif();
  std::int32_t ParseGif();
  void SkipSubBlocks();
  std::uint8_t ReadByte();
  std::uint32_t ReadWord();
  void ReadBytes(std::int32_t n);
  void ReadColorTable(std::int32_t index, std::int32_t bits);
  bool BuildNextFrame(bool& first);
  void DecodeFrame(std::int32_t i);
  bool WithinLimits() const;

  // GIF_compose.cpp: composition and drawing.
  bool PaintFrame(std::int32_t frameIndex, IGifSurface& hdc) const;
  void ApplyDisposal(std::int32_t frameIndex, bool afterDrawing);
  void DrawFrameOnCanvas(std::int32_t frameIndex, GifPicture& target, std::int32_t left, std::int32_t top) const;
  GifRect ShownRect(std::int32_t frameIndex) const;
  void ApplyMirror();
  void CalcStretch(std::int32_t& width, std::int32_t& height, float& scaleX, float& scaleY) const;
  void CreateCanvas();
  void ShowFrame(std::int32_t frameIndex);
  void ComposeCurrentFrame();

  // GIF_writer.cpp.
  GifPictureBytes EncodeFrameAsPicture(std::int32_t i) const;

  // GIF_timer.cpp.
  bool SetAnimationTimer(std::int32_t mode);
  void LoadTimerProc();
  void AnimationTimerProc();
  void FinishPendingBuild();

  // GIF.cpp.
  void UserControl_Initialize();
  bool LoadBytes(GifBytes bytes);
  void ResizeForStretch();
  // Raises an event; false when a handler destroyed the control meanwhile.
  template <typename Raise>
  bool RaiseEvent(Raise&& raise) {
    const std::weak_ptr<char> alive = m_Alive;
    raise(m_Host.Events());
    return !alive.expired();
  }

  const GifFrame& Frame(std::int32_t i) const { return m_Frames[static_cast<std::size_t>(i - 1)]; }

  IGifHost& m_Host;
  platform::IFileSystem& m_Files;
  const GifLimits m_Limits;

  std::int16_t m_MinFrameDelay = 0;
  std::int32_t m_LoopsPlayed = 0;
  std::int32_t m_PlayState = 0;  // 0 stopped, 1 playing (a timer runs), 2 paused
  std::int32_t m_Stretch = 0;
  std::int32_t m_CurrentFrame = 0;  // 1-based; 0 = nothing loaded
  std::int32_t m_DelayAnimation = 0;
  std::int32_t m_Mirrored = 0;
  GifPicture m_Canvas;
  GifInfo m_Info;
  std::vector<GifFrame> m_Frames;
  std::int32_t m_PaletteIndex = 0;
  std::vector<GifPalette> m_Palettes;
  std::vector<GifBlockEntry> m_Blocks;
  GifBytes m_Scratch;
  std::array<std::int32_t, 9> m_Pow2{};
  GifBytes m_GifData;
  std::size_t m_Pos = 0;

  // Each frame's colour indices, as read.
  std::vector<std::vector<std::uint8_t>> m_Indices;
  bool m_HasCanvas = false;
  // Without a canvas: the current frame alone, mirrored as shown.
  GifPicture m_FramePicture;
  // The frame last composed, and the area a "restore previous" frame saved.
  std::int32_t m_ComposedFrame = 0;
  GifPicture m_Saved;
  GifRect m_SavedRect;
  // Which timer runs while m_PlayState is 1.
  int m_TimerMode = 0;
  bool m_Resizing = false;
  bool m_RemoteReading = false;
  // Changes at every load, so that code after an event can tell that a handler
  // loaded another image meanwhile.
  std::uint64_t m_LoadSerial = 0;
  // Expires when the control goes, so that code after an event can tell.
  std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};

}  // namespace vq::gif
