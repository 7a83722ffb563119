#include "panel/dialogs/DialogoModal_win32.h"

#include "engine/utilitarios_win32.h"
#include "platform/win32/dpi.h"
#include "platform/win32/names.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kAlturaCabecalho = 28;
constexpr int kLadoFechar = 20;

bool MarcaOuOpcao(HWND controle) {
  char classe[16] = {};
  GetClassNameA(controle, classe, sizeof classe);
  if (lstrcmpiA(classe, "Button") != 0) return false;
  const LONG_PTR tipo = GetWindowLongPtrA(controle, GWL_STYLE) & BS_TYPEMASK;
  return tipo == BS_CHECKBOX || tipo == BS_AUTOCHECKBOX || tipo == BS_3STATE || tipo == BS_AUTO3STATE ||
         tipo == BS_RADIOBUTTON || tipo == BS_AUTORADIOBUTTON;
}

std::string TextoDe(HWND controle) {
  const int n = GetWindowTextLengthA(controle);
  std::string texto(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
  const int lidos = GetWindowTextA(controle, texto.data(), static_cast<int>(texto.size()));
  texto.resize(lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
  return texto;
}

}  // namespace

DialogoModal::~DialogoModal() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void DialogoModal::CriaFontes() {
  fonte_ = v::Fonte(8, dpi_, false);
  fonteTitulo_ = v::Fonte(9, dpi_, true);
}

void DialogoModal::MostraModal(HWND dono, const char* classe, const char* titulo, int largura, int altura) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = classe;
  RegisterClassExA(&wc);  // already registered by an earlier window: fine

  const HMONITOR monitor = dpi::MonitorParaJanela(dono);
  dpi_ = dpi::DoMonitor(monitor);
  CriaFontes();
  pincelFundo_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kFundo));
  const RECT r = dpi::CentradoNaAreaDeTrabalho(SIZE{S(largura), S(altura)}, monitor);
  if (!CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, classe, titulo, WS_POPUP | WS_CLIPCHILDREN, r.left, r.top,
                       r.right - r.left, r.bottom - r.top, dono, nullptr, GetModuleHandleA(nullptr), Parametro())) {
    return;
  }
  // The monitor's DPI and the window's agree unless the window landed elsewhere.
  if (const int real = dpi::DaJanela(hwnd_); real != dpi_) {
    RECT atual{};
    GetWindowRect(hwnd_, &atual);
    atual.right = atual.left + MulDiv(atual.right - atual.left, real, dpi_);
    atual.bottom = atual.top + MulDiv(atual.bottom - atual.top, real, dpi_);
    MudaDpi(real, atual);
  }
  dpi::MantemNaAreaDeTrabalho(hwnd_);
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
    teclado::Despacha(msg);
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

HWND DialogoModal::Controle(const char* classe, const char* texto, DWORD estilo, int id, int x, int y, int w, int h) {
  HWND c = CreateWindowExA(0, classe, texto, WS_CHILD | WS_VISIBLE | estilo, 0, 0, 0, 0, hwnd_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (!c) return nullptr;
  grade_.push_back({c, x, y, w, h});
  Coloca(grade_.back());
  return c;
}

void DialogoModal::FonteDe(HWND controle, int pontos, bool negrito) {
  for (auto& c : grade_) {
    if (c.controle != controle) continue;
    c.pontos = pontos;
    c.negrito = negrito;
    Coloca(c);
  }
}

void DialogoModal::Coloca(NaGrade& c) {
  HFONT fonte = fonte_.get();
  if (c.pontos > 0) {
    fontesProprias_.push_back(v::Fonte(c.pontos, dpi_, c.negrito));
    fonte = fontesProprias_.back().get();
  }
  SendMessageA(c.controle, WM_SETFONT, reinterpret_cast<WPARAM>(fonte), TRUE);
  int w = S(c.w);
  if (c.w == kLarguraDoTexto) {
    const std::string texto = TextoDe(c.controle);
    const bool prefixo = !(GetWindowLongPtrA(c.controle, GWL_STYLE) & SS_NOPREFIX) || MarcaOuOpcao(c.controle);
    w = MarcaOuOpcao(c.controle) ? dpi::LarguraDeMarcacao(fonte, texto, dpi_)
                                 : dpi::LarguraDeTexto(fonte, texto, prefixo);
  }
  SetWindowPos(c.controle, nullptr, S(c.x), S(c.y), w, S(c.h), SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogoModal::MudaDpi(int dpi, const RECT& sugerido) {
  dpi_ = dpi;
  // The controls keep their old fonts until they have been given the new ones.
  const auto antigas = std::move(fontesProprias_);
  fontesProprias_.clear();
  const GdiObject<HFONT> fonte = std::move(fonte_), titulo = std::move(fonteTitulo_);
  CriaFontes();
  for (auto& c : grade_) Coloca(c);
  SetWindowPos(hwnd_, nullptr, sugerido.left, sugerido.top, sugerido.right - sugerido.left,
               sugerido.bottom - sugerido.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, TRUE);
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
  if (const auto r = teclado::Trata(hwnd_, msg, wp, lp)) return *r;
  if (msg == teclado::MsgTeclaAntes()) return TeclaAntes(wp) ? 1 : 0;
  switch (msg) {
    case WM_CREATE:
      Form_Load();
      teclado::PreparaControles(hwnd_);
      return 0;
    case WM_DESTROY:
      Form_Unload();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // The default handling gives the focus back to the control that had it.
        ProcPadrao(msg, wp, lp);
        Form_Activate();
        return 0;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wp) == IDCANCEL && !GetDlgItem(hwnd_, IDCANCEL)) {
        FechaClicado();
      } else {
        Comando(LOWORD(wp), HIWORD(wp));
      }
      return 0;
    case dpi::kWmDpiChanged:
      MudaDpi(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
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
        FechaClicado();
      } else {
        ArrastaForm(reinterpret_cast<platform::Hwnd>(hwnd_));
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
      FechaClicado();
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

}  // namespace vq::win32
