// Shows the set of progress bars of tests/tools/conjunto_progresso.h through the
// real control, for screenshots, or writes the set's picture.
//
//   vq_progressdemo.exe show [MS]   a window with the set and its labels for MS ms
//                                   (default 8000); prints "RECT l t r b" (screen
//                                   pixels) once it is shown
//   vq_progressdemo.exe save FILE   the set drawn off screen into a 24-bit BMP (the
//                                   reference image of tests/win32/progressbar_xp_test.cpp)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/scoped.h"
#include "tests/tools/conjunto_progresso.h"
#include "tests/tools/ferramenta.h"

namespace {

using namespace vq;

constexpr int kColunaRotulos = 170;
constexpr int kCabecalho = 24;

const teste::Conjunto& ConjuntoDaJanela() {
  static const teste::Conjunto c = teste::MontaConjunto();
  return c;
}

void Escreve(HDC dc, int x, int y, const std::string& texto) {
  TextOutA(dc, x, y, texto.c_str(), static_cast<int>(texto.size()));
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    win32::ScopedPaint dc(hwnd);
    RECT r{};
    GetClientRect(hwnd, &r);
    win32::GdiObject<HBRUSH> fundo(CreateSolidBrush(teste::kFundoConjunto));
    FillRect(dc, &r, fundo.get());
    win32::ScopedSelectObject f(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const int x0 = kColunaRotulos + teste::kMargem;
    Escreve(dc, x0, 6, "0 %  (30 % com texto)");
    Escreve(dc, x0 + teste::kPassoColuna, 6, "37 %  (60 % com texto)");
    Escreve(dc, x0 + 2 * teste::kPassoColuna, 6, "100 %");
    std::string anterior;
    for (const auto& item : ConjuntoDaJanela().itens) {
      if (item.linha == anterior) continue;
      anterior = item.linha;
      Escreve(dc, 8, kCabecalho + item.r.top + 3, item.linha);
    }
    return 0;
  }
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

int Mostra(int ms) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "VqProgressDemo";
  RegisterClassExA(&wc);
  const auto& c = ConjuntoDaJanela();
  RECT r{0, 0, kColunaRotulos + c.largura, kCabecalho + c.altura};
  const DWORD estilo = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRect(&r, estilo, FALSE);
  HWND janela = CreateWindowExA(0, wc.lpszClassName, "ProgressBarXP", estilo, 20, 20, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (!janela) return ferramenta::Falhou("vq_progressdemo: could not make its window");
  teste::ControlesConjunto controles(janela, kColunaRotulos, kCabecalho, true);
  if (!controles.Completo()) return ferramenta::Falhou("vq_progressdemo: could not make its controls");
  ShowWindow(janela, SW_SHOW);
  UpdateWindow(janela);
  RECT tela{};
  GetWindowRect(janela, &tela);
  std::printf("RECT %ld %ld %ld %ld\n", tela.left, tela.top, tela.right, tela.bottom);
  std::fflush(stdout);
  SetTimer(janela, 1, static_cast<UINT>(ms), nullptr);
  MSG m;
  BOOL lida;
  while ((lida = GetMessageA(&m, nullptr, 0, 0)) > 0) {
    if (m.message == WM_TIMER && m.hwnd == janela) DestroyWindow(janela);
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (lida < 0) return ferramenta::Falhou("vq_progressdemo: its message loop failed");
  return ferramenta::kSim;
}

int Salva(const char* caminho) {
  HWND pai = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
  if (!pai) return ferramenta::Falhou("vq_progressdemo: could not make its window");
  int rc = ferramenta::kSim;
  {
    teste::ControlesConjunto controles(pai, 0, 0, false);
    if (!controles.Completo()) {
      rc = ferramenta::Falhou("vq_progressdemo: could not make its controls");
    } else if (!teste::SalvaBmp(caminho, teste::ComporConjunto(controles))) {
      rc = ferramenta::Falhou("vq_progressdemo: could not write the picture");
    }
  }
  DestroyWindow(pai);
  return rc;
}

int Roda() {
  const std::string modo = __argc > 1 ? __argv[1] : "";
  int rc = ferramenta::kUso;
  if (modo == "show") {
    rc = Mostra(__argc > 2 ? std::atoi(__argv[2]) : 8000);
  } else if (modo == "save" && __argc > 2) {
    rc = Salva(__argv[2]);
  } else {
    std::fprintf(stderr, "usage: vq_progressdemo.exe show [MS] | save FILE.bmp\n");
  }
  std::fflush(stdout);
  return rc;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_progressdemo", Roda);
}
