/*
 * Builds the blocking, options and password pages, the navigation tabs and the bottom buttons of
 * the configuration window, and records each control in controles_ with its page and grid place.
 * Cria creates the controls in tab order, Dispoe computes the grid from text widths and places
 * them, and Menu then shows the first page; Dispoe may run again when the font or DPI changes.
 * Each control is bound to a field of Configuracoes: the field's Exibe callback pushes values into
 * the control, and Comando passes the control's notifications back to the field. Aplica recomputes
 * visibility from the chosen page, the cover flag and Text1Visivel.
 */
#include "panel/pages/PaginasConfig_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "platform/win32/dpi.h"
#include "platform/win32/teclado.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kPaginas = 4;
constexpr const char* kAbas[kPaginas] = {"Bloqueio", "Opções", "Senha", "Sobre"};
// Controls on every page, here the two bottom buttons.
constexpr int kTodas = kTodasPaginas;

// The grid of the pages, in pixels at 96 dpi from the page area's top left. The
// columns are as wide as their longest text needs, and never narrower than
// kColunaMinima.
constexpr int kMargem = 16;
constexpr int kColunaMinima = 200;
constexpr int kPasso = 24;
constexpr int kAlturaCaixa = 20;
constexpr int kAlturaTexto = 22;
constexpr int kLinhaCaixas = 76;
constexpr int kAlturaAba = 36;
constexpr int kLarguraBotao = 84;
// Widths that come from the grid or from the control's text.
constexpr int kLarguraDoTexto = -1;
// The width codes are negative so that they never collide with a real width in pixels; Lugar
// resolves them.
constexpr int kLarguraColuna1 = -2;
constexpr int kLarguraColuna2 = -3;
constexpr int kLarguraInteira = -4;

// Where a check box stands: the first or the second column of the blocking page,
// or across the options page.
enum Coluna { kColuna1, kColuna2, kInteira };

// One check box: the Configuracoes member it is bound to, its control id, its label, its page, its
// column and its top at 96 dpi.
struct CaixaNaTela {
  CaixaMarcacao Configuracoes::*caixa;
  int id;
  const char* texto;
  int pagina;
  Coluna coluna;
  int y;
};

// The rows' order is their tab order, and CriaBloqueioEOpcoes starts a new WS_GROUP whenever a
// row's page differs from the row before it.
constexpr CaixaNaTela kCaixas[] = {
    // "Conteúdo"
    {&Configuracoes::Check1, kIdCheck1, "Bloquear Conteúdos Adultos +18", kPaginaBloqueio, kColuna1, kLinhaCaixas},
    {&Configuracoes::Check2, kIdCheck2, "Bloquear Site de bate-papo", kPaginaBloqueio, kColuna1, kLinhaCaixas + kPasso},
    {&Configuracoes::CheckORKUT, kIdCheckORKUT, "Bloquear Sites de Redes Sociais", kPaginaBloqueio, kColuna1,
     kLinhaCaixas + 2 * kPasso},
    {&Configuracoes::Check5, kIdCheck5, "Bloquear Skype, ICQ etc ", kPaginaBloqueio, kColuna1,
     kLinhaCaixas + 3 * kPasso},
    {&Configuracoes::ChkDown, kIdChkDown, "Bloquear downloads ( no IE e Firefox )", kPaginaBloqueio, kColuna1,
     kLinhaCaixas + 4 * kPasso},
    // "Sistema"
    {&Configuracoes::Check6, kIdCheck6, "Bloquear acesso Painel de Controle", kPaginaBloqueio, kColuna2, kLinhaCaixas},
    {&Configuracoes::Check9, kIdCheck9, "Bloquear Gerenciador de Tarefas", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + kPasso},
    {&Configuracoes::Check7, kIdCheck7, "Bloquear acesso ao editor Registro", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + 2 * kPasso},
    {&Configuracoes::CheckApp, kIdCheckApp, "Ativar bloqueio de aplicativos", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + 3 * kPasso},
    {&Configuracoes::CheckEx, kIdCheckEx, "Ativar exceções de bloqueio e liberação", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + 4 * kPasso},
    // Options.
    {&Configuracoes::Check3, kIdCheck3, "Emitir sinal sonoro ao bloquear uma página", kPaginaOpcoes, kInteira, 52},
    {&Configuracoes::CheckAviso, kIdCheckAviso, "Exibir telinha de aviso ao bloquear ", kPaginaOpcoes, kInteira,
     52 + kPasso},
    {&Configuracoes::ChkTray, kIdChkTray, "Exibir ícone perto do relógio do Windows", kPaginaOpcoes, kInteira,
     52 + 2 * kPasso},
};

constexpr const char* kOpcoes[2] = {"Fechar a janela do navegador", "Redirecionar para o seguinte endereço"};
// The options frame's title stands 16 pixels under the third option box: 52 + 3 × 24 + 16 = 140.
constexpr int kQuadro = 52 + 3 * kPasso + 16;
constexpr char kTituloQuadro[] = "O que fazer quando uma página for bloqueada";

constexpr char kAvisoSenha[] =
    "Importante: A senha deve conter de 6 a 36 caracteres e deve consistir apenas\r\n"
    "letras (a-z e A-Z) e números (0-9). Essa senha é a única chave para você\r\n"
    "acessar ou remover o programa. Se você esquecer sua senha, você não será\r\n"
    "capaz de acessa.";

// The strength picture's colour for each level from 1 (weak) to 5 (strong).
constexpr COLORREF kCoresNivel[] = {RGB(0xD6, 0x3C, 0x3C), RGB(0xE8, 0x83, 0x2A), RGB(0xE0, 0xB4, 0x1F),
                                    RGB(0x7C, 0xB3, 0x42), RGB(0x2E, 0x8B, 0x3E)};

// The four lines of the password page's warning, each measured alone.
template <class F>
void ParaCadaLinha(std::string_view texto, F f) {
  // A trailing CRLF yields no empty last line, since the loop stops once the rest is empty; a
  // final line without CRLF is still passed on.
  while (!texto.empty()) {
    const auto fim = texto.find("\r\n");
    f(texto.substr(0, fim));
    texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 2);
  }
}

}  // namespace

// Each column starts at the scaled minimum and grows to its widest check box. The full width grows
// to fit the options boxes, the radio texts, each warning line and the bold frame title, and is
// never less than the span of both columns. At 96 dpi with both columns at 200, x2 is 16 + 200 +
// 16 = 232 and the full width is at least 232 + 200 − 16 = 416.
PaginasConfig::Grade PaginasConfig::CalculaGrade(HFONT fonte, int dpi) const {
  const auto s = [dpi](int px) { return v::Escala(px, dpi); };
  Grade g;
  g.margem = s(kMargem);
  g.coluna1 = g.coluna2 = s(kColunaMinima);
  int inteira = 0;
  for (const auto& c : kCaixas) {
    const int w = dpi::LarguraDeMarcacao(fonte, c.texto, dpi);
    int& coluna = c.coluna == kColuna1 ? g.coluna1 : c.coluna == kColuna2 ? g.coluna2 : inteira;
    coluna = std::max(coluna, w);
  }
  for (const char* opcao : kOpcoes) inteira = std::max(inteira, dpi::LarguraDeMarcacao(fonte, opcao, dpi));
  ParaCadaLinha(kAvisoSenha, [&](std::string_view linha) {
    inteira = std::max(inteira, dpi::LarguraDeTexto(fonte, linha));
  });
  {
    const GdiObject<HFONT> secao = v::Fonte(8, dpi, true);
    inteira = std::max(inteira, dpi::LarguraDeTexto(secao.get(), kTituloQuadro));
  }
  g.x2 = g.margem + g.coluna1 + g.margem;
  // x2 + coluna2 − margem equals coluna1 + margem + coluna2: from column 1's left edge to column
  // 2's right edge.
  g.inteira = std::max(inteira, g.x2 + g.coluna2 - g.margem);
  return g;
}

// One margin on either side of the full width.
int PaginasConfig::LarguraDasPaginas(HFONT fonte, int dpi) const {
  const Grade g = CalculaGrade(fonte, dpi);
  return g.margem + g.inteira + g.margem;
}

// The controls must exist before Dispoe places those in controles_; Menu comes last to show page 0
// and report it through PaginaMostrada.
void PaginasConfig::Cria(HWND dono, const RECT& navegacao, const RECT& paginas, const RECT& rodape, HFONT fonte,
                         int dpi) {
  dono_ = dono;
  fonte_ = fonte;
  CriaMenu();
  CriaBloqueioEOpcoes();
  CriaSenha();
  CriaBotoes();
  Dispoe(navegacao, paginas, rodape, fonte, dpi);
  Menu(kPaginaBloqueio);
}

void PaginasConfig::Dispoe(const RECT& navegacao, const RECT& paginas, const RECT& rodape, HFONT fonte, int dpi) {
  navegacao_ = navegacao;
  paginas_ = paginas;
  rodape_ = rodape;
  dpi_ = dpi;
  fonte_ = fonte;
  // Both fonts depend on the DPI, so they are remade on each layout.
  fonteTitulo_ = v::Fonte(10, dpi, true);
  fonteSecao_ = v::Fonte(8, dpi, true);
  grade_ = CalculaGrade(fonte, dpi);

  const int altura = v::Escala(kAlturaAba, dpi_);
  int topo = navegacao.top + v::Escala(kMargem, dpi_);
  // The tabs stack down the navigation column, each 36 scaled pixels tall, from one margin below
  // its top.
  for (HWND aba : abas_) {
    SendMessageA(aba, WM_SETFONT, reinterpret_cast<WPARAM>(fonte_), FALSE);
    SetWindowPos(aba, nullptr, navegacao.left, topo, navegacao.right - navegacao.left, altura,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    topo += altura;
  }
  for (const auto& c : controles_) {
    // Controls added through NaPagina are sized and given their font by their own page, for
    // example PaginaSobre::Dispoe.
    if (!c.nosso) continue;
    SendMessageA(c.controle, WM_SETFONT, reinterpret_cast<WPARAM>(fonte_), FALSE);
    const RECT r = Lugar(c);
    SetWindowPos(c.controle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(dono_, nullptr, TRUE);
}

void PaginasConfig::NaPagina(HWND controle, int pagina) {
  // Its tab place: after its page's controls, or the pages' before it when its
  // page has none of its own (the about page's are all the main window's).
  HWND anterior = nullptr;
  // Walks the main window's children in Z order, which is their tab order, and keeps the last of
  // the controls recorded here that stands on a page up to `pagina`, or the last all-page control
  // when `pagina` is kTodas.
  for (HWND h = GetWindow(dono_, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    for (const auto& c : controles_) {
      if (c.controle != h) continue;
      if (pagina == kTodas ? c.pagina == kTodas : c.pagina != kTodas && c.pagina <= pagina) anterior = h;
    }
  }
  // Inserting after `anterior` in Z order puts the control there in the tab order; with no
  // `anterior` it keeps its creation place.
  if (anterior) SetWindowPos(controle, anterior, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  NaPaginaDe c{controle, pagina};
  // Marked as not ours so that Dispoe neither moves it nor sets its font.
  c.nosso = false;
  controles_.push_back(c);
  ShowWindow(controle, Visivel(controles_.back()) ? SW_SHOW : SW_HIDE);
}

RECT PaginasConfig::Lugar(const NaPaginaDe& c) const {
  const auto s = [this](int px) { return v::Escala(px, dpi_); };
  int esquerda = paginas_.left;
  // A footer control is anchored by its right edge, x counting leftward: OK (x 0) ends at
  // rodape.right − 16, spanning 84 pixels, and Aplicar (x 92) ends at rodape.right − 108, 8 pixels
  // left of OK at 96 dpi.
  switch (c.ancora) {
    case Ancora::Pagina:
      esquerda += s(c.x);
      break;
    case Ancora::Coluna2:
      esquerda += grade_.x2 + s(c.x);
      break;
    case Ancora::Rodape:
      esquerda = rodape_.right - s(kMargem + c.x);  // the right edge, for now
      break;
  }
  int largura = 0;
  switch (c.w) {
    case kLarguraDoTexto:
      // Measured from the control's current text, so a text change needs a new Dispoe to resize
      // it.
      largura = dpi::LarguraDeMarcacao(fonte_, TextoDe(c.controle), dpi_);
      break;
    case kLarguraColuna1:
      largura = grade_.coluna1;
      break;
    case kLarguraColuna2:
      largura = grade_.coluna2;
      break;
    case kLarguraInteira:
      largura = grade_.inteira;
      break;
    default:
      largura = s(c.w);
  }
  if (c.ancora == Ancora::Rodape) {
    // Centred in the bottom bar's height.
    const int topo = (rodape_.top + rodape_.bottom - s(c.h)) / 2;
    return {esquerda - largura, topo, esquerda, topo + s(c.h)};
  }
  // A negative y counts from the page area's bottom.
  const int topo = c.y < 0 ? paginas_.bottom + s(c.y) : paginas_.top + s(c.y);
  return {esquerda, topo, esquerda + largura, topo + s(c.h)};
}

HWND PaginasConfig::Cria1(const char* classe, const char* texto, DWORD estilo, int id, int pagina, Ancora ancora,
                          int x, int y, int w, int h) {
  // Created hidden and at zero size; Dispoe places it, and the ShowWindow below applies Visivel.
  HWND c = CreateWindowExA(0, classe, texto, WS_CHILD | estilo, 0, 0, 0, 0, dono_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  NaPaginaDe n{c, pagina};
  n.ancora = ancora;
  n.x = x;
  n.y = y;
  n.w = w;
  n.h = h;
  controles_.push_back(n);
  ShowWindow(c, Visivel(n) ? SW_SHOW : SW_HIDE);
  return c;
}

HWND PaginasConfig::Titulo(const char* texto, int pagina, Ancora ancora, int x, int y, int w, bool daPagina) {
  // Headings take no id; page titles are 24 pixels tall and section titles 18, and the list each
  // joins chooses its font in DesenhaTitulo.
  HWND c = Cria1("STATIC", texto, SS_OWNERDRAW, -1, pagina, ancora, x, y, w, daPagina ? 24 : 18);
  (daPagina ? titulosDePagina_ : titulosDeSecao_).push_back(c);
  return c;
}

void PaginasConfig::CriaMenu() {
  for (int i = 0; i < kPaginas; ++i) {
    // The tabs are one group, of which only the shown page's is a tab stop (see
    // Menu): Tab goes from it into the page, the arrows from tab to tab.
    const DWORD grupo = i == 0 ? WS_GROUP : 0;
    // BS_NOTIFY makes the tabs send BN_SETFOCUS, which Comando uses to switch pages when the
    // arrows move the focus.
    abas_[i] = CreateWindowExA(0, "BUTTON", kAbas[i], WS_CHILD | WS_VISIBLE | grupo | BS_OWNERDRAW | BS_NOTIFY, 0, 0,
                               0, 0,
                               dono_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdMenu0 + i)),
                               GetModuleHandleA(nullptr), nullptr);
  }
}

// Sets the starting state and makes later changes to the field reach the box; BS_3STATE boxes do
// not toggle themselves, so a click goes through Comando to Clicar and the field decides the new
// state.
void PaginasConfig::Liga(CaixaMarcacao& caixa, HWND controle) {
  SendMessageA(controle, BM_SETCHECK, caixa.Value(), 0);
  caixa.Exibe = [controle](int valor) { SendMessageA(controle, BM_SETCHECK, valor, 0); };
}

void PaginasConfig::CriaBloqueioEOpcoes() {
  Titulo("BLOQUEIO", kPaginaBloqueio, Ancora::Pagina, kMargem, 14, kLarguraInteira, true);
  Titulo("Conteúdo", kPaginaBloqueio, Ancora::Pagina, kMargem, 50, kLarguraColuna1, false);
  Titulo("Sistema", kPaginaBloqueio, Ancora::Coluna2, 0, 50, kLarguraColuna2, false);
  Titulo("OPÇÕES", kPaginaOpcoes, Ancora::Pagina, kMargem, 14, kLarguraInteira, true);
  int paginaAnterior = -1;
  for (const auto& c : kCaixas) {
    const bool segunda = c.coluna == kColuna2;
    // The boxes of a page are a group of their own for the arrows.
    const DWORD grupo = c.pagina != paginaAnterior ? WS_GROUP : 0;
    paginaAnterior = c.pagina;
    HWND h = Cria1("BUTTON", c.texto, WS_TABSTOP | grupo | BS_3STATE, c.id, c.pagina,
                   segunda ? Ancora::Coluna2 : Ancora::Pagina, segunda ? 0 : kMargem, c.y, kLarguraDoTexto,
                   kAlturaCaixa);
    Liga(config_.*c.caixa, h);
  }

  Titulo(kTituloQuadro, kPaginaOpcoes, Ancora::Pagina, kMargem, kQuadro, kLarguraInteira, false);
  HWND opcoes[2];
  for (int i = 0; i < 2; ++i) {
    // One group: the arrows move between the two.
    const DWORD grupo = i == 0 ? WS_GROUP : 0;
    // The ids kIdOption1 + 1 and + 2 make id − kIdOption1 the choice, 1 or 2, in Comando; Exibe
    // checks button i when the choice is i + 1.
    opcoes[i] = Cria1("BUTTON", kOpcoes[i], WS_TABSTOP | grupo | BS_RADIOBUTTON, kIdOption1 + 1 + i, kPaginaOpcoes,
                      Ancora::Pagina, kMargem, kQuadro + 24 + i * kPasso, kLarguraDoTexto, kAlturaCaixa);
  }
  // The handle array is captured by value, so the callback still holds both handles after this
  // method returns.
  config_.Option1.Exibe = [opcoes](int escolhida) {
    for (int i = 0; i < 2; ++i) SendMessageA(opcoes[i], BM_SETCHECK, escolhida == i + 1, 0);
  };
  // Indented 20 pixels from the radio buttons, under the second option; it starts with the field's
  // text.
  text1_ = Cria1("EDIT", config_.Text1.Text().c_str(), WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, kIdText1,
                 kPaginaOpcoes, Ancora::Pagina, kMargem + 20, kQuadro + 24 + 2 * kPasso + 2, 400, kAlturaTexto);
  config_.Text1.Exibe = [this](const std::string& t) { SetWindowTextA(text1_, t.c_str()); };
  // The argument is ignored: Visivel rechecks the field, the current page and the cover flag, so
  // the box never shows off the options page.
  config_.Text1Visivel.Exibe = [this](bool) {
    ShowWindow(text1_, Visivel({text1_, kPaginaOpcoes}) ? SW_SHOW : SW_HIDE);
  };
}

void PaginasConfig::CriaSenha() {
  auto& senha = config_.Senha;
  Titulo("SENHA DE ACESSO", kPaginaSenha, Ancora::Pagina, kMargem, 14, kLarguraInteira, true);
  // Each label comes just before its box, so that Tab goes from box to box.
  Cria1("STATIC", "Sua senha de acesso:", SS_LEFT | SS_NOPREFIX, -1, kPaginaSenha, Ancora::Pagina, kMargem, 52,
        kLarguraColuna1, 16);
  text3_ = Cria1("EDIT", "", WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdText3, kPaginaSenha,
                 Ancora::Pagina, kMargem, 52 + 18, kLarguraColuna1, kAlturaTexto);
  Cria1("STATIC", "Redigite a senha para verificação:", SS_LEFT | SS_NOPREFIX, -1, kPaginaSenha, Ancora::Pagina,
        kMargem, 52 + 50, kLarguraColuna1, 16);
  text2_ = Cria1("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdText2, kPaginaSenha,
                 Ancora::Pagina, kMargem, 52 + 68, kLarguraColuna1, kAlturaTexto);
  for (HWND caixa : {text3_, text2_}) {
    // The mask starts as the field's current character, and EM_LIMITTEXT caps what can be typed at
    // kTamanhoMaximoSenha characters.
    SendMessageA(caixa, EM_SETPASSWORDCHAR, static_cast<WPARAM>(senha.Mascara()), 0);
    SendMessageA(caixa, EM_LIMITTEXT, kTamanhoMaximoSenha, 0);
  }
  // Enter is the boxes' own (the window's default button does not get it).
  teclado::EnterNaCaixa(text3_, [this] { config_.Senha.Text3_Enter(); });
  teclado::EnterNaCaixa(text2_, [this] { config_.Text2_Enter(); });
  senha.Text3.Exibe = [this](const std::string& t) { SetWindowTextA(text3_, t.c_str()); };
  senha.Text2.Exibe = [this](const std::string& t) { SetWindowTextA(text2_, t.c_str()); };
  senha.Mascara.Exibe = [this](char c) {
    for (HWND caixa : {text3_, text2_}) {
      // Going through unsigned char keeps a character above 127 from sign-extending into the
      // WPARAM.
      SendMessageA(caixa, EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
      // Repaints so that text already typed shows with the new mask.
      InvalidateRect(caixa, nullptr, TRUE);
    }
  };
  Liga(senha.Check8, Cria1("BUTTON", "Exibir senha", WS_TABSTOP | BS_3STATE, kIdCheck8, kPaginaSenha, Ancora::Pagina,
                           kMargem, 52 + 98, kLarguraDoTexto, kAlturaCaixa));

  Titulo("Nível da Senha", kPaginaSenha, Ancora::Coluna2, 0, 52, kLarguraColuna2, false);
  imgNivel_ = Cria1("STATIC", "", SS_OWNERDRAW, kIdImgNivel, kPaginaSenha, Ancora::Coluna2, 0, 52 + 22,
                    kLarguraColuna2, 14);
  // The callback only schedules a repaint; DesenhaNivel reads the level itself.
  senha.Nivel.Exibe = [this](int) { InvalidateRect(imgNivel_, nullptr, FALSE); };

  Cria1("STATIC", kAvisoSenha, SS_LEFT | SS_NOPREFIX, -1, kPaginaSenha, Ancora::Pagina, kMargem, 196, kLarguraInteira,
        60);
}

void PaginasConfig::CriaBotoes() {
  // Right-anchored 92 pixels left of OK's right edge, leaving an 8-pixel gap.
  HWND aplicar = Cria1("BUTTON", "&Aplicar", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, kIdCommand13, kTodas,
                       Ancora::Rodape, kLarguraBotao + 8, 0, kLarguraBotao, 26);
  // Enter in the window (outside the password boxes, which have their own) is OK.
  Cria1("BUTTON", "&Ok", WS_TABSTOP | BS_DEFPUSHBUTTON, kIdCommand14, kTodas, Ancora::Rodape, 0, 0, kLarguraBotao,
        26);
  // The starting state is read once here; the Exibe callback keeps it in step afterwards.
  EnableWindow(aplicar, config_.Command13Habilitado());
  config_.Command13Habilitado.Exibe = [aplicar](bool h) { EnableWindow(aplicar, h); };
}

bool PaginasConfig::Visivel(const NaPaginaDe& c) const {
  // A covered window hides every control, including the all-page buttons.
  if (coberta_) return false;
  if (c.pagina == kTodas) return true;
  if (c.pagina != pagina_) return false;
  // Text1 also needs its field's visibility flag.
  return c.controle != text1_ || config_.Text1Visivel();
}

void PaginasConfig::Menu(int pagina) {
  // An index outside 0 to 3 changes nothing and calls no PaginaMostrada.
  if (pagina < 0 || pagina >= kPaginas) return;
  pagina_ = pagina;
  Aplica();
  if (PaginaMostrada) PaginaMostrada(pagina_);
}

void PaginasConfig::Aplica() {
  for (const auto& c : controles_) ShowWindow(c.controle, Visivel(c) ? SW_SHOW : SW_HIDE);
  // Only the chosen tab is a tab stop: the arrows of the navigation column are
  // Windows' own between option-like controls, Tab goes on to the page.
  for (int i = 0; i < kPaginas; ++i) {
    const LONG_PTR estilo = GetWindowLongPtrA(abas_[i], GWL_STYLE);
    // Moves the tab stop to the chosen tab, so Tab from the navigation column lands on that tab
    // alone.
    SetWindowLongPtrA(abas_[i], GWL_STYLE, i == pagina_ ? estilo | WS_TABSTOP : estilo & ~WS_TABSTOP);
    ShowWindow(abas_[i], coberta_ ? SW_HIDE : SW_SHOW);
    InvalidateRect(abas_[i], nullptr, FALSE);
  }
}

void PaginasConfig::Cobre(bool coberta) {
  // An unchanged flag skips the full show and hide pass.
  if (coberta == coberta_) return;
  coberta_ = coberta;
  Aplica();
}

void PaginasConfig::Foco(IJanelaConfig::Campo campo) {
  SetFocus(campo == IJanelaConfig::Campo::Text3 ? text3_ : text2_);
}

bool PaginasConfig::EhAba(HWND controle) const {
  for (HWND aba : abas_) {
    if (controle == aba) return true;
  }
  return false;
}

std::string PaginasConfig::TextoDe(HWND controle) const {
  const int n = GetWindowTextLengthA(controle);
  // One extra character for the terminating NUL; the string is cut to the characters actually
  // read, so an empty or failed read gives "".
  std::string texto(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
  const int lidos = GetWindowTextA(controle, texto.data(), static_cast<int>(texto.size()));
  texto.resize(lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
  return texto;
}

bool PaginasConfig::Comando(int id, int notificacao) {
  if (id >= kIdMenu0 && id < kIdMenu0 + kPaginas) {
    // A tab that gets the focus (the arrows move it) shows its page, as the
    // tabs of a tab control do.
    if (notificacao == BN_CLICKED || notificacao == BN_SETFOCUS) Menu(id - kIdMenu0);
    return true;
  }
  // Any notification from a table box's id counts as handled, but only a click changes the field.
  for (const auto& c : kCaixas) {
    if (c.id != id) continue;
    if (notificacao == BN_CLICKED) (config_.*c.caixa).Clicar();
    return true;
  }
  auto& senha = config_.Senha;
  switch (id) {
    case kIdCheck8:
      if (notificacao == BN_CLICKED) senha.Check8.Clicar();
      return true;
    // id − kIdOption1 is 1 or 2, the value Option1 stores.
    case kIdOption1 + 1:
    case kIdOption1 + 2:
      if (notificacao == BN_CLICKED) config_.Option1.Escolhe(id - kIdOption1);
      return true;
    case kIdText1:
      if (notificacao == EN_CHANGE) config_.Text1.Editado(TextoDe(text1_));
      return true;
    case kIdText3:
    case kIdText2: {
      HWND caixa = id == kIdText3 ? text3_ : text2_;
      if (notificacao == EN_CHANGE) (id == kIdText3 ? senha.Text3 : senha.Text2).Editado(TextoDe(caixa));
      // Selecting all on focus lets typing replace the whole password.
      if (notificacao == EN_SETFOCUS) SendMessageA(caixa, EM_SETSEL, 0, -1);
      return true;
    }
    case kIdCommand13:
      if (notificacao == BN_CLICKED) config_.Command13_Click();
      return true;
    default:
      // Ids not handled here, such as OK's kIdCommand14, are left to the main window.
      return false;
  }
}

// ---------------------------------------------------------------------------
// Drawing

bool PaginasConfig::DesenhaItem(const DRAWITEMSTRUCT& item) {
  for (int i = 0; i < kPaginas; ++i) {
    if (item.hwndItem == abas_[i]) {
      DesenhaAba(item, i);
      return true;
    }
  }
  if (item.hwndItem == imgNivel_) {
    DesenhaNivel(item);
    return true;
  }
  for (const auto* lista : {&titulosDePagina_, &titulosDeSecao_}) {
    for (HWND t : *lista) {
      if (item.hwndItem == t) {
        DesenhaTitulo(item);
        return true;
      }
    }
  }
  return false;
}

void PaginasConfig::DesenhaAba(const DRAWITEMSTRUCT& item, int pagina) {
  const HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool escolhida = pagina == pagina_;
  v::Preenche(dc, r, escolhida ? v::kFundo : v::kAzulClaro);
  // The chosen tab gets a 4-pixel blue bar at its left edge and the bold section font.
  if (escolhida) v::Preenche(dc, RECT{r.left, r.top, r.left + v::Escala(4, dpi_), r.bottom}, v::kAzul);
  ScopedSelectObject f(dc, escolhida ? fonteSecao_.get() : fonte_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, escolhida ? v::kAzul : v::kTextoNormal);
  r.left += v::Escala(24, dpi_);
  DrawTextA(dc, kAbas[pagina], -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) {
    RECT foco = item.rcItem;
    // The focus rectangle is drawn 3 scaled pixels inside the tab.
    InflateRect(&foco, -v::Escala(3, dpi_), -v::Escala(3, dpi_));
    DrawFocusRect(dc, &foco);
  }
}

void PaginasConfig::DesenhaTitulo(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT r = item.rcItem;
  v::Preenche(dc, r, v::kFundo);
  bool daPagina = false;
  // Membership in titulosDePagina_ chooses the bigger font, the blue colour and the blue rule.
  for (HWND t : titulosDePagina_) daPagina |= t == item.hwndItem;
  char texto[128] = {};
  // Text longer than 127 characters is cut by GetWindowTextA to fit the buffer.
  GetWindowTextA(item.hwndItem, texto, sizeof texto);
  ScopedSelectObject f(dc, daPagina ? fonteTitulo_.get() : fonteSecao_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, daPagina ? v::kAzul : v::kTextoForte);
  DrawTextA(dc, texto, -1, &r, DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
  // A rule under each heading, the page's one in the product colour.
  v::Preenche(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, daPagina ? v::kAzul : v::kLinha);
}

void PaginasConfig::DesenhaNivel(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  v::Preenche(dc, r, v::kFundo);
  const int nivel = config_.Senha.Nivel();
  constexpr int kSegmentos = 5;
  const int vao = v::Escala(4, dpi_);
  // Five equal segments with four gaps: a 200-pixel bar at 96 dpi gives (200 − 16) / 5 = 36 pixels
  // each.
  const int largura = (r.right - r.left - (kSegmentos - 1) * vao) / kSegmentos;
  for (int i = 0; i < kSegmentos; ++i) {
    const int x = r.left + i * (largura + vao);
    // The first `nivel` segments all take the colour of the current level, not of their own
    // position; at level 0 every segment has the line colour.
    v::Preenche(dc, RECT{x, r.top, x + largura, r.bottom}, i < nivel ? kCoresNivel[nivel - 1] : v::kLinha);
  }
}

}  // namespace vq::win32
