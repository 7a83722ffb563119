/*
 * The Win32 side of the update window, a borderless popup with four static labels, two buttons and
 * two XP-style progress bars placed from twip coordinates scaled to the monitor's DPI; it paints
 * the frame, the band and the activity and end pictures itself. AtualizacaoManual owns the state,
 * and Mostra(ControlesUpdate) compares it with mostrado_ and touches only the controls, timer and
 * areas that changed. Clicks, close and the posted start message reach the model through
 * ForaDoTick, which marks the object busy meanwhile and drops the call once the object or its
 * window is gone. WM_DESTROY stops the timer and then runs the model's Form_Unload.
 */
#include "update/janela/FrmUpdate_win32.h"

#include <algorithm>
#include <string>

#include "engine/utilitarios_win32.h"
#include "platform/win32/dpi.h"
#include "platform/win32/modal.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

// The client area: 7050 x 4230 twips.
constexpr int kLargura = 470;
// 470 x 282 px at 96 dpi are the 7050 x 4230 twips divided by 15; S scales both to the monitor's
// DPI.
constexpr int kAltura = 282;
// Height of the title band in pixels at 96 dpi; Cabecalho scales it and starts it one pixel inside
// the border.
constexpr int kAlturaCabecalho = 28;
constexpr UINT_PTR kIdTimer1 = 1;
constexpr UINT kIntervaloTimer1 = 400;
// The pass starts from this message, posted at the first activation.
constexpr UINT kMsgPasso = WM_APP + 60;
// The progress bars of the window: Scrolling 4, the window's blue, hatch style 0.
constexpr std::uint32_t kCorBarras = 0xC56A31;

// Status texts break their lines with a carriage return alone; a static control
// and a message box want CR LF.
std::string Linhas(const std::string& texto) {
  std::string t;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    t += texto[i];
    // A CR not already followed by LF gets one, so "a\rb" becomes "a\r\nb", "a\r\nb" stays as it
    // is, and a trailing "\r" also gets its "\n".
    if (texto[i] == '\r' && (i + 1 >= texto.size() || texto[i + 1] != '\n')) t += '\n';
  }
  return t;
}

// ShowWindow runs only when the visibility really differs, so repeated Mostra calls cause no
// redraws; a control that was never made (null) is skipped.
void Visivel(HWND controle, bool visivel) {
  if (controle && (IsWindowVisible(controle) != FALSE) != visivel) ShowWindow(controle, visivel ? SW_SHOW : SW_HIDE);
}

}  // namespace

// instalador_ is declared before modelo_, so it is constructed before the model receives a
// reference to it.
FrmUpdate::FrmUpdate(Module1& m, IPrincipalUpdate& principal) : m_(m), modelo_(m, *this, principal, instalador_) {}

FrmUpdate::~FrmUpdate() {
  *vivo_ = false;
  if (hwnd_) DestroyWindow(hwnd_);
}

void FrmUpdate::CriaFontes() {
  // 8-point regular and bold fonts for the labels, and a 9-point bold font for the title, all
  // sized for dpi_.
  fonte_ = v::Fonte(8, dpi_, false);
  negrito_ = v::Fonte(8, dpi_, true);
  fonteTitulo_ = v::Fonte(9, dpi_, true);
}

bool FrmUpdate::Cria(HWND dono) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClasseFrmUpdate;
  RegisterClassExA(&wc);  // already registered by an earlier showing: fine

  // The DPI is taken from the owner's monitor before the window exists, so the size and fonts can
  // be worked out in advance.
  const HMONITOR monitor = dpi::MonitorParaJanela(dono);
  dpi_ = dpi::DoMonitor(monitor);
  CriaFontes();
  pincelFundo_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kFundo));
  pincelFaixa_ = GdiObject<HBRUSH>(CreateSolidBrush(v::kAzulClaro));
  const RECT r = dpi::CentradoNaAreaDeTrabalho(SIZE{S(kLargura), S(kAltura)}, monitor);
  // WM_CREATE runs the model's Form_Load inside this call, before CriaControles, so the controls
  // start from the state Form_Load leaves.
  if (!CreateWindowExA(WS_EX_TOOLWINDOW, kClasseFrmUpdate, kTituloFrmUpdate, WS_POPUP | WS_CLIPCHILDREN, r.left,
                       r.top, r.right - r.left, r.bottom - r.top, dono, nullptr, GetModuleHandleA(nullptr),
                       Parametro())) {
    return false;
  }
  CriaControles();
  teclado::PreparaControles(hwnd_);
  // The monitor's DPI and the window's agree unless the window landed elsewhere.
  int real = 0;
  RECT atual{};
  // If the window ends up on a monitor with another DPI, the fonts and layout are redone for it
  // and the window takes the suggested rectangle.
  if (dpi::OutroDpiAoCriar(hwnd_, dpi_, real, atual)) MudaDpi(real, atual);
  dpi::MantemNaAreaDeTrabalho(hwnd_);
  return true;
}

void FrmUpdate::CriaControles() {
  const auto controle = [this](const char* classe, const std::string& texto, DWORD estilo, int id) {
    // Each control is created with zero size; ColocaControles gives it its real place.
    return CreateWindowExA(0, classe, Linhas(texto).c_str(), WS_CHILD | estilo, 0, 0, 0, 0, hwnd_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  };
  const ControlesUpdate& c = modelo_.Controles();
  const DWORD rotulo = SS_LEFT | SS_NOPREFIX;
  // Label3 and Label4 are visible from the start; Label1 and Label2 stay hidden until the state
  // shows them.
  label3_ = controle("STATIC", c.Label3, WS_VISIBLE | rotulo, kIdLabel3);
  label1_ = controle("STATIC", c.Label1, rotulo, kIdLabel1);
  label4_ = controle("STATIC", c.Label4, WS_VISIBLE | rotulo, kIdLabel4);
  label2_ = controle("STATIC", c.Label2, rotulo, kIdLabel2);
  // Tab visits "&Cancelar", then the default "&Ok".
  cmdCancelar_ = controle("BUTTON", kCaptionCancelar, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                          kIdCmdCancelar);
  cmdOk_ = controle("BUTTON", c.cmdOkCaption, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kIdCmdOk);

  PropriedadesProgressBarXP p;
  p.Scrolling = 4;
  p.Color = kCorBarras;
  p.BrushStyle = 0;
  p.fonte = "MS Sans Serif";
  // The bars start as 1 x 1 rectangles and get their real place from colocacoes_.
  const RECT zero{0, 0, 1, 1};
  pb1_ = ProgressBarXPJanela::Cria(hwnd_, kIdPB1, zero, p, false, dpi_);
  pb2_ = ProgressBarXPJanela::Cria(hwnd_, kIdPB2, zero, p, false, dpi_);

  // Places in twips, as the layout gives them.
  colocacoes_ = {
      {label3_, 1860, 1575, 2430, 240},   {label1_, 1920, 1770, 4860, 465}, {label4_, 1860, 2655, 4935, 450},
      {label2_, 1920, 2850, 4950, 450},   {cmdCancelar_, 4035, 3690, 1335, 375},
      {cmdOk_, 5490, 3690, 1335, 375},
  };
  // A bar that failed to be made stays out of the layout, and PB1()/PB2() hand out semBarra_ in
  // its place.
  if (pb1_) colocacoes_.push_back({pb1_->Janela(), 1890, 2040, 4020, 240});
  if (pb2_) colocacoes_.push_back({pb2_->Janela(), 1905, 3105, 4035, 240});
  ColocaControles();
  // Records the state the controls were created with, so the first Mostra changes only what
  // differs from it.
  mostrado_ = c;
}

// Runs at creation and again on each DPI change, giving every control its font and its scaled
// place.
void FrmUpdate::ColocaControles() {
  for (const auto& c : colocacoes_) {
    if (!c.controle) continue;
    const bool negrito = c.controle == label3_ || c.controle == label4_;
    SendMessageA(c.controle, WM_SETFONT, reinterpret_cast<WPARAM>(negrito ? negrito_.get() : fonte_.get()), TRUE);
    int w = T(c.w);
    // The heading is as wide as its text needs in its font at this DPI.
    if (c.controle == label3_) w = std::max(w, dpi::LarguraDeTexto(negrito_.get(), kMsgLabel3) + S(2));
    SetWindowPos(c.controle, nullptr, T(c.x), T(c.y), w, T(c.h), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void FrmUpdate::MudaDpi(int dpi, const RECT& sugerido) {
  dpi_ = dpi;
  // The controls keep their old fonts until they have been given the new ones.
  const GdiObject<HFONT> a = std::move(fonte_), b = std::move(negrito_), t = std::move(fonteTitulo_);
  // The old fonts in a, b and t are released only when this method returns, after ColocaControles
  // has handed the controls the new ones.
  CriaFontes();
  ColocaControles();
  SetWindowPos(hwnd_, nullptr, sugerido.left, sugerido.top, sugerido.right - sugerido.left,
               sugerido.bottom - sugerido.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Everything, children included, is repainted so the frame and the pictures take the new scale.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FrmUpdate::Mostra(HWND dono, bool modal) {
  if (!Cria(dono)) return;
  if (!modal) {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    return;
  }
  MostraModal(dono, hwnd_);
}

void FrmUpdate::ForaDoTick(void (AtualizacaoManual::*handler)()) {
  m_.ForaDoTick([this, vivo = vivo_, handler] {
    // vivo is a copy of the shared flag, so this check still works after the object has been
    // destroyed.
    if (!*vivo || !hwnd_) return;
    // The earlier value is restored, not false: a Cancel click handled during a running pass's
    // wait leaves ocupada_ true for the pass that is still running.
    const bool antes = ocupada_;
    ocupada_ = true;
    (modelo_.*handler)();
    ocupada_ = antes;
  });
}

void FrmUpdate::Form_Activate() {
  // Only the first activation starts the pass; posting the message lets it start after WM_ACTIVATE
  // has been handled.
  if (ativada_) return;
  ativada_ = true;
  PostMessageA(hwnd_, kMsgPasso, 0, 0);
}

void FrmUpdate::Form_MouseDown() { ArrastaFormForaDoTick(m_, reinterpret_cast<platform::Hwnd>(hwnd_)); }

void FrmUpdate::Mostra(const ControlesUpdate& c) {
  if (!hwnd_) return;
  // Text is set only when it changed, which avoids needless repaints of the static controls.
  const auto texto = [](HWND controle, const std::string& antigo, const std::string& novo) {
    if (antigo != novo) SetWindowTextA(controle, Linhas(novo).c_str());
  };
  texto(label1_, mostrado_.Label1, c.Label1);
  texto(label2_, mostrado_.Label2, c.Label2);
  texto(label3_, mostrado_.Label3, c.Label3);
  texto(label4_, mostrado_.Label4, c.Label4);
  texto(cmdOk_, mostrado_.cmdOkCaption, c.cmdOkCaption);
  Visivel(label1_, c.Label1Visible);
  Visivel(label2_, c.Label2Visible);
  if (pb1_) Visivel(pb1_->Janela(), c.PB1Visible);
  if (pb2_) Visivel(pb2_->Janela(), c.PB2Visible);
  Visivel(cmdOk_, c.cmdOkVisible);
  if ((IsWindowEnabled(cmdOk_) != FALSE) != c.cmdOkEnabled) EnableWindow(cmdOk_, c.cmdOkEnabled);
  Visivel(cmdCancelar_, c.cmdCancelarVisible);
  // The timer is started or killed only when its state flips, so a running animation is not reset.
  if (c.Timer1Enabled != timer1_) {
    timer1_ = c.Timer1Enabled;
    if (timer1_) {
      SetTimer(hwnd_, kIdTimer1, kIntervaloTimer1, nullptr);
    } else {
      KillTimer(hwnd_, kIdTimer1);
    }
  }
  // Moving or hiding the band or a picture needs a full repaint that includes the children,
  // because WM_CTLCOLORSTATIC picks each label's background from the band.
  const bool faixa = c.Image3Top != mostrado_.Image3Top || c.Image3Visible != mostrado_.Image3Visible ||
                     c.Image2Top != mostrado_.Image2Top || c.Image2Visible != mostrado_.Image2Visible ||
                     c.Image4Visible != mostrado_.Image4Visible;
  const bool quadro = c.Image2Quadro != mostrado_.Image2Quadro;
  // Updated before anything is invalidated, because OnPaint and RetImage2/RetImage3 read
  // mostrado_.
  mostrado_ = c;
  if (faixa) {
    // The labels take the band's colour where it lies under them.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  } else if (quadro) {
    // A change of frame alone repaints only the activity picture, without erasing.
    const RECT r = RetImage2();
    InvalidateRect(hwnd_, &r, FALSE);
  }
}

bool FrmUpdate::Pergunta(const std::string& texto) {
  return MessageBoxA(hwnd_, Linhas(texto).c_str(), kTituloProduto, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void FrmUpdate::Fecha() {
  // DestroyWindow sends WM_DESTROY, which runs the model's Form_Unload.
  if (hwnd_) DestroyWindow(hwnd_);
}

RECT FrmUpdate::Cabecalho() const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  return {1, 1, c.right - 1, 1 + S(kAlturaCabecalho)};
}

RECT FrmUpdate::RetImage2() const {
  // At 96 dpi this is 56 px from the left and 45 x 50 px in size; the top follows the state, 1515
  // twips (101 px) by default.
  const int x = T(840), y = T(mostrado_.Image2Top);
  return {x, y, x + T(675), y + T(750)};
}

RECT FrmUpdate::RetImage3() const {
  const int x = T(585), y = T(mostrado_.Image3Top);
  // The band is 6270 x 1170 twips (418 x 78 px at 96 dpi), and its top comes from the state.
  return {x, y, x + T(6270), y + T(1170)};
}

RECT FrmUpdate::RetImage4() const {
  const int x = T(150), y = T(1680);
  return {x, y, x + T(1875), y + T(1530)};
}

// The two activity frames: a download arrow into a tray, the arrow low in frame
// 1 and at rest, higher, in frame 2.
void FrmUpdate::DesenhaAtividade(HDC dc, const RECT& r, int quadro) const {
  // Example: a 45 x 50 px rectangle gives lado 45 and u 3, so the arrow moves 3 px down in frame 1
  // and 3 px up in frame 2, a jump of 6 px.
  const int lado = std::min(r.right - r.left, r.bottom - r.top);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const RECT circulo{cx - lado / 2, cy - lado / 2, cx + lado / 2, cy + lado / 2};
  {
    GdiObject<HBRUSH> fundo(CreateSolidBrush(v::kAzul));
    GdiObject<HPEN> borda(CreatePen(PS_SOLID, 1, v::kAzulBorda));
    // The scope frees the circle's brush and pen before the white ones are selected.
    ScopedSelectObject b(dc, fundo.get()), p(dc, borda.get());
    Ellipse(dc, circulo.left, circulo.top, circulo.right, circulo.bottom);
  }
  const int u = std::max(1, lado / 12);
  const int desce = quadro == 1 ? u : -u;
  GdiObject<HBRUSH> branco(CreateSolidBrush(v::kBranco));
  GdiObject<HPEN> caneta(CreatePen(PS_SOLID, 1, v::kBranco));
  ScopedSelectObject b(dc, branco.get()), p(dc, caneta.get());
  const POINT seta[] = {
      {cx - u, cy - 4 * u + desce}, {cx + u, cy - 4 * u + desce}, {cx + u, cy + desce},
      {cx + 3 * u, cy + desce},     {cx, cy + 3 * u + desce},     {cx - 3 * u, cy + desce},
      {cx - u, cy + desce},
  };
  Polygon(dc, seta, 7);
  // The tray is one u high and lies a u below the arrow's tip at cy + 3u, for the unshifted arrow.
  const RECT bandeja{cx - 4 * u, cy + 4 * u, cx + 4 * u + 1, cy + 5 * u};
  FillRect(dc, &bandeja, branco.get());
}

// The end picture: an "i" in a circle. It stands beside success and failure
// alike (the status lines say which), so it promises neither.
void FrmUpdate::DesenhaFim(HDC dc, const RECT& r) const {
  // The size is a fixed 64 px scaled by DPI rather than taken from the rectangle; only the centre
  // comes from r.
  const int lado = S(64);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  {
    GdiObject<HBRUSH> fundo(CreateSolidBrush(v::kAzul));
    GdiObject<HPEN> borda(CreatePen(PS_SOLID, 1, v::kAzulBorda));
    ScopedSelectObject b(dc, fundo.get()), p(dc, borda.get());
    Ellipse(dc, cx - lado / 2, cy - lado / 2, cx + lado / 2, cy + lado / 2);
  }
  GdiObject<HBRUSH> branco(CreateSolidBrush(v::kBranco));
  GdiObject<HPEN> caneta(CreatePen(PS_SOLID, 1, v::kBranco));
  ScopedSelectObject b(dc, branco.get()), p(dc, caneta.get());
  const int ponto = S(4);
  Ellipse(dc, cx - ponto, cy - S(19) - ponto, cx + ponto + 1, cy - S(19) + ponto + 1);
  const int meia = S(3);
  RoundRect(dc, cx - meia, cy - S(9), cx + meia + 1, cy + S(20), meia, meia);
}

void FrmUpdate::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  v::DesenhaMoldura(dc, cliente, Cabecalho(), S(12), fonteTitulo_.get(), kTituloProduto);
  if (mostrado_.Image3Visible) {
    const RECT faixa = RetImage3();
    // The band gets a one-pixel outline in the line colour, with the light blue filling the
    // inside.
    v::Preenche(dc, faixa, v::kLinha);
    const RECT dentro{faixa.left + 1, faixa.top + 1, faixa.right - 1, faixa.bottom - 1};
    v::Preenche(dc, dentro, v::kAzulClaro);
  }
  if (mostrado_.Image2Visible) DesenhaAtividade(dc, RetImage2(), mostrado_.Image2Quadro);
  if (mostrado_.Image4Visible) DesenhaFim(dc, RetImage4());
}

LRESULT FrmUpdate::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  // Keyboard navigation is handled first; a message it handles never reaches the cases below.
  if (const auto r = teclado::Trata(hwnd_, msg, wp, lp)) return *r;
  switch (msg) {
    case WM_CREATE:
      modelo_.Form_Load();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        // Default activation runs before the pass is posted.
        ProcPadrao(msg, wp, lp);
        Form_Activate();
        return 0;
      }
      break;
    case kMsgPasso:
      ForaDoTick(&AtualizacaoManual::Form_Activate);
      return 0;
    case WM_TIMER:
      // The animation tick goes straight to the model, without ForaDoTick and without marking the
      // object busy.
      if (wp == kIdTimer1) modelo_.Timer1_Timer();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == kIdCmdOk) {
        ForaDoTick(&AtualizacaoManual::cmdOk_Click);
      } else if (LOWORD(wp) == kIdCmdCancelar) {
        ForaDoTick(&AtualizacaoManual::cmdCancelar_Click);
      }
      return 0;
    case WM_CLOSE:
      // Closing the window counts as "&Cancelar", so the model decides how the pass ends instead
      // of the window going at once.
      ForaDoTick(&AtualizacaoManual::cmdCancelar_Click);
      return 0;
    case WM_LBUTTONDOWN:
      Form_MouseDown();
      return 0;
    case dpi::kWmDpiChanged:
      // HIWORD of wp carries the new DPI, and lp points to the suggested window rectangle.
      MudaDpi(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wp);
      RECT r{};
      GetWindowRect(reinterpret_cast<HWND>(lp), &r);
      // The label's screen rectangle is moved into client coordinates to test it against the band.
      MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
      const RECT faixa = RetImage3();
      RECT comum{};
      const bool naFaixa = mostrado_.Image3Visible && IntersectRect(&comum, &r, &faixa);
      SetBkColor(dc, naFaixa ? v::kAzulClaro : v::kFundo);
      SetTextColor(dc, v::kTextoForte);
      return reinterpret_cast<LRESULT>(naFaixa ? pincelFaixa_.get() : pincelFundo_.get());
    }
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(pincelFundo_.get());
    case WM_ERASEBKGND:
      // Reports the background as erased so Windows does not erase it before OnPaint.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_DESTROY:
      // The timer stops before the model learns that the window is going.
      KillTimer(hwnd_, kIdTimer1);
      modelo_.Form_Unload();
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

}  // namespace vq::win32
