#pragma once
// The GIF control's window: a child window that hosts the portable control. It
// paints the composed picture through an off-screen bitmap, runs the control's
// one timer, passes mouse input on as the control's events and reads addresses.
//
//   auto gif = vq::gif::GifWindow::Create(parent, 10, 10, 87, 82, events);
//   gif->Control().LoadAnimatedGIF_File("C:\\imagens\\a.gif");
//
// The owner keeps the object; destroying it destroys the window. A parent that is
// shown or hidden tells the control through FormVisibilityChanged. Addresses are
// read through the HTTP reads given in the options, which must outlive the window;
// without them every remote load fails.
#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>

#include "controls/gif/GIF.h"
#include "platform/http.h"
#include "platform/win32/janela.h"
#include "platform/win32/scoped.h"
#include "platform/win32/win32_system.h"

namespace vq::gif {

inline constexpr char kGifWindowClass[] = "VarnelQuimbarGIF";
inline constexpr UINT_PTR kGifTimerId = 1;
// A new control's size at 96 dpi (1305 × 1230 twips); a host scales it to its
// window's DPI (dpi::Escala).
inline constexpr int kGifDefaultWidth = 87;
inline constexpr int kGifDefaultHeight = 82;

// Draws a composed picture onto hdc at dest: the see-through mask with SRCAND,
// then the colours with SRCPAINT, 1:1 or stretched. A stretching draw uses
// HALFTONE with the brush origin at (0, 0) and puts the DC's mode and origin back
// afterwards. A destination width or height below 1 draws nothing.
void DrawFrame(HDC hdc, const GifPicture& picture, bool stretch, const GifRect& dest);

class GifWindow final : public win32::JanelaObjeto, private IGifHost, private platform::IHttpListener {
 public:
  struct Options {
    bool userMode = true;  // false: design time (no timer, frame 1 and an outline)
    platform::IHttp* http = nullptr;
  };

  // The window as a child of `parent`; null when it cannot be made.
  static std::unique_ptr<GifWindow> Create(HWND parent, int x, int y, int width, int height, IGifEvents& events,
                                           Options options);
  static std::unique_ptr<GifWindow> Create(HWND parent, int x, int y, int width, int height, IGifEvents& events) {
    return Create(parent, x, y, width, height, events, Options{});
  }
  ~GifWindow();

  HWND hwnd() const { return hwnd_; }
  GIF& Control() { return *gif_; }
  // The host's form was shown or hidden: the control's show and hide handlers run.
  void FormVisibilityChanged(bool shown);
  // Told whenever a property of the stored design changed.
  std::function<void(std::string_view)> onPropertyChanged;

 private:
  GifWindow(IGifEvents& events, Options options);
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint();
  void OnButtonDown(std::int16_t button, WPARAM wp, LPARAM lp);
  void OnButtonUp(std::int16_t button, WPARAM wp, LPARAM lp);
  void OnMouseMove(WPARAM wp, LPARAM lp);
  HCURSOR CurrentCursor() const;

  // IGifHost
  bool UserMode() override { return options_.userMode; }
  std::int32_t InnerWidth() override;
  std::int32_t InnerHeight() override;
  void SetSize(std::int32_t widthPixels, std::int32_t heightPixels) override;
  void Refresh() override;
  void PropertyChanged(std::string_view name) override;
  double PixelsToContainerX(double pixels, bool) override { return pixels; }
  double PixelsToContainerY(double pixels, bool) override { return pixels; }
  bool StartTimer(std::int32_t intervalMs) override;
  void StopTimer() override;
  bool AsyncRead(const std::string& address, std::string_view propertyName, std::uint32_t options) override;
  void CancelAsyncRead(std::string_view propertyName) override;
  bool Enabled() override;
  void SetEnabled(bool enabled) override;
  std::int32_t MousePointer() override { return pointer_; }
  bool SetMousePointer(std::int32_t pointer) override;
  const GifPictureBytes& MouseIcon() override { return iconBytes_; }
  bool SetMouseIcon(const GifPictureBytes& icon) override;
  IGifEvents& Events() override { return events_; }

  // IHttpListener
  void OnHttpProgress(platform::HttpTransfer, std::uint64_t, std::uint64_t) override {}
  void OnHttpComplete(platform::HttpCompletion& completion) override;

  IGifEvents& events_;
  const Options options_;
  win32::Win32FileSystem files_;
  std::unique_ptr<GIF> gif_;
  win32::GdiObject<HPEN> outlinePen_;
  std::int32_t pointer_ = 0;
  GifPictureBytes iconBytes_;
  HCURSOR icon_ = nullptr;
  std::int16_t buttonsDown_ = 0;
  platform::HttpTransfer transfer_ = 0;
  std::string transferName_;
};

}  // namespace vq::gif
