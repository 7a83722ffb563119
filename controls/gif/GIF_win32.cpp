/*
 * The Win32 side of the GIF control. A child window's procedure turns paint, timer, size, show,
 * mouse, cursor, enable and destroy messages into calls on the GIF object. The window also serves
 * that object as its host, supplying the client size, the single timer, repaints, enabling and one
 * web transfer at a time. Painting goes through an off-screen 32-bit DIB section wrapped in
 * GdiSurface, and DrawFrame lays a picture down in two raster passes: its mask ANDed, then its
 * colours ORed.
 */
#include "controls/gif/GIF_win32.h"

#include <windowsx.h>

#include <cstring>

namespace vq::gif {
namespace {

// Shift and Ctrl come from the message's own flags. Alt is not among them, so it is read from the
// key state, where a negative value means the key is down.
std::int16_t ShiftState(WPARAM wp) {
  std::int16_t shift = 0;
  if (wp & MK_SHIFT) shift |= kShiftShift;
  if (wp & MK_CONTROL) shift |= kShiftCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= kShiftAlt;
  return shift;
}

std::int16_t ButtonsHeld(WPARAM wp) {
  std::int16_t buttons = 0;
  if (wp & MK_LBUTTON) buttons |= kButtonLeft;
  if (wp & MK_RBUTTON) buttons |= kButtonRight;
  if (wp & MK_MBUTTON) buttons |= kButtonMiddle;
  return buttons;
}

// The system pointers of MousePointer 1..15, in order.
HCURSOR SystemPointer(std::int32_t pointer) {
  // Indexed by pointer − 1, so the caller must keep pointer within 1..15. Entries 5 and 15 both
  // give the four-way size pointer.
  static const LPCSTR kIds[] = {IDC_ARROW,    IDC_CROSS,  IDC_IBEAM, IDC_ICON,   IDC_SIZEALL,
                                IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW,
                                IDC_WAIT,     IDC_NO,     IDC_APPSTARTING, IDC_HELP, IDC_SIZEALL};
  // A pointer the system cannot load falls back to the arrow, so the result is never null as long
  // as the arrow loads.
  HCURSOR cursor = LoadCursorA(nullptr, kIds[pointer - 1]);
  return cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
}

// The first image of an icon (.ico) or cursor (.cur) file as a cursor; null when
// the bytes are not such a file.
HCURSOR CursorFromFile(const GifBytes& file) {
  // Both formats are little-endian. The header is a zero word, a type word (1 icon, 2 cursor) and
  // an image count. The first 16-byte directory entry follows at byte 6, holding width, height,
  // the cursor's hot spot at +4 and +6, the size at +8 and the offset at +12.
  auto word = [&](std::size_t at) { return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8)); };
  auto dword = [&](std::size_t at) { return word(at) | (word(at + 2) << 16); };
  if (file.size() < 6 + 16 || word(0) != 0 || (word(2) != 1 && word(2) != 2) || word(4) == 0) return nullptr;
  const bool isCursor = word(2) == 2;
  const std::uint32_t size = dword(6 + 8);
  const std::uint32_t offset = dword(6 + 12);
  // Comparing size with file.size() − offset, rather than offset + size with the size, keeps a
  // huge offset from wrapping around. For example, offset 22 and size 744 in a 766-byte file just
  // fits.
  if (size == 0 || offset > file.size() || size > file.size() - offset) return nullptr;
  // A cursor resource starts with its hot spot; an icon's is its middle.
  GifBytes resource(4);
  // An icon has no hot spot, so half its width byte is used: a 32-pixel icon gets 16.
  const std::uint32_t hotX = isCursor ? word(6 + 4) : file[6] / 2;
  const std::uint32_t hotY = isCursor ? word(6 + 6) : file[7] / 2;
  resource[0] = static_cast<std::uint8_t>(hotX);
  resource[1] = static_cast<std::uint8_t>(hotX >> 8);
  resource[2] = static_cast<std::uint8_t>(hotY);
  resource[3] = static_cast<std::uint8_t>(hotY >> 8);
  resource.insert(resource.end(), file.begin() + offset, file.begin() + offset + size);
  // With FALSE for the icon flag this builds a cursor. Its resource data must start with the
  // 4-byte hot spot assembled above.
  return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE,
                                                            0x00030000, 0, 0, LR_DEFAULTCOLOR));
}

// The paint handler's drawing surface: an off-screen bitmap of the client area.
class GdiSurface : public IGifSurface {
 public:
  // The surface only borrows the DC and pen; it deletes neither.
  GdiSurface(HDC dc, HPEN outlinePen) : dc_(dc), pen_(outlinePen) {}
  void FillBackground() override {
    RECT r{};
    GetClipBox(dc_, &r);
    FillRect(dc_, &r, GetSysColorBrush(COLOR_BTNFACE));
  }
  void DrawFrame(const GifPicture& picture, bool stretch, const GifRect& dest) override {
    vq::gif::DrawFrame(dc_, picture, stretch, dest);
  }
  // The null brush makes Rectangle draw only the border. Both scoped selections put the previous
  // objects back when the method returns.
  void DrawOutline(std::int32_t width, std::int32_t height) override {
    win32::ScopedSelectObject pen(dc_, pen_);
    win32::ScopedSelectObject brush(dc_, GetStockObject(NULL_BRUSH));
    Rectangle(dc_, 0, 0, width, height);
  }

 private:
  HDC dc_;
  HPEN pen_;
};

// The class is registered once per module; later calls find it already there and return.
void RegisterGifClass(WNDPROC proc) {
  WNDCLASSEXA wc{};
  if (GetClassInfoExA(GetModuleHandleA(nullptr), kGifWindowClass, &wc)) return;
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = nullptr;  // WM_SETCURSOR sets it
  wc.lpszClassName = kGifWindowClass;
  RegisterClassExA(&wc);
}

}  // namespace

// Where a mask bit is 0, the AND pass blackens the target and the OR pass then writes the pixel's
// colour. Where it is 1, the target survives the AND and only gets ORed with the stored colour. A
// picture straight from Reset, with every mask bit set and every colour 0, therefore leaves the
// target unchanged.
void DrawFrame(HDC hdc, const GifPicture& picture, bool stretch, const GifRect& dest) {
  if (dest.Width < 1 || dest.Height < 1 || picture.Width < 1 || picture.Height < 1) return;
  int oldMode = 0;
  POINT oldOrigin{};
  // HALFTONE averages source pixels when scaling. The brush origin is reset after choosing it, as
  // that mode needs, and both settings are restored at the end.
  if (stretch) {
    oldMode = SetStretchBltMode(hdc, HALFTONE);
    SetBrushOrgEx(hdc, 0, 0, &oldOrigin);
  }
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } mask{};
  mask.header.biSize = sizeof(BITMAPINFOHEADER);
  mask.header.biWidth = picture.Width;
  mask.header.biHeight = -picture.Height;  // top-down
  mask.header.biPlanes = 1;
  mask.header.biBitCount = 1;
  mask.header.biCompression = BI_RGB;
  mask.header.biClrUsed = 2;
  mask.header.biClrImportant = 2;
  // Index 0 stays black, index 1 is white, so a set mask bit ANDs as all ones.
  mask.colors[1] = RGBQUAD{255, 255, 255, 0};
  StretchDIBits(hdc, dest.X, dest.Y, dest.Width, dest.Height, 0, 0, picture.Width, picture.Height, picture.Mask.data(),
                reinterpret_cast<const BITMAPINFO*>(&mask), DIB_RGB_COLORS, SRCAND);
  // The same geometry at 32 bits with no colour table. A colour stored as 0x00RRGGBB lies in
  // memory as blue, green, red and a spare byte, the order such a DIB expects.
  BITMAPINFO colours{};
  colours.bmiHeader = mask.header;
  colours.bmiHeader.biBitCount = 32;
  colours.bmiHeader.biClrUsed = colours.bmiHeader.biClrImportant = 0;
  StretchDIBits(hdc, dest.X, dest.Y, dest.Width, dest.Height, 0, 0, picture.Width, picture.Height,
                picture.Colors.data(), &colours, DIB_RGB_COLORS, SRCPAINT);
  if (stretch) {
    SetStretchBltMode(hdc, oldMode);
    SetBrushOrgEx(hdc, oldOrigin.x, oldOrigin.y, nullptr);
  }
}

GifWindow::GifWindow(IGifEvents& events, Options options) : events_(events), options_(options) {
  gif_ = std::make_unique<GIF>(static_cast<IGifHost&>(*this), files_);
  // The design-time outline: a dotted pen in the window-frame colour.
  outlinePen_.reset(CreatePen(PS_DOT, 1, GetSysColor(COLOR_WINDOWFRAME)));
}

// The class is registered with the static procedure, and Parametro() goes along as the creation
// parameter. If hwnd_ is still null afterwards, the object is freed and null returned.
std::unique_ptr<GifWindow> GifWindow::Create(HWND parent, int x, int y, int width, int height, IGifEvents& events,
                                             Options options) {
  RegisterGifClass(&JanelaObjeto::ProcEstatico);
  std::unique_ptr<GifWindow> window(new GifWindow(events, options));
  CreateWindowExA(0, kGifWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width, height, parent, nullptr,
                  GetModuleHandleA(nullptr), window->Parametro());
  if (!window->hwnd_) return nullptr;
  return window;
}

// The window goes first, so WM_DESTROY reaches UserControl_Terminate while the GIF object still
// exists. Only then are any transfer cancelled and the custom cursor freed.
GifWindow::~GifWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
  if (transfer_) options_.http->Cancel(transfer_);
  if (icon_) DestroyCursor(icon_);
}

void GifWindow::FormVisibilityChanged(bool shown) {
  if (shown) {
    gif_->UserControl_Show();
  } else {
    gif_->UserControl_Hide();
  }
}

// Unhandled messages, timers with other ids, WM_SHOWWINDOW and cursor requests outside the client
// area all reach the default procedure.
LRESULT GifWindow::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_TIMER:
      if (wp != kGifTimerId) break;
      gif_->OnTimer();  // may end in an event whose handler destroys this window
      return 0;
    // The new size is passed on before the repaint is queued; the repaint is queued without
    // erasing.
    case WM_SIZE:
      gif_->UserControl_Resize();
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_SHOWWINDOW:
      FormVisibilityChanged(wp != FALSE);
      break;
    case WM_LBUTTONDOWN:
      OnButtonDown(kButtonLeft, wp, lp);
      return 0;
    case WM_RBUTTONDOWN:
      OnButtonDown(kButtonRight, wp, lp);
      return 0;
    case WM_MBUTTONDOWN:
      OnButtonDown(kButtonMiddle, wp, lp);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(kButtonLeft, wp, lp);
      return 0;
    case WM_RBUTTONUP:
      OnButtonUp(kButtonRight, wp, lp);
      return 0;
    case WM_MBUTTONUP:
      OnButtonUp(kButtonMiddle, wp, lp);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(wp, lp);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) != HTCLIENT) break;
      SetCursor(CurrentCursor());
      return TRUE;
    case WM_ENABLE:
      // Disabling forgets held buttons and lets go of the mouse, so a release after re-enabling
      // makes no click.
      if (!wp) {
        buttonsDown_ = 0;
        if (GetCapture() == hwnd_) ReleaseCapture();
      }
      return 0;
    case WM_DESTROY:
      gif_->UserControl_Terminate();
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

void GifWindow::OnPaint() {
  win32::ScopedPaint paint(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // An empty client area is left unpainted, though the paint scope still ends the paint.
  if (client.right <= 0 || client.bottom <= 0) return;
  // Drawn off screen first, so that the background never flickers through, on a
  // 32-bit DIB section: the picture is stretched the same way whatever the screen.
  HDC memory = CreateCompatibleDC(paint);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win32::GdiObject<HBITMAP> bitmap(CreateDIBSection(paint, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  {
    win32::ScopedSelectObject selected(memory, bitmap.get());
    IntersectClipRect(memory, 0, 0, client.right, client.bottom);
    GdiSurface surface(memory, outlinePen_.get());
    gif_->UserControl_Paint(surface);
    BitBlt(paint, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  }
  DeleteDC(memory);
}

// The control takes the mouse while a button is down, so that the release comes
// to it; a release over the control after a press on it is a click.
void GifWindow::OnButtonDown(std::int16_t button, WPARAM wp, LPARAM lp) {
  // The mouse is captured only on the first button pressed. Later presses just add their bit.
  if (buttonsDown_ == 0) SetCapture(hwnd_);
  buttonsDown_ |= button;
  gif_->UserControl_MouseDown(button, ShiftState(wp), static_cast<float>(GET_X_LPARAM(lp)),
                              static_cast<float>(GET_Y_LPARAM(lp)));
}

void GifWindow::OnButtonUp(std::int16_t button, WPARAM wp, LPARAM lp) {
  const bool pressedHere = (buttonsDown_ & button) != 0;
  buttonsDown_ &= static_cast<std::int16_t>(~button);
  if (buttonsDown_ == 0 && GetCapture() == hwnd_) ReleaseCapture();
  const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  RECT client{};
  GetClientRect(hwnd_, &client);
  // A false result from the GIF object's mouse-up stops the click.
  if (!gif_->UserControl_MouseUp(button, ShiftState(wp), static_cast<float>(at.x), static_cast<float>(at.y))) return;
  // Thanks to capture, a release outside still arrives but makes no click. For example, a press at
  // (5, 5) dragged to (−3, 10) and released there gives no click.
  if (pressedHere && PtInRect(&client, at)) gif_->UserControl_Click();
}

void GifWindow::OnMouseMove(WPARAM wp, LPARAM lp) {
  gif_->UserControl_MouseMove(ButtonsHeld(wp), ShiftState(wp), static_cast<float>(GET_X_LPARAM(lp)),
                              static_cast<float>(GET_Y_LPARAM(lp)));
}

// Pointer 99 with no icon loaded, pointer 0, or any other value gives the arrow.
HCURSOR GifWindow::CurrentCursor() const {
  if (pointer_ == 99 && icon_) return icon_;
  if (pointer_ >= 1 && pointer_ <= 15) return SystemPointer(pointer_);
  return LoadCursorA(nullptr, IDC_ARROW);
}

// The client rectangle always starts at (0, 0), so its right and bottom are the inner width and
// height.
std::int32_t GifWindow::InnerWidth() {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r.right;
}

std::int32_t GifWindow::InnerHeight() {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r.bottom;
}

void GifWindow::SetSize(std::int32_t widthPixels, std::int32_t heightPixels) {
  SetWindowPos(hwnd_, nullptr, 0, 0, widthPixels, heightPixels, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GifWindow::Refresh() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

void GifWindow::PropertyChanged(std::string_view name) {
  if (onPropertyChanged) onPropertyChanged(name);
}

// The one timer id is reused, so starting again replaces a running timer's interval instead of
// adding a second timer.
bool GifWindow::StartTimer(std::int32_t intervalMs) {
  return hwnd_ && SetTimer(hwnd_, kGifTimerId, static_cast<UINT>(intervalMs), nullptr) != 0;
}

void GifWindow::StopTimer() {
  if (hwnd_) KillTimer(hwnd_, kGifTimerId);
}

// Any web address the control is given: http as well as https, any 2xx status,
// no announced size needed, the cache allowed to answer when the network fails
// if the control asks for it, and no more than the control's input cap.
bool GifWindow::AsyncRead(const std::string& address, std::string_view propertyName, std::uint32_t options) {
  // A transfer for the same property is cancelled before the new one starts.
  CancelAsyncRead(propertyName);
  if (!options_.http) return false;
  platform::HttpOptions o;
  o.httpsOnly = false;
  o.anySuccess = true;
  o.requireLength = false;
  o.forceReload = false;
  o.cacheIfNetFail = (options & kReadCacheIfNetFail) != 0;
  o.maxBytes = GifLimits{}.InputBytes;
  transfer_ = options_.http->StartToMemory(address, o, this);
  transferName_ = propertyName;
  return transfer_ != 0;
}

void GifWindow::CancelAsyncRead(std::string_view propertyName) {
  if (transfer_ == 0 || propertyName != transferName_) return;
  options_.http->Cancel(transfer_);
  transfer_ = 0;
}

// A completion for any transfer but the current one is ignored. A failed read reaches the progress
// handler with an empty Value.
void GifWindow::OnHttpComplete(platform::HttpCompletion& completion) {
  if (completion.transfer != transfer_) return;
  transfer_ = 0;
  GifAsyncRead read;
  read.PropertyName = transferName_;
  read.Succeeded = completion.result == platform::HttpResult::kOk;
  if (read.Succeeded) read.Value.assign(completion.body.begin(), completion.body.end());
  if (read.Succeeded) {
    gif_->UserControl_AsyncReadComplete(read);
  } else {
    gif_->UserControl_AsyncReadProgress(read);
  }
}

bool GifWindow::Enabled() { return hwnd_ && IsWindowEnabled(hwnd_); }

void GifWindow::SetEnabled(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled);
}

bool GifWindow::SetMousePointer(std::int32_t pointer) {
  // Accepts 0..15 and 99; CurrentCursor shows 0 as the arrow.
  if (!((pointer >= 0 && pointer <= 15) || pointer == 99)) return false;
  pointer_ = pointer;
  return true;
}

// A null icon clears the custom cursor. Bytes that are not an icon or cursor file are refused and
// the old cursor stays. Otherwise the old one is destroyed before the new one replaces it.
bool GifWindow::SetMouseIcon(const GifPictureBytes& icon) {
  HCURSOR cursor = nullptr;
  if (icon) {
    cursor = CursorFromFile(*icon);
    if (!cursor) return false;
  }
  if (icon_) DestroyCursor(icon_);
  icon_ = cursor;
  iconBytes_ = icon;
  return true;
}

}  // namespace vq::gif
