#include <gtest/gtest.h>

#include "engine/Bloqueio.h"
#include "engine/Verificacoes.h"
#include "engine/scan.h"
#include "unit/listas_ambiente.h"

namespace {

using vq::DadosJanela;
using vq::testing::AmbienteListas;
using vq::testing::Lista;
using vq::testing::Palavras;

using Textos = std::vector<std::string>;

const std::string kChrome = " - google chrome";

DadosJanela Pagina(AmbienteListas& a, const std::string& limpo, const std::string& sufixo = kChrome) {
  DadosJanela j;
  j.Classe = "Chrome_WidgetWin_1";
  j.Titulo = limpo + sufixo;
  j.TituloLimpo = limpo;
  j.Navegador = true;
  j.hWnd = a.windows.Add(j.Classe, j.Titulo);
  return j;
}

TEST(TituloAviso, ShortensLongTitlesAtEachChecksOwnLimit) {
  const std::string a40(40, 'a'), a41(41, 'a'), a37(37, 'a'), a38(38, 'a');
  // Accented letters are one byte each in the title as read from the window.
  const std::string acentos40 = "ação é " + std::string(33, 'x');
  ASSERT_EQ(acentos40.size(), 40u);
  struct Caso {
    std::string titulo;
    std::size_t maximo, corte;
    std::string esperado;
  } casos[] = {
      {a40, 40, 38, a40},
      {a41, 40, 38, std::string(38, 'a') + "..."},
      {acentos40, 40, 38, acentos40},
      {"", 40, 38, ""},
      {a37, 37, 36, a37},
      {a38, 37, 36, std::string(36, 'a') + "..."},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(vq::TituloAviso(c.titulo, c.maximo, c.corte), c.esperado) << c.titulo << " " << c.maximo;
  }
}

TEST(JaAvisado, RemembersEachWindowAndTitleOnce) {
  AmbienteListas a;
  DadosJanela j;
  j.hWnd = 1234;
  j.Titulo = "abc";
  EXPECT_FALSE(vq::JaAvisado(a.m, j));
  EXPECT_TRUE(vq::JaAvisado(a.m, j));
  EXPECT_EQ(a.m.JanelasAvisadas, (std::vector<std::string>{"", "1234|abc"}));

  j.Titulo = "outro";  // the page changed in the same window
  EXPECT_FALSE(vq::JaAvisado(a.m, j));
  j.Titulo = "abc";  // and changed back: no second alert
  EXPECT_TRUE(vq::JaAvisado(a.m, j));
  j.hWnd = 99;  // the same page in another window
  EXPECT_FALSE(vq::JaAvisado(a.m, j));
  EXPECT_EQ(a.m.JanelasAvisadas.size(), 4u);
}

TEST(JaAvisado, KeepsTitlesCutAndForgetsWindowsThatAreGone) {
  AmbienteListas a;
  DadosJanela j;
  j.Titulo = std::string(5000, 'y');
  j.hWnd = a.windows.Add("Chrome_WidgetWin_1", j.Titulo);
  EXPECT_FALSE(vq::JaAvisado(a.m, j));
  EXPECT_TRUE(vq::JaAvisado(a.m, j));
  EXPECT_EQ(a.m.JanelasAvisadas.back(), std::to_string(j.hWnd) + "|" + std::string(vq::kTamanhoTituloGuardado, 'y'));

  // Many windows come and go; the one still open keeps its memory.
  for (int i = 0; i < 500; ++i) {
    DadosJanela k;
    k.Titulo = "pagina " + std::to_string(i);
    k.hWnd = a.windows.Add("Chrome_WidgetWin_1", k.Titulo);
    EXPECT_FALSE(vq::JaAvisado(a.m, k));
    a.windows.Remove(k.hWnd);
  }
  EXPECT_LT(a.m.JanelasAvisadas.size(), 200u);
  EXPECT_TRUE(vq::JaAvisado(a.m, j));
}

TEST(VerificaListaLiberacao, MatchesTheStrippedTitleExactly) {
  struct Caso {
    const char* nome;
    std::vector<std::string> lista;
    std::string limpo;
    bool liberada;
  } casos[] = {
      {"listed", Lista({"outra", "minha pagina"}), "minha pagina", true},
      {"case differs", Lista({"Minha Pagina"}), "minha pagina", false},
      {"only a part", Lista({"minha"}), "minha pagina", false},
      {"after an empty entry", Lista({"outra", "", "minha pagina"}), "minha pagina", false},
      {"empty title, empty entry", Lista({""}), "", false},
      {"empty list", Lista({}), "minha pagina", false},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    a.m.ListaLiberacao = c.lista;
    auto j = Pagina(a, c.limpo);
    EXPECT_EQ(vq::VerificaListaLiberacao(a.m, j), c.liberada) << c.nome;
  }
}

TEST(VerificaListaLiberacao, NeverConsultsTheBlockRules) {
  AmbienteListas a;
  a.m.ListaLiberacao = Lista({"jogos online"});
  a.m.ListaBloqueio = Lista({"jogos online"});
  a.m.PalavrasBloqueio = Palavras({"jogos"});
  a.m.UsaListaBloqueio = true;
  auto j = Pagina(a, "jogos online");
  EXPECT_TRUE(vq::VerificaListaLiberacao(a.m, j));
  EXPECT_TRUE(a.windows.MessagesTo(j.hWnd).empty());
}

const std::string kPeloUsuario = "Site bloqueado pelo usuário";
const std::string kPelaPalavra = "Bloqueado pelas exceções de palavra chave";

TEST(VerificaPalavraLiberacao, SearchesTheWholeTitleAndDefersToTheBlockRules) {
  struct Caso {
    const char* nome;
    std::array<std::string, 51> liberacao;
    std::vector<std::string> listaBloqueio;
    std::array<std::string, 51> bloqueio;
    bool usaListaBloqueio;
    std::string limpo, sufixo;
    bool liberada;
    Textos avisos;  // a page blocked here gets the block check's alert
  } casos[] = {
      {"inside the title", Palavras({"abcd"}), Lista({}), {}, false, "xabcdx", kChrome, true, {}},
      {"in the browser's name", Palavras({"google"}), Lista({}), {}, false, "qualquer", kChrome, true, {}},
      {"case-sensitive", Palavras({"ABCD"}), Lista({}), {}, false, "xabcdx", kChrome, false, {}},
      {"after an empty keyword", Palavras({"zzzz", "", "abcd"}), Lista({}), {}, false, "xabcdx", kChrome, false, {}},
      {"no keywords", Palavras({}), Lista({}), {}, false, "xabcdx", kChrome, false, {}},
      {"title on the block list", Palavras({"abcd"}), Lista({"xabcdx"}), {}, true, "xabcdx", kChrome, false,
       {kPeloUsuario}},
      {"block keyword", Palavras({"abcd"}), Lista({}), Palavras({"cdx"}), true, "xabcdx", kChrome, false,
       {kPelaPalavra}},
      {"block rules switched off", Palavras({"abcd"}), Lista({"xabcdx"}), Palavras({"cdx"}), false, "xabcdx", kChrome,
       true, {}},
      {"block list after an empty entry", Palavras({"abcd"}), Lista({"", "xabcdx"}), {}, true, "xabcdx", kChrome,
       true, {}},
      // Internet Explorer without a page is never blocked, so its release stands.
      {"explorer without a page", Palavras({"internet"}), Lista({"windows internet explorer"}),
       Palavras({"windows"}), true, "windows internet explorer", "", true, {}},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    a.m.ExibeAviso = true;
    a.m.PalavrasLiberacao = c.liberacao;
    a.m.ListaBloqueio = c.listaBloqueio;
    a.m.PalavrasBloqueio = c.bloqueio;
    a.m.UsaListaBloqueio = c.usaListaBloqueio;
    auto j = Pagina(a, c.limpo, c.sufixo);
    EXPECT_EQ(vq::VerificaPalavraLiberacao(a.m, j), c.liberada) << c.nome;
    EXPECT_EQ(a.popups.textos, c.avisos) << c.nome;
    EXPECT_EQ(a.windows.MessagesTo(j.hWnd).size(), c.avisos.size()) << c.nome << ": closed once when blocked";
  }
}

TEST(VerificaBloqueio, ListComparesTheStrippedTitleAndKeywordsTheWholeTitle) {
  struct Caso {
    const char* nome;
    std::vector<std::string> lista;
    std::array<std::string, 51> palavras;
    std::string limpo, sufixo;
    bool pelaLista, pelaPalavra;
  } casos[] = {
      {"listed title", Lista({"jogos"}), {}, "jogos", kChrome, true, false},
      {"title with the browser's name", Lista({"jogos - google chrome"}), {}, "jogos", kChrome, false, false},
      {"firefox keeps its name", Lista({"jogos - mozilla firefox"}), {}, "jogos - mozilla firefox", "", true, false},
      {"keyword anywhere", Lista({}), Palavras({"ogo"}), "jogos", kChrome, false, true},
      {"keyword in the browser's name", Lista({}), Palavras({"chrome"}), "jogos", kChrome, false, true},
      {"keyword after an empty one", Lista({}), Palavras({"", "jogos"}), "jogos", kChrome, false, false},
      {"explorer without a page", Lista({"windows internet explorer"}), Palavras({"internet"}),
       "windows internet explorer", "", false, false},
      {"explorer with a page", Lista({"jogos"}), Palavras({"internet"}), "jogos", " - windows internet explorer", true,
       true},
  };
  const struct {
    bool (*verifica)(vq::Module1&, DadosJanela&);
    bool Caso::*esperado;
    const std::string& aviso;
  } verificacoes[] = {
      {vq::VerificaListaBloqueio, &Caso::pelaLista, kPeloUsuario},
      {vq::VerificaPalavraBloqueio, &Caso::pelaPalavra, kPelaPalavra},
  };
  for (const auto& c : casos) {
    for (const auto& v : verificacoes) {
      for (const bool exibeAviso : {true, false}) {
        AmbienteListas a;
        a.m.ExibeAviso = exibeAviso;
        a.m.ListaBloqueio = c.lista;
        a.m.PalavrasBloqueio = c.palavras;
        auto j = Pagina(a, c.limpo, c.sufixo);
        const bool bloqueada = c.*v.esperado;
        EXPECT_EQ(v.verifica(a.m, j), bloqueada) << c.nome;
        EXPECT_EQ(a.popups.textos, bloqueada && exibeAviso ? Textos{v.aviso} : Textos{}) << c.nome;
        EXPECT_EQ(a.windows.MessagesTo(j.hWnd).size(), bloqueada ? 1u : 0u) << c.nome;
      }
    }
  }
}

const std::string kListaLibera = "Site liberado pelo usuário";
const std::string kPalavraLibera = "Site liberado pelas exceções de palavras chave";

// Releases a page by the list or by a keyword; both release it here.
bool Libera(AmbienteListas& a, DadosJanela& j, bool pelaPalavra) {
  a.m.ListaLiberacao = Lista({j.TituloLimpo});
  a.m.PalavrasLiberacao = Palavras({j.TituloLimpo});
  return pelaPalavra ? vq::VerificaPalavraLiberacao(a.m, j) : vq::VerificaListaLiberacao(a.m, j);
}

TEST(AlertaLiberacao, OnlyWhenACategoryWouldHaveBlockedThePage) {
  const std::string t41 = "sexo " + std::string(36, 'x');
  struct Caso {
    const char* nome;
    bool adulto, batePapo, redes, pelaPalavra;
    std::string limpo;
    Textos avisos;
  } casos[] = {
      {"adult page, list", true, false, false, false, "sexo", {"sexo - google chrome\r" + kListaLibera}},
      {"adult page, keyword", true, false, false, true, "sexo", {"sexo - google chrome\r" + kPalavraLibera}},
      {"adult switch off", false, true, true, false, "sexo", {}},
      {"social network", false, false, true, false, "facebook", {"facebook - google chrome\r" + kListaLibera}},
      {"chat site", false, true, false, true, "bate papo", {"bate papo - google chrome\r" + kPalavraLibera}},
      {"nothing to block", true, true, true, false, "receita de bolo", {}},
      // With " - google chrome" the titles below have 41, 40, 38 and 37
      // characters: the list shows up to 40, the keyword up to 37.
      {"41 characters, list", true, false, false, false, t41.substr(0, 25),
       {t41.substr(0, 25) + " - google chr...\r" + kListaLibera}},
      {"40 characters, list", true, false, false, false, t41.substr(0, 24),
       {t41.substr(0, 24) + kChrome + "\r" + kListaLibera}},
      {"38 characters, keyword", true, false, false, true, t41.substr(0, 22),
       {t41.substr(0, 22) + " - google chro...\r" + kPalavraLibera}},
      {"37 characters, keyword", true, false, false, true, t41.substr(0, 21),
       {t41.substr(0, 21) + kChrome + "\r" + kPalavraLibera}},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    auto sites = std::make_shared<vq::DefinicoesSites>();
    sites->TotalBatePapo = 1;
    sites->batePapoNormalizado[1] = " bate papo ";
    a.m.Definicoes = sites;
    a.m.ExibeAviso = true;
    a.m.BloqueiaAdulto = c.adulto;
    a.m.BloqueiaBatePapo = c.batePapo;
    a.m.BloqueiaRedesSociais = c.redes;
    auto j = Pagina(a, c.limpo);
    EXPECT_TRUE(Libera(a, j, c.pelaPalavra)) << c.nome;
    EXPECT_EQ(a.popups.textos, c.avisos) << c.nome;
    EXPECT_EQ(a.m.JanelasAvisadas.size(), 1 + c.avisos.size()) << c.nome;
    EXPECT_TRUE(a.windows.MessagesTo(j.hWnd).empty()) << c.nome << ": a released page stays open";
  }
}

TEST(AlertaLiberacao, OncePerWindowAndTitleForTheWholeRun) {
  AmbienteListas a;
  a.m.ExibeAviso = a.m.BloqueiaAdulto = true;
  auto j = Pagina(a, "sexo");
  auto outra = Pagina(a, "sexo");
  const std::string aviso = "sexo - google chrome\r" + kListaLibera;

  ASSERT_TRUE(Libera(a, j, false));
  ASSERT_TRUE(Libera(a, outra, false));
  EXPECT_EQ(a.popups.textos, (Textos{aviso, aviso})) << "each window gets its own";

  // The page changes and comes back. Meanwhile another alert makes the pop-up's
  // own memory forget the window; the release alert's memory does not.
  a.windows.Find(j.hWnd)->title = "receita - google chrome";
  auto terceira = Pagina(a, "sexo explicito");
  ASSERT_TRUE(Libera(a, terceira, false));
  ASSERT_EQ(a.popups.textos.size(), 3u);
  a.windows.Find(j.hWnd)->title = j.Titulo;
  ASSERT_TRUE(Libera(a, j, true));
  ASSERT_TRUE(Libera(a, j, false));
  EXPECT_EQ(a.popups.textos.size(), 3u);
  EXPECT_EQ(a.m.JanelasAvisadas.size(), 4u);
  EXPECT_EQ(a.m.JanelasAvisadas[1], std::to_string(j.hWnd) + "|sexo - google chrome");
}

TEST(AlertaLiberacao, NothingIsRememberedWhileAlertsAreOff) {
  AmbienteListas a;
  a.m.ExibeAviso = false;
  a.m.BloqueiaAdulto = a.m.BloqueiaBatePapo = a.m.BloqueiaRedesSociais = true;
  auto j = Pagina(a, "sexo");
  EXPECT_TRUE(Libera(a, j, false));
  EXPECT_TRUE(Libera(a, j, true));
  EXPECT_EQ(a.m.JanelasAvisadas.size(), 1u);
  EXPECT_TRUE(a.popups.textos.empty());
}

// The user's rules as one scan applies them to a browser page.
TEST(PrecedenciaNaVarredura, ReleaseListFirstReleaseKeywordsAfterTheUsersBlockRules) {
  struct Caso {
    const char* nome;
    std::string limpo;
    Textos listaLiberacao, palavrasLiberacao, listaBloqueio, palavrasBloqueio;
    bool redireciona;
    bool fechada, visitada, bloqueada;
    std::size_t redirecionamentos;
  } casos[] = {
      {"release list over adult rules and block keywords", "sexo explicito", {"sexo explicito"}, {}, {"sexo explicito"},
       {"explicito"}, false, false, true, false, 0},
      {"release keyword over adult rules", "sexo explicito", {}, {"explicito"}, {}, {}, false, false, true, false, 0},
      {"release keyword under the block list", "jogos online", {}, {"jogos"}, {"jogos online"}, {}, false, true, false,
       true, 0},
      {"release keyword under a block keyword", "jogos online", {}, {"jogos"}, {}, {"online"}, false, true, false,
       true, 0},
      {"block keyword", "jogos online", {}, {}, {}, {"online"}, false, true, false, true, 0},
      // Blocked twice in one scan: the redirect opens once, the second block closes.
      {"release keyword under the block list, redirecting", "jogos online", {}, {"jogos"}, {"jogos online"}, {}, true,
       true, false, true, 1},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    a.m.UsaListaLiberacao = a.m.UsaListaBloqueio = a.m.BloqueiaAdulto = true;
    a.m.ListaLiberacao = Lista(c.listaLiberacao);
    a.m.ListaBloqueio = Lista(c.listaBloqueio);
    std::size_t i = 1;
    for (const auto& p : c.palavrasLiberacao) a.m.PalavrasLiberacao[i++] = p;
    i = 1;
    for (const auto& p : c.palavrasBloqueio) a.m.PalavrasBloqueio[i++] = p;
    if (c.redireciona) a.m.PaginaRedirecionamento = "http://bloqueio.invalid/";
    const auto h = a.windows.Add("Chrome_WidgetWin_1", c.limpo + kChrome);
    a.windows.Find(h)->closesOnRequest = false;

    vq::VerificaJanelas(a.m);

    EXPECT_EQ(!a.windows.MessagesTo(h).empty(), c.fechada) << c.nome;
    EXPECT_EQ(vq::testing::Itens(a.frm.visitados), c.visitada ? Textos{c.limpo + kChrome} : Textos{}) << c.nome;
    EXPECT_EQ(vq::testing::Itens(a.frm.bloqueados), c.bloqueada ? Textos{c.limpo + kChrome} : Textos{}) << c.nome;
    EXPECT_EQ(a.shell.executed.size(), c.redirecionamentos) << c.nome;
  }
}

}  // namespace
