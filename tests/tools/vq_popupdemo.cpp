// Shows alert pop-ups through the engine's MostraAviso on real windows, for
// end-to-end tests and screenshots, and reports what their windows do.
//
//   vq_popupdemo.exe show [--gap MS] [--click N MS] [--taskbar PX] TEXT MS [TEXT MS ...]
//       One alert per TEXT (for a window handle of its own), the next one GAP ms
//       after the previous (default 0). "\r" in TEXT stands for a carriage return.
//       --click: the N-th pop-up (from 1) gets a click on its close picture MS ms
//       after it appeared, posted as the click command below does.
//       --taskbar: first shrinks the desktop work area by PX pixels at the
//       bottom, as a taskbar there does (SPI_SETWORKAREA).
//       Lines on stdout, times in ms since the start:
//         POPUP <t> <hwnd>                      a pop-up window appeared
//         CLOSE <hwnd> <x> <y>                  centre of its close picture, client pixels
//         RECT <t> <hwnd> <l> <t> <r> <b> <topmost> <visible>   whenever one of these changed
//         CLICKED <t> <hwnd>                    the --click was posted
//         GONE <t> <hwnd>                       its window was destroyed
//         END <t>                               every pop-up is gone
//   vq_popupdemo.exe click HWND X Y
//       Posts a left click (button down and up) at that client point.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Aviso.h"
#include "engine/frmPopup_win32.h"
#include "platform/win32/names.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "tests/tools/ferramenta.h"

namespace {

using vq::platform::Hwnd;

HWND H(Hwnd h) { return reinterpret_cast<HWND>(h); }

// The window functions the pop-up's repeat memory reads.
class Windows : public vq::platform::IWindowsApi {
 public:
  Hwnd GetForegroundWindow() override { return reinterpret_cast<Hwnd>(::GetForegroundWindow()); }
  Hwnd GetWindow(Hwnd h, unsigned c) override { return reinterpret_cast<Hwnd>(::GetWindow(H(h), c)); }
  int GetWindowTextLength(Hwnd h) override { return ::GetWindowTextLengthA(H(h)); }
  int GetWindowText(Hwnd h, char* buffer, int n) override { return n > 0 ? ::GetWindowTextA(H(h), buffer, n) : 0; }
  std::string GetClassName(Hwnd h, int n) override {
    std::string s(n > 0 ? n : 1, '\0');
    s.resize(::GetClassNameA(H(h), s.data(), static_cast<int>(s.size())));
    return s;
  }
  bool PostMessage(Hwnd h, unsigned m, std::uintptr_t w, std::intptr_t l) override {
    return ::PostMessageA(H(h), m, w, l) != 0;
  }
  bool SendMessageTimeout(Hwnd, unsigned, std::uintptr_t, std::intptr_t, unsigned) override { return false; }
  Hwnd FindWindowEx(Hwnd, Hwnd, const std::string*, const std::string*) override { return 0; }
  bool IsWindow(Hwnd h) override { return ::IsWindow(H(h)) != 0; }
  std::uint32_t GetWindowProcessId(Hwnd h) override {
    DWORD pid = 0;
    GetWindowThreadProcessId(H(h), &pid);
    return pid;
  }
  std::uint32_t CurrentProcessId() override { return GetCurrentProcessId(); }
};

class Shell : public vq::platform::IShellApi {
 public:
  std::intptr_t ShellExecute(Hwnd, const std::string&, const std::string&, const std::string&, const std::string&,
                             int) override {
    return 0;
  }
  bool PlaySoundFile(const std::string&) override { return false; }
};

struct Alerta {
  std::string texto;
  int ms;
};

struct Estado {
  vq::Module1* m = nullptr;
  std::vector<Alerta> alertas;
  size_t proximo = 0;
  DWORD gap = 0, inicio = 0, ultimoAlerta = 0;
  struct Visto {
    RECT r;
    bool topmost, visivel;
  };
  std::map<HWND, Visto> vistos;
  bool algumVisto = false;
  int criados = 0;
  int clicaNumero = 0;
  DWORD clicaApos = 0;
  HWND clicaEm = nullptr;
  DWORD clicaDesde = 0;
  // How the run ended, set with the quit that ends it: a quit that the demo did
  // not post ends it as "could not".
  int fim = -1;
} g;

bool PostaClique(HWND w, int x, int y) {
  const LPARAM ponto = MAKELPARAM(x, y);
  return PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, ponto) && PostMessageA(w, WM_LBUTTONUP, 0, ponto);
}

DWORD Agora() { return GetTickCount() - g.inicio; }

BOOL CALLBACK Amostra(HWND w, LPARAM) {
  char cls[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (std::string(cls) != vq::names::kPopupWindowClass) return TRUE;
  RECT r{};
  GetWindowRect(w, &r);
  const bool topmost = (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  const bool visivel = IsWindowVisible(w) != 0;
  auto it = g.vistos.find(w);
  if (it == g.vistos.end()) {
    const auto c = vq::win32::CentroDoFechar(reinterpret_cast<Hwnd>(w));
    std::printf("POPUP %lu %p\nCLOSE %p %d %d\n", Agora(), static_cast<void*>(w), static_cast<void*>(w), c.x, c.y);
    it = g.vistos.emplace(w, Estado::Visto{{-1, -1, -1, -1}, false, false}).first;
    g.algumVisto = true;
    if (++g.criados == g.clicaNumero) {
      g.clicaEm = w;
      g.clicaDesde = Agora();
    }
  }
  auto& v = it->second;
  if (!EqualRect(&v.r, &r) || v.topmost != topmost || v.visivel != visivel) {
    v = {r, topmost, visivel};
    std::printf("RECT %lu %p %ld %ld %ld %ld %d %d\n", Agora(), static_cast<void*>(w), r.left, r.top, r.right,
                r.bottom, topmost ? 1 : 0, visivel ? 1 : 0);
  }
  return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g.proximo < g.alertas.size() && (g.proximo == 0 || Agora() - g.ultimoAlerta >= g.gap)) {
    const auto& a = g.alertas[g.proximo];
    g.ultimoAlerta = Agora();
    // Each alert stands for a different blocked window.
    vq::MostraAviso(*g.m, 0x7000 + 0x10 * g.proximo, a.texto, a.ms);
    ++g.proximo;
  }
  EnumThreadWindows(GetCurrentThreadId(), Amostra, 0);
  if (g.clicaEm && Agora() - g.clicaDesde >= g.clicaApos) {
    const auto c = vq::win32::CentroDoFechar(reinterpret_cast<Hwnd>(g.clicaEm));
    if (IsWindow(g.clicaEm) && PostaClique(g.clicaEm, c.x, c.y)) {
      std::printf("CLICKED %lu %p\n", Agora(), static_cast<void*>(g.clicaEm));
    }
    g.clicaEm = nullptr;
  }
  for (auto it = g.vistos.begin(); it != g.vistos.end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    std::printf("GONE %lu %p\n", Agora(), static_cast<void*>(it->first));
    it = g.vistos.erase(it);
  }
  std::fflush(stdout);
  if (g.fim >= 0) return;
  if (g.proximo == g.alertas.size() && g.algumVisto && g.vistos.empty()) {
    std::printf("END %lu\n", Agora());
    std::fflush(stdout);
    g.fim = ferramenta::kSim;
    PostQuitMessage(0);
  } else if (Agora() > 120000) {
    g.fim = ferramenta::Falhou("vq_popupdemo: the alerts had not all come and gone after two minutes");
    PostQuitMessage(0);
  }
}

std::string Desescapa(std::string s) {
  for (size_t p; (p = s.find("\\r")) != std::string::npos;) s.replace(p, 2, "\r");
  return s;
}

int Mostra(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--gap" && i + 1 < argc) {
      g.gap = static_cast<DWORD>(std::atoi(argv[++i]));
    } else if (a == "--taskbar" && i + 1 < argc) {
      RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - std::atoi(argv[++i])};
      if (!SystemParametersInfoA(SPI_SETWORKAREA, 0, &area, 0)) return ferramenta::Falhou("vq_popupdemo: could not set the work area");
    } else if (a == "--click" && i + 2 < argc) {
      g.clicaNumero = std::atoi(argv[++i]);
      g.clicaApos = static_cast<DWORD>(std::atoi(argv[++i]));
    } else if (i + 1 < argc) {
      g.alertas.push_back({Desescapa(a), std::atoi(argv[++i])});
    } else {
      return ferramenta::kUso;
    }
  }
  if (g.alertas.empty()) return ferramenta::kUso;

  vq::win32::Win32RegistryApi registry;
  vq::win32::Win32ProfileApi profile;
  vq::win32::Win32FileSystem files;
  vq::win32::Win32ShellFolders folders;
  vq::win32::Win32Environment environment;
  vq::win32::Win32Clock clock;
  vq::win32::Win32MessagePump pump;
  Windows windows;
  Shell shell;
  vq::Module1 m({registry, profile, files, folders, environment, clock, pump, windows, shell});
  const auto popups = vq::win32::CriaPopupsWin32();
  m.popups = popups.get();
  m.ExibeAviso = true;
  g.m = &m;
  g.inicio = GetTickCount();

  SetTimer(nullptr, 0, 5, Tick);
  MSG msg;
  BOOL lida;
  while ((lida = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (lida < 0) return ferramenta::Falhou("vq_popupdemo: its message loop failed");
  if (g.fim < 0) return ferramenta::Falhou("vq_popupdemo: a quit message that it did not post ended it");
  return g.fim;
}

int Clica(int argc, char** argv) {
  if (argc < 5) return ferramenta::kUso;
  const HWND w = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(argv[2], nullptr, 16)));
  if (!IsWindow(w)) {
    std::fprintf(stderr, "vq_popupdemo: no window %s\n", argv[2]);
    return ferramenta::kNao;
  }
  if (!PostaClique(w, std::atoi(argv[3]), std::atoi(argv[4]))) {
    return ferramenta::Falhou("vq_popupdemo: the click could not be posted");
  }
  return ferramenta::kSim;
}

int Roda() {
  const std::string cmd = __argc >= 2 ? __argv[1] : "";
  int rc = ferramenta::kUso;
  if (cmd == "show") rc = Mostra(__argc, __argv);
  if (cmd == "click") rc = Clica(__argc, __argv);
  std::fflush(stdout);
  return rc;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_popupdemo", Roda);
}
