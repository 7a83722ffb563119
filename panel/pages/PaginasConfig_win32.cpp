#include "panel/pages/PaginasConfig_win32.h"

#include <commctrl.h>

#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kPaginas = 4;
constexpr const char* kAbas[kPaginas] = {"Bloqueio", "Opções", "Senha", "Sobre"};
constexpr int kTodas = kTodasPaginas;

// The grid of the pages, in pixels at 96 dpi from the page area's top left.
constexpr int kMargem = 16;
constexpr int kColuna2 = 272;
constexpr int kLarguraColuna = 232;
constexpr int kLarguraInteira = 504;
constexpr int kPasso = 24;
constexpr int kAlturaCaixa = 20;
constexpr int kAlturaTexto = 22;
constexpr int kLinhaCaixas = 76;
constexpr int kAlturaAba = 36;

struct CaixaNaTela {
  CaixaMarcacao Configuracoes::*caixa;
  int id;
  const char* texto;
  int pagina;
  int x, y, w;
};

constexpr CaixaNaTela kCaixas[] = {
    // "Conteúdo"
    {&Configuracoes::Check1, kIdCheck1, "Bloquear Conteúdos Adultos +18", kPaginaBloqueio, kMargem, kLinhaCaixas,
     kLarguraColuna},
    {&Configuracoes::Check2, kIdCheck2, "Bloquear Site de bate-papo", kPaginaBloqueio, kMargem, kLinhaCaixas + kPasso,
     kLarguraColuna},
    {&Configuracoes::CheckORKUT, kIdCheckORKUT, "Bloquear Sites de Redes Sociais", kPaginaBloqueio, kMargem,
     kLinhaCaixas + 2 * kPasso, kLarguraColuna},
    {&Configuracoes::Check5, kIdCheck5, "Bloquear Skype, ICQ etc ", kPaginaBloqueio, kMargem, kLinhaCaixas + 3 * kPasso,
     kLarguraColuna},
    {&Configuracoes::ChkDown, kIdChkDown, "Bloquear downloads ( no IE e Firefox )", kPaginaBloqueio, kMargem,
     kLinhaCaixas + 4 * kPasso, kLarguraColuna},
    // "Sistema"
    {&Configuracoes::Check6, kIdCheck6, "Bloquear acesso Painel de Controle", kPaginaBloqueio, kColuna2, kLinhaCaixas,
     kLarguraColuna},
    {&Configuracoes::Check9, kIdCheck9, "Bloquear Gerenciador de Tarefas", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + kPasso, kLarguraColuna},
    {&Configuracoes::Check7, kIdCheck7, "Bloquear acesso ao editor Registro", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + 2 * kPasso, kLarguraColuna},
    {&Configuracoes::CheckApp, kIdCheckApp, "Ativar bloqueio de aplicativos", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + 3 * kPasso, kLarguraColuna},
    {&Configuracoes::CheckEx, kIdCheckEx, "Ativar exceções de bloqueio e liberação", kPaginaBloqueio, kColuna2,
     kLinhaCaixas + 4 * kPasso, kLarguraColuna},
    // Options.
    {&Configuracoes::Check3, kIdCheck3, "Emitir sinal sonoro ao bloquear uma página", kPaginaOpcoes, kMargem, 52,
     kLarguraInteira},
    {&Configuracoes::CheckAviso, kIdCheckAviso, "Exibir telinha de aviso ao bloquear ", kPaginaOpcoes, kMargem,
     52 + kPasso, kLarguraInteira},
    {&Configuracoes::ChkTray, kIdChkTray, "Exibir ícone perto do relógio do Windows", kPaginaOpcoes, kMargem,
     52 + 2 * kPasso, kLarguraInteira},
};

constexpr char kAvisoSenha[] =
    "Importante: A senha deve conter de 6 a 36 caracteres e deve consistir apenas\r\n"
    "letras (a-z e A-Z) e números (0-9). Essa senha é a única chave para você\r\n"
    "acessar ou remover o programa. Se você esquecer sua senha, você não será\r\n"
    "capaz de acessa.";

// The strength picture's colour for each level from 1 (weak) to 5 (strong).
constexpr COLORREF kCoresNivel[] = {RGB(0xD6, 0x3C, 0x3C), RGB(0xE8, 0x83, 0x2A), RGB(0xE0, 0xB4, 0x1F),
                                    RGB(0x7C, 0xB3, 0x42), RGB(0x2E, 0x8B, 0x3E)};

}  // namespace

void PaginasConfig::Cria(HWND dono, const RECT& navegacao, const RECT& paginas, const RECT& rodape, HFONT fonte,
                         int dpi) {
  dono_ = dono;
  paginas_ = paginas;
  dpi_ = dpi;
  fonte_ = fonte;
  fonteTitulo_ = v::Fonte(10, dpi, true);
  fonteSecao_ = v::Fonte(8, dpi, true);
  CriaMenu(navegacao);
  CriaBloqueioEOpcoes();
  CriaSenha();
  CriaBotoes(rodape);
  Menu(kPaginaBloqueio);
}

void PaginasConfig::NaPagina(HWND controle, int pagina) {
  controles_.push_back({controle, pagina});
  ShowWindow(controle, Visivel(controles_.back()) ? SW_SHOW : SW_HIDE);
}

RECT PaginasConfig::Lugar(int x, int y, int w, int h) const {
  const auto s = [this](int px) { return v::Escala(px, dpi_); };
  // A negative y counts from the page area's bottom.
  const int topo = y < 0 ? paginas_.bottom + s(y) : paginas_.top + s(y);
  const int esquerda = paginas_.left + s(x);
  return {esquerda, topo, esquerda + s(w), topo + s(h)};
}

HWND PaginasConfig::Cria1(const char* classe, const char* texto, DWORD estilo, int id, int pagina, const RECT& r) {
  HWND c =
      CreateWindowExA(0, classe, texto, WS_CHILD | estilo, r.left, r.top, r.right - r.left, r.bottom - r.top, dono_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonte_), FALSE);
  NaPagina(c, pagina);
  return c;
}

HWND PaginasConfig::Titulo(const char* texto, int pagina, int x, int y, int w, bool daPagina) {
  HWND c = Cria1("STATIC", texto, SS_OWNERDRAW, -1, pagina, Lugar(x, y, w, daPagina ? 24 : 18));
  (daPagina ? titulosDePagina_ : titulosDeSecao_).push_back(c);
  return c;
}

void PaginasConfig::CriaMenu(const RECT& navegacao) {
  const int altura = v::Escala(kAlturaAba, dpi_);
  int topo = navegacao.top + v::Escala(kMargem, dpi_);
  for (int i = 0; i < kPaginas; ++i, topo += altura) {
    abas_[i] = CreateWindowExA(0, "BUTTON", kAbas[i], WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, navegacao.left, topo,
                               navegacao.right - navegacao.left, altura, dono_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdMenu0 + i)), GetModuleHandleA(nullptr),
                               nullptr);
  }
}

void PaginasConfig::Liga(CaixaMarcacao& caixa, HWND controle) {
  SendMessageA(controle, BM_SETCHECK, caixa.Value(), 0);
  caixa.Exibe = [controle](int valor) { SendMessageA(controle, BM_SETCHECK, valor, 0); };
}

void PaginasConfig::CriaBloqueioEOpcoes() {
  Titulo("BLOQUEIO", kPaginaBloqueio, kMargem, 14, kLarguraInteira, true);
  Titulo("Conteúdo", kPaginaBloqueio, kMargem, 50, kLarguraColuna, false);
  Titulo("Sistema", kPaginaBloqueio, kColuna2, 50, kLarguraColuna, false);
  Titulo("OPÇÕES", kPaginaOpcoes, kMargem, 14, kLarguraInteira, true);
  for (const auto& c : kCaixas) {
    HWND h = Cria1("BUTTON", c.texto, WS_TABSTOP | BS_3STATE, c.id, c.pagina, Lugar(c.x, c.y, c.w, kAlturaCaixa));
    Liga(config_.*c.caixa, h);
  }

  const int quadro = 52 + 3 * kPasso + 16;
  Titulo("O que fazer quando uma página for bloqueada", kPaginaOpcoes, kMargem, quadro, kLarguraInteira, false);
  HWND opcoes[2];
  const char* textos[2] = {"Fechar a janela do navegador", "Redirecionar para o seguinte endereço"};
  for (int i = 0; i < 2; ++i) {
    opcoes[i] = Cria1("BUTTON", textos[i], WS_TABSTOP | BS_RADIOBUTTON, kIdOption1 + 1 + i, kPaginaOpcoes,
                      Lugar(kMargem, quadro + 24 + i * kPasso, kLarguraInteira, kAlturaCaixa));
  }
  config_.Option1.Exibe = [opcoes](int escolhida) {
    for (int i = 0; i < 2; ++i) SendMessageA(opcoes[i], BM_SETCHECK, escolhida == i + 1, 0);
  };
  text1_ = Cria1("EDIT", config_.Text1.Text().c_str(), WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kIdText1, kPaginaOpcoes,
                 Lugar(kMargem + 20, quadro + 24 + 2 * kPasso + 2, 400, kAlturaTexto));
  config_.Text1.Exibe = [this](const std::string& t) { SetWindowTextA(text1_, t.c_str()); };
  config_.Text1Visivel.Exibe = [this](bool) {
    ShowWindow(text1_, Visivel({text1_, kPaginaOpcoes}) ? SW_SHOW : SW_HIDE);
  };
}

void PaginasConfig::CriaSenha() {
  auto& senha = config_.Senha;
  Titulo("SENHA DE ACESSO", kPaginaSenha, kMargem, 14, kLarguraInteira, true);
  Cria1("STATIC", "Sua senha de acesso:", SS_LEFT | SS_NOPREFIX, -1, kPaginaSenha,
        Lugar(kMargem, 52, kLarguraColuna, 16));
  Cria1("STATIC", "Redigite a senha para verificação:", SS_LEFT | SS_NOPREFIX, -1, kPaginaSenha,
        Lugar(kMargem, 52 + 50, kLarguraColuna, 16));
  text3_ = Cria1("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdText3, kPaginaSenha,
                 Lugar(kMargem, 52 + 18, kLarguraColuna, kAlturaTexto));
  text2_ = Cria1("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, kIdText2, kPaginaSenha,
                 Lugar(kMargem, 52 + 68, kLarguraColuna, kAlturaTexto));
  for (HWND caixa : {text3_, text2_}) {
    SendMessageA(caixa, EM_SETPASSWORDCHAR, static_cast<WPARAM>(senha.Mascara()), 0);
    SendMessageA(caixa, EM_LIMITTEXT, kTamanhoMaximoSenha, 0);
    SetWindowSubclass(caixa, TeclaSenha, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  senha.Text3.Exibe = [this](const std::string& t) { SetWindowTextA(text3_, t.c_str()); };
  senha.Text2.Exibe = [this](const std::string& t) { SetWindowTextA(text2_, t.c_str()); };
  senha.Mascara.Exibe = [this](char c) {
    for (HWND caixa : {text3_, text2_}) {
      SendMessageA(caixa, EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
      InvalidateRect(caixa, nullptr, TRUE);
    }
  };
  Liga(senha.Check8, Cria1("BUTTON", "Exibir senha", WS_TABSTOP | BS_3STATE, kIdCheck8, kPaginaSenha,
                           Lugar(kMargem, 52 + 98, kLarguraColuna, kAlturaCaixa)));

  Titulo("Nível da Senha", kPaginaSenha, kColuna2, 52, kLarguraColuna, false);
  imgNivel_ =
      Cria1("STATIC", "", SS_OWNERDRAW, kIdImgNivel, kPaginaSenha, Lugar(kColuna2, 52 + 22, kLarguraColuna, 14));
  senha.Nivel.Exibe = [this](int) { InvalidateRect(imgNivel_, nullptr, FALSE); };

  Cria1("STATIC", kAvisoSenha, SS_LEFT | SS_NOPREFIX, -1, kPaginaSenha, Lugar(kMargem, 196, kLarguraInteira, 60));
}

void PaginasConfig::CriaBotoes(const RECT& rodape) {
  const auto s = [this](int px) { return v::Escala(px, dpi_); };
  const int topo = (rodape.top + rodape.bottom - s(26)) / 2;
  const auto lugar = [&](int daDireita) {
    const int direita = rodape.right - s(kMargem + daDireita);
    return RECT{direita - s(84), topo, direita, topo + s(26)};
  };
  HWND aplicar = Cria1("BUTTON", "&Aplicar", WS_TABSTOP | BS_PUSHBUTTON, kIdCommand13, kTodas, lugar(84 + 8));
  Cria1("BUTTON", "&Ok", WS_TABSTOP | BS_PUSHBUTTON, kIdCommand14, kTodas, lugar(0));
  EnableWindow(aplicar, config_.Command13Habilitado());
  config_.Command13Habilitado.Exibe = [aplicar](bool h) { EnableWindow(aplicar, h); };
}

bool PaginasConfig::Visivel(const NaPaginaDe& c) const {
  if (coberta_) return false;
  if (c.pagina == kTodas) return true;
  if (c.pagina != pagina_) return false;
  return c.controle != text1_ || config_.Text1Visivel();
}

void PaginasConfig::Menu(int pagina) {
  if (pagina < 0 || pagina >= kPaginas) return;
  pagina_ = pagina;
  Aplica();
  if (PaginaMostrada) PaginaMostrada(pagina_);
}

void PaginasConfig::Aplica() {
  for (const auto& c : controles_) ShowWindow(c.controle, Visivel(c) ? SW_SHOW : SW_HIDE);
  for (HWND aba : abas_) {
    ShowWindow(aba, coberta_ ? SW_HIDE : SW_SHOW);
    InvalidateRect(aba, nullptr, FALSE);
  }
}

void PaginasConfig::Cobre(bool coberta) {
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
  std::string texto(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
  const int lidos = GetWindowTextA(controle, texto.data(), static_cast<int>(texto.size()));
  texto.resize(lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
  return texto;
}

bool PaginasConfig::Comando(int id, int notificacao) {
  if (id >= kIdMenu0 && id < kIdMenu0 + kPaginas) {
    if (notificacao == BN_CLICKED) Menu(id - kIdMenu0);
    return true;
  }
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
      if (notificacao == EN_SETFOCUS) SendMessageA(caixa, EM_SETSEL, 0, -1);
      return true;
    }
    case kIdCommand13:
      if (notificacao == BN_CLICKED) config_.Command13_Click();
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK PaginasConfig::TeclaSenha(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR dados) {
  auto* self = reinterpret_cast<PaginasConfig*>(dados);
  if (msg == WM_KEYDOWN && wp == VK_RETURN) {
    if (hwnd == self->text3_) {
      self->config_.Senha.Text3_Enter();
    } else {
      self->config_.Text2_Enter();
    }
    return 0;
  }
  // The Enter key's character would only beep in a one-line box.
  if (msg == WM_CHAR && wp == '\r') return 0;
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, TeclaSenha, 0);
  return DefSubclassProc(hwnd, msg, wp, lp);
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
  if (escolhida) v::Preenche(dc, RECT{r.left, r.top, r.left + v::Escala(4, dpi_), r.bottom}, v::kAzul);
  ScopedSelectObject f(dc, escolhida ? fonteSecao_.get() : fonte_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, escolhida ? v::kAzul : v::kTextoNormal);
  r.left += v::Escala(24, dpi_);
  DrawTextA(dc, kAbas[pagina], -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void PaginasConfig::DesenhaTitulo(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT r = item.rcItem;
  v::Preenche(dc, r, v::kFundo);
  bool daPagina = false;
  for (HWND t : titulosDePagina_) daPagina |= t == item.hwndItem;
  char texto[128] = {};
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
  const int largura = (r.right - r.left - (kSegmentos - 1) * vao) / kSegmentos;
  for (int i = 0; i < kSegmentos; ++i) {
    const int x = r.left + i * (largura + vao);
    v::Preenche(dc, RECT{x, r.top, x + largura, r.bottom}, i < nivel ? kCoresNivel[nivel - 1] : v::kLinha);
  }
}

}  // namespace vq::win32
