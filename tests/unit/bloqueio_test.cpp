// The block action's choices (close, quit, tab, redirect, interval, sound) and
// the history entries, on a desktop in memory.
#include "engine/Bloqueio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scan.h"
#include "tests/fake/fake_engine.h"

namespace vq {
namespace {

using platform::Hwnd;
using platform::kWmClose;
using platform::kWmQuit;

constexpr char kSom[] = "C:\\Program Files\\Varnel Quimbar\\blocked.wav";
constexpr char kPagina[] = "http://exemplo.invalid/bloqueado.html";

void DefineAbasIE(fake::FakeEngine& e, std::uint32_t tipo, std::uint32_t valor) {
  platform::RegKey k = 0;
  ASSERT_EQ(e.registry.CreateKey(platform::kHKCU, "Software\\Microsoft\\Internet Explorer\\TabbedBrowsing", &k), 0);
  e.registry.SetValueEx(k, "Enabled", tipo, reinterpret_cast<const std::uint8_t*>(&valor), sizeof valor);
  e.registry.CloseKey(k);
}

class Bloqueio : public ::testing::Test {
 protected:
  fake::FakeEngine e;
  Module1& m = e.m;
  fake::FakeWindowsApi& w = e.windows;

  DadosJanela Registro(Hwnd h) {
    DadosJanela j;
    j.hWnd = h;
    j.Titulo = PegaTitulo(m, h);
    j.Classe = PegaClasse(m, h);
    j.Navegador = EhNavegador(j);
    j.TituloLimpo = RemoveSufixoNavegador(j.Titulo);
    return j;
  }
  void Bloqueia(Hwnd h) {
    DadosJanela j = Registro(h);
    BloqueiaJanela(m, j);
  }
  void AbasIE(std::uint32_t tipo, std::uint32_t valor) { DefineAbasIE(e, tipo, valor); }
  std::vector<unsigned> Mensagens(Hwnd h) {
    std::vector<unsigned> out;
    for (const auto& msg : w.MessagesTo(h)) out.push_back(msg.msg);
    return out;
  }
};

// --- closing -------------------------------------------------------------------

TEST_F(Bloqueio, EachBrowserGetsTheMessageThatClosesIt) {
  struct Caso {
    const char* classe;
    unsigned mensagem;
  } casos[] = {
      {"MozillaUIWindowClass", kWmQuit},
      {"MozillaWindowClass", kWmClose},
      {"Chrome_WidgetWin_1", kWmClose},
      {"OperaWindowClass", kWmClose},
      {"IEFrame", kWmClose},
  };
  for (const auto& c : casos) {
    const Hwnd h = w.Add(c.classe, std::string("página ") + c.classe);
    Bloqueia(h);
    const auto msgs = w.MessagesTo(h);
    ASSERT_EQ(msgs.size(), 1u) << c.classe;
    EXPECT_EQ(msgs[0].msg, c.mensagem) << c.classe;
    EXPECT_FALSE(msgs[0].sent) << c.classe << ": posted, never waited for";
  }
  EXPECT_TRUE(e.shell.executed.empty());
}

TEST_F(Bloqueio, InternetExplorerLosesOnlyTheTabCaptionedWithThePage) {
  const Hwnd frame = w.Add("IEFrame", "fotos - windows internet explorer");
  const Hwnd outra = w.Add("TabWindowClass", "notícias", 1000, frame);
  const Hwnd aba = w.Add("TabWindowClass", "Fotos - Windows Internet Explorer", 1000, frame);
  w.Find(aba)->closesOnRequest = false;
  Bloqueia(frame);
  EXPECT_EQ(Mensagens(aba), std::vector<unsigned>{kWmClose}) << "the tab is found whatever the case of its caption";
  EXPECT_TRUE(Mensagens(frame).empty());
  EXPECT_TRUE(Mensagens(outra).empty());
}

TEST_F(Bloqueio, ModernAppIsOnlySentTheCloseWithATimeLimit) {
  m.SinalSonoro = true;
  m.PaginaRedirecionamento = kPagina;
  m.UltimoBloqueado = "antes";
  const Hwnd h = w.Add(kClasseAppModerno, "rede social");
  w.Find(h)->hung = true;
  Bloqueia(h);
  const auto msgs = w.MessagesTo(h);
  ASSERT_GE(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].msg, kWmClose);
  EXPECT_TRUE(msgs[0].sent);
  EXPECT_EQ(msgs[0].timeoutMs, 1000u);
  EXPECT_TRUE(e.shell.executed.empty());
  EXPECT_TRUE(e.shell.sounds.empty());
  EXPECT_EQ(e.frm.bloqueados.ListCount(), 0);
  EXPECT_EQ(m.UltimoBloqueado, "antes");
  EXPECT_TRUE(e.frm.intervalos.empty());
}

TEST_F(Bloqueio, HungModernAppIsWaitedOnOnceThenPostedToUntilItAnswers) {
  const Hwnd h = w.Add(kClasseAppModerno, "rede social");
  const Hwnd outra = w.Add(kClasseAppModerno, "outra rede");
  w.Find(h)->hung = true;
  w.Find(h)->closesOnRequest = w.Find(outra)->closesOnRequest = false;
  auto envios = [&](Hwnd janela) {
    std::vector<std::string> out;
    for (const auto& msg : w.MessagesTo(janela)) {
      out.push_back(std::string(msg.sent ? "send " : "post ") + (msg.msg == kWmClose ? "close" : "null") +
                    (msg.timeoutMs ? " " + std::to_string(msg.timeoutMs) : ""));
    }
    return out;
  };
  Bloqueia(h);
  Bloqueia(h);
  Bloqueia(h);
  Bloqueia(outra);
  EXPECT_EQ(envios(h), (std::vector<std::string>{"send close 1000", "send null", "post close", "post close"}));
  EXPECT_EQ(envios(outra), std::vector<std::string>{"send close 1000"}) << "other windows are still waited on";

  // It reads its messages again: the next close is waited for once more.
  w.Answer(h);
  Bloqueia(h);
  EXPECT_EQ(envios(h).back(), "send close 1000");
  EXPECT_EQ(m.JanelasSemResposta.Tamanho(), 0u);
}

TEST_F(Bloqueio, MemoryOfHungWindowsDropsThoseThatAreGone) {
  std::vector<Hwnd> janelas;
  for (int i = 0; i < 40; ++i) {
    janelas.push_back(w.Add(kClasseAppModerno, "app " + std::to_string(i)));
    w.Find(janelas.back())->hung = true;
    Bloqueia(janelas.back());
    // A hung window that is killed never answers.
    w.Remove(janelas.back());
  }
  EXPECT_LT(m.JanelasSemResposta.Tamanho(), MemoriaSemResposta::kTamanhoMinimoVarredura);
}

// --- redirecting -----------------------------------------------------------------

TEST_F(Bloqueio, RedirectOpensTheAddressThenClosesThePageBlockedAgainRightAfter) {
  m.SinalSonoro = true;
  m.PaginaRedirecionamento = kPagina;
  const Hwnd h = w.Add("Chrome_WidgetWin_1", "proibida - google chrome");
  Bloqueia(h);
  ASSERT_EQ(e.shell.executed.size(), 1u);
  EXPECT_EQ(e.shell.executed[0].verb, "open");
  EXPECT_EQ(e.shell.executed[0].file, kPagina);
  EXPECT_EQ(e.shell.executed[0].show, 1);
  EXPECT_TRUE(Mensagens(h).empty()) << "the page stays while the redirect replaces it";
  EXPECT_EQ(e.frm.intervalos, std::vector<int>{800});
  EXPECT_EQ(e.shell.sounds, std::vector<std::string>{kSom});
  EXPECT_EQ(m.UltimoBloqueado, "proibida - google chrome");

  Bloqueia(h);
  EXPECT_EQ(e.shell.executed.size(), 1u);
  EXPECT_EQ(Mensagens(h), std::vector<unsigned>{kWmClose});
  EXPECT_EQ(e.shell.sounds.size(), 1u) << "no sound for the same page again";
  EXPECT_EQ(e.frm.bloqueados.ListCount(), 1);
}

TEST_F(Bloqueio, InternetExplorerRedirectWithTabsClosesTheTab) {
  AbasIE(platform::kRegDword, 1);
  m.PaginaRedirecionamento = kPagina;
  const Hwnd frame = w.Add("IEFrame", "proibida - windows internet explorer");
  const Hwnd aba = w.Add("TabWindowClass", "proibida - windows internet explorer", 1000, frame);
  w.Find(aba)->closesOnRequest = false;
  Bloqueia(frame);
  EXPECT_EQ(Mensagens(aba), std::vector<unsigned>{kWmClose});
  EXPECT_EQ(e.shell.executed.size(), 1u);
  EXPECT_EQ(e.frm.intervalos, std::vector<int>{800});
}

TEST_F(Bloqueio, InternetExplorerRedirectWithoutTabsClosesNothingAndWaitsLonger) {
  for (std::uint32_t valor : {0u, 2u}) {
    fake::FakeEngine e2;
    DefineAbasIE(e2, platform::kRegDword, valor);
    e2.m.PaginaRedirecionamento = kPagina;
    const Hwnd frame = e2.windows.Add("IEFrame", "proibida - windows internet explorer");
    e2.windows.Add("TabWindowClass", "proibida - windows internet explorer", 1000, frame);
    DadosJanela j;
    j.hWnd = frame;
    j.Classe = "IEFrame";
    j.Titulo = "proibida - windows internet explorer";
    BloqueiaJanela(e2.m, j);
    EXPECT_TRUE(e2.windows.messages.empty()) << valor;
    EXPECT_EQ(e2.shell.executed.size(), 1u) << valor;
    EXPECT_EQ(e2.frm.intervalos, (std::vector<int>{800, 1700})) << valor;
  }
}

TEST_F(Bloqueio, TabbedBrowsingIsOnOnlyForTheDwordOne) {
  EXPECT_FALSE(AbasIEAtivas(m, "IE")) << "missing value";
  AbasIE(platform::kRegDword, 1);
  EXPECT_TRUE(AbasIEAtivas(m, "IE"));
  EXPECT_FALSE(AbasIEAtivas(m, "ie"));
  EXPECT_FALSE(AbasIEAtivas(m, "Chrome"));
  AbasIE(platform::kRegSz, 0x31);  // the text "1"
  EXPECT_FALSE(AbasIEAtivas(m, "IE"));
  AbasIE(platform::kRegDword, 0);
  EXPECT_FALSE(AbasIEAtivas(m, "IE"));
}

TEST_F(Bloqueio, TwoRefusingPagesAreRedirectedAndSoundedOnceEachThenOnlyClosed) {
  // Each tick blocks both again; the redirect address must not open on every tick.
  m.SinalSonoro = true;
  m.PaginaRedirecionamento = kPagina;
  const Hwnd a = w.Add("Chrome_WidgetWin_1", "primeira - google chrome");
  const Hwnd b = w.Add("Chrome_WidgetWin_1", "segunda - google chrome");
  w.Find(a)->closesOnRequest = w.Find(b)->closesOnRequest = false;
  for (int tick = 0; tick < 5; ++tick) {
    Bloqueia(a);
    Bloqueia(b);
  }
  EXPECT_EQ(e.shell.executed.size(), 2u);
  EXPECT_EQ(e.shell.sounds.size(), 2u);
  EXPECT_EQ(Mensagens(a).size(), 4u);
  EXPECT_EQ(e.frm.bloqueados.ListCount(), 2);
}

TEST_F(Bloqueio, WindowThatShowedAnotherPageMeanwhileIsRedirectedAgain) {
  m.PaginaRedirecionamento = kPagina;
  const Hwnd a = w.Add("Chrome_WidgetWin_1", "proibida - google chrome");
  const Hwnd b = w.Add("Chrome_WidgetWin_1", "outra proibida - google chrome");
  Bloqueia(a);
  w.Find(a)->title = "exemplo - google chrome";
  VerificaJanelas(m);  // the scan sees the page change
  Bloqueia(b);
  w.Find(a)->title = "proibida - google chrome";
  Bloqueia(a);
  EXPECT_EQ(e.shell.executed.size(), 3u);
}

// --- sound ------------------------------------------------------------------------

TEST_F(Bloqueio, SoundPlaysOnlyWithTheSwitchOnAndTheAlertOff) {
  struct Caso {
    bool som, aviso;
    size_t sons;
  } casos[] = {{false, false, 0}, {true, false, 1}, {true, true, 0}, {false, true, 0}};
  for (const auto& c : casos) {
    fake::FakeEngine e2;
    e2.m.SinalSonoro = c.som;
    e2.m.ExibeAviso = c.aviso;
    DadosJanela j;
    j.hWnd = e2.windows.Add("Chrome_WidgetWin_1", "proibida");
    j.Classe = "Chrome_WidgetWin_1";
    j.Titulo = "proibida";
    BloqueiaJanela(e2.m, j);
    EXPECT_EQ(e2.shell.sounds.size(), c.sons) << c.som << c.aviso;
    if (c.sons) {
      EXPECT_EQ(e2.shell.sounds[0], kSom);
    }
  }
}

TEST_F(Bloqueio, PageBlockedRightAfterItselfInAnotherWindowIsClosedSilently) {
  m.SinalSonoro = true;
  m.PaginaRedirecionamento = kPagina;
  const Hwnd a = w.Add("Chrome_WidgetWin_1", "proibida");
  const Hwnd b = w.Add("Chrome_WidgetWin_1", "proibida");
  Bloqueia(a);
  Bloqueia(b);
  EXPECT_EQ(e.shell.executed.size(), 1u);
  EXPECT_EQ(Mensagens(b), std::vector<unsigned>{kWmClose});
  EXPECT_EQ(e.shell.sounds.size(), 1u);
}

// --- history ---------------------------------------------------------------------

TEST_F(Bloqueio, BlockedPageGoesToTheTopWithItsWindowOnceOnly) {
  const Hwnd a = w.Add("Chrome_WidgetWin_1", "primeira");
  const Hwnd b = w.Add("Chrome_WidgetWin_1", "segunda");
  w.Find(a)->closesOnRequest = w.Find(b)->closesOnRequest = false;
  Bloqueia(a);
  Bloqueia(b);
  Bloqueia(b);
  Bloqueia(a);
  auto& l = e.frm.bloqueados;
  ASSERT_EQ(l.ListCount(), 2);
  EXPECT_EQ(l.List(0), "segunda");
  EXPECT_EQ(l.ItemData(0), static_cast<std::intptr_t>(b));
  EXPECT_EQ(l.List(1), "primeira");
  EXPECT_EQ(l.ItemData(1), static_cast<std::intptr_t>(a));
}

TEST_F(Bloqueio, TitleFromAnotherWindowMovesItsEntryToTheTopKeepingTheTick) {
  auto& l = e.frm.bloqueados;
  l.AddItem("outra", 0, 7);
  l.AddItem("FOTOS da praia - mais", 1, 5);
  l.SetSelected(1, true);
  l.AddItem("última", 2, 9);
  DadosJanela j;
  j.hWnd = 11;
  j.Titulo = "fotos da praia";
  AdicionaBloqueado(m, j);
  ASSERT_EQ(l.ListCount(), 3);
  EXPECT_EQ(l.List(0), "fotos da praia") << "the moved entry takes the new title";
  EXPECT_EQ(l.ItemData(0), 11);
  EXPECT_TRUE(l.Selected(0));
  EXPECT_EQ(l.List(1), "outra");
  EXPECT_EQ(l.List(2), "última");
}

TEST_F(Bloqueio, ExistingEntryOfTheSameWindowChangesNothing) {
  auto& l = e.frm.visitados;
  l.AddItem("topo", 0, 1);
  l.AddItem("Notícias do Dia", 1, 42);
  DadosJanela j;
  j.hWnd = 42;
  j.Titulo = "notícias";
  EXPECT_TRUE(ExisteNaLista(m, l, j));
  EXPECT_EQ(l.List(1), "Notícias do Dia");
  EXPECT_EQ(l.ListCount(), 2);
  j.Titulo = "do dia";
  EXPECT_FALSE(ExisteNaLista(m, l, j)) << "entries are matched from their beginning";
}

TEST_F(Bloqueio, EmptyTitleNeverTakesOverAnotherEntry) {
  auto& l = e.frm.bloqueados;
  l.AddItem("preciosa", 0, 3);
  DadosJanela j;
  j.hWnd = 4;
  j.Classe = "Chrome_WidgetWin_1";
  AdicionaBloqueado(m, j);
  ASSERT_EQ(l.ListCount(), 2);
  EXPECT_EQ(l.List(1), "preciosa");
  EXPECT_EQ(l.ItemData(1), 3);
}

TEST_F(Bloqueio, VisitedListSkipsBlankPagesAndOurOwnTitles) {
  const char* ignorados[] = {"",
                             "microsoft internet explorer",
                             "windows internet explorer",
                             "página em branco - windows internet explorer",
                             "nova guia - internet explorer",
                             "nova guia - google chrome",
                             "google chrome",
                             "págima em branco",
                             "mozila firefox",
                             "varnel quimbar - configurações",
                             "sobre o varnel quimbar - google chrome"};
  for (const char* t : ignorados) {
    DadosJanela j;
    j.hWnd = 9;
    j.Titulo = t;
    AdicionaVisitado(m, j);
  }
  EXPECT_EQ(e.frm.visitados.ListCount(), 0);
  DadosJanela j;
  j.hWnd = 9;
  j.Titulo = "nova guia - mozilla firefox";
  AdicionaVisitado(m, j);
  EXPECT_EQ(e.frm.visitados.ListCount(), 1);
  EXPECT_EQ(e.frm.bloqueados.ListCount(), 0);
}

TEST_F(Bloqueio, HugeTitleIsKeptCutInTheHistoryAndFoundAgainByTheSameCut) {
  const std::string enorme = std::string(300000, 'x') + " - google chrome";
  const Hwnd h = w.Add("Chrome_WidgetWin_1", enorme);
  w.Find(h)->closesOnRequest = false;
  Bloqueia(h);
  Bloqueia(h);
  auto& l = e.frm.bloqueados;
  ASSERT_EQ(l.ListCount(), 1);
  EXPECT_EQ(l.List(0), std::string(kTamanhoTituloGuardado, 'x'));
  // After another page, the same huge page in another window finds its entry
  // (the cut title begins it) and moves it to the top.
  const Hwnd pagina = w.Add("Chrome_WidgetWin_1", "pagina");
  const Hwnd outra = w.Add("Chrome_WidgetWin_1", enorme);
  w.Find(pagina)->closesOnRequest = w.Find(outra)->closesOnRequest = false;
  Bloqueia(pagina);
  Bloqueia(outra);
  ASSERT_EQ(l.ListCount(), 2);
  EXPECT_EQ(l.List(0), std::string(kTamanhoTituloGuardado, 'x'));
  EXPECT_EQ(l.ItemData(0), static_cast<std::intptr_t>(outra));
}

TEST_F(Bloqueio, EachHistoryListKeepsItsNewestThousandEntries) {
  for (int i = 0; i < kMaximoEntradasHistorico + 5; ++i) {
    const Hwnd h = w.Add("Chrome_WidgetWin_1", "pagina " + std::to_string(i));
    w.Find(h)->closesOnRequest = false;
    Bloqueia(h);
    DadosJanela j = Registro(h);
    AdicionaVisitado(m, j);
  }
  for (const auto* l : {&e.frm.bloqueados, &e.frm.visitados}) {
    ASSERT_EQ(l->ListCount(), kMaximoEntradasHistorico);
    EXPECT_EQ(l->List(0), "pagina " + std::to_string(kMaximoEntradasHistorico + 4));
    EXPECT_EQ(l->List(kMaximoEntradasHistorico - 1), "pagina 5");
  }
}

TEST_F(Bloqueio, BlockMemoryStaysBoundedOverManyClosedWindows) {
  for (int i = 0; i < 2000; ++i) Bloqueia(w.Add("Chrome_WidgetWin_1", std::to_string(i) + " proibida"));
  EXPECT_LE(m.JanelasBloqueadas.Tamanho(), MemoriaBloqueios::kTamanhoMinimoVarredura);
}

}  // namespace
}  // namespace vq
