/*
 * Shows the alert pop-up of FrmPopup in a real window and paints it with GDI. Win32Popups
 * registers the window class and answers questions about the screen, the work area and pending
 * input. Its Cria makes a JanelaPopup, whose window starts hidden at the form's size and is then
 * driven through the IJanelaPopup calls. Proc finds the object through GWLP_USERDATA, which is set
 * at WM_NCCREATE and cleared at WM_NCDESTROY, and a window that was fully created deletes the
 * object there. Timer messages and clicks on the close picture go to the form, while each paint
 * recomputes a DPI-scaled Layout and draws off screen.
 */
#include "engine/frmPopup_win32.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "platform/win32/names.h"
#include "platform/win32/scoped.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

using visual::DpiDaTela;
using visual::Fonte;
using visual::kAzul;
using visual::kBranco;
using visual::kTextoForte;
using visual::kTextoNormal;
using visual::Preenche;

constexpr char kTitulo[] = "Alerta do Varnel";

// Where the parts of the pop-up go, in client pixels. Sizes are designed at
// 96 dpi and scaled.
struct Layout {
  // At 144 dpi S(26) is 39, so the header spans y 1 to 40. The close square is S(20) = 30 wide,
  // its right edge is w - 7, and its top is 1 + (39 - 30) / 2 = 5.
  explicit Layout(const RECT& cliente, int dpi) : dpi_(dpi) {
    const int w = cliente.right, h = cliente.bottom;
    cabecalho = {1, 1, w - 1, 1 + S(26)};
    const int lado = S(20);
    fechar.right = w - 1 - S(4);
    fechar.left = fechar.right - lado;
    fechar.top = cabecalho.top + (S(26) - lado) / 2;
    fechar.bottom = fechar.top + lado;
    escudo = {S(9), cabecalho.top + S(6), S(9) + S(12), cabecalho.top + S(6) + S(14)};
    tituloX = S(28);
    corpo = {1, cabecalho.bottom, w - 1, h - 1};
    const int d = S(30);
    // The sign is a disc S(30) across, centred vertically in the body.
    const int meio = (corpo.top + corpo.bottom) / 2;
    sinal = {S(16), meio - d / 2, S(16) + d, meio - d / 2 + d};
    texto = {S(60), corpo.top + S(10), w - 1 - S(14), corpo.bottom - S(10)};
  }
  // Scales a 96-dpi size to the screen: S(10) is 10 at 96 dpi and 15 at 144 dpi.
  int S(int px) const { return MulDiv(px, dpi_, 96); }

  // Client-pixel rectangles rebuilt on each paint and hit test, so they always follow the current
  // client size.
  RECT cabecalho{}, fechar{}, escudo{}, corpo{}, sinal{}, texto{};
  int tituloX = 0;

 private:
  int dpi_;
};

// The alert text splits at its first line break: what comes first is the
// headline, the rest (a page or window title, or the message) goes below it.
std::pair<std::string, std::string> Linhas(const std::string& texto) {
  // The first CR or LF splits the text, and a CRLF pair counts as one break: "A\r\nB\nC" gives "A"
  // and "B\nC". Text without a break is all headline.
  const auto quebra = texto.find_first_of("\r\n");
  if (quebra == std::string::npos) return {texto, {}};
  auto resto = quebra + 1;
  if (texto[quebra] == '\r' && resto < texto.size() && texto[resto] == '\n') ++resto;
  return {texto.substr(0, quebra), texto.substr(resto)};
}

class JanelaPopup final : public IJanelaPopup {
 public:
  // If CreateWindowExA fails, the unique_ptr frees the object. daJanela_ is still false during a
  // failed creation, so WM_NCDESTROY leaves the deletion to the unique_ptr and the object is not
  // freed twice.
  static JanelaPopup* Cria(std::shared_ptr<FrmPopup> form) {
    std::unique_ptr<JanelaPopup> j(new JanelaPopup(std::move(form)));
    const auto& g = j->form_->Geometria();
    // WS_POPUP without WS_VISIBLE creates the window hidden at 0,0; Posiciona and Mostra place and
    // show it later.
    if (!CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, names::kPopupWindowClass, "", WS_POPUP, 0, 0,
                         g.LarguraPx(), g.AlturaPx(), nullptr, nullptr, GetModuleHandleA(nullptr), j.get())) {
      return nullptr;
    }
    // From here the window owns this object and frees it when it is destroyed.
    j->daJanela_ = true;
    return j.release();
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // WM_NCCREATE is the first message that carries lpCreateParams. Storing the pointer here lets
    // every later message find the object, while earlier ones fall through to DefWindowProcA.
    if (msg == WM_NCCREATE) {
      auto* j = static_cast<JanelaPopup*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
      j->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(j));
    }
    auto* j = reinterpret_cast<JanelaPopup*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!j) return DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
      // The pointer is cleared before the form is told and the object deleted, so no message
      // arriving after this can reach a freed object.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      j->form_->JanelaDestruida();
      if (j->daJanela_) delete j;
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    return j->WndProc(msg, wp, lp);
  }

  void Posiciona(int leftPx, int topPx) override {
    SetWindowPos(hwnd_, nullptr, leftPx, topPx, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void DefineTopmost(bool topmost) override {
    SetWindowPos(hwnd_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  void Mostra() override { ShowWindow(hwnd_, SW_SHOWNOACTIVATE); }
  void LigaTimer(int id, int intervaloMs) override {
    // An interval of zero or less becomes USER_TIMER_MINIMUM instead of being passed on. Calling
    // again with the same id replaces that timer.
    SetTimer(hwnd_, static_cast<UINT_PTR>(id), intervaloMs > 0 ? static_cast<UINT>(intervaloMs) : USER_TIMER_MINIMUM,
             nullptr);
  }
  void DesligaTimer(int id) override { KillTimer(hwnd_, static_cast<UINT_PTR>(id)); }
  // RDW_UPDATENOW paints at once instead of waiting for WM_PAINT in the queue.
  void Redesenha() override { RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
  // The destruction ends in WM_NCDESTROY, which may delete this object, so no member may be used
  // after this call.
  void Descarrega() override { DestroyWindow(hwnd_); }

 private:
  explicit JanelaPopup(std::shared_ptr<FrmPopup> form) : form_(std::move(form)) {}

  // The handlers that reach the form may destroy this window, and this object
  // with it: they hold the form themselves and touch no member afterwards.
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_CREATE:
        // dpi_ stays 96 until here, and the fonts are made once for the screen's dpi.
        dpi_ = DpiDaTela();
        fonteTitulo_ = Fonte(9, dpi_, true);
        fonteNormal_ = Fonte(9, dpi_, false);
        fonteSinal_ = Fonte(14, dpi_, true);
        return 0;
      case WM_MOUSEACTIVATE:
        // A click on the pop-up does not take activation from the window the user is working in.
        return MA_NOACTIVATE;
      case WM_TIMER: {
        const auto form = form_;
        // wp is the id that was passed to LigaTimer; each of the form's three timers reaches its
        // own handler.
        if (wp == static_cast<WPARAM>(kTimer1)) form->Timer1_Timer();
        if (wp == static_cast<WPARAM>(kTimer2)) form->Timer2_Timer();
        if (wp == static_cast<WPARAM>(kTimer3)) form->Timer3_Timer();
        return 0;
      }
      case WM_SETCURSOR:
        // WM_SETCURSOR carries no point, so the cursor position is read. Outside the close
        // picture, DefWindowProcA sets the class arrow.
        if (LOWORD(lp) == HTCLIENT && NoFechar(PosicaoDoCursor())) {
          SetCursor(LoadCursor(nullptr, IDC_HAND));
          return TRUE;
        }
        break;
      case WM_MOUSEMOVE:
        OnMouseMove(PontoDe(lp));
        return 0;
      case WM_MOUSELEAVE:
        // A TrackMouseEvent request ends with its WM_MOUSELEAVE, so the flag is cleared for the
        // next move to ask again; hover and press are both dropped.
        rastreando_ = false;
        MudaFechar(false, false);
        return 0;
      case WM_LBUTTONDOWN:
        if (NoFechar(PontoDe(lp))) MudaFechar(true, true);
        return 0;
      case WM_LBUTTONUP:
        // A click counts only when the press began on the close picture and is released there. A
        // release elsewhere cancels the press but keeps the hover state.
        if (premido_ && NoFechar(PontoDe(lp))) {
          const auto form = form_;
          form->imgclose_Click();
          return 0;
        }
        MudaFechar(sobre_, false);
        return 0;
      case WM_ERASEBKGND:
        // OnPaint covers the whole client area, so skipping the erase avoids a flash of
        // background.
        return 1;
      case WM_PAINT:
        OnPaint();
        return 0;
      default:
        break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
  }

  static POINT PontoDe(LPARAM lp) {
    // The words are read as signed shorts, so points left of or above the client area stay
    // negative.
    return {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  }
  POINT PosicaoDoCursor() const {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd_, &p);
    return p;
  }
  // The layout is rebuilt from the current client rectangle, so hit testing matches what was last
  // drawn at that size.
  bool NoFechar(POINT p) const {
    RECT cliente;
    GetClientRect(hwnd_, &cliente);
    const Layout l(cliente, dpi_);
    return PtInRect(&l.fechar, p) != 0;
  }

  void OnMouseMove(POINT p) {
    if (!rastreando_) {
      TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd_, 0};
      // Asked for only once per entry into the window, since the request lasts until the leave
      // message.
      rastreando_ = TrackMouseEvent(&t) != 0;
    }
    // Moving keeps the pressed state, so dragging off the close picture and back still completes a
    // click.
    MudaFechar(NoFechar(p), premido_);
  }
  void MudaFechar(bool sobre, bool premido) {
    // Repaints only when hover or press actually change, not on every mouse move.
    if (sobre == sobre_ && premido == premido_) return;
    sobre_ = sobre;
    premido_ = premido;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }

  void OnPaint() {
    ScopedPaint ps(hwnd_);
    RECT cliente;
    GetClientRect(hwnd_, &cliente);
    // Drawn off screen first: the pop-up repaints on every slide step.
    const HDC memoria = CreateCompatibleDC(ps);
    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(ps, cliente.right, cliente.bottom));
    {
      // The inner block deselects the bitmap before DeleteDC and before the bitmap itself is freed
      // at the end of OnPaint.
      ScopedSelectObject b(memoria, bitmap.get());
      Desenha(memoria, cliente);
      BitBlt(ps, 0, 0, cliente.right, cliente.bottom, memoria, 0, 0, SRCCOPY);
    }
    DeleteDC(memoria);
  }

  void Desenha(HDC dc, const RECT& cliente) {
    const Layout l(cliente, dpi_);
    visual::DesenhaMoldura(dc, cliente, l.cabecalho, l.tituloX, fonteTitulo_.get(), kTitulo);
    DesenhaEscudo(dc, l.escudo);
    DesenhaFechar(dc, l);
    DesenhaSinal(dc, l.sinal);
    DesenhaTexto(dc, l.texto);
  }

  void DesenhaEscudo(HDC dc, const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Six points make a shield: a top peaked in the middle, straight sides to half height, and a
    // point at the bottom centre. At 96 dpi the 12×14 box puts the peak at x+6 and the sides' tops
    // at y+1.
    const POINT p[] = {{r.left, r.top + h / 8},     {r.left + w / 2, r.top},     {r.right, r.top + h / 8},
                       {r.right, r.top + h / 2},    {r.left + w / 2, r.bottom},  {r.left, r.top + h / 2}};
    GdiObject<HBRUSH> pincel(CreateSolidBrush(kBranco));
    ScopedSelectObject b(dc, pincel.get());
    ScopedSelectObject c(dc, GetStockObject(NULL_PEN));
    Polygon(dc, p, static_cast<int>(std::size(p)));
  }

  void DesenhaFechar(HDC dc, const Layout& l) { visual::DesenhaFechar(dc, l.fechar, dpi_, sobre_, premido_); }

  void DesenhaSinal(HDC dc, const RECT& r) {
    GdiObject<HBRUSH> pincel(CreateSolidBrush(kAzul));
    {
      ScopedSelectObject b(dc, pincel.get());
      ScopedSelectObject c(dc, GetStockObject(NULL_PEN));
      // The +1 on the right and bottom makes the disc reach the full width and height of r, since
      // GDI leaves out the lower-right edge.
      Ellipse(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    }
    ScopedSelectObject f(dc, fonteSinal_.get());
    SetTextColor(dc, kBranco);
    RECT t = r;
    DrawTextA(dc, "!", 1, &t, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }

  void DesenhaTexto(HDC dc, const RECT& area) {
    const auto [manchete, resto] = Linhas(form_->Label1());
    constexpr UINT kFormato = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS;
    // Measure both parts, then centre them as one block in the content area.
    RECT r1 = area, r2 = area;
    {
      ScopedSelectObject f(dc, fonteTitulo_.get());
      // DT_CALCRECT only measures. With DT_WORDBREAK it wraps at the area's width and returns the
      // height the text needs.
      DrawTextA(dc, manchete.c_str(), -1, &r1, kFormato | DT_CALCRECT);
    }
    // The scaled 4-pixel gap is used only when there is a second part.
    const int espaco = resto.empty() ? 0 : MulDiv(4, dpi_, 96);
    if (!resto.empty()) {
      ScopedSelectObject f(dc, fonteNormal_.get());
      DrawTextA(dc, resto.c_str(), -1, &r2, kFormato | DT_CALCRECT);
    }
    const int alturaResto = resto.empty() ? 0 : r2.bottom - r2.top;
    const int total = (r1.bottom - r1.top) + espaco + alturaResto;
    // Worked through: an area 100 high and text 60 high give y = top + 20. Text taller than the
    // area starts at the top and is cut at the bottom, with DT_END_ELLIPSIS.
    int y = area.top + ((area.bottom - area.top) - total) / 2;
    if (y < area.top) y = area.top;

    // The headline's box stops at the area's bottom, so the second part never starts below the
    // area.
    RECT a1 = {area.left, y, area.right, std::min<LONG>(area.bottom, y + (r1.bottom - r1.top))};
    {
      ScopedSelectObject f(dc, fonteTitulo_.get());
      SetTextColor(dc, kTextoForte);
      DrawTextA(dc, manchete.c_str(), -1, &a1, kFormato);
    }
    if (resto.empty()) return;
    RECT a2 = {area.left, a1.bottom + espaco, area.right, area.bottom};
    ScopedSelectObject f(dc, fonteNormal_.get());
    SetTextColor(dc, kTextoNormal);
    DrawTextA(dc, resto.c_str(), -1, &a2, kFormato);
  }

  HWND hwnd_ = nullptr;
  std::shared_ptr<FrmPopup> form_;
  int dpi_ = 96;
  GdiObject<HFONT> fonteTitulo_, fonteNormal_, fonteSinal_;
  // sobre_ is the hover over the close picture, premido_ a press that began on it, and rastreando_
  // a pending leave request.
  bool sobre_ = false, premido_ = false, rastreando_ = false;
  // Set only once creation has succeeded; from then on WM_NCDESTROY deletes the object.
  bool daJanela_ = false;
};

class Win32Popups final : public IPopups {
 public:
  Win32Popups() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = JanelaPopup::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = names::kPopupWindowClass;
    RegisterClassExA(&wc);  // already registered by an earlier service: fine
  }

  // If the screen DC cannot be had, dpiX and dpiY keep Tela's defaults.
  Tela LeTela() override {
    ScopedGetDC dc(nullptr);
    Tela t;
    t.larguraPx = GetSystemMetrics(SM_CXSCREEN);
    t.alturaPx = GetSystemMetrics(SM_CYSCREEN);
    if (dc) {
      t.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
      t.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    }
    return t;
  }

  bool LeAreaTrabalho(Retangulo& area) override {
    RECT r{};
    // The work area leaves out the taskbar. On failure area is left as it was.
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) return false;
    area = {r.left, r.top, r.right, r.bottom};
    return true;
  }

  // Nonzero when mouse or keyboard input is waiting in this thread's queue.
  bool HaEntradaPendente() override { return GetInputState() != 0; }

  // nullptr when the window could not be created; otherwise the window owns the object.
  IJanelaPopup* Cria(std::shared_ptr<FrmPopup> form) override { return JanelaPopup::Cria(std::move(form)); }
};

}  // namespace

std::unique_ptr<IPopups> CriaPopupsWin32() { return std::make_unique<Win32Popups>(); }

PontoCliente CentroDoFechar(platform::Hwnd popup) {
  RECT cliente{};
  GetClientRect(reinterpret_cast<HWND>(popup), &cliente);
  // Uses the same DpiDaTela that WM_CREATE read, so the point matches the drawn close picture as
  // long as the screen's dpi has not changed. At 96 dpi and width 300 it gives x 285 and y 14.
  const Layout l(cliente, DpiDaTela());
  return {(l.fechar.left + l.fechar.right) / 2, (l.fechar.top + l.fechar.bottom) / 2};
}

}  // namespace vq::win32
