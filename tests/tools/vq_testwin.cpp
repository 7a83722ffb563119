// A stand-in for other programs' windows in end-to-end tests. It opens top-level
// windows of the given classes and titles and writes every close and quit
// message that reaches them, with a timestamp, to a log file.
//
//   vq_testwin.exe --log FILE [--seconds N] --window "CLASS|TITLE[|refuse][|ietab]" ...
//
// refuse: the window records WM_CLOSE but stays open.
// hang:   the first WM_CLOSE stops the program's thread for 8 seconds (a hung
//         application); that close and later ones are then refused.
// pad=N:  N letters "x" are added to the title (longer than a command line holds).
// retitle: the window opens titled "nova guia" and takes its title a third of a
//         second after it was shown, as a browser tab that navigates to a page.
// ietab:  the window also gets a child of class "TabWindowClass" with the same
//         title, as an Internet Explorer frame holds its tabs; closing the tab
//         closes the frame.
// Log lines: "<ms> <EVENT> <hwnd> <class>|<title>" with EVENT one of READY,
// CREATED, SHOWN, TITLED (retitle: the title was set), WM_CLOSE, WM_QUIT, DESTROYED. CREATED carries the time at which
// the window's creation began: another program may see the window before it is
// shown and logged. SHOWN is the time at which it was created and shown; no
// message reaches it before then. The program ends when all its windows
// are gone or after N seconds (default 30).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/ferramenta.h"

namespace {

struct Janela {
  std::string cls, title;
  bool refuse = false, ietab = false, hang = false, retitle = false;
};

constexpr DWORD kHangMs = 8000;
constexpr UINT_PTR kTimerTitulo = 7;
constexpr UINT kAntesDoTituloMs = 300;
constexpr size_t kTituloNaCriacao = 60000;

FILE* g_log = nullptr;
DWORD g_start = 0;
std::map<HWND, Janela> g_windows;
int g_open = 0;

DWORD Now() { return GetTickCount() - g_start; }

void Log(const char* event, HWND hwnd, DWORD when = Now()) {
  const auto it = g_windows.find(hwnd);
  std::string what = it == g_windows.end() ? std::string("?|?") : it->second.cls + "|" + it->second.title;
  std::fprintf(g_log, "%lu %s %p %s\n", when, event, static_cast<void*>(hwnd), what.c_str());
  std::fflush(g_log);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE: {
      Log("WM_CLOSE", hwnd);
      Janela& s = g_windows[hwnd];
      if (s.hang) {
        s.hang = false;
        s.refuse = true;
        Sleep(kHangMs);
      }
      if (s.refuse) return 0;
      HWND top = GetAncestor(hwnd, GA_ROOT);
      DestroyWindow(top ? top : hwnd);
      return 0;
    }
    case WM_TIMER:
      if (wp != kTimerTitulo) return DefWindowProcA(hwnd, msg, wp, lp);
      KillTimer(hwnd, kTimerTitulo);
      SetWindowTextA(hwnd, g_windows[hwnd].title.c_str());
      Log("TITLED", hwnd);
      return 0;
    case WM_DESTROY:
      Log("DESTROYED", hwnd);
      if (GetParent(hwnd) == nullptr && --g_open == 0) PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

bool Register(const std::string& cls) {
  WNDCLASSA wc{};
  if (GetClassInfoA(GetModuleHandleA(nullptr), cls.c_str(), &wc)) return true;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = cls.c_str();
  return RegisterClassA(&wc) != 0;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t p = s.find(sep, start);
    parts.push_back(s.substr(start, p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return parts;
}

int Roda() {
  g_start = GetTickCount();
  std::string logPath;
  int seconds = 30;
  std::vector<Janela> pedidos;
  for (int i = 1; i < __argc; ++i) {
    const std::string a = __argv[i];
    if (a == "--log" && i + 1 < __argc) {
      logPath = __argv[++i];
    } else if (a == "--seconds" && i + 1 < __argc) {
      seconds = std::atoi(__argv[++i]);
    } else if (a == "--window" && i + 1 < __argc) {
      const auto parts = Split(__argv[++i], '|');
      Janela s;
      s.cls = parts[0];
      s.title = parts.size() > 1 ? parts[1] : "";
      for (size_t k = 2; k < parts.size(); ++k) {
        if (parts[k] == "refuse") s.refuse = true;
        if (parts[k] == "ietab") s.ietab = true;
        if (parts[k] == "hang") s.hang = true;
        if (parts[k] == "retitle") s.retitle = true;
        if (parts[k].rfind("pad=", 0) == 0) s.title.append(static_cast<size_t>(std::atoi(parts[k].c_str() + 4)), 'x');
      }
      pedidos.push_back(s);
    }
  }
  g_log = logPath.empty() ? stdout : std::fopen(logPath.c_str(), "a");
  if (!g_log) return ferramenta::Falhou("vq_testwin: could not open its log");

  int y = 40;
  for (const auto& s : pedidos) {
    if (!Register(s.cls)) return ferramenta::Falhou("vq_testwin: could not register a window class");
    const DWORD creating = Now();
    // The creation refuses titles of some hundred thousand characters under Wine:
    // those are set once the window exists.
    const bool enorme = s.title.size() > kTituloNaCriacao;
    const char* primeiro = s.retitle ? "nova guia" : enorme ? "" : s.title.c_str();
    HWND w = CreateWindowExA(0, s.cls.c_str(), primeiro, WS_OVERLAPPEDWINDOW, 60, y, 420, 220,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!w) return ferramenta::Falhou("vq_testwin: could not make a window");
    if (enorme) SetWindowTextA(w, s.title.c_str());
    y += 30;
    g_windows[w] = s;
    ++g_open;
    if (s.ietab) {
      Janela tab = s;
      tab.cls = "TabWindowClass";
      tab.ietab = false;
      if (!Register(tab.cls)) return ferramenta::Falhou("vq_testwin: could not register a window class");
      HWND t = CreateWindowExA(0, tab.cls.c_str(), tab.title.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 400, 180, w,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
      if (!t) return ferramenta::Falhou("vq_testwin: could not make a tab");
      g_windows[t] = tab;
    }
    ShowWindow(w, SW_SHOWNORMAL);
    Log("CREATED", w, creating);
    Log("SHOWN", w);
    if (s.retitle) SetTimer(w, kTimerTitulo, kAntesDoTituloMs, nullptr);
  }
  Log("READY", nullptr);

  SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG msg;
  for (;;) {
    const BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r == -1) return ferramenta::Falhou("vq_testwin: its message loop failed");
    if (r == 0) {
      // A quit posted to one of our windows arrives here with its window handle.
      if (msg.hwnd != nullptr) {
        Log("WM_QUIT", msg.hwnd);
        continue;
      }
      break;
    }
    if (msg.message == WM_TIMER && msg.hwnd == nullptr) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  Log("EXIT", nullptr);
  if (g_log != stdout) std::fclose(g_log);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_testwin", Roda);
}
