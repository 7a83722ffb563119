// Looks at and pokes other programs' windows for end-to-end tests; prints to
// stdout (a GUI program's output reaches the Unix side under Wine).
//
//   vq_probe.exe find TITLE [CLASS]    prints the window's handle; exit 1 if none
//   vq_probe.exe close TITLE           posts WM_CLOSE to it; exit 1 if none
//   vq_probe.exe list                  one line per top-level window:
//                                      "<hwnd> <pid> <visible> <class>|<title>"
//   vq_probe.exe foreground            the foreground window, as a list line
//   vq_probe.exe items CLASS ID        the entries of list box ID in the first
//                                      window of class CLASS, top first:
//                                      "<itemdata> <ticked> <text>"; exit 1 if none
//   vq_probe.exe attrib PATH           the file's attributes in hex; exit 1 if
//                                      nothing is there
//   vq_probe.exe scans [CLASS]         the scans run so far by the first window of
//                                      class CLASS (the program's main window by
//                                      default); exit 1 if none answers
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/tools/controle.h"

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
  } else if (cmd == "items" && __argc >= 4) {
    HWND parent = FindWindowA(__argv[2], nullptr);
    HWND list = parent ? Controle(parent, std::atoi(__argv[3])) : nullptr;
    rc = list ? 0 : 1;
    const LRESULT n = list ? SendMessageA(list, LB_GETCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < n; ++i) {
      // Wide text: Wine hands an ANSI list box's text to another process as
      // UTF-16 whichever form is asked for.
      const LRESULT len = SendMessageW(list, LB_GETTEXTLEN, i, 0);
      std::wstring wide(len > 0 ? static_cast<size_t>(len) + 1 : 1, L'\0');
      const LRESULT got = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
      wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
      std::string text(wide.size() * 2 + 1, '\0');
      const int n = WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                        static_cast<int>(text.size()), nullptr, nullptr);
      text.resize(n > 0 ? static_cast<size_t>(n) : 0);
      std::printf("%lld %d %s\n", static_cast<long long>(SendMessageA(list, LB_GETITEMDATA, i, 0)),
                  SendMessageA(list, LB_GETSEL, i, 0) > 0 ? 1 : 0, text.c_str());
    }
  } else if (cmd == "attrib" && __argc >= 3) {
    const DWORD a = GetFileAttributesA(__argv[2]);
    if (a != INVALID_FILE_ATTRIBUTES) std::printf("%lx\n", static_cast<unsigned long>(a));
    rc = a != INVALID_FILE_ATTRIBUTES ? 0 : 1;
  } else if (cmd == "scans") {
    HWND w = FindWindowA(__argc >= 3 ? __argv[2] : "VarnelQuimbarMW", nullptr);
    DWORD_PTR n = 0;
    const UINT msg = RegisterWindowMessageA("VarnelQuimbarVarreduras");
    rc = w && SendMessageTimeoutA(w, msg, 0, 0, SMTO_ABORTIFHUNG, 10000, &n) ? 0 : 1;
    if (rc == 0) std::printf("%llu\n", static_cast<unsigned long long>(n));
  } else {
    rc = 2;
  }
  std::fflush(stdout);
  return rc;
}
