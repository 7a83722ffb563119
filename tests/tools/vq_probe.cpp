// Looks at and pokes other programs' windows for end-to-end tests; prints to
// stdout (a GUI program's output reaches the Unix side under Wine).
//
//   vq_probe.exe find TITLE [CLASS]    prints the window's handle; exit 1 if none
//   vq_probe.exe close TITLE           posts WM_CLOSE to it; exit 1 if none
//   vq_probe.exe list                  one line per top-level window:
//                                      "<hwnd> <pid> <visible> <class>|<title>"
//   vq_probe.exe foreground            the foreground window, as a list line
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void Print(HWND w) {
  char cls[256] = {}, title[512] = {};
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, title, sizeof title);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  std::printf("%p %lu %d %s|%s\n", static_cast<void*>(w), pid, IsWindowVisible(w) ? 1 : 0, cls, title);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  const std::string cmd = __argv[1];
  int rc = 0;
  if (cmd == "find" && __argc >= 3) {
    HWND w = FindWindowA(__argc >= 4 ? __argv[3] : nullptr, __argv[2]);
    if (w) Print(w);
    rc = w ? 0 : 1;
  } else if (cmd == "close" && __argc >= 3) {
    HWND w = FindWindowA(nullptr, __argv[2]);
    rc = w && PostMessageA(w, WM_CLOSE, 0, 0) ? 0 : 1;
  } else if (cmd == "list") {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) Print(w);
  } else if (cmd == "foreground") {
    HWND w = GetForegroundWindow();
    if (w) Print(w);
    rc = w ? 0 : 1;
  } else {
    rc = 2;
  }
  std::fflush(stdout);
  return rc;
}
