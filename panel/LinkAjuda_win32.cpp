#include "panel/LinkAjuda_win32.h"

#include "engine/utilitarios_win32.h"
#include "panel/Ajuda.h"

namespace vq::win32 {
namespace {

// Room for the focus rectangle around the text.
constexpr int kFolga = 2;

GdiObject<HFONT> Sublinhada(HFONT fonte) {
  LOGFONTA lf{};
  if (!GetObjectA(fonte ? fonte : GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf)) return GdiObject<HFONT>();
  lf.lfUnderline = TRUE;
  return GdiObject<HFONT>(CreateFontIndirectA(&lf));
}

}  // namespace

LinkAjuda::~LinkAjuda() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool LinkAjuda::Cria(HWND pai, int id, const std::string& texto, int x, int y, HFONT fonte, COLORREF fundo,
                     const Estilo& estilo) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_HAND);
  wc.lpszClassName = kClasseLink;
  RegisterClassExA(&wc);  // already registered by an earlier link: fine

  estilo_ = estilo;
  fundo_ = fundo;
  if (!CreateWindowExA(0, kClasseLink, texto.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, 0, 0, pai,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), Parametro())) {
    return false;
  }
  Coloca(x, y, fonte);
  return true;
}

void LinkAjuda::Coloca(int x, int y, HFONT fonte) {
  fonte_ = fonte;
  fonteSublinhada_ = Sublinhada(fonte);
  // Sized from the text as it will be drawn (the "&" of an access key takes no room).
  char texto[256] = {};
  GetWindowTextA(hwnd_, texto, sizeof texto);
  RECT medida{0, 0, 0, 0};
  {
    ScopedGetDC dc(hwnd_);
    ScopedSelectObject f(dc, fonte_ ? fonte_ : GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, texto, -1, &medida, DT_SINGLELINE | DT_CALCRECT);
  }
  SetWindowPos(hwnd_, nullptr, x, y, medida.right + 2 * kFolga, medida.bottom + 2 * kFolga,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void LinkAjuda::DefineCorAposClique(COLORREF cor) {
  temCorAposClique_ = true;
  corAposClique_ = cor;
}

COLORREF LinkAjuda::Cor() const {
  if (sobre_) return estilo_.sobre;
  return clicado_ ? corAposClique_ : estilo_.normal;
}

void LinkAjuda::Entra() {
  if (sobre_) return;
  sobre_ = true;
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd_, 0};
  TrackMouseEvent(&tme);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void LinkAjuda::Sai() {
  premido_ = false;
  if (!sobre_ && !clicado_) return;
  sobre_ = false;
  clicado_ = false;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void LinkAjuda::Clica() {
  premido_ = false;
  sobre_ = false;
  clicado_ = temCorAposClique_;
  // The normal look shows before the topic's window comes up over it.
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
  if (Click) Click();
}

void LinkAjuda::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT r{};
  GetClientRect(hwnd_, &r);
  GdiObject<HBRUSH> pincel(CreateSolidBrush(fundo_));
  FillRect(dc, &r, pincel.get());
  HGDIOBJ fonte = Sublinhado() && fonteSublinhada_.get() ? fonteSublinhada_.get() : fonte_;
  ScopedSelectObject f(dc, fonte ? fonte : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Cor());
  char texto[256] = {};
  GetWindowTextA(hwnd_, texto, sizeof texto);
  RECT t = r;
  InflateRect(&t, -kFolga, -kFolga);
  DrawTextA(dc, texto, -1, &t, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
  if (GetFocus() == hwnd_) DrawFocusRect(dc, &r);
}

LRESULT LinkAjuda::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
      Entra();
      return 0;
    case WM_MOUSELEAVE:
      Sai();
      return 0;
    case WM_LBUTTONDOWN:
      premido_ = true;
      return 0;
    case WM_LBUTTONUP:
      if (premido_) Clica();
      return 0;
    case WM_GETDLGCODE: {
      // Enter reaches the focused link instead of the default button.
      const auto* m = reinterpret_cast<const MSG*>(lp);
      if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_SPACE || wp == VK_RETURN) {
        Clica();
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

void AbreTopicoAjuda(Module1& m, HWND dono, const char* topico, bool testaArquivo) {
  // The message box must not open inside a scan tick (engine/TickScan.h).
  m.ForaDoTick([&m, dono, topico, testaArquivo] {
    if (testaArquivo && !AjudaExiste(m)) {
      MessageBoxA(IsWindow(dono) ? dono : nullptr, kMsgAjudaAusente, kTituloAjudaWindows,
                  MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
      return;
    }
    AbreAjuda(CaminhoAjuda(m), topico);
  });
}

}  // namespace vq::win32
