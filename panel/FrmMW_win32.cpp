/*
 * Implements the main window. Cria registers the class and creates a hidden, borderless popup,
 * then builds the controls, pages, panels and close tooltip, and only then the update pieces.
 * Every placement comes from a LayoutPrincipal built for the DPI held by visual_; MudaDpi swaps
 * visual_ and places everything again. Proc routes the registered messages, DPI changes, timers,
 * tray callbacks, commands, owner-drawn items and the close. Commands run through m_.ForaDoTick
 * and are dropped while Trancada holds.
 */
#include "panel/FrmMW_win32.h"

#include <commctrl.h>

#include "panel/resource.h"
#include "engine/scan.h"
#include "engine/utilitarios_win32.h"
#include "panel/Ajuda.h"
#include "panel/pages/Sobre.h"
#include "panel/dialogs/FrmAtencao_win32.h"
#include "panel/dialogs/frmSenha_win32.h"
#include "platform/win32/dpi.h"
#include "platform/win32/names.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {

FrmMW::FrmMW(Module1& m, ICarregamentos& carga, IProcesso& processo)
    : m_(m),
      configuracoes_(m, *this),
      ciclo_(m, *this, carga, processo),
      msgTaskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {}

FrmMW::~FrmMW() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool FrmMW::Cria(HINSTANCE instance) {
  // The common controls are initialised before anything else, because the tooltip and the other
  // controls use those classes.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  if (!aplicacao_.Cria(instance, LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP)))) return false;
  aplicacao_.DefineDestino(this);

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = names::kMainWindowClass;
  // A class that is already registered counts as success; any other registration failure ends
  // creation.
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  // If registration fails, this id is 0, and Proc's guard then keeps message 0 from being answered
  // as a scan count.
  msgContaVarreduras_ = RegisterWindowMessageA(names::kMsgContaVarreduras);
  // Borderless and out of the task list; the caption stays empty until the
  // window is first activated. Its size comes from its DPI, known once it exists.
  hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, names::kMainWindowClass, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0,
                          nullptr, nullptr, instance, Parametro());
  // If the window cannot be created, no controls, update timer or progress bar are made.
  if (!hwnd_) return false;
  CriaControles();
  // This runs after the controls because it creates a child of hwnd_ and starts a timer on it.
  CriaAtualizacao();
  return true;
}

void FrmMW::CriaControles() {
  const int dpi = dpi::DaJanela(hwnd_);
  visual_ = std::make_unique<VisualPrincipal>(dpi);
  // The window gets its final size before the client rectangle is read below, so the pages are
  // laid out at the size they will keep.
  DefineTamanho();
  // The button is created with zero size; ColocaControles places it, and NaPagina ties it to the
  // options page.
  command16_ = CreateWindowExA(0, "BUTTON", "Remover o Varnel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
                               0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdCommand16)),
                               GetModuleHandleA(nullptr), nullptr);
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  const LayoutPrincipal l(cliente, dpi);
  paginas_.Cria(hwnd_, l.navegacao, l.paginas, l.rodape, visual_->FonteControles(), dpi);
  paginas_.NaPagina(command16_, kPaginaOpcoes);
  pausaPrincipal_.Cria(hwnd_);
  sobre_.Cria(hwnd_, paginas_);
  sobre_.Label22_Click = [this] { Label22_Click(); };
  // Menu(3) fills the about page each time it is shown.
  paginas_.PaginaMostrada = [this](int pagina) {
    if (pagina == kPaginaSobre) sobre_.Preenche(m_);
  };
  // TTF_SUBCLASS lets the tooltip watch hwnd_'s own mouse messages. Tool id 1 is the id that
  // ColocaControles later gives the close picture's rectangle under. If the tooltip cannot be
  // created, both places skip it.
  dicaFechar_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  if (dicaFechar_) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = hwnd_;
    ti.uId = 1;
    ti.lpszText = const_cast<char*>("Fechar");
    SendMessageA(dicaFechar_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  CriaRodape();
  // Tab visits the bar buttons after the page, before the bottom bar.
  barra_.Cria(hwnd_, GetWindow(command17_, GW_HWNDPREV));
  ColocaControles();
  // The panels come last, over everything; they hide at start.
  excecoes_.Cria(dpi);
  historico_.Cria(dpi);
  excecoes_.VisibilidadeMudou = [this](bool) { PainelMudou(); };
  historico_.VisibilidadeMudou = [this](bool) { PainelMudou(); };
  teclado::PreparaControles(hwnd_);
}

void FrmMW::DefineTamanho() {
  const int dpi = visual_->Dpi();
  // The design's height; the width the pages' texts need beside the navigation
  // column (at 144 dpi the window still fits a 1024-pixel screen).
  const int w = 1 + visual::Escala(kLarguraNavegacao, dpi) + 1 +
                paginas_.LarguraDasPaginas(visual_->FonteControles(), dpi) + 1;
  const int h = visual::Escala(kAlturaPrincipal, dpi);
  // SWP_NOMOVE changes only the size, so the position the user chose is kept.
  SetWindowPos(hwnd_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrmMW::ColocaControles() {
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  const LayoutPrincipal l(cliente, visual_->Dpi());
  const RECT& p = l.paginas;
  const auto coloca = [](HWND controle, const RECT& r, HFONT fonte) {
    // FALSE sets the font without a redraw; the move that follows repaints the control anyway.
    SendMessageA(controle, WM_SETFONT, reinterpret_cast<WPARAM>(fonte), FALSE);
    SetWindowPos(controle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // In design pixels the button is 128 by 26 and sits 16 in from the pages' left edge, with its
  // bottom 14 above the pages' bottom.
  coloca(command16_, RECT{p.left + l.S(16), p.bottom - l.S(40), p.left + l.S(16 + 128), p.bottom - l.S(14)},
         visual_->FonteControles());
  // The bottom bar's left end: "    Atualizar" and "Ajuda".
  const int topo = (l.rodape.top + l.rodape.bottom - l.S(26)) / 2;
  // The 26-high buttons are centred in the bottom bar. "Ajuda" starts 8 past the end of the
  // 96-wide "    Atualizar", all in design pixels.
  const int x17 = l.rodape.left + l.S(16), x5 = x17 + l.S(96 + 8);
  coloca(command17_, RECT{x17, topo, x17 + l.S(96), topo + l.S(26)}, visual_->FonteControles());
  coloca(command5_, RECT{x5, topo, x5 + l.S(84), topo + l.S(26)}, visual_->FonteControles());
  pausaPrincipal_.Dispoe(l.navegacao, visual_->FonteControles(), visual_->Dpi());
  sobre_.Dispoe(p, visual_->FonteControles(), visual_->Dpi());
  barra_.Dispoe(l.barra, visual_->FonteControles(), visual_->Dpi());
  // The panels cover the whole window at its new size.
  excecoes_.Dispoe(visual_->Dpi());
  historico_.Dispoe(visual_->Dpi());
  if (dicaFechar_) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = hwnd_;
    ti.uId = 1;
    ti.rect = l.fechar;
    // The tooltip's rectangle follows the close picture to wherever the current size puts it.
    SendMessageA(dicaFechar_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

void FrmMW::MudaDpi(int dpi, const RECT& sugerido) {
  // The controls keep the old font until they have the new one.
  auto antigo = std::move(visual_);
  // The old VisualPrincipal lives until MudaDpi returns, after ColocaControles has given every
  // control the new font.
  visual_ = std::make_unique<VisualPrincipal>(dpi);
  // Only the suggested top-left corner is used; DefineTamanho then sizes the window at the new
  // DPI.
  SetWindowPos(hwnd_, nullptr, sugerido.left, sugerido.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  DefineTamanho();
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  const LayoutPrincipal l(cliente, dpi);
  // The pages are laid out here because ColocaControles does not place them.
  paginas_.Dispoe(l.navegacao, l.paginas, l.rodape, visual_->FonteControles(), dpi);
  // The update button's icon is rebuilt at the scaled 16-pixel size and handed to the button.
  iconeAtualizar_ = IconeAtualizar(visual::Escala(16, dpi));
  SendMessageA(command17_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(iconeAtualizar_.get()));
  ColocaControles();
  dpi::MantemNaAreaDeTrabalho(hwnd_);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void FrmMW::CriaRodape() {
  const auto botao = [&](const char* texto, int id, DWORD estilo) {
    HWND b = CreateWindowExA(0, "BUTTON", texto, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | estilo, 0, 0, 0,
                             0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                             nullptr);
    return b;
  };
  // The four blanks leave room for the picture beside the text.
  command17_ = botao("    Atualizar", kIdCommand17, WS_GROUP);
  iconeAtualizar_ = IconeAtualizar(visual::Escala(16, visual_->Dpi()));
  SendMessageA(command17_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(iconeAtualizar_.get()));
  command5_ = botao("Ajuda", kIdCommand5, 0);
  // Tab visits the bottom bar from left to right: these come before "&Aplicar".
  if (HWND antes = GetWindow(GetDlgItem(hwnd_, kIdCommand13), GW_HWNDPREV)) {
    SetWindowPos(command17_, antes, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(command5_, command17_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void FrmMW::Label22_Click() {
  Age([this] {
    // No mail program: nothing opens and nothing is said.
    m_.sys.shell.ShellExecute(0, "open", EnderecoEmailSuporte(kEmailSuporte), "", "", SW_SHOWNORMAL);
  });
}

void FrmMW::Arrasta() { ArrastaFormForaDoTick(m_, reinterpret_cast<platform::Hwnd>(hwnd_)); }

void FrmMW::Command5_Click() {
  m_.sys.shell.ShellExecute(0, "open", CaminhoAjuda(m_), "", "", SW_SHOWNORMAL);
}

void FrmMW::Form_Load() {
  // The list of seen windows is cleared before the life cycle's start-up sequence runs.
  LimpaJanelasVistas(m_);
  ciclo_.Form_Load();
}

// ---------------------------------------------------------------------------
// The engine's view

void FrmMW::DefineIntervaloTimer1(int ms) {
  // Zero or a negative value becomes USER_TIMER_MINIMUM. The value is stored even while the timer
  // is off, so that HabilitaTimer1 can use it later.
  intervaloTimer1_ = ms > 0 ? static_cast<UINT>(ms) : USER_TIMER_MINIMUM;
  // A new interval restarts a running timer, so it counts from now.
  if (timer1Ligado_) SetTimer(hwnd_, kIdTimer1, intervaloTimer1_, nullptr);
}

void FrmMW::HabilitaTimer1(bool ligado) {
  // A repeated call with the same state returns at once, so switching the timer on twice does not
  // restart its count.
  if (ligado == timer1Ligado_) return;
  timer1Ligado_ = ligado;
  if (ligado) {
    SetTimer(hwnd_, kIdTimer1, intervaloTimer1_, nullptr);
  } else {
    KillTimer(hwnd_, kIdTimer1);
  }
}

std::string FrmMW::SalvaExcecoes() { return vq::SalvaExcecoes(m_, list1_, list3_); }

bool FrmMW::ExisteItem(const std::string& texto, IListBox& lista) {
  for (int i = 0; i < lista.ListCount(); ++i) {
    // This is an exact, case-sensitive comparison against each row in turn.
    if (lista.List(i) == texto) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// The life cycle's view

bool FrmMW::Visivel() { return IsWindowVisible(hwnd_) != FALSE; }

void FrmMW::Mostra() {
  // The window is centred only on its first show.
  if (!jaMostrada_) {
    // Centred on the work area the first time (of the mouse's monitor: the
    // tray's, when a tray click opens it); where the user dragged it after.
    RECT janela{};
    GetWindowRect(hwnd_, &janela);
    const HMONITOR monitor = dpi::MonitorParaJanela(nullptr);
    const RECT r = dpi::CentradoNaAreaDeTrabalho(SIZE{janela.right - janela.left, janela.bottom - janela.top}, monitor);
    SetWindowPos(hwnd_, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    jaMostrada_ = true;
  }
  // Its monitor's DPI may differ from the one it was laid out for.
  if (const int dpi = dpi::DaJanela(hwnd_); dpi != visual_->Dpi()) {
    RECT janela{};
    GetWindowRect(hwnd_, &janela);
    MudaDpi(dpi, janela);
  }
  dpi::MantemNaAreaDeTrabalho(hwnd_);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
}

void FrmMW::Oculta() { ShowWindow(hwnd_, SW_HIDE); }

std::string FrmMW::Caption() {
  char texto[256] = {};
  // A caption longer than 255 characters comes back cut short. A failed call or an empty caption
  // returns 0, which gives an empty string.
  const int n = GetWindowTextA(hwnd_, texto, sizeof texto);
  return std::string(texto, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void FrmMW::DefineCaption(const std::string& texto) { SetWindowTextA(hwnd_, texto.c_str()); }

void FrmMW::OcultaPaineis() {
  excecoes_.Modelo().Visivel.Set(false);
  historico_.Modelo().Visivel.Set(false);
}

bool FrmMW::PainelDaBandejaAberto() {
  const auto& h = historico_.Modelo();
  const auto& e = excecoes_.Modelo();
  // A panel opened from the tray is recognised only by its OK button carrying the kOkDaBandeja
  // caption.
  return (h.Visivel() && h.Command12Caption() == kOkDaBandeja) || (e.Visivel() && e.Command15Caption() == kOkDaBandeja);
}

void FrmMW::AbreExcecoes(const std::string& botao) {
  // The other panel is hidden first, so at most one panel shows at a time.
  historico_.Modelo().Visivel.Set(false);
  excecoes_.Modelo().AbreExcecoes(botao);
}

void FrmMW::AbreBloquear(bool modal, const std::string& botao) {
  excecoes_.Modelo().Visivel.Set(false);
  historico_.Modelo().AbreBloquear(modal, botao);
}

void FrmMW::AbreLiberar(bool modal, const std::string& botao) {
  excecoes_.Modelo().Visivel.Set(false);
  historico_.Modelo().AbreLiberar(modal, botao);
}

void FrmMW::PainelMudou() {
  // Both panels' visibility callbacks end here, so either panel showing counts as covered.
  const bool algum = excecoes_.Modelo().Visivel() || historico_.Modelo().Visivel();
  paginas_.Cobre(algum);
  barra_.Cobre(algum);
  pausaPrincipal_.Cobre(algum);
  for (HWND c : {command17_, command5_}) ShowWindow(c, algum ? SW_HIDE : SW_SHOW);
  // The focus must not stay in a panel that went.
  if (!algum && Visivel()) {
    const HWND foco = GetFocus();
    // If nothing has focus, or focus is inside a panel, it goes back to the window itself.
    if (!foco || IsChild(excecoes_.hWnd(), foco) || IsChild(historico_.hWnd(), foco)) SetFocus(hwnd_);
  }
}

void FrmMW::ImgBarra_Click(int indice) {
  switch (indice) {
    case 1:
      AbreExcecoes(kOkNaJanela);
      break;
    case 2:
      AbreBloquear(true, kOkNaJanela);
      break;
    case 3:
      AbreLiberar(true, kOkNaJanela);
      break;
    case 4:
      AbreAplicativos();
      break;
    // Any other index does nothing.
    default:
      break;
  }
}

void FrmMW::IconeProtecaoLigada() {
  // With LR_SHARED the system owns the icon and hands back the same shared handle each time.
  picTray_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

void FrmMW::AdicionaIconeTray(const std::string& dica) { win32::AdicionaIconeTray(PicTray(), dica); }

void FrmMW::RemoveIconeTray() { win32::RemoveIconeTray(); }

void FrmMW::MostraBalao(const std::string& texto, const std::string& titulo) {
  win32::MostraBalao(PicTray(), texto, titulo);
}

void FrmMW::MostraSenha() { MostraFrmSenha(m_, hwnd_); }

void FrmMW::AbreAplicativos() {
  // Only one application list at a time: a modeless one still open comes forward.
  if (aplicativosSemModal_ && aplicativosSemModal_->Aberta()) return;
  // The modal dialog is a temporary that lives only for the length of this call.
  FrmAPlicativos(m_, [this] { AplicativosFechado(); }).MostraModal(hwnd_);
}

void FrmMW::MostraAplicativosSemModal() {
  if (aplicativosSemModal_ && aplicativosSemModal_->Aberta()) return;
  // Any earlier instance, already closed, is replaced.
  aplicativosSemModal_ = std::make_unique<FrmAPlicativos>(m_, [this] { AplicativosFechado(); });
  aplicativosSemModal_->MostraSemModal(hwnd_);
}

// The application box follows the switch as 1 or 0.
void FrmMW::AplicativosFechado() { configuracoes_.CheckApp.SetValue(m_.AplicativosAtivo ? 1 : 0); }

void FrmMW::MostraAtencao() { MostraFrmAtencao(m_, hwnd_); }

// Messages have an owner only while the window is visible; while it is hidden they stand alone.
HWND FrmMW::DonoDasMensagens() { return Visivel() ? hwnd_ : nullptr; }

void FrmMW::Mensagem(const std::string& texto) {
  MessageBoxA(DonoDasMensagens(), texto.c_str(), aplicacao_.Titulo().c_str(), MB_OK | MB_SETFOREGROUND);
}

bool FrmMW::Pergunta(const std::string& texto) {
  // The answer is true only when the user picks Yes.
  return MessageBoxA(DonoDasMensagens(), texto.c_str(), aplicacao_.Titulo().c_str(),
                     MB_YESNO | MB_SETFOREGROUND) == IDYES;
}

// ---------------------------------------------------------------------------
// Events

bool FrmMW::Trancada() { return !Visivel() && !configuracoes_.SemSenha; }

void FrmMW::OnCommand(int id, int notificacao) {
  // Any command may end in a message box or a dialog: none opens inside a scan
  // tick (engine/TickScan.h).
  m_.ForaDoTick([this, id, notificacao] {
    // The lock is tested when the deferred work runs, not when the message arrives.
    if (Trancada()) return;
    if (id == kIdCommand16) {
      ciclo_.Command16_Click();
    } else if (id == kIdCommand5) {
      if (notificacao == BN_CLICKED) Command5_Click();
    } else if (id == kIdCommand17) {
      if (notificacao == BN_CLICKED) Command17_Click();
    } else if (const int barra = BarraBotoes::Indice(id)) {
      if (notificacao == BN_CLICKED) ImgBarra_Click(barra);
    } else if (id == kIdCommand14) {
      if (notificacao == BN_CLICKED) Command14_Click();
    } else if (!pausaPrincipal_.Comando(id, notificacao)) {
      paginas_.Comando(id, notificacao);
    }
  });
}

void FrmMW::Command14_Click() {
  // The window's OK: it hides only after a save that the password page accepts.
  m_.ForaDoTick([this] {
    // The life cycle unloads the window only when the save reports success.
    if (configuracoes_.Command14_Click()) ciclo_.Descarrega();
  });
}

RECT FrmMW::AreaFechar() const {
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  // The rectangle comes from a fresh layout each time, so it always matches what OnPaint drew.
  return LayoutPrincipal(cliente, visual_->Dpi()).fechar;
}

void FrmMW::OnLButtonDown(POINT p) {
  if (Trancada()) return;
  const RECT fechar = AreaFechar();
  // A click on the close picture acts as OK. A click anywhere else on the client area starts a
  // drag.
  if (PtInRect(&fechar, p)) {
    Command14_Click();
    return;
  }
  ArrastaFormForaDoTick(m_, reinterpret_cast<platform::Hwnd>(hwnd_));
}

void FrmMW::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT cliente{};
  GetClientRect(hwnd_, &cliente);
  // The close picture is always painted in its plain state, neither hovered nor pressed.
  visual_->Desenha(dc, cliente, false, false);
}

LRESULT FrmMW::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  // This answers another process's query with the current scan count.
  if (msg == msgContaVarreduras_ && msg != 0) return static_cast<LRESULT>(m_.Varreduras);
  // The keyboard handler sees every message first and can consume it.
  if (const auto r = teclado::Trata(hwnd_, msg, wp, lp)) return *r;
  if (msg == msgTaskbarCreated_) {
    // A new taskbar, for instance after the shell restarts, has lost the icon, so it is added
    // again.
    ReadicionaIconeTray();
    return 0;
  }
  switch (msg) {
    case dpi::kWmDpiChanged:
      // For WM_DPICHANGED, HIWORD(wp) is the new DPI and lp points to the suggested window
      // rectangle.
      MudaDpi(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_TIMER:
      if (wp == kIdTimer1) {
        Timer1_Timer(m_);
        return 0;
      }
      if (wp == kIdTimerUp) {
        TimerUp_Timer();
        return 0;
      }
      // Timer ids that are neither the scan timer nor the update timer are offered to the pause;
      // any it does not claim fall through to the default handling.
      if (pausaPrincipal_.Temporizador(wp)) return 0;
      break;
    case kMsgTrayCallback:
      // The low word of lp carries the mouse message that the tray icon received.
      ciclo_.PicTray_MouseMove(static_cast<int>(LOWORD(lp)));
      return 0;
    case WM_ACTIVATE:
      // Only activation reaches the life cycle; deactivation does not.
      if (LOWORD(wp) != WA_INACTIVE) ciclo_.Form_Activate();
      break;
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_LBUTTONDOWN:
      // The casts to short keep coordinates left of or above the client area negative.
      OnLButtonDown({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
      return 0;
    case WM_SETCURSOR:
      // Over the close picture, MaoSobre handles the cursor; returning TRUE stops the default from
      // resetting it.
      if (visual::MaoSobre(hwnd_, AreaFechar(), lp)) return TRUE;
      if (LOWORD(lp) == HTCLIENT &&
          (paginas_.EhAba(reinterpret_cast<HWND>(wp)) || pausaPrincipal_.MaoSobre(reinterpret_cast<HWND>(wp)))) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_DRAWITEM:
      // Each owner is offered the item in turn until one claims it.
      if (paginas_.DesenhaItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      if (pausaPrincipal_.DesenhaItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      if (sobre_.DesenhaItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      if (barra_.DesenhaItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_CTLCOLORSTATIC: {
      // Static controls get the page background colour and brush; the about page may also set
      // their text colour.
      SetBkColor(reinterpret_cast<HDC>(wp), visual::kFundo);
      COLORREF cor{};
      if (sobre_.CorTexto(reinterpret_cast<HWND>(lp), cor)) SetTextColor(reinterpret_cast<HDC>(wp), cor);
      return reinterpret_cast<LRESULT>(visual_->PincelPaginas());
    }
    case WM_ERASEBKGND:
      // Returning 1 skips erasing, because OnPaint repaints the whole client area.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_CLOSE:
      // Alt+F4 or a close sent to this window: the user closing it through the
      // system. The close is refused unless the program is ending.
      if (ciclo_.Form_QueryUnload(kFechaMenuControle)) ciclo_.Form_Unload();
      // Returning 0 keeps the default procedure from destroying the window; only Form_Unload can
      // end it.
      return 0;
    default:
      break;
  }
  return ProcPadrao(msg, wp, lp);
}

}  // namespace vq::win32
