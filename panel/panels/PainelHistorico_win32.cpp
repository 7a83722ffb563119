/*
 * Builds the history panel's overlay: two heading banners, the Label11 text, for each page a hint,
 * an owner-drawn list, an action button and a clear button, then the help link and OK. The model's
 * Exibe hooks keep the controls in step with PainelHistorico. Coloca places everything in design
 * pixels scaled to the panel's DPI and rebuilds the banner font at that DPI. Comando forwards
 * button clicks to the model, while MedeItem and DesenhaItem route owner-draw requests to the two
 * lists or paint the banners.
 */
#include "panel/panels/PainelHistorico_win32.h"

#include "panel/LinkAjuda_win32.h"
#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

struct TextosPagina {
  const char* dica;
  const char* acao;
  int idAcao, idLimpar, idLista;
};
// Indexed by page, 1 blocked and 2 visited, matching PainelHistorico::Pagina; entry 0 is never
// used.
constexpr TextosPagina kPaginas[3] = {
    {"", "", 0, 0, 0},
    {"Para Liberar um item selecione na lista e clique no botão  'Liberar itens selecionados'",
     "Liberar itens selecionados", kIdCommand8, kIdCommand9, names::kIdListLogBloqueados},
    {"Para bloquear um site, selecine na lista e clique em  'Bloquear itens selecionados'",
     "Bloquear itens selecionados", kIdCommand6, kIdCommand7, names::kIdListLogVisitados},
};

}  // namespace

bool JanelaHistorico::Cria(int dpi) {
  // When the overlay cannot be made, no control is created and the model's hooks stay unset.
  if (!janela_.Cria(dono_, *this, kIdPictureHistorico, names::kAppTitle, dpi)) return false;
  const RECT zero{};
  // The heading pictures, one shown at a time, or neither.
  imgBloquearSites_ = janela_.Controle("STATIC", "BLOQUEAR SITES", SS_OWNERDRAW, kIdImgBloquearSites, zero);
  imgLiberarSites_ = janela_.Controle("STATIC", "LIBERA SITES", SS_OWNERDRAW, kIdImgLiberarSites, zero);
  // Both banners start hidden; the model's ImgBloquearSitesVisivel and ImgLiberarSitesVisivel
  // decide later through their hooks.
  ShowWindow(imgBloquearSites_, SW_HIDE);
  ShowWindow(imgLiberarSites_, SW_HIDE);
  label11_ = janela_.Controle("STATIC", painel_.Label11().c_str(), SS_LEFT | SS_NOPREFIX, kIdLabel11, zero);
  for (int i = 1; i <= 2; ++i) {
    HWND dica = janela_.Controle("STATIC", kPaginas[i].dica, SS_LEFT | SS_NOPREFIX, -1, zero);
    ListBoxWin32& lista = i == 1 ? bloqueados_ : visitados_;
    lista.Cria(janela_.hWnd(), kPaginas[i].idLista, true, zero);
    HWND acao = janela_.Controle("BUTTON", kPaginas[i].acao, WS_TABSTOP | BS_PUSHBUTTON, kPaginas[i].idAcao, zero);
    HWND limpar = janela_.Controle("BUTTON", "Limpar lista", WS_TABSTOP | BS_PUSHBUTTON, kPaginas[i].idLimpar, zero);
    // Order used by Coloca: 0 hint, 1 list, 2 action button, 3 clear button.
    picHistorico_[i] = {dica, lista.hWnd(), acao, limpar};
  }
  label6_.Cria(janela_.hWnd(), kIdLabel6, "&Ajuda", 0, 0, janela_.Fonte(), v::kFundo);
  label6_.Click = [this] {
    // The topic is read at click time, so it follows the page shown then.
    dono_.Age([this] { AbreTopicoAjuda(m_, dono_.JanelaPrincipal(), painel_.TopicoAjuda(), true); });
  };
  command12_ = janela_.Controle("BUTTON", painel_.Command12Caption().c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON,
                                kIdCommand12, zero);

  painel_.Visivel.Exibe = [this](bool visivel) {
    janela_.Mostra(visivel);
    // Focus goes to the list of the page shown: blocked pages on page 1, visited on any other.
    if (visivel) SetFocus((painel_.Pagina() == 1 ? bloqueados_ : visitados_).hWnd());
    if (VisibilidadeMudou) VisibilidadeMudou(visivel);
  };
  painel_.Pagina.Exibe = [this](int pagina) { MostraPagina(pagina); };
  painel_.Label11.Exibe = [this](const std::string& t) { SetWindowTextA(label11_, t.c_str()); };
  painel_.ImgBloquearSitesVisivel.Exibe = [this](bool v) { ShowWindow(imgBloquearSites_, v ? SW_SHOW : SW_HIDE); };
  painel_.ImgLiberarSitesVisivel.Exibe = [this](bool v) { ShowWindow(imgLiberarSites_, v ? SW_SHOW : SW_HIDE); };
  painel_.Command12Caption.Exibe = [this](const std::string& t) { SetWindowTextA(command12_, t.c_str()); };
  Coloca();
  // At first only page 1 is visible, the model's default Pagina.
  MostraPagina(painel_.Pagina());
  return true;
}

void JanelaHistorico::Dispoe(int dpi) {
  // The window places its controls once before the panels exist.
  if (!janela_.hWnd()) return;
  janela_.Dispoe(dpi);
  Coloca();
}

void JanelaHistorico::Coloca() {
  const auto s = [this](int px) { return janela_.S(px); };
  const HFONT fonte = janela_.Fonte();
  const auto coloca = [fonte](HWND c, const RECT& r) {
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonte), FALSE);
    SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // The banner font is rebuilt on every Coloca so its height follows the DPI: 15 points at 96 dpi
  // is -MulDiv(15, 96, 72) = -20 pixels.
  fonteTitulo_ = GdiObject<HFONT>(CreateFontA(-MulDiv(15, janela_.Dpi(), 72), 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE,
                                              ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                              DEFAULT_PITCH | FF_SWISS, "Tahoma"));
  const RECT corpo = janela_.Corpo();
  const int x0 = corpo.left + s(24), x1 = corpo.right - s(24);
  const auto lugar = [&](int x, int y, int w, int h) {
    return RECT{x, corpo.top + s(y), x + w, corpo.top + s(y) + s(h)};
  };
  // The pictures' sizes: 295 x 42 and 243 x 41 pixels at 96 dpi.
  coloca(imgBloquearSites_, lugar(x0, 12, s(295), 42));
  coloca(imgLiberarSites_, lugar(x0, 12, s(243), 41));
  coloca(label11_, lugar(x0, 64, x1 - x0, 16));
  const int yBotoes = corpo.bottom - s(12) - s(26);
  for (int i = 1; i <= 2; ++i) {
    const auto& c = picHistorico_[i];
    coloca(c[0], lugar(x0, 86, x1 - x0, 16));
    // The list stretches from 108 below the body's top to 10 above the buttons, taking whatever
    // height the body leaves.
    coloca(c[1], RECT{x0, corpo.top + s(108), x1, yBotoes - s(10)});
    coloca(c[2], RECT{x0, yBotoes, x0 + s(184), yBotoes + s(26)});
    // The action button is 184 wide at x0; the clear button starts 8 after it, at 192, and is 104
    // wide.
    coloca(c[3], RECT{x0 + s(192), yBotoes, x0 + s(296), yBotoes + s(26)});
  }
  // The help link sits 64 pixels left of the OK button's left edge, on the button row.
  label6_.Coloca(x1 - s(92) - s(64), yBotoes + s(4), fonte);
  coloca(command12_, RECT{x1 - s(92), yBotoes, x1, yBotoes + s(26)});
}

void JanelaHistorico::MostraPagina(int pagina) {
  for (int i = 1; i <= 2; ++i) {
    // A page other than 1 or 2 hides both pages' controls.
    for (HWND c : picHistorico_[i]) ShowWindow(c, i == pagina ? SW_SHOW : SW_HIDE);
  }
}

// Null for any other id, so DesenhaItem and MedeItem leave other owner-drawn controls to the
// overlay.
ListBoxWin32* JanelaHistorico::Lista(UINT id) {
  if (id == names::kIdListLogBloqueados) return &bloqueados_;
  if (id == names::kIdListLogVisitados) return &visitados_;
  return nullptr;
}

void JanelaHistorico::Comando(int id, int notificacao) {
  // Only button clicks matter here; the lists' notifications are ignored.
  if (notificacao != BN_CLICKED) return;
  switch (id) {
    case kIdCommand8:
      painel_.Command8_Click();
      break;
    case kIdCommand6:
      painel_.Command6_Click();
      break;
    case kIdCommand9:
      painel_.Command9_Click();
      break;
    case kIdCommand7:
      painel_.Command7_Click();
      break;
    case kIdCommand12:
      painel_.Command12_Click();
      break;
    default:
      break;
  }
}

bool JanelaHistorico::MedeItem(MEASUREITEMSTRUCT& item) {
  ListBoxWin32* l = Lista(item.CtlID);
  if (!l) return false;
  // The list itself gives its item height.
  l->MedeItem(item);
  return true;
}

bool JanelaHistorico::DesenhaItem(const DRAWITEMSTRUCT& item) {
  // Banners are matched by handle before the lists are matched by id.
  if (item.hwndItem == imgBloquearSites_) {
    DesenhaTitulo(item, "BLOQUEAR SITES");
    return true;
  }
  if (item.hwndItem == imgLiberarSites_) {
    DesenhaTitulo(item, "LIBERA SITES");
    return true;
  }
  ListBoxWin32* l = Lista(item.CtlID);
  if (!l) return false;
  l->DesenhaItem(item);
  return true;
}

// A dark banner with its words in white italic capitals.
void JanelaHistorico::DesenhaTitulo(const DRAWITEMSTRUCT& item, const char* texto) {
  RECT r = item.rcItem;
  v::Preenche(item.hDC, r, v::kAzulPremido);
  // The banner is filled with kAzulPremido and its left 6 scaled pixels with kAzulSobre as a
  // stripe.
  v::Preenche(item.hDC, RECT{r.left, r.top, r.left + janela_.S(6), r.bottom}, v::kAzulSobre);
  ScopedSelectObject f(item.hDC, fonteTitulo_.get());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, v::kBranco);
  // The text starts 18 scaled pixels in, past the stripe.
  r.left += janela_.S(18);
  DrawTextA(item.hDC, texto, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace vq::win32
