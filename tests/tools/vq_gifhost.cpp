// A window that holds one GIF control, for end-to-end tests and screenshots. It
// loads an image by file, by bytes (it reads the file itself and hands the
// control the array) or by address, takes properties from its command line and
// logs the control's events with their times.
//
//   vq_gifhost.exe --log PATH [--file PATH | --bytes PATH | --url URL]
//                  [--stretch N] [--mirrored N] [--loops N] [--delay-animation N]
//                  [--min-delay N] [--size W H] [--seconds N] [--design]
//
// Properties are written before the load, except --loops, which a load replaces
// with the file's own count and so comes after it. --size is the control's size
// in pixels (87 x 82 at 96 dpi by default). The window closes after --seconds (default 30).
// Lines in the log, times in ms since the start:
//   <t> READY <left> <top> <right> <bottom> <face>   the control on screen; face = the
//                                                    button-face colour, RRGGBB hex
//   <t> LOAD <ok> <frames> <width> <height>           a file or byte load returned
//   <t> REMOTE <address>                              a remote load was started
//   <t> SHOWN <frames> <width> <height>               what the control holds after a remote read
//   <t> MOUSEDOWN|MOUSEUP|MOUSEMOVE <button> <shift> <x> <y>
//   <t> CLICK | LOOPSENDED | REMOTELOADFAILURE
//   <t> REMOTELOADCOMPLETE <width> <height>
//   <t> CHANGED <property>
//   <t> END
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/gif/GIF_win32.h"
#include "platform/win32/dpi.h"
#include "platform/win32/win32_http.h"
#include "tests/tools/ferramenta.h"

namespace {

constexpr char kHostClass[] = "VqGifHost";
constexpr UINT kMsgReport = WM_APP + 1;
constexpr UINT_PTR kQuitTimer = 1;
constexpr int kMargin = 16;

ULONGLONG g_start = 0;
FILE* g_log = nullptr;

void Log(const std::string& line) {
  if (!g_log) return;
  std::fprintf(g_log, "%llu %s\n", static_cast<unsigned long long>(GetTickCount64() - g_start), line.c_str());
  std::fflush(g_log);
}

std::string Number(float v) { return std::to_string(static_cast<long long>(v)); }

class Host : public vq::gif::IGifEvents {
 public:
  HWND window = nullptr;
  std::unique_ptr<vq::gif::GifWindow> gif;

  void Click() override { Log("CLICK"); }
  void MouseDown(std::int16_t b, std::int16_t s, float x, float y) override { Mouse("MOUSEDOWN", b, s, x, y); }
  void MouseUp(std::int16_t b, std::int16_t s, float x, float y) override { Mouse("MOUSEUP", b, s, x, y); }
  void MouseMove(std::int16_t b, std::int16_t s, float x, float y) override { Mouse("MOUSEMOVE", b, s, x, y); }
  void LoopsEnded() override { Log("LOOPSENDED"); }
  void RemoteLoadComplete(float w, float h, bool&) override {
    Log("REMOTELOADCOMPLETE " + Number(w) + " " + Number(h));
    PostMessageA(window, kMsgReport, 0, 0);  // the control loads once this returns
  }
  void RemoteLoadFailure() override { Log("REMOTELOADFAILURE"); }

  void Report() {
    auto& c = gif->Control();
    Log("SHOWN " + std::to_string(c.FrameCount()) + " " + std::to_string(c.ActualWidth()) + " " +
        std::to_string(c.ActualHeight()));
  }

 private:
  static void Mouse(const char* name, std::int16_t b, std::int16_t s, float x, float y) {
    Log(std::string(name) + " " + std::to_string(b) + " " + std::to_string(s) + " " + Number(x) + " " + Number(y));
  }
};

Host g_host;

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kMsgReport:
      if (g_host.gif) g_host.Report();
      return 0;
    case WM_TIMER:
      if (wp == kQuitTimer) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      g_host.gif.reset();
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

struct Arguments {
  std::string log, file, bytes, url;
  int stretch = -1, mirrored = -1, loops = -1, delayAnimation = -1, minDelay = -1;
  int width = 0, height = 0;  // 0: the default size at the screen's DPI
  int seconds = 30;
  bool design = false;
};

Arguments Parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (k == "--log") a.log = next();
    if (k == "--file") a.file = next();
    if (k == "--bytes") a.bytes = next();
    if (k == "--url") a.url = next();
    if (k == "--stretch") a.stretch = std::atoi(next().c_str());
    if (k == "--mirrored") a.mirrored = std::atoi(next().c_str());
    if (k == "--loops") a.loops = std::atoi(next().c_str());
    if (k == "--delay-animation") a.delayAnimation = std::atoi(next().c_str());
    if (k == "--min-delay") a.minDelay = std::atoi(next().c_str());
    if (k == "--seconds") a.seconds = std::atoi(next().c_str());
    if (k == "--design") a.design = true;
    if (k == "--size") {
      a.width = std::atoi(next().c_str());
      a.height = std::atoi(next().c_str());
    }
  }
  return a;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<std::uint8_t> data;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::uint8_t buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return data;
}

int Roda(HINSTANCE instance) {
  g_start = GetTickCount64();
  Arguments args = Parse(__argc, __argv);
  if (args.width <= 0 || args.height <= 0) {
    const int dpi = vq::win32::dpi::DoMonitor(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    args.width = vq::win32::dpi::Escala(vq::gif::kGifDefaultWidth, dpi);
    args.height = vq::win32::dpi::Escala(vq::gif::kGifDefaultHeight, dpi);
  }
  if (!args.log.empty()) {
    g_log = std::fopen(args.log.c_str(), "wb");
    if (!g_log) return ferramenta::Falhou("vq_gifhost: could not open its log");
  }

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = HostProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kHostClass;
  if (!RegisterClassExA(&wc)) return ferramenta::Falhou("vq_gifhost: could not register its window class");

  RECT frame{0, 0, std::max(args.width + 2 * kMargin, 220), std::max(args.height + 2 * kMargin, 120)};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  g_host.window = CreateWindowExA(0, kHostClass, "VQ GIF host", WS_OVERLAPPEDWINDOW, 40, 40, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (!g_host.window) return ferramenta::Falhou("vq_gifhost: could not make its window");
  vq::win32::Win32Http http("Varnel Quimbar/1.0.0");
  vq::gif::GifWindow::Options options;
  options.userMode = !args.design;
  options.http = &http;
  g_host.gif = vq::gif::GifWindow::Create(g_host.window, kMargin, kMargin, args.width, args.height, g_host, options);
  if (!g_host.gif) return ferramenta::Falhou("vq_gifhost: could not make the GIF control");
  g_host.gif->onPropertyChanged = [](std::string_view name) { Log("CHANGED " + std::string(name)); };

  auto& gif = g_host.gif->Control();
  if (args.stretch >= 0) gif.Stretch(args.stretch);
  if (args.mirrored >= 0) gif.Mirrored(args.mirrored);
  if (args.delayAnimation >= 0) gif.DelayAnimation(args.delayAnimation);
  if (args.minDelay >= 0) gif.MinFrameDelay(args.minDelay);
  auto reportLoad = [&](bool ok) {
    Log("LOAD " + std::to_string(ok ? 1 : 0) + " " + std::to_string(gif.FrameCount()) + " " +
        std::to_string(gif.ActualWidth()) + " " + std::to_string(gif.ActualHeight()));
  };
  if (!args.file.empty()) reportLoad(gif.LoadAnimatedGIF_File(args.file));
  if (!args.bytes.empty()) reportLoad(gif.LoadAnimatedGIF_Array(ReadFileBytes(args.bytes)));
  if (args.loops >= 0) gif.Loops(args.loops);

  ShowWindow(g_host.window, SW_SHOWNORMAL);
  UpdateWindow(g_host.window);
  g_host.gif->FormVisibilityChanged(true);
  if (!args.url.empty()) {
    Log("REMOTE " + args.url);
    gif.LoadAnimatedGIF_Remote(args.url);
  }
  SetTimer(g_host.window, kQuitTimer, static_cast<UINT>(args.seconds) * 1000, nullptr);

  RECT r{};
  GetWindowRect(g_host.gif->hwnd(), &r);
  char face[8];
  const COLORREF c = GetSysColor(COLOR_BTNFACE);
  std::snprintf(face, sizeof face, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  Log("READY " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
      std::to_string(r.bottom) + " " + face);

  MSG msg;
  BOOL lida;
  while ((lida = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (lida < 0) return ferramenta::Falhou("vq_gifhost: its message loop failed");
  Log("END");
  if (g_log) std::fclose(g_log);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_gifhost", [instance] { return Roda(instance); });
}
