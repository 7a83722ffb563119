#include "panel/dialogs/DialogoModal_win32.h"

#include "engine/utilitarios_win32.h"
#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kAlturaCabecalho = 28;
constexpr int kLadoFechar = 20;

}  // namespace

DialogoModal::~DialogoModal() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void DialogoModal::MostraModal(HWND dono, const char* classe, const char* titulo, int largura, int altura) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = classe;
  RegisterClassExA(&wc);  // already registered by an earlier window: fine

  dpi_ = v::DpiDaTela();
  fonte_ = v::Fonte(8, dpi_, false);
  fonteTitulo_ = v::Fonte(9, dpi_, true);
  pincelFundo_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kFundo));
  const int w = S(largura), h = S(altura);
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  const int x = area.left + (area.right - area.left - w) / 2, y = area.top + (area.bottom - area.top - h) / 2;
  if (!CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, classe, titulo, WS_POPUP | WS_CLIPCHILDREN, x, y, w, h, dono,
                       nullptr, GetModuleHandleA(nullptr), Parametro())) {
    return;
  }
  // A hidden owner has no input to lose; disabling it would only stop the
  // activation from going back to it.
  const bool donoDesabilitado = dono && IsWindowVisible(dono) && IsWindowEnabled(dono);
  if (donoDesabilitado) EnableWindow(dono, FALSE);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);

  MSG msg;
  while (hwnd_) {
    const BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r <= 0) {
      // The program is asked to end: leave that to the main loop.
      if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      if (hwnd_) DestroyWindow(hwnd_);
      break;
    }
    const bool nossa = msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd);
    if (nossa && msg.message == WM_KEYDOWN && TeclaAntes(msg.wParam)) continue;
    if (hwnd_ && IsDialogMessageA(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (donoDesabilitado) {
    EnableWindow(dono, TRUE);
    SetForegroundWindow(dono);
  }
}

void DialogoModal::Destroi() {
  if (hwnd_) DestroyWindow(hwnd_);
}

int DialogoModal::S(int px) const { return v::Escala(px, dpi_); }

void DialogoModal::ForaDoTick(std::function<void()> handler) {
  // The window lives on the stack of its own modal loop, below any tick that
  // dispatches its messages: the object outlasts the wait, the window may not.
  m_.ForaDoTick([this, handler = std::move(handler)] {
    if (hwnd_) handler();
  });
}

HWND DialogoModal::Controle(const char* classe, const char* texto, DWORD estilo, int id, int x, int y, int w, int h) {
  HWND c = CreateWindowExA(0, classe, texto, WS_CHILD | WS_VISIBLE | estilo, S(x), S(y), S(w), S(h), hwnd_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonte_.get()), TRUE);
  return c;
}

COLORREF DialogoModal::CorTexto(HWND) { return v::kTextoForte; }

RECT DialogoModal::Cabecalho() const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  return {1, 1, c.right - 1, 1 + S(kAlturaCabecalho)};
}

RECT DialogoModal::Fechar() const {
  const RECT cab = Cabecalho();
  const int lado = S(kLadoFechar), topo = cab.top + (cab.bottom - cab.top - lado) / 2;
  return {cab.right - S(4) - lado, topo, cab.right - S(4), topo + lado};
}

void DialogoModal::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  v::DesenhaMoldura(dc, cliente, Cabecalho(), S(12), fonteTitulo_.get(), names::kAppTitle);
  v::DesenhaFechar(dc, Fechar(), dpi_, false, false);
}

LRESULT DialogoModal::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      Form_Load();
      return 0;
    case WM_DESTROY:
      Form_Unload();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Form_Activate();
        return 0;
      }
      break;
    case WM_COMMAND: {
      const int id = LOWORD(wp), notificacao = HIWORD(wp);
      ForaDoTick([this, id, notificacao] { Comando(id, notificacao); });
      return 0;
    }
    case WM_TIMER:
      Temporizador(wp);
      return 0;
    case WM_DRAWITEM:
      DesenhaItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wp);
      SetBkColor(dc, v::kFundo);
      SetTextColor(dc, CorTexto(reinterpret_cast<HWND>(lp)));
      return reinterpret_cast<LRESULT>(pincelFundo_.get());
    }
    case WM_LBUTTONDOWN: {
      const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      const RECT fechar = Fechar();
      if (PtInRect(&fechar, p)) {
        ForaDoTick([this] { FechaClicado(); });
      } else {
        ArrastaFormForaDoTick(m_, reinterpret_cast<platform::Hwnd>(hwnd_));
      }
      return 0;
    }
    case WM_SETCURSOR: {
      const HWND sobre = reinterpret_cast<HWND>(wp);
      if (sobre == hwnd_ && v::MaoSobre(hwnd_, Fechar(), lp)) return TRUE;
      if (LOWORD(lp) == HTCLIENT && sobre != hwnd_ && MaoSobre(sobre)) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_CLOSE:
      ForaDoTick([this] { FechaClicado(); });
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

}  // namespace vq::win32
