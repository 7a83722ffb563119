// The scan tick, the first look and the walk, the check order and switches, and
// the memory of passed windows, on a desktop in memory.
#include "engine/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Bloqueio.h"
#include "engine/definicoes.h"
#include "tests/fake/fake_engine.h"
#include "platform/text.h"

namespace vq {
namespace {

using platform::Hwnd;

// Stand-in checks that write their name and the window's handle to a log, and
// fire for the windows a test names.
struct Registro {
  // Log of every check call in call order, each entry written by Chama as the check's name, "@",
  // then the window handle in decimal.
  std::vector<std::string> chamadas;    // "Check@handle"
  // Holds one window per check, so a check fires on at most one handle; a check absent from the
  // map never fires.
  std::map<std::string, Hwnd> dispara;  // check name -> window on which it fires
  // Only ever turns from false to true, so it records whether any call of BatePapo or RedesSociais
  // received a true test flag.
  bool somenteTesteVisto = false;

  // Every entry of the returned table logs through Chama. Two factories are needed because
  // BatePapo and RedesSociais take an extra bool and the other checks do not. The table captures
  // this, so it must not outlive the Registro.
  TabelaVerificacoes Tabela() {
    TabelaVerificacoes t;
    auto simples = [this](const char* nome) {
      // nome is always a string literal here, so the captured pointer stays valid for as long as
      // the table does.
      return [this, nome](Module1&, DadosJanela& j) { return Chama(nome, j); };
    };
    auto comTeste = [this](const char* nome) {
      return [this, nome](Module1&, DadosJanela& j, bool somenteTeste) {
        // The OR keeps a true seen earlier even when later calls pass false.
        somenteTesteVisto = somenteTesteVisto || somenteTeste;
        return Chama(nome, j);
      };
    };
    t.ListaLiberacao = simples("ListaLiberacao");
    t.PalavraLiberacao = simples("PalavraLiberacao");
    t.BatePapo = comTeste("BatePapo");
    t.RedesSociais = comTeste("RedesSociais");
    t.Adulto = simples("Adulto");
    t.ListaBloqueio = simples("ListaBloqueio");
    t.PalavraBloqueio = simples("PalavraBloqueio");
    t.Gerenciador = simples("Gerenciador");
    t.Aplicativos = simples("Aplicativos");
    t.Download = simples("Download");
    t.Painel = simples("Painel");
    t.Regedit = simples("Regedit");
    t.Messenger = simples("Messenger");
    t.MessengerApp = simples("MessengerApp");
    t.RedesSociaisApp = simples("RedesSociaisApp");
    return t;
  }

  // Logs the call, then answers true only for the named check on its chosen window. With
  // dispara["Adulto"] = 5, "Adulto" on handle 5 returns true, and "Adulto" on handle 6 or "Adulto"
  // with no entry returns false.
  bool Chama(const std::string& nome, DadosJanela& j) {
    chamadas.push_back(nome + "@" + std::to_string(j.hWnd));
    const auto it = dispara.find(nome);
    return it != dispara.end() && it->second == j.hWnd;
  }

  // Gives the names of the checks logged for handle h, in call order, by matching the "@h" suffix
  // and cutting it off.
  std::vector<std::string> Em(Hwnd h) const {
    std::vector<std::string> out;
    const std::string fim = "@" + std::to_string(h);
    for (const auto& c : chamadas) {
      // The '@' in the suffix keeps handles apart. For h = 12 the suffix is "@12", and
      // "Adulto@112" ends in "112", so it does not match. The size test also requires a non-empty
      // name before the '@'.
      if (c.size() > fim.size() && c.compare(c.size() - fim.size(), fim.size(), fim) == 0) {
        out.push_back(c.substr(0, c.size() - fim.size()));
      }
    }
    return out;
  }
};

// Turns on all eleven switches, so every check in the table can run.
void LigaTudo(Module1& m) {
  m.BloqueiaAdulto = m.BloqueiaBatePapo = m.BloqueiaRedesSociais = m.BloqueiaMessenger = true;
  m.BloqueiaDownload = m.BloqueiaPainel = m.BloqueiaRegedit = m.BloqueiaGerenciador = true;
  m.AplicativosAtivo = m.UsaListaLiberacao = m.UsaListaBloqueio = true;
}

// m and w are references into e. r is declared before t because t is built from r when the fixture
// is initialised.
class Varredura : public ::testing::Test {
 protected:
  fake::FakeEngine e;
  Module1& m = e.m;
  fake::FakeWindowsApi& w = e.windows;
  Registro r;
  // The table logs into r, so r must be constructed first; this is why r precedes t in the member
  // list.
  TabelaVerificacoes t = r.Tabela();
};

// --- the tick ---------------------------------------------------------------

// A main window that writes what the tick does to it into the same log as the
// yields and the checks, so the order of all of them can be read off.
class FrmComLog : public fake::FakeFrmMW {
 public:
  // Holds a reference, so the log must outlive this window.
  explicit FrmComLog(std::vector<std::string>& log) : log_(log) {}
  // The base call runs first so the fake still records its interval and timer state; the log line
  // is written after it.
  void DefineIntervaloTimer1(int ms) override {
    FakeFrmMW::DefineIntervaloTimer1(ms);
    log_.push_back("intervalo " + std::to_string(ms));
  }
  void HabilitaTimer1(bool ligado) override {
    FakeFrmMW::HabilitaTimer1(ligado);
    log_.push_back(ligado ? "ligado" : "desligado");
  }

 private:
  std::vector<std::string>& log_;
};

// The tick must switch the timer off, set 10 ms and yield once. It then scans, yields once more
// and switches the timer back on, and every one of these steps lands in one shared log.
TEST_F(Varredura, TickSwitchesTimerOffPumpsOnceAroundTheScanAndSwitchesItOn) {
  std::vector<std::string> log;
  FrmComLog frm(log);
  // Keeps the handle of the fake main window, so the replacement stands where the engine expects
  // its own window.
  frm.handle = e.frm.handle;
  m.frmMW = &frm;
  // Every yield adds "cede" to the same log as the timer calls and the check.
  e.pump.onPump = [&] { log.push_back("cede"); };
  // A modern app in the foreground is examined before any yield of the walk.
  const Hwnd a = w.Add(kClasseAppModerno, "app");
  w.foreground = a;
  m.BloqueiaMessenger = true;
  // The replacement check logs the handle it is given and never fires, so the scan goes on
  // normally.
  t.MessengerApp = [&](Module1&, DadosJanela& j) {
    log.push_back("verifica " + std::to_string(j.hWnd));
    return false;
  };

  Timer1_Timer(m, t);

  // One pump drains the whole queue: the handlers waiting when the tick began
  // have all run before the scan, and those that came during it after.
  const std::vector<std::string> esperado = {"desligado", "intervalo 10", "cede", "verifica " + std::to_string(a),
                                             "cede", "ligado"};
  EXPECT_EQ(log, esperado);
}

// The check below blocks the page. The interval that blocking sets during the scan (800 ms) is the
// one the tick switches the timer on with, and the next tick sets 10 ms again.
TEST_F(Varredura, IntervalSetDuringTheScanIsTheOneTheTimerIsSwitchedOnWith) {
  m.PaginaRedirecionamento = "http://exemplo.invalid/";
  m.BloqueiaAdulto = true;
  const Hwnd a = w.Add("Chrome_WidgetWin_1", "pagina - google chrome");
  r.dispara["Adulto"] = a;
  // Runs BloqueiaJanela only on the window named in dispara, so the block happens exactly once.
  t.Adulto = [&](Module1& mm, DadosJanela& j) {
    if (!r.Chama("Adulto", j)) return false;
    BloqueiaJanela(mm, j);
    return true;
  };
  Timer1_Timer(m, t);
  EXPECT_EQ(e.frm.intervalo, 800);
  EXPECT_TRUE(e.frm.timerLigado);
  Timer1_Timer(m, t);
  EXPECT_EQ(e.frm.intervalos.back(), 10) << "the next tick goes back to 10 ms";
}

// Work queued with ForaDoTick inside a yield must wait until the tick has ended and its timer is
// on again.
TEST_F(Varredura, WorkAskedForInTheYieldsRunsOnceTheTickHasSwitchedItsTimerOn) {
  w.Add("Notepad", "a");
  int pumpsNoTrabalho = -1;
  bool timerNoTrabalho = false;
  bool tickNoTrabalho = true;
  e.pump.onPump = [&] {
    // With one new window the tick yields three times: before the scan, before that window and
    // after the scan. The work is therefore queued in the last yield.
    if (e.pump.pumps != 3) return;
    m.ForaDoTick([&] {
      pumpsNoTrabalho = e.pump.pumps;
      timerNoTrabalho = e.frm.timerLigado;
      tickNoTrabalho = m.Tick.EmCurso();
    });
  };
  Timer1_Timer(m, t);
  EXPECT_EQ(pumpsNoTrabalho, e.pump.pumps) << "the work ran after the tick's last yield";
  EXPECT_TRUE(timerNoTrabalho);
  EXPECT_FALSE(tickNoTrabalho);
  // The queue is empty after the tick, so the work ran exactly once.
  EXPECT_EQ(m.Tick.Pendentes(), 0u);
}

TEST_F(Varredura, MainWindowHearsOfTheTicksEndAfterTheTimerIsOnAndBeforeTheWaitingWork) {
  std::vector<std::string> log;
  // Adds a TickTerminado log on top of the timer log so the end notice can be placed between the
  // timer and the queued work.
  class Frm : public FrmComLog {
   public:
    using FrmComLog::FrmComLog;
    // A separate pointer is set after construction, since the base class keeps its own reference
    // to the log.
    std::vector<std::string>* log = nullptr;
    void TickTerminado() override { log->push_back("terminado"); }
  } frm(log);
  frm.log = &log;
  frm.handle = e.frm.handle;
  m.frmMW = &frm;
  e.pump.onPump = [&] {
    // The work is queued in the first yield, long before the tick ends.
    if (e.pump.pumps == 1) m.ForaDoTick([&] { log.push_back("trabalho"); });
  };
  Timer1_Timer(m, t);
  ASSERT_GE(log.size(), 3u);
  // The last three entries must be the timer switching on, then the end notice, then the queued
  // work.
  EXPECT_EQ((std::vector<std::string>(log.end() - 3, log.end())),
            (std::vector<std::string>{"ligado", "terminado", "trabalho"}));
}

TEST_F(Varredura, TickReachedFromAnotherTicksYieldsIsSkipped) {
  // A handler in the yields switches the timer on (as a save or the end of a
  // pause does) and the timer fires before the tick is over.
  w.Add("Notepad", "a");
  int aninhados = 0;
  e.pump.onPump = [&] {
    // Only the first yield re-enters, so the nested tick cannot recurse through its own yields.
    if (aninhados++ > 0) return;
    e.frm.HabilitaTimer1(true);
    Timer1_Timer(m, t);
  };
  Timer1_Timer(m, t);
  EXPECT_EQ(m.Varreduras, 1u);
  // false and true come from the outer tick and true from the handler. The nested tick adds no
  // entry.
  EXPECT_EQ(e.frm.estados, (std::vector<bool>{false, true, true})) << "the skipped tick touched no timer";
  EXPECT_EQ(e.pump.pumps, 3) << "before the scan, before the one new window, after the scan";
}

TEST_F(Varredura, PausedTickStillCyclesTheTimerButReadsNoWindow) {
  w.Add("Notepad", "nota");
  m.ProtecaoPausada = true;
  Timer1_Timer(m, t);
  // A paused tick reads no title at all.
  EXPECT_EQ(w.titleReads, 0);
  // Two yields, the ones around the scan; with nothing examined there is no yield before a new
  // window.
  EXPECT_EQ(e.pump.pumps, 2);
  EXPECT_EQ(e.frm.estados, (std::vector<bool>{false, true}));
}

// --- first look and walk ------------------------------------------------------

TEST_F(Varredura, NormalDesktopIsExaminedOnceThenSkippedByTheMemory) {
  m.BloqueiaGerenciador = true;
  const Hwnd a = w.Add("Notepad", "a");
  const Hwnd b = w.Add("Notepad", "b");
  const Hwnd c = w.Add("Notepad", "c");
  w.foreground = b;

  VerificaJanelas(m, t);
  // Pass 1 reads the foreground window (not a modern app), pass 2 finds our own
  // window at the top; the walk examines everything below it.
  EXPECT_EQ(r.chamadas,
            (std::vector<std::string>{"Gerenciador@" + std::to_string(a), "Gerenciador@" + std::to_string(b),
                                      "Gerenciador@" + std::to_string(c)}));
  // Four class reads: one for the foreground window in pass 1 and one for each of the three
  // windows in the walk.
  EXPECT_EQ(w.classReads, 4) << "pass 1 reads the foreground's class, the walk three more";

  r.chamadas.clear();
  // Counters are reset so the second scan is measured on its own.
  w.titleReads = w.classReads = 0;
  VerificaJanelas(m, t);
  EXPECT_TRUE(r.chamadas.empty());
  EXPECT_EQ(w.classReads, 0);
  // Pass 1 reads the foreground title (b) and finds it remembered. The walk then starts at c, so a
  // is not read at all.
  EXPECT_EQ(w.titleReads, 2) << "the foreground already passed: the walk starts just below it";
}

TEST_F(Varredura, WalkYieldsBeforeJudgingANewWindowAndOtherwiseEveryTwoMilliseconds) {
  for (int i = 0; i < 10; ++i) w.Add("Notepad", "nota " + std::to_string(i));
  VerificaJanelas(m, t);
  // The fake clock never advances here, so the only yields are the ten before the ten new windows.
  EXPECT_EQ(e.pump.pumps, 10) << "the clock stands still: one yield before each new window, none between";

  // Windows that passed: each read of a title takes a millisecond here, so the
  // walk yields after every second window, and reads nothing but the next
  // window and its title.
  e.pump.pumps = 0;
  w.titleReads = w.titleLengthReads = w.classReads = 0;
  // Each title read moves the clock 1 ms, so time passes only through reads.
  w.onTitleRead = [&] { e.clock.Advance(1); };
  VerificaJanelas(m, t);
  // Eleven title reads take 11 ms. Yielding after every 2 ms gives a yield after reads 2, 4, 6, 8
  // and 10, which is five in all.
  EXPECT_EQ(e.pump.pumps, 5);
  EXPECT_EQ(w.titleReads, 11) << "ten windows and our own at the top";
  EXPECT_EQ(w.titleLengthReads, 0);
  EXPECT_EQ(w.classReads, 0);
}

TEST_F(Varredura, PauseThatBeginsInTheYieldBeforeANewWindowStopsTheScanBeforeItIsJudged) {
  m.BloqueiaGerenciador = true;
  w.Add("Notepad", "a");
  // The pause starts in the first yield, which comes before window a is judged.
  e.pump.onPump = [&] { m.ProtecaoPausada = true; };
  VerificaJanelas(m, t);
  EXPECT_TRUE(r.chamadas.empty());
}

TEST_F(Varredura, ModernAppInTheForegroundRunsItsOwnChecksFirstInPassOne) {
  LigaTudo(m);
  const Hwnd outro = w.Add("Notepad", "outro");
  const Hwnd app = w.Add(kClasseAppModerno, "mensagens");
  w.foreground = app;
  VerificaJanelas(m, t);
  // A modern app runs MessengerApp and RedesSociaisApp first, then the checks for a window that is
  // not a browser.
  EXPECT_EQ(r.Em(app), (std::vector<std::string>{"MessengerApp", "RedesSociaisApp", "Gerenciador", "Aplicativos",
                                                 "Download", "Painel", "Regedit", "Messenger"}));
  EXPECT_EQ(r.Em(outro).front(), "Gerenciador") << "the walk still covers the window above it";
}

TEST_F(Varredura, ModernAppCheckThatFiresStartsTheWalkBelowTheForegroundWindow) {
  m.BloqueiaMessenger = true;
  m.BloqueiaRedesSociais = true;
  const Hwnd acima = w.Add("Notepad", "acima");
  const Hwnd app = w.Add(kClasseAppModerno, "mensagens");
  const Hwnd abaixo = w.Add("Notepad", "abaixo");
  w.foreground = app;
  // When MessengerApp fires on the foreground app, pass 2 is skipped and the walk begins just
  // below that app.
  r.dispara["MessengerApp"] = app;
  VerificaJanelas(m, t);
  EXPECT_EQ(r.Em(app), std::vector<std::string>{"MessengerApp"});
  EXPECT_TRUE(r.Em(acima).empty()) << "pass 2 does not run";
  EXPECT_EQ(r.Em(abaixo), std::vector<std::string>{"Messenger"});
  // A window whose check fired is not added to the memory.
  EXPECT_FALSE(JanelaJaVista(m, DadosJanela{"", "mensagens", app, false, ""}));
}

TEST_F(Varredura, ModernAppWithAnInternetExplorerTitleGoesThroughTheBrowserChecks) {
  LigaTudo(m);
  const Hwnd app = w.Add(kClasseAppModerno, "notícias - windows internet explorer");
  w.foreground = app;
  VerificaJanelas(m, t);
  // A modern app with an Internet Explorer title also runs the browser checks, from ListaLiberacao
  // to PalavraBloqueio, before Messenger.
  EXPECT_EQ(r.Em(app), (std::vector<std::string>{"MessengerApp", "RedesSociaisApp", "ListaLiberacao",
                                                 "PalavraLiberacao", "BatePapo", "RedesSociais", "Adulto",
                                                 "ListaBloqueio", "PalavraBloqueio", "Messenger"}));
  // The page passed, so its title goes once into the visited list.
  ASSERT_EQ(e.frm.visitados.ListCount(), 1);
  EXPECT_EQ(e.frm.visitados.List(0), "notícias - windows internet explorer");
}

TEST_F(Varredura, ForegroundWindowThatIsNotAModernAppGetsNoChecksInPassOne) {
  m.BloqueiaMessenger = true;
  const Hwnd fg = w.Add("Notepad", "primeiro plano");
  w.foreground = fg;
  VerificaJanelas(m, t);
  // In pass 1 only a modern app gets checks; this window is checked once, by the walk.
  EXPECT_EQ(r.Em(fg), std::vector<std::string>{"Messenger"}) << "examined once, by the walk";
}

TEST_F(Varredura, TopWindowOfAnotherProgramIsExaminedInPassTwo) {
  m.BloqueiaMessenger = true;
  const Hwnd topo = w.Add("Shell_TrayWnd", "");
  // These two lines move the window just added from the end of the list to the front, which makes
  // it the top window.
  w.windows.insert(w.windows.begin(), w.windows.back());
  w.windows.pop_back();
  const Hwnd fg = w.Add("Notepad", "nota");
  w.foreground = fg;
  VerificaJanelas(m, t);
  EXPECT_EQ(r.Em(topo), std::vector<std::string>{"Messenger"});
  EXPECT_EQ(r.Em(fg), std::vector<std::string>{"Messenger"});
  // The top window is checked in pass 2 and the foreground window in the walk, each exactly once.
  EXPECT_EQ(r.chamadas.size(), 2u) << "no window is examined twice";
}

TEST_F(Varredura, OwnWindowsAreNeverExaminedNorRemembered) {
  LigaTudo(m);
  // All three windows belong to our own process id.
  const Hwnd aviso = w.Add("VQAviso", "bloqueio de conteúdo", w.ownPid);
  const Hwnd app = w.Add(kClasseAppModerno, "nosso", w.ownPid);
  const Hwnd nav = w.Add("Chrome_WidgetWin_1", "varnel quimbar - google chrome", w.ownPid);
  w.foreground = app;
  VerificaJanelas(m, t);
  VerificaJanelas(m, t);
  EXPECT_TRUE(r.chamadas.empty());
  EXPECT_EQ(w.classReads, 0);
  // No message was sent to any of our windows.
  for (Hwnd h : {aviso, app, nav}) EXPECT_TRUE(w.MessagesTo(h).empty());
  // None of our windows is remembered, even after two scans.
  EXPECT_EQ(m.JanelasVistas.Tamanho(), 0u);
}

TEST_F(Varredura, WindowClosedByAFiringCheckDoesNotCutTheWalkShort) {
  m.BloqueiaAdulto = true;
  const Hwnd a = w.Add("Chrome_WidgetWin_1", "bloqueada - google chrome");
  const Hwnd b = w.Add("Chrome_WidgetWin_1", "b - google chrome");
  const Hwnd c = w.Add("Chrome_WidgetWin_1", "c - google chrome");
  t.Adulto = [&](Module1& mm, DadosJanela& j) {
    r.Chama("Adulto", j);
    if (j.hWnd != a) return false;
    // BloqueiaJanela destroys window a during the check, and the walk must still reach b and c.
    BloqueiaJanela(mm, j);  // the fake desktop destroys it at once
    return true;
  };
  VerificaJanelas(m, t);
  EXPECT_FALSE(w.IsWindow(a));
  EXPECT_EQ(r.Em(b), std::vector<std::string>{"Adulto"});
  EXPECT_EQ(r.Em(c), std::vector<std::string>{"Adulto"});
}

TEST_F(Varredura, WindowDestroyedDuringTheYieldsDoesNotCutTheWalkShort) {
  m.BloqueiaMessenger = true;
  const Hwnd a = w.Add("Notepad", "a");
  const Hwnd b = w.Add("Notepad", "b");
  e.pump.onPump = [&] {
    // a is removed in the first yield after its check, which is the yield before b.
    if (std::find(r.chamadas.begin(), r.chamadas.end(), "Messenger@" + std::to_string(a)) != r.chamadas.end()) {
      w.Remove(a);
    }
  };
  VerificaJanelas(m, t);
  EXPECT_EQ(r.Em(b), std::vector<std::string>{"Messenger"});
}

TEST_F(Varredura, PauseThatBeginsDuringTheWalkStopsIt) {
  m.BloqueiaMessenger = true;
  const Hwnd a = w.Add("Notepad", "a");
  const Hwnd b = w.Add("Notepad", "b");
  e.pump.onPump = [&] {
    // The pause starts in the yield after the first check, so b is never reached.
    if (!r.chamadas.empty()) m.ProtecaoPausada = true;
  };
  VerificaJanelas(m, t);
  EXPECT_EQ(r.Em(a), std::vector<std::string>{"Messenger"});
  EXPECT_TRUE(r.Em(b).empty());
}

TEST_F(Varredura, DesktopWithoutForegroundOrWindowsEndsQuietly) {
  w.windows.clear();
  w.foreground = 0;
  VerificaJanelas(m, t);
  EXPECT_TRUE(r.chamadas.empty());
  // An empty desktop has foreground 0, and a zero handle never goes into the memory.
  EXPECT_EQ(m.JanelasVistas.Tamanho(), 0u) << "handle 0 is never remembered";
}

// --- the checks of one window -------------------------------------------------

struct CasoOrdem {
  const char* classe;
  const char* titulo;
  std::vector<std::string> esperado;
};

// With every switch on, a browser window runs eight checks in a fixed order and any other window
// runs six.
TEST_F(Varredura, ChecksRunInTheirFixedOrderWithEverySwitchOn) {
  LigaTudo(m);
  const CasoOrdem casos[] = {
      {"Chrome_WidgetWin_1",
       "página - google chrome",
       {"ListaLiberacao", "PalavraLiberacao", "BatePapo", "RedesSociais", "Adulto", "ListaBloqueio", "PalavraBloqueio",
        "Messenger"}},
      {"Notepad", "nota", {"Gerenciador", "Aplicativos", "Download", "Painel", "Regedit", "Messenger"}},
  };
  // Each case adds its window to the same desktop; windows from earlier cases are already
  // remembered, so they log nothing new.
  for (const auto& c : casos) {
    r.chamadas.clear();
    const Hwnd h = w.Add(c.classe, c.titulo);
    VerificaJanelas(m, t);
    EXPECT_EQ(r.Em(h), c.esperado) << c.classe;
  }
  // No check that takes the test flag was ever called with it set.
  EXPECT_FALSE(r.somenteTesteVisto) << "the scan is never a test run";
}

struct CasoChave {
  // A pointer to member, so one table can name any of the switches.
  bool Module1::*chave;
  const char* classe;
  std::vector<std::string> desligadas;  // checks that the switch turns off for that window
};

TEST_F(Varredura, EachSwitchTurnsOffExactlyItsChecks) {
  const CasoChave casos[] = {
      {&Module1::UsaListaLiberacao, "Chrome_WidgetWin_1", {"ListaLiberacao", "PalavraLiberacao"}},
      {&Module1::BloqueiaBatePapo, "Chrome_WidgetWin_1", {"BatePapo"}},
      {&Module1::BloqueiaRedesSociais, "Chrome_WidgetWin_1", {"RedesSociais"}},
      {&Module1::BloqueiaAdulto, "Chrome_WidgetWin_1", {"Adulto"}},
      {&Module1::UsaListaBloqueio, "Chrome_WidgetWin_1", {"ListaBloqueio", "PalavraBloqueio"}},
      {&Module1::BloqueiaMessenger, "Chrome_WidgetWin_1", {"Messenger"}},
      {&Module1::BloqueiaGerenciador, "Notepad", {"Gerenciador"}},
      {&Module1::AplicativosAtivo, "Notepad", {"Aplicativos"}},
      {&Module1::BloqueiaDownload, "Notepad", {"Download"}},
      {&Module1::BloqueiaPainel, "Notepad", {"Painel"}},
      {&Module1::BloqueiaRegedit, "Notepad", {"Regedit"}},
      {&Module1::BloqueiaMessenger, "Notepad", {"Messenger"}},
  };
  for (const auto& c : casos) {
    // Each case has its own engine and registry, so no memory or log carries over from the case
    // before.
    fake::FakeEngine e2;
    Registro r2;
    LigaTudo(e2.m);
    // Every switch is on except the one under test.
    e2.m.*c.chave = false;
    const Hwnd h = e2.windows.Add(c.classe, "janela");
    VerificaJanelas(e2.m, r2.Tabela());
    for (const auto& d : c.desligadas) {
      EXPECT_EQ(std::count(r2.chamadas.begin(), r2.chamadas.end(), d + "@" + std::to_string(h)), 0)
          << d << " ran with its switch off";
    }
    // All switches on give 6 checks for Notepad and 8 for a browser class. For example,
    // UsaListaLiberacao off on a browser leaves 8 - 2 = 6 checks.
    const size_t todas = std::string(c.classe) == "Notepad" ? 6 : 8;
    EXPECT_EQ(r2.Em(h).size(), todas - c.desligadas.size()) << c.desligadas.front();
  }
}

TEST_F(Varredura, FirstCheckThatFiresEndsTheWorkAndTheWindowIsExaminedAgainNextTick) {
  LigaTudo(m);
  const std::vector<std::string> navegador = {"BatePapo",      "RedesSociais",    "Adulto",
                                              "ListaBloqueio", "PalavraBloqueio", "Messenger"};
  for (size_t i = 0; i < navegador.size(); ++i) {
    fake::FakeEngine e2;
    Registro r2;
    LigaTudo(e2.m);
    const Hwnd h = e2.windows.Add("Chrome_WidgetWin_1", "página - google chrome");
    // Only check i fires on the page. The release checks stay silent, so the block checks are
    // reached.
    r2.dispara[navegador[i]] = h;
    VerificaJanelas(e2.m, r2.Tabela());
    const auto em = r2.Em(h);
    ASSERT_FALSE(em.empty());
    EXPECT_EQ(em.back(), navegador[i]) << "nothing runs after the check that fired";
    // Only a Messenger block adds the page to the visited list.
    EXPECT_EQ(e2.frm.visitados.ListCount(), navegador[i] == "Messenger" ? 1 : 0)
        << navegador[i] << ": a web messenger blocked at the end stands in the visited list too";
    r2.chamadas.clear();
    VerificaJanelas(e2.m, r2.Tabela());
    // A blocked page is not remembered, so the next scan repeats exactly the same checks.
    EXPECT_EQ(r2.Em(h), em) << navegador[i] << ": a blocked window is not remembered";
  }
}

TEST_F(Varredura, ReleasedPageIsRecordedRememberedAndMeetsNoBlockRule) {
  LigaTudo(m);
  // Each release check is tried alone on its own engine.
  for (const char* liberacao : {"ListaLiberacao", "PalavraLiberacao"}) {
    fake::FakeEngine e2;
    Registro r2;
    LigaTudo(e2.m);
    const Hwnd h = e2.windows.Add("MozillaWindowClass", "liberada - mozilla firefox");
    r2.dispara[liberacao] = h;
    VerificaJanelas(e2.m, r2.Tabela());
    // A release that fires is the last check; no block rule runs after it.
    EXPECT_EQ(r2.Em(h).back(), liberacao);
    ASSERT_EQ(e2.frm.visitados.ListCount(), 1);
    EXPECT_EQ(e2.frm.visitados.List(0), "liberada - mozilla firefox");
    // The visited entry keeps the window handle as its item data.
    EXPECT_EQ(e2.frm.visitados.ItemData(0), static_cast<std::intptr_t>(h));
    // A released page is remembered under its handle and title.
    EXPECT_TRUE(JanelaJaVista(e2.m, DadosJanela{"", "liberada - mozilla firefox", h, true, ""}));
  }
}

TEST_F(Varredura, ReleaseListsNeverApplyToOtherWindows) {
  m.UsaListaLiberacao = true;
  const Hwnd h = w.Add("Notepad", "qualquer");
  VerificaJanelas(m, t);
  // The release lists apply only to browsers, so with every other switch off this window meets no
  // check.
  EXPECT_TRUE(r.Em(h).empty());
}

TEST_F(Varredura, BrowserRecordCarriesTheTitleWithoutTheBrowserName) {
  m.BloqueiaAdulto = true;
  std::string limpo;
  t.Adulto = [&](Module1&, DadosJanela& j) {
    limpo = j.TituloLimpo;
    return false;
  };
  w.Add("IEFrame", "Notícias - Windows Internet Explorer");
  VerificaJanelas(m, t);
  // The title is cut free of its browser name and lowercased before the checks see it.
  EXPECT_EQ(limpo, "notícias");
}

TEST_F(Varredura, PassedBrowserPageIsVisitedOnceUntilItsTitleChanges) {
  const Hwnd h = w.Add("Chrome_WidgetWin_1", "um - google chrome");
  VerificaJanelas(m, t);
  VerificaJanelas(m, t);
  ASSERT_EQ(e.frm.visitados.ListCount(), 1);
  // A new title on the same handle is a new key, so the page is visited again.
  w.Find(h)->title = "dois - google chrome";
  VerificaJanelas(m, t);
  ASSERT_EQ(e.frm.visitados.ListCount(), 2);
  // The newest visit sits at index 0.
  EXPECT_EQ(e.frm.visitados.List(0), "dois - google chrome");
}

TEST_F(Varredura, PlaceholderChecksLetEveryWindowPass) {
  LigaTudo(m);
  const Hwnd nav = w.Add("Chrome_WidgetWin_1", "fotos - google chrome");
  const Hwnd outro = w.Add("Notepad", "nota");
  // Called without a table, the default checks fire on nothing: no message is sent and both
  // windows are remembered.
  VerificaJanelas(m);
  EXPECT_TRUE(w.MessagesTo(nav).empty());
  EXPECT_TRUE(JanelaJaVista(m, DadosJanela{"", "fotos - google chrome", nav, true, ""}));
  EXPECT_TRUE(JanelaJaVista(m, DadosJanela{"", "nota", outro, false, ""}));
}

// --- reading a window ----------------------------------------------------------

TEST_F(Varredura, TitleIsReadInLowerCaseAndClassUpToNinetyNineCharacters) {
  // A 150-character class is cut to 99 characters, and accented capitals are lowercased as well.
  const Hwnd h = w.Add(std::string(150, 'K'), "PÁGINA ÇÃO Ü");
  EXPECT_EQ(PegaTitulo(m, h), "página ção ü");
  EXPECT_EQ(PegaClasse(m, h), std::string(99, 'K'));
  // A handle that is not a window gives an empty title and an empty class.
  EXPECT_EQ(PegaTitulo(m, 0xDEAD), "");
  EXPECT_EQ(PegaClasse(m, 0xDEAD), "");
  const Hwnd semTitulo = w.Add("Notepad", "");
  EXPECT_EQ(PegaTitulo(m, semTitulo), "");
}

TEST_F(Varredura, TitleIsReadWithOneCallWhileItFitsAndWholeWhenItIsLonger) {
  struct Caso {
    std::size_t tamanho;
    // Count of title reads and of length reads taken by the first PegaTitulo call.
    int leituras, medidas;  // the first read of the title
  } casos[] = {{0, 1, 0}, {20, 1, 0}, {510, 1, 0}, {511, 1, 1}, {512, 2, 1}, {5000, 2, 1}, {300000, 2, 1}};
  for (const auto& c : casos) {
    fake::FakeEngine motor;
    std::string titulo;
    // The letters cycle A to Z, so each title is uppercase and its lowercase form is known.
    for (std::size_t i = 0; i < c.tamanho; ++i) titulo += static_cast<char>('A' + i % 26);
    const Hwnd h = motor.windows.Add("Notepad", titulo);
    EXPECT_EQ(PegaTitulo(motor.m, h), Minusculas(titulo)) << c.tamanho;
    EXPECT_EQ(motor.windows.titleReads, c.leituras) << c.tamanho;
    EXPECT_EQ(motor.windows.titleLengthReads, c.medidas) << c.tamanho;
    // The buffer stays as large as the title needed: the next read is one call.
    motor.windows.titleReads = motor.windows.titleLengthReads = 0;
    EXPECT_EQ(PegaTitulo(motor.m, h), Minusculas(titulo)) << c.tamanho;
    // Only the 511-character title costs two calls again on the next read; the rest take one.
    EXPECT_EQ(motor.windows.titleReads + motor.windows.titleLengthReads, c.tamanho == 511 ? 2 : 1) << c.tamanho;
  }
}

// The class test is case sensitive and accepts any class starting with "Chrome_". A modern-app
// class counts only with a " - windows internet explorer" suffix on its title.
TEST(Navegador, BrowserTestByClassAndModernAppTitle) {
  struct Caso {
    const char* classe;
    const char* titulo;
    bool esperado;
  } casos[] = {
      {"IEFrame", "x", true},
      {"MozillaUIWindowClass", "x", true},
      {"MozillaWindowClass", "x", true},
      {"OpWindow", "x", true},
      {"OperaWindowClass", "x", true},
      {"{1C03B488-D53B-4a81-97F8-754559640193}", "x", true},
      {"{1c03b488-d53b-4a81-97f8-754559640193}", "x", false},
      {"Chrome_WidgetWin_1", "", true},
      {"Chrome_", "", true},
      {"Chrome_RenderWidgetHostHWND", "", true},
      {"chrome_WidgetWin_1", "", false},
      {"Chrome", "", false},
      {"ieframe", "x", false},
      {"Notepad", "x - windows internet explorer", false},
      {"Windows.UI.Core.CoreWindow", "x - windows internet explorer", true},
      {"Windows.UI.Core.CoreWindow", " - windows internet explorer", true},
      {"Windows.UI.Core.CoreWindow", "windows internet explorer", false},
      {"Windows.UI.Core.CoreWindow", "x - microsoft internet explorer", false},
      {"", "", false},
  };
  for (const auto& c : casos) {
    DadosJanela j;
    j.Classe = c.classe;
    j.Titulo = c.titulo;
    EXPECT_EQ(EhNavegador(j), c.esperado) << c.classe << " | " << c.titulo;
  }
}

// Only one suffix, the last, is cut, and only when it matches exactly, with no trailing space and
// in lowercase. Firefox's name is not cut.
TEST(Navegador, BrowserNameIsStrippedFromTheEndOnly) {
  struct Caso {
    const char* titulo;
    const char* esperado;
  } casos[] = {
      {"abc - windows internet explorer", "abc"},
      {"abc - microsoft internet explorer", "abc"},
      {"abc - opera", "abc"},
      {"abc - google chrome", "abc"},
      {"abc - mozilla firefox", "abc - mozilla firefox"},
      {" - opera", ""},
      {"- opera", "- opera"},
      {"abc - google chrome - opera", "abc - google chrome"},
      {"abc - Google Chrome", "abc - Google Chrome"},
      {"abc - google chrome ", "abc - google chrome "},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(RemoveSufixoNavegador(c.titulo), c.esperado) << c.titulo;
}

// --- the memory of passed windows ------------------------------------------------

TEST_F(Varredura, MemoryKeysHandleAndTitleApart) {
  // Written one after the other, handle 12 with "3abc" and handle 123 with "abc"
  // are the same text; they are different windows.
  MarcaJanelaVista(m, DadosJanela{"", "3abc", 12, false, ""});
  // Both the handle and the title must match, and the title is compared case-sensitively.
  EXPECT_TRUE(JanelaJaVista(m, DadosJanela{"", "3abc", 12, false, ""}));
  EXPECT_FALSE(JanelaJaVista(m, DadosJanela{"", "abc", 123, false, ""}));
  EXPECT_FALSE(JanelaJaVista(m, DadosJanela{"", "3ABC", 12, false, ""}));
  // After LimpaJanelasVistas, nothing is remembered.
  LimpaJanelasVistas(m);
  EXPECT_FALSE(JanelaJaVista(m, DadosJanela{"", "3abc", 12, false, ""}));
}

TEST_F(Varredura, LoadingTheSiteDatabaseHasEveryWindowExaminedAgain) {
  m.BloqueiaMessenger = true;
  const Hwnd h = w.Add("Notepad", "nota");
  VerificaJanelas(m, t);
  // Loading the definitions empties the memory, so the window is checked again.
  CarregaDefinicoes(m);
  r.chamadas.clear();
  VerificaJanelas(m, t);
  EXPECT_EQ(r.Em(h), std::vector<std::string>{"Messenger"});
}

TEST_F(Varredura, WindowWithEverChangingTitleKeepsTheMemoryBounded) {
  const Hwnd h = w.Add("Chrome_WidgetWin_1", "");
  // One handle with 5000 different titles would give 5000 keys if nothing were ever dropped.
  for (int i = 0; i < 5000; ++i) {
    w.Find(h)->title = "relógio " + std::to_string(i) + " - google chrome";
    VerificaJanelas(m, t);
  }
  // The memory stays no larger than the sweep's minimum size, yet the latest title is still
  // remembered.
  EXPECT_LE(m.JanelasVistas.Tamanho(), MemoriaJanelas::kTamanhoMinimoVarredura);
  EXPECT_TRUE(JanelaJaVista(m, DadosJanela{"", "relógio 4999 - google chrome", h, true, ""}));
}

TEST_F(Varredura, SweepDropsClosedWindowsAndKeepsLiveOnes) {
  std::vector<Hwnd> vivas;
  // One hundred windows stay open for the whole test.
  for (int i = 0; i < 100; ++i) vivas.push_back(w.Add("Notepad", "viva " + std::to_string(i)));
  VerificaJanelas(m, t);
  for (int lote = 0; lote < 10; ++lote) {
    std::vector<Hwnd> breves;
    // Ten batches of 100 short-lived windows are each scanned once and then closed.
    for (int i = 0; i < 100; ++i) breves.push_back(w.Add("Notepad", "breve " + std::to_string(i)));
    VerificaJanelas(m, t);
    for (Hwnd h : breves) w.Remove(h);
  }
  // Had nothing been dropped there would be 1100 entries, so a size under 500 shows that closed
  // windows were swept.
  EXPECT_LT(m.JanelasVistas.Tamanho(), 500u);
  // Every window that stayed open is still remembered after the sweeps.
  for (int i = 0; i < 100; ++i) {
    EXPECT_TRUE(JanelaJaVista(m, DadosJanela{"", "viva " + std::to_string(i), vivas[i], false, ""})) << i;
  }
}

}  // namespace
}  // namespace vq
