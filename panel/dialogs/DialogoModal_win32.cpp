/*
 * Implements the shared small window. Cria registers the class, sizes the requested client area
 * for the owner monitor's DPI and centres it. It then creates either a borderless window, with a
 * tooltip over the close spot, or a captioned one. Controls made through Controle or Adota are
 * recorded in grade_ with their 96-dpi place, so Coloca can size them and give them fonts now and
 * again from MudaDpi. Proc routes the messages. Commands, close requests and header clicks are
 * deferred through ForaDoTick, which drops them once the object or the window is gone. Painting,
 * colours and DPI changes are handled at once.
 */
#include "panel/dialogs/DialogoModal_win32.h"

#include <commctrl.h>

#include "engine/utilitarios_win32.h"
#include "platform/win32/dpi.h"
#include "platform/win32/modal.h"
#include "platform/win32/names.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kAlturaCabecalho = 28;
constexpr int kLadoFechar = 20;
constexpr char kDicaFechar[] = "Fechar";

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
  // One byte more than the length for the terminator; the string is then cut to the count
  // GetWindowTextA actually copied, since the length can overstate it.
  std::string texto(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
  const int lidos = GetWindowTextA(controle, texto.data(), static_cast<int>(texto.size()));
  texto.resize(lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
  return texto;
}

}  // namespace

DialogoModal::~DialogoModal() {
  *vivo_ = false;
  if (hwnd_) DestroyWindow(hwnd_);
}

void DialogoModal::CriaFontes() {
  fonte_ = v::Fonte(8, dpi_, false);
  fonteTitulo_ = v::Fonte(9, dpi_, true);
}

bool DialogoModal::Cria(HWND dono, const char* classe, const char* titulo, int largura, int altura,
                        Moldura moldura) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = classe;
  RegisterClassExA(&wc);  // already registered by an earlier window: fine

  // moldura_ and dpi_ are set before any scaling or styling, because S and ComBarraDeTitulo read
  // them.
  moldura_ = moldura;
  const HMONITOR monitor = dpi::MonitorParaJanela(dono);
  dpi_ = dpi::DoMonitor(monitor);
  CriaFontes();
  pincelFundo_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kFundo));
  // Borderless by default, as a tool window on top. A title bar swaps in a modal frame with the
  // system menu, which brings the caption's close box.
  DWORD estilo = WS_POPUP | WS_CLIPCHILDREN;
  DWORD estiloEx = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  if (ComBarraDeTitulo()) {
    estilo |= WS_CAPTION | WS_SYSMENU;
    estiloEx = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  }
  RECT janela{0, 0, S(largura), S(altura)};
  // The scaled client size is grown to the outer size that these styles need before it is centred.
  AdjustWindowRectEx(&janela, estilo, FALSE, estiloEx);
  const RECT r =
      dpi::CentradoNaAreaDeTrabalho(SIZE{janela.right - janela.left, janela.bottom - janela.top}, monitor);
  // Form_Load runs inside this call, from WM_CREATE, before the tooltip exists and before the
  // window is shown.
  if (!CreateWindowExA(estiloEx, classe, titulo, estilo, r.left, r.top, r.right - r.left, r.bottom - r.top, dono,
                       nullptr, GetModuleHandleA(nullptr), Parametro())) {
    return false;
  }
  // Only the borderless frame draws the close spot, so only it gets the tip.
  if (!ComBarraDeTitulo()) {
    dica_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // TTF_SUBCLASS lets the tooltip watch the mouse on hwnd_ by itself; uId 1 is the key that
    // AreaDaDica uses to move the area later.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = hwnd_;
    ti.uId = 1;
    ti.rect = Fechar();
    ti.lpszText = const_cast<char*>(kDicaFechar);
    if (dica_) SendMessageA(dica_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // The monitor's DPI and the window's agree unless the window landed elsewhere.
  int real = 0;
  RECT atual{};
  // When the window lands on a monitor with a different DPI, the fonts, controls and size follow
  // the real DPI and rect.
  if (dpi::OutroDpiAoCriar(hwnd_, dpi_, real, atual)) MudaDpi(real, atual);
  dpi::MantemNaAreaDeTrabalho(hwnd_);
  return true;
}

bool DialogoModal::MostraSemModal(HWND dono, const char* classe, const char* titulo, int largura, int altura) {
  // Always borderless; no loop of its own runs, so the caller's loop delivers its messages.
  if (!Cria(dono, classe, titulo, largura, altura, Moldura::SemBorda)) return false;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  return true;
}

void DialogoModal::MostraModal(HWND dono, const char* classe, const char* titulo, int largura, int altura,
                               Moldura moldura) {
  if (!Cria(dono, classe, titulo, largura, altura, moldura)) return;
  // Returns once the window is destroyed; when creation fails it returns at once and nothing is
  // shown.
  win32::MostraModal(dono, hwnd_);
}

void DialogoModal::Destroi() {
  if (hwnd_) DestroyWindow(hwnd_);
}

int DialogoModal::S(int px) const { return v::Escala(px, dpi_); }

void DialogoModal::ForaDoTick(std::function<void()> handler) {
  // A modal window lives on the stack of its own loop, below any tick that
  // dispatches its messages; a modeless one may be replaced meanwhile.
  m_.ForaDoTick([this, vivo = vivo_, handler = std::move(handler)] {
    if (*vivo && hwnd_) handler();
  });
}

HWND DialogoModal::Controle(const char* classe, const char* texto, DWORD estilo, int id, int x, int y, int w, int h) {
  // A width of kLarguraDoTexto, or any width that is not positive, creates the control 0 wide;
  // Coloca sets the real width right after.
  HWND c = CreateWindowExA(0, classe, texto, WS_CHILD | WS_VISIBLE | estilo, S(x), S(y), w > 0 ? S(w) : 0, S(h),
                           hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                           nullptr);
  if (!c) return nullptr;
  // Kept with its unscaled place so every DPI change can place it again.
  grade_.push_back({c, x, y, w, h});
  Coloca(grade_.back());
  return c;
}

void DialogoModal::Adota(HWND controle, int x, int y, int w, int h) {
  if (!controle) return;
  grade_.push_back({controle, x, y, w, h});
  Coloca(grade_.back());
}

void DialogoModal::FonteDe(HWND controle, int pontos, bool negrito) {
  // Each entry for the control gets the size and is placed again, which also measures a text-sized
  // width again in the new font.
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
    // The font is kept in fontesProprias_ so its handle lives as long as the control uses it.
    fontesProprias_.push_back(v::Fonte(c.pontos, dpi_, c.negrito));
    fonte = fontesProprias_.back().get();
  }
  // TRUE asks the control to redraw in the new font.
  SendMessageA(c.controle, WM_SETFONT, reinterpret_cast<WPARAM>(fonte), TRUE);
  int w = S(c.w);
  // A width taken from the text is already in real pixels for the current font, so it bypasses S.
  if (c.w == kLarguraDoTexto) {
    const std::string texto = TextoDe(c.controle);
    // Check boxes and option buttons always take '&' as a mnemonic; a static does unless it has
    // SS_NOPREFIX.
    const bool prefixo = !(GetWindowLongPtrA(c.controle, GWL_STYLE) & SS_NOPREFIX) || MarcaOuOpcao(c.controle);
    w = MarcaOuOpcao(c.controle) ? dpi::LarguraDeMarcacao(fonte, texto, dpi_)
                                 : dpi::LarguraDeTexto(fonte, texto, prefixo);
  }
  SetWindowPos(c.controle, nullptr, S(c.x), S(c.y), w, S(c.h), SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogoModal::AreaDaDica() {
  if (!dica_) return;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = hwnd_;
  ti.uId = 1;
  ti.rect = Fechar();
  SendMessageA(dica_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void DialogoModal::MudaDpi(int dpi, const RECT& sugerido) {
  dpi_ = dpi;
  // The controls keep their old fonts until they have been given the new ones.
  const auto antigas = std::move(fontesProprias_);
  // The moved-from vector is cleared so Coloca fills it only with fonts for the new DPI; the
  // locals free the old ones when the function returns.
  fontesProprias_.clear();
  const GdiObject<HFONT> fonte = std::move(fonte_), titulo = std::move(fonteTitulo_);
  CriaFontes();
  // Coloca reads the new dpi_ and fonte_, so each control is scaled and given its font again.
  for (auto& c : grade_) Coloca(c);
  SetWindowPos(hwnd_, nullptr, sugerido.left, sugerido.top, sugerido.right - sugerido.left,
               sugerido.bottom - sugerido.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The tip's area follows the close spot, which has been scaled again.
  AreaDaDica();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

COLORREF DialogoModal::CorTexto(HWND) { return v::kTextoForte; }

const char* DialogoModal::TituloCabecalho() const { return names::kAppTitle; }

RECT DialogoModal::Cabecalho() const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  // Inside the one-pixel border; at 96 dpi with a 560-pixel client width this is {1, 1, 559, 29}.
  return {1, 1, c.right - 1, 1 + S(kAlturaCabecalho)};
}

RECT DialogoModal::Fechar() const {
  const RECT cab = Cabecalho();
  // Centred vertically in the band, 4 pixels in from its right end. At 96 dpi with a width of 560,
  // topo is 1 + (28 - 20) / 2 = 5, which gives {535, 5, 555, 25}.
  const int lado = S(kLadoFechar), topo = cab.top + (cab.bottom - cab.top - lado) / 2;
  return {cab.right - S(4) - lado, topo, cab.right - S(4), topo + lado};
}

void DialogoModal::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  v::DesenhaMoldura(dc, cliente, Cabecalho(), S(12), fonteTitulo_.get(), TituloCabecalho());
  if (!ComBarraDeTitulo()) v::DesenhaFechar(dc, Fechar(), dpi_, false, false);
}

LRESULT DialogoModal::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  // Keyboard handling comes first; when it returns a value, that ends the message.
  if (const auto r = teclado::Trata(hwnd_, msg, wp, lp)) return *r;
  // This id is a function's result, not a constant, so it is tested before the switch.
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
        // Put back on top of the topmost windows at each activation.
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // The default handling gives the focus back to the control that had it.
        ProcPadrao(msg, wp, lp);
        Form_Activate();
        return 0;
      }
      break;
    case WM_COMMAND: {
      const int id = LOWORD(wp), notificacao = HIWORD(wp);
      // Esc, or a close request of the system's title bar.
      if (id == IDCANCEL && !GetDlgItem(hwnd_, IDCANCEL)) {
        ForaDoTick([this] { FechaClicado(); });
      } else {
        // The id and the notification are copied into the handler, which runs later, outside the
        // scan tick.
        ForaDoTick([this, id, notificacao] { Comando(id, notificacao); });
      }
      return 0;
    }
    case dpi::kWmDpiChanged:
      // For WM_DPICHANGED the high word of wParam holds the new DPI, and lParam points to the
      // suggested window rect.
      MudaDpi(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_TIMER:
      Temporizador(wp);
      return 0;
    case WM_MEASUREITEM:
      MedeItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
      // TRUE reports that the item was measured here; the same holds for drawing below.
      return TRUE;
    case WM_DRAWITEM:
      DesenhaItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wp);
      SetBkColor(dc, v::kFundo);
      SetTextColor(dc, CorTexto(reinterpret_cast<HWND>(lp)));
      // The returned brush paints the static's background in the shared colour, to match
      // SetBkColor.
      return reinterpret_cast<LRESULT>(pincelFundo_.get());
    }
    case WM_LBUTTONDOWN: {
      // A window with a title bar is moved by it.
      if (ComBarraDeTitulo()) break;
      // Cast through short so that coordinates left of or above the client area stay negative.
      const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      const RECT fechar = Fechar();
      if (PtInRect(&fechar, p)) {
        ForaDoTick([this] { FechaClicado(); });
      } else {
        // A press anywhere else in the client area drags the window.
        ArrastaFormForaDoTick(m_, reinterpret_cast<platform::Hwnd>(hwnd_));
      }
      return 0;
    }
    case WM_SETCURSOR: {
      const HWND sobre = reinterpret_cast<HWND>(wp);
      // When the pointer is on the close spot, TRUE stops the default handling from setting the
      // class cursor.
      if (sobre == hwnd_ && !ComBarraDeTitulo() && v::MaoSobre(hwnd_, Fechar(), lp)) return TRUE;
      // A child shows the hand only over its client area and only when the dialog's MaoSobre
      // accepts it.
      if (LOWORD(lp) == HTCLIENT && sobre != hwnd_ && MaoSobre(sobre)) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_ERASEBKGND:
      // Erasing is skipped; OnPaint does all the drawing.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_CLOSE:
      // The system's close request takes the same path as the close spot.
      ForaDoTick([this] { FechaClicado(); });
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

}  // namespace vq::win32
