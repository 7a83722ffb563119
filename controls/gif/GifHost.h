#pragma once
// What the animated GIF control needs from the window that hosts it, and what it
// tells that window. The control's logic reaches nothing outside itself except
// through these.
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/gif/GifTypes.h"

namespace vq::gif {

// The seven events of the control. A handler may do anything to the control,
// destroy it included: the control checks that it still exists before it goes on.
class IGifEvents {
 public:
  virtual ~IGifEvents() = default;
  // Occurs when the user presses and then releases a mouse button over an object
  virtual void Click() {}
  // Occurs when the user presses the mouse button while an object has the focus
  virtual void MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) {}
  // Occurs when the user releases the mouse button while an object has the focus
  virtual void MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) {}
  // Occurs when the user moves the mouse
  virtual void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) {}
  // Informs user that animation has terminated due to loop requirement met
  virtual void LoopsEnded() {}
  // Event that occurs when a remotely loaded GIF has been validated
  virtual void RemoteLoadComplete(float gifWidth, float gifHeight, bool& Cancel) {}
  // Event that occurs when a remotely loaded GIF failed to be read
  virtual void RemoteLoadFailure() {}
};

// Mouse buttons and shift keys as the mouse events give them.
inline constexpr std::int16_t kButtonLeft = 1;
inline constexpr std::int16_t kButtonRight = 2;
inline constexpr std::int16_t kButtonMiddle = 4;
inline constexpr std::int16_t kShiftShift = 1;
inline constexpr std::int16_t kShiftCtrl = 2;
inline constexpr std::int16_t kShiftAlt = 4;

// The name under which the control reads an address, and the read option "take the
// cached copy when the network fails" (WinINet's INTERNET_FLAG_CACHE_IF_NET_FAIL).
inline constexpr std::string_view kRemoteReadName = "remoteGIF";
inline constexpr std::uint32_t kReadCacheIfNetFail = 0x80000;

// The end of an asynchronous read, delivered on the control's thread.
struct GifAsyncRead {
  std::string PropertyName;
  bool Succeeded = false;  // false: the read failed (its status code is 0)
  GifBytes Value;          // the bytes read, when it succeeded
};

class IGifHost {
 public:
  virtual ~IGifHost() = default;

  // True at run time, false at design time.
  virtual bool UserMode() = 0;

  // The control's inner size in pixels, and setting its size (in pixels; the host
  // converts to whatever its container measures in).
  virtual std::int32_t InnerWidth() = 0;
  virtual std::int32_t InnerHeight() = 0;
  virtual void SetSize(std::int32_t widthPixels, std::int32_t heightPixels) = 0;

  // Repaints the control now.
  virtual void Refresh() = 0;
  // The control's stored design changed in the named property.
  virtual void PropertyChanged(std::string_view name) = 0;

  // Pixels to the container's units: sizes (`position` false) and positions.
  virtual double PixelsToContainerX(double pixels, bool position) = 0;
  virtual double PixelsToContainerY(double pixels, bool position) = 0;

  // The control's one timer: starting it replaces one that runs. The control's
  // OnTimer runs each time the interval has passed, until StopTimer.
  virtual bool StartTimer(std::int32_t intervalMs) = 0;
  virtual void StopTimer() = 0;

  // Starts reading an address into memory; its end arrives in the control's
  // UserControl_AsyncReadComplete or UserControl_AsyncReadProgress, exactly once,
  // unless the read is cancelled first. Starting a read under a name cancels one
  // still under way under that name. False when the read cannot start.
  virtual bool AsyncRead(const std::string& address, std::string_view propertyName, std::uint32_t options) = 0;
  // Cancels the read under that name, if one is under way; its end never arrives.
  virtual void CancelAsyncRead(std::string_view propertyName) = 0;

  virtual bool Enabled() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // 0 the default pointer, 1..15 the system pointers, 99 the mouse icon. False
  // when the host cannot show the value (the old pointer stays).
  virtual std::int32_t MousePointer() = 0;
  virtual bool SetMousePointer(std::int32_t pointer) = 0;
  // An icon or cursor file, or none. False when the host cannot use it.
  virtual const GifPictureBytes& MouseIcon() = 0;
  virtual bool SetMouseIcon(const GifPictureBytes& icon) = 0;

  virtual IGifEvents& Events() = 0;
};

// Where the paint handler draws: the window code's device context.
class IGifSurface {
 public:
  virtual ~IGifSurface() = default;
  // The control's background (the button-face colour).
  virtual void FillBackground() = 0;
  // The picture onto `dest`: its see-through pixels leave what is there, and it is
  // stretched when `stretch` is true (copied 1:1 otherwise). A destination width
  // or height below 1 draws nothing.
  virtual void DrawFrame(const GifPicture& picture, bool stretch, const GifRect& dest) = 0;
  // The design-time outline (0, 0, width, height): a dotted pen in the
  // window-frame colour, a hollow brush.
  virtual void DrawOutline(std::int32_t width, std::int32_t height) = 0;
};

}  // namespace vq::gif
