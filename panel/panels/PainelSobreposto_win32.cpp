/*
 * Implements the overlay panel that both panels of the main window share. Cria registers the
 * window class, creates the panel hidden over the main window's client area and adds a "Fechar"
 * tooltip on the close square. Dispoe builds new fonts for a new DPI, resizes the panel and moves
 * the tooltip's rectangle. Proc sends commands and the close click through DonoPainel::Age, so
 * they run outside a scan tick and only while the window is unlocked; drawing, measuring and text
 * colour go straight to Eventos. The header, body and close square are worked out from the current
 * client rectangle on every call, so no geometry is stored.
 */
#include "panel/panels/PainelSobreposto_win32.h"

#include <commctrl.h>

#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr char kClasse[] = "VarnelQuimbarPainel";
constexpr int kAlturaCabecalho = 48;
constexpr int kLadoFechar = 24;

}  // namespace

PainelSobreposto::~PainelSobreposto() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool PainelSobreposto::Cria(DonoPainel& dono, Eventos& eventos, int id, const std::string& titulo, int dpi) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClasse;
  // Its result is not checked, so a class that is already registered does not stop creation.
  RegisterClassExA(&wc);  // the other panel may have registered it

  dono_ = &dono;
  eventos_ = &eventos;
  titulo_ = titulo;
  // This must come before any Controle call, which hands each new control fonte_.
  Fontes(dpi);
  fundo_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kFundo));
  RECT cliente{};
  // The panel takes the main window's whole client area, and it has no WS_VISIBLE, so it stays
  // hidden until Mostra.
  GetClientRect(dono.JanelaPrincipal(), &cliente);
  // Its controls take part in the window's Tab order.
  if (!CreateWindowExA(WS_EX_CONTROLPARENT, kClasse, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                       cliente.right, cliente.bottom, dono.JanelaPrincipal(),
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), Parametro())) {
    return false;
  }
  dica_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleA(nullptr),
                          nullptr);
  if (dica_) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // TTF_SUBCLASS lets the tooltip watch the panel's mouse messages itself, so Proc never has to
    // relay them.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = hwnd_;
    ti.uId = 1;
    // This rectangle depends on the DPI and the panel's width, which is why Dispoe sends it again
    // with TTM_NEWTOOLRECTA.
    ti.rect = AreaFechar();
    ti.lpszText = const_cast<char*>("Fechar");
    SendMessageA(dica_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  return true;
}

void PainelSobreposto::Fontes(int dpi) {
  dpi_ = dpi;
  fonte_ = v::Fonte(8, dpi, false);
  fonteTitulo_ = v::Fonte(12, dpi, true);
}

void PainelSobreposto::Dispoe(int dpi) {
  // The controls keep the old font until their window class gives them the new
  // one, right after this.
  auto antiga = std::move(fonte_);
  Fontes(dpi);
  RECT cliente{};
  GetClientRect(dono_->JanelaPrincipal(), &cliente);
  // SWP_NOMOVE keeps the panel at 0,0, so only its size follows the client area.
  SetWindowPos(hwnd_, nullptr, 0, 0, cliente.right, cliente.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  if (dica_) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = hwnd_;
    ti.uId = 1;
    ti.rect = AreaFechar();
    SendMessageA(dica_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // The whole panel is redrawn, so the title appears in the new title font.
  InvalidateRect(hwnd_, nullptr, TRUE);
  // The old font lives on until the next Dispoe replaces it, so the handle the controls still hold
  // stays valid until they get the new font.
  fonteAnterior_ = std::move(antiga);
}

void PainelSobreposto::Mostra(bool visivel) {
  if (visivel) {
    // Without SWP_NOMOVE this also moves the panel back to 0,0. HWND_TOP puts it in front of the
    // main window's other children.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  } else {
    ShowWindow(hwnd_, SW_HIDE);
  }
}

int PainelSobreposto::S(int px) const { return v::Escala(px, dpi_); }

RECT PainelSobreposto::Cabecalho() const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  // The band is inset by one pixel from the left, top and right edges. Its height is
  // kAlturaCabecalho scaled to the panel's DPI.
  return {1, 1, c.right - 1, 1 + S(kAlturaCabecalho)};
}

RECT PainelSobreposto::Corpo() const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  return {1, Cabecalho().bottom, c.right - 1, c.bottom - 1};
}

RECT PainelSobreposto::AreaFechar() const {
  const RECT cab = Cabecalho();
  const int lado = S(kLadoFechar);
  // For example, with the header running from 1 to 49 and lado 24, topo = 1 + (48 − 24) / 2 = 13,
  // so the square spans 13 to 37 and ends S(12) pixels in from the band's right edge.
  const int topo = cab.top + (cab.bottom - cab.top - lado) / 2;
  return {cab.right - S(12) - lado, topo, cab.right - S(12), topo + lado};
}

HWND PainelSobreposto::Controle(const char* classe, const char* texto, DWORD estilo, int id, const RECT& r) {
  HWND c = CreateWindowExA(0, classe, texto, WS_CHILD | WS_VISIBLE | estilo, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
  // FALSE means no redraw; the control has only just been created.
  SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonte_.get()), FALSE);
  return c;
}

void PainelSobreposto::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  v::DesenhaMoldura(dc, cliente, Cabecalho(), S(20), fonteTitulo_.get(), titulo_);
  v::DesenhaFechar(dc, AreaFechar(), dpi_, false, false);
}

LRESULT PainelSobreposto::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wp), notificacao = HIWORD(wp);
      // id and notificacao are copied into the lambda because ForaDoTick may run it after Proc has
      // returned.
      dono_->Age([this, id, notificacao] { eventos_->Comando(id, notificacao); });
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // While the window is locked, a click neither closes the panel nor drags it.
      if (dono_->Trancada()) return 0;
      // The casts through short keep negative coordinates correct.
      const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      const RECT fechar = AreaFechar();
      if (PtInRect(&fechar, p)) {
        dono_->Age([this] { eventos_->Fechar(); });
      } else {
        // The panel's background drags the whole window.
        dono_->Arrasta();
      }
      return 0;
    }
    case WM_SETCURSOR:
      // This applies only to the panel itself, not to its children. TRUE keeps the hand cursor
      // that MaoSobre chose over the close square.
      if (reinterpret_cast<HWND>(wp) == hwnd_ && v::MaoSobre(hwnd_, AreaFechar(), lp)) return TRUE;
      break;
    case WM_MEASUREITEM:
      // A false answer falls through to ProcPadrao.
      if (eventos_->MedeItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (eventos_->DesenhaItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const HDC dc = reinterpret_cast<HDC>(wp);
      SetBkColor(dc, v::kFundo);
      COLORREF cor = v::kTextoForte;
      // CorTexto may change cor for a given control; otherwise the strong text colour stays. The
      // brush returned belongs to the panel, so it outlives the message.
      eventos_->CorTexto(reinterpret_cast<HWND>(lp), cor);
      SetTextColor(dc, cor);
      return reinterpret_cast<LRESULT>(fundo_.get());
    }
    case WM_ERASEBKGND:
      // The class has no background brush. Reporting the erase as done leaves all the drawing to
      // WM_PAINT.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

}  // namespace vq::win32
