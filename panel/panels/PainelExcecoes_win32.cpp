/*
 * Builds and drives the keyword panel's Win32 controls. Cria makes the two tab labels, each tab's
 * controls (through CriaAba), the help link and the Apply and OK buttons, then sets each model
 * property's Exibe hook so that a Set in PainelExcecoes reaches its control. Coloca places
 * everything in design pixels scaled to the panel's DPI, at creation and again after Dispoe.
 * Comando turns control notifications into the model's handlers, copying an entry box's text into
 * the model on every edit, and DesenhaItem paints the two owner-drawn tab labels. Dispoe does
 * nothing until Cria has made the overlay.
 */
#include "panel/panels/PainelExcecoes_win32.h"

#include <commctrl.h>

#include "panel/Ajuda.h"
#include "platform/win32/names.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr char kLabel12[] = "Execeçoes Bloquear ou Liberar por palavras chave";
// Indexed by tab number, 1 release and 2 block, matching PainelExcecoes::Aba; entry 0 is never
// shown.
constexpr const char* kAbas[3] = {"", "Liberar", "Bloquear"};
constexpr COLORREF kCinza = RGB(128, 128, 128);  // 8421504, the tab not chosen

struct TextosAba {
  const char* check;
  const char* descricao;
};
// Same indexing as kAbas: kTextos[1] holds the release tab's switch caption and description,
// kTextos[2] the block tab's.
constexpr TextosAba kTextos[3] = {
    {"", ""},
    {"Ativar minha lista de liberação", "Liberar sites que contenham, no título, um dos itens listados abaixo:"},
    {"Ativar minha lista de bloqueio", "Bloquear sites que contenham, no título, um dos itens  listadas abaixo:"},
};

}  // namespace

bool JanelaExcecoes::Cria(int dpi) {
  // When the overlay cannot be made, no control is created and the model's Exibe hooks stay unset,
  // so its changes reach no window.
  if (!janela_.Cria(dono_, *this, kIdPicExcecoes, kLabel12, dpi)) return false;
  // Every control starts with an empty rectangle; Coloca near the end gives each its real place
  // and font.
  const RECT zero{};
  // Picture5: the two tab labels over a strip that marks the chosen one.
  for (int i = 1; i <= 2; ++i) {
    // labelEx_[0] stays null; the ids kIdLabelEx0 + 1 and + 2 are what Comando turns back into the
    // tab number.
    labelEx_[i] = janela_.Controle("BUTTON", kAbas[i], WS_TABSTOP | BS_OWNERDRAW, kIdLabelEx0 + i, zero);
  }
  // Both tabs are built up front and share the same places; MostraAba shows one set and hides the
  // other.
  CriaAba(1);
  CriaAba(2);
  lblAjuda_.Cria(janela_.hWnd(), kIdLblAjudaExcecoes, "Ajuda", 0, 0, janela_.Fonte(), v::kFundo);
  lblAjuda_.Click = [this] {
    dono_.Age([this] { AbreTopicoAjuda(m_, dono_.JanelaPrincipal(), kTopicoExcecoes, false); });
  };
  command18_ = janela_.Controle("BUTTON", "A&plicar", WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED, kIdCommand18, zero);
  // The caption is the model's current Command15Caption, so the button starts in the mode the
  // model holds; later changes arrive through its Exibe hook below.
  command15_ =
      janela_.Controle("BUTTON", painel_.Command15Caption().c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON, kIdCommand15, zero);

  // From here on a Set on a model property reaches its control; changes made before these lines
  // are not shown, which is why Cria reads Command15Caption and Aba directly.
  painel_.Visivel.Exibe = [this](bool visivel) {
    janela_.Mostra(visivel);
    // Focus goes to the entry box of the tab shown: Text8 on tab 1, Text7 on any other.
    if (visivel) SetFocus(painel_.Aba() == 1 ? text8_ : text7_);
    if (VisibilidadeMudou) VisibilidadeMudou(visivel);
  };
  painel_.Aba.Exibe = [this](int aba) { MostraAba(aba); };
  painel_.Text8.Exibe = [this](const std::string& t) { SetWindowTextA(text8_, t.c_str()); };
  painel_.Text7.Exibe = [this](const std::string& t) { SetWindowTextA(text7_, t.c_str()); };
  painel_.Command1Caption.Exibe = [this](const std::string& t) { SetWindowTextA(command1_, t.c_str()); };
  painel_.Command15Caption.Exibe = [this](const std::string& t) { SetWindowTextA(command15_, t.c_str()); };
  painel_.Command18Habilitado.Exibe = [this](bool h) { EnableWindow(command18_, h); };
  Coloca();
  // At first only tab 2 is visible, the model's default Aba.
  MostraAba(painel_.Aba());
  return true;
}

void JanelaExcecoes::Dispoe(int dpi) {
  // The window places its controls once before the panels exist.
  if (!janela_.hWnd()) return;
  janela_.Dispoe(dpi);
  // The overlay has rescaled itself first, so Coloca places the controls at the new DPI.
  Coloca();
}

void JanelaExcecoes::CriaAba(int i) {
  const RECT zero{};
  // picEx_[i] receives the seven controls in the order Coloca and MostraAba rely on: 0 switch, 1
  // description, 2 prompt, 3 entry box, 4 Adicionar, 5 list, 6 remove.
  auto& controles = picEx_[i];
  const bool liberacao = i == 1;
  // BS_3STATE does not tick itself on a click: Comando passes the click to the settings' switch,
  // and the state shown comes back through the hook LigaCaixa sets.
  HWND check = janela_.Controle("BUTTON", kTextos[i].check, WS_TABSTOP | BS_3STATE, liberacao ? kIdCheckLB : kIdCheckBL,
                                zero);
  HWND descricao = janela_.Controle("STATIC", kTextos[i].descricao, SS_LEFT | SS_NOPREFIX, -1, zero);
  HWND rotulo = janela_.Controle("STATIC", "Digite a palavra ou parte do título:", SS_LEFT | SS_NOPREFIX, -1, zero);
  HWND texto = janela_.Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, liberacao ? kIdText8 : kIdText7,
                                zero);
  // The box accepts at most kMaximoPalavra characters, the engine's longest keyword.
  SendMessageA(texto, EM_LIMITTEXT, kMaximoPalavra, 0);
  // Enter in a keyword box adds its keyword (the box's own, not the default button's).
  teclado::EnterNaCaixa(texto, [this, texto, liberacao] {
    // The box's text is copied into the model before the key handler runs, since Text8_KeyDown and
    // Text7_KeyDown add whatever the model's box holds.
    dono_.Age([this, texto, liberacao] {
      if (liberacao) {
        painel_.Text8.Editado(Texto(texto));
        painel_.Text8_KeyDown(VK_RETURN);
      } else {
        painel_.Text7.Editado(Texto(texto));
        painel_.Text7_KeyDown(VK_RETURN);
      }
    });
  });
  HWND adicionar = janela_.Controle("BUTTON", "Adicionar", WS_TABSTOP | BS_PUSHBUTTON,
                                    liberacao ? kIdCommand2 : kIdCommand4, zero);
  ListBoxWin32& lista = liberacao ? list1_ : list3_;
  lista.Cria(janela_.hWnd(), liberacao ? names::kIdList1 : names::kIdList3, false, zero, true);
  HWND remover = janela_.Controle("BUTTON", kRemoverSelecionados, WS_TABSTOP | BS_PUSHBUTTON,
                                  liberacao ? kIdCommand1 : kIdCommand3, zero);
  // Order matters: Coloca places c[0] to c[6] by position in this vector.
  controles = {check, descricao, rotulo, texto, adicionar, lista.hWnd(), remover};
  if (liberacao) {
    text8_ = texto, command2_ = adicionar, command1_ = remover;
    // LigaCaixa shows the switch's current value at once and keeps the control in step with later
    // changes.
    LigaCaixa(config_.CheckLB, check);
  } else {
    text7_ = texto, command4_ = adicionar, command3_ = remover;
    LigaCaixa(config_.CheckBL, check);
  }
}

void JanelaExcecoes::Coloca() {
  const auto s = [this](int px) { return janela_.S(px); };
  const HFONT fonte = janela_.Fonte();
  const auto coloca = [fonte](HWND c, const RECT& r) {
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonte), FALSE);
    SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const RECT corpo = janela_.Corpo();
  // A 24-pixel margin on each side; w is the width of the full-width rows.
  const int x0 = corpo.left + s(24), x1 = corpo.right - s(24), w = x1 - x0;
  // y in design pixels below the header band.
  const auto lugar = [&](int x, int y, int largura, int h) {
    return RECT{x, corpo.top + s(y), x + largura, corpo.top + s(y) + s(h)};
  };
  // Labels 120 design pixels wide, the second starting 124 after the first, so a 4-pixel gap
  // separates them.
  for (int i = 1; i <= 2; ++i) coloca(labelEx_[i], lugar(x0 + (i - 1) * s(124), 12, s(120), 32));
  const int larguraBotao = s(120);
  for (int i = 1; i <= 2; ++i) {
    const auto& c = picEx_[i];
    coloca(c[0], lugar(x0, 56, w, 20));
    coloca(c[1], lugar(x0, 86, w, 16));
    coloca(c[2], lugar(x0, 112, w, 16));
    // The entry box leaves room for the 120-pixel Adicionar button and an 8-pixel gap: with w =
    // 500 the box is 372 wide and the button takes the last 120.
    coloca(c[3], lugar(x0, 130, w - larguraBotao - s(8), 22));
    coloca(c[4], lugar(x1 - larguraBotao, 129, larguraBotao, 24));
    coloca(c[5], lugar(x0, 162, w, 150));
    coloca(c[6], lugar(x0, 318, s(300), 26));
  }
  // The button row is 26 high and ends 12 above the body's bottom.
  const int yBotoes = corpo.bottom - s(12) - s(26);
  coloca(command15_, RECT{x1 - s(92), yBotoes, x1, yBotoes + s(26)});
  // OK takes the right 92 pixels; Apply, also 92 wide, ends 8 pixels left of it (x1 - 192 to x1 -
  // 100).
  coloca(command18_, RECT{x1 - s(192), yBotoes, x1 - s(100), yBotoes + s(26)});
  lblAjuda_.Coloca(x0 - s(2), yBotoes + s(4), fonte);
}

void JanelaExcecoes::LigaCaixa(CaixaMarcacao& caixa, HWND controle) {
  // BM_SETCHECK takes the value as it is: 0 unticked, 1 ticked, 2 greyed, the Win32 button states.
  SendMessageA(controle, BM_SETCHECK, caixa.Value(), 0);
  caixa.Exibe = [controle](int valor) { SendMessageA(controle, BM_SETCHECK, valor, 0); };
}

void JanelaExcecoes::MostraAba(int aba) {
  for (int i = 1; i <= 2; ++i) {
    // An aba other than 1 or 2 hides both tabs' controls.
    for (HWND c : picEx_[i]) ShowWindow(c, i == aba ? SW_SHOW : SW_HIDE);
    // Both labels are repainted because DesenhaItem picks their colours from the model's Aba.
    InvalidateRect(labelEx_[i], nullptr, FALSE);
  }
}

void JanelaExcecoes::HabilitaLiberacao(bool habilitada) {
  for (HWND c : {list1_.hWnd(), text8_, command1_, command2_}) EnableWindow(c, habilitada);
}

void JanelaExcecoes::HabilitaBloqueio(bool habilitada) {
  for (HWND c : {list3_.hWnd(), text7_, command4_, command3_}) EnableWindow(c, habilitada);
}

std::string JanelaExcecoes::Texto(HWND controle) {
  const int n = GetWindowTextLengthA(controle);
  // One extra byte for the terminator; an empty box still gets a one-byte buffer.
  std::string texto(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
  const int lidos = GetWindowTextA(controle, texto.data(), static_cast<int>(texto.size()));
  // Cut to the characters actually read, so no trailing nulls remain; a failed read gives "".
  texto.resize(lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
  return texto;
}

void JanelaExcecoes::Comando(int id, int notificacao) {
  // Buttons report BN_CLICKED while the edit boxes and the list send other codes, so each case
  // checks the notification it expects and ignores the rest.
  const bool clique = notificacao == BN_CLICKED;
  switch (id) {
    case kIdLabelEx0 + 1:
    case kIdLabelEx0 + 2:
      if (clique) painel_.labelEx_Click(id - kIdLabelEx0);
      break;
    case kIdCheckLB:
      if (clique) config_.CheckLB.Clicar();
      break;
    case kIdCheckBL:
      if (clique) config_.CheckBL.Clicar();
      break;
    case kIdText8:
      // Every edit is copied into the model at once, so the model's Text8 and Text7 match the
      // boxes when a button handler reads them.
      if (notificacao == EN_CHANGE) painel_.Text8.Editado(Texto(text8_));
      break;
    case kIdText7:
      if (notificacao == EN_CHANGE) painel_.Text7.Editado(Texto(text7_));
      break;
    case kIdCommand2:
      if (clique) painel_.Command2_Click();
      break;
    case kIdCommand4:
      if (clique) painel_.Command4_Click();
      break;
    case kIdCommand1:
      if (clique) painel_.Command1_Click();
      break;
    case kIdCommand3:
      if (clique) painel_.Command3_Click();
      break;
    case names::kIdList1:
      if (notificacao == LBN_SELCHANGE) {
        // LB_GETCARETINDEX gives the entry holding the focus rectangle, which is passed as
        // List1_Click's current entry whether or not it is selected.
        painel_.List1_Click(static_cast<int>(SendMessageA(list1_.hWnd(), LB_GETCARETINDEX, 0, 0)));
      }
      break;
    case kIdCommand18:
      if (clique) painel_.Command18_Click();
      break;
    case kIdCommand15:
      if (clique) painel_.Command15_Click();
      break;
    default:
      break;
  }
}

HWND JanelaExcecoes::Caixa(Controle c) const {
  switch (c) {
    case Controle::Text8: return text8_;
    case Controle::Text7: return text7_;
    case Controle::List1: return list1_.hWnd();
    case Controle::List3: return list3_.hWnd();
  }
  // A value outside the four controls gives null.
  return nullptr;
}

void JanelaExcecoes::Foco(Controle controle) { SetFocus(Caixa(controle)); }

// EM_SETSEL with 0 and -1 selects the whole text.
void JanelaExcecoes::SelecionaTudo(Controle caixa) { SendMessageA(Caixa(caixa), EM_SETSEL, 0, -1); }

bool JanelaExcecoes::DesenhaItem(const DRAWITEMSTRUCT& item) {
  int i = 0;
  for (int k = 1; k <= 2; ++k) {
    // Tabs are recognised by handle; any other owner-drawn item returns false so the overlay can
    // handle it.
    if (item.hwndItem == labelEx_[k]) i = k;
  }
  if (i == 0) return false;
  const HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool escolhida = painel_.Aba() == i;
  v::Preenche(dc, r, escolhida ? v::kBranco : v::kFundo);
  // The strip: the chosen tab's bar in the product colour, the other's a rule.
  const int barra = escolhida ? janela_.S(3) : 1;
  v::Preenche(dc, RECT{r.left, r.bottom - barra, r.right, r.bottom}, escolhida ? v::kAzul : v::kLinha);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, escolhida ? GetSysColor(COLOR_BTNTEXT) : kCinza);
  ScopedSelectObject f(dc, janela_.Fonte());
  DrawTextA(dc, kAbas[i], -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) {
    // The focus rectangle is inset 3 pixels across and 4 down, scaled, so it stays inside the
    // label.
    RECT foco = r;
    InflateRect(&foco, -janela_.S(3), -janela_.S(4));
    DrawFocusRect(dc, &foco);
  }
  return true;
}

}  // namespace vq::win32
