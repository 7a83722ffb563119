// The floor of the scan's cost, which the program is measured against: every
// 10 ms it walks the desktop's top-level windows doing only the work that no
// scan can do without (for each window: the next window, its class and its
// title) and nothing else. Its hidden window answers the program's scan-count
// message ("VarnelQuimbarVarreduras") with the number of walks, so one script
// measures both the same way.
//
//   vq_piso.exe [--seconds N]      ends after N seconds (default 600)
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/tools/ferramenta.h"

namespace {

constexpr char kClasse[] = "VqPiso";
constexpr UINT_PTR kIdTimer = 1;
constexpr UINT_PTR kIdFim = 2;
constexpr UINT kIntervaloMs = 10;

struct Estado {
  UINT msgConta = 0;
  unsigned long long passadas = 0;
  char classe[256];
  char titulo[1024];
};

void Passada(Estado& e) {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    GetClassNameA(w, e.classe, sizeof e.classe);
    GetWindowTextA(w, e.titulo, sizeof e.titulo);
  }
  ++e.passadas;
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* e = reinterpret_cast<Estado*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (e && msg == e->msgConta) return static_cast<LRESULT>(e->passadas);
  if (e && msg == WM_TIMER && wp == kIdTimer) {
    Passada(*e);
    return 0;
  }
  if (msg == WM_TIMER && wp == kIdFim) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

int Roda(HINSTANCE instance) {
  int segundos = 600;
  for (int i = 1; i + 1 < __argc; ++i) {
    if (std::string(__argv[i]) == "--seconds") segundos = std::atoi(__argv[i + 1]);
  }
  Estado e;
  e.msgConta = RegisterWindowMessageA("VarnelQuimbarVarreduras");
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = kClasse;
  if (!RegisterClassA(&wc)) return ferramenta::Falhou("vq_piso: could not register its window class");
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kClasse, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return ferramenta::Falhou("vq_piso: could not make its window");
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&e));
  SetTimer(hwnd, kIdTimer, kIntervaloMs, nullptr);
  SetTimer(hwnd, kIdFim, static_cast<UINT>(segundos) * 1000, nullptr);
  MSG msg;
  BOOL lida;
  while ((lida = GetMessageA(&msg, nullptr, 0, 0)) > 0) DispatchMessageA(&msg);
  if (lida < 0) return ferramenta::Falhou("vq_piso: its message loop failed");
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_piso", [instance] { return Roda(instance); });
}
