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
//   vq_probe.exe launch COMMAND        starts COMMAND as Windows runs an uninstall
//                                      entry (CreateProcess without an application
//                                      name), waits for its end and exits with its
//                                      exit code; 3 when it did not start
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/scoped.h"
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

// The program of an unquoted command line as Windows finds it when it is given no
// application name: the longest leading run of words that names a file.
std::string ProgramaDaLinha(const std::string& linha) {
  for (size_t fim = linha.size(); fim != std::string::npos && fim > 0; fim = linha.rfind(' ', fim - 1)) {
    const std::string programa = linha.substr(0, fim);
    const DWORD a = GetFileAttributesA(programa.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) return programa;
  }
  return {};
}

// Wine's CreateProcess without an application name quotes a path with blanks in
// the new process's command line; Windows hands the text over unchanged. Naming
// the program found as Windows finds it keeps the text as it is.
int Lanca(const std::string& comando) {
  const std::string programa = ProgramaDaLinha(comando);
  if (programa.empty()) return 3;
  std::string linha = comando;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 3;
  vq::win32::UniqueHandle processo(pi.hProcess), linhaDeExecucao(pi.hThread);
  WaitForSingleObject(processo.get(), INFINITE);
  DWORD codigo = 3;
  GetExitCodeProcess(processo.get(), &codigo);
  return static_cast<int>(codigo);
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
  } else if (cmd == "launch" && __argc >= 3) {
    rc = Lanca(__argv[2]);
  } else {
    rc = 2;
  }
  std::fflush(stdout);
  return rc;
}
