// Pausing and resuming protection: the countdown as the pause timer's ticks
// drive it, what the window, the tray icon and the zone value show on every
// road in and out of a pause, the blink, and the pause dialog's password rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/senha.h"
#include "panel/pages/Configuracoes.h"
#include "panel/pausa/Pausa.h"
#include "unit/senha_ambiente.h"

namespace vq {
namespace {

using V = std::vector<std::string>;

// The main window and the tray in memory: the tray's tip, icon and balloons.
class JanelaFalsa : public IJanelaPausa {
 public:
  // A fake that records what Pausa sets: Timer1, the paused icon, each tray tip, and each balloon
  // as "text|title". aoMostrarFrmPause lets a test run code when the pause dialog is opened.
  explicit JanelaFalsa(Module1& m) : m_(m) {}
  bool visivel = false;
  bool timer1 = false;
  bool pausado = false;
  std::string dica;
  V dicas, baloes, log;
  std::function<void()> aoMostrarFrmPause;

  bool Visivel() override { return visivel; }
  void HabilitaTimer1(bool ligado) override { timer1 = ligado; }
  void IconePausado(bool p) override { pausado = p; }
  // dica keeps the latest tip and dicas every tip in order, so tests can count how often the tip
  // changed.
  void AtualizaIconeTray(const std::string& d) override {
    dica = d;
    dicas.push_back(d);
  }
  void MostraBalao(const std::string& texto, const std::string& titulo) override {
    baloes.push_back(texto + "|" + titulo);
  }
  // The expected tips and balloon titles are all built on this fixed title.
  std::string TituloAplicacao() override { return "Varnel Quimbar"; }
  void MostraFrmPause() override {
    log.push_back("FrmPause");
    if (aoMostrarFrmPause) aoMostrarFrmPause();
  }

 private:
  Module1& m_;
};

// Records each dialog call by name, and each warning with its text.
class DialogoFalso : public IJanelaDialogoPausa {
 public:
  V log;
  void Aviso(const std::string& texto) override { log.push_back("Aviso:" + texto); }
  void SelecionaSenha() override { log.push_back("SelecionaSenha"); }
  void FocoSenha() override { log.push_back("FocoSenha"); }
  void Fecha() override { log.push_back("Fecha"); }
};

// Indices into the pause durations offered by the dialog, kDuracoesPausa. Inicia turns them into
// seconds: kUmMinuto gives 60, kTresMinutos 180, kUmaHora 3600.
constexpr int kUmMinuto = 0, kTresMinutos = 1, kCincoMinutos = 2, kTrintaMinutos = 4, kUmaHora = 5;
// The version part begins with \r, which separates the tip's lines; kDicaNormal is the tip outside
// a pause.
const std::string kVersao = "\rVersão: 1.0";
const std::string kDicaNormal = "Varnel Quimbar" + kVersao;

// e supplies the Module1; janela and pausa are then built over it, in declaration order.
class PausaTeste : public ::testing::Test {
 protected:
  testing::AmbienteSenha e;
  JanelaFalsa janela{e.m};
  Pausa pausa{e.m, janela};

  // The download value of the Internet zone, read with a default of -1, so -1 means it was never
  // written. The tests expect 0 while downloads are allowed and 3 while they are blocked.
  std::int32_t Zona() {
    return e.m.RegistroWindows.ReadDWORD(chaves::kZonaInternet, chaves::kValorDownloadZona, -1);
  }
  // Sets the download switch and writes the zone to match, the state a pause starts from.
  void Downloads(bool bloqueados) {
    e.m.BloqueiaDownload = bloqueados;
    GravaZonaDownload(e.m, bloqueados);
  }
  // Each call is one tick of the pause timer; one tick takes one second off (3600 seconds, one
  // tick, 59:59).
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) pausa.TimerPause_Timer();
  }
  // The tip during a pause, with resto such as "56 minutos" or "59 segundos".
  static std::string Dica(const std::string& resto) {
    return "Varnel Quimbar\rStatus: Em pausa (restam " + resto + ") " + kVersao;
  }
};

// The hour-long pause turns downloads on for its length. The label counts mm:ss from 60:00, and
// the tip appears only after the first tick.
TEST_F(PausaTeste, AnHourLongPauseCountsDownInTheLabelAndTheTip) {
  Downloads(true);
  pausa.Inicia(kUmaHora);
  EXPECT_TRUE(e.m.ProtecaoPausada);
  EXPECT_EQ(e.m.TempoPausa, 3600);
  EXPECT_EQ(e.m.SegundosPausados, 0);
  EXPECT_EQ(pausa.LbPause(), "Restam 60:00 minutos");
  EXPECT_TRUE(pausa.LbPauseVisivel());
  EXPECT_TRUE(pausa.PicPausadoVisivel());
  EXPECT_TRUE(pausa.TimerPauseLigado());
  EXPECT_FALSE(pausa.MnPausarVisivel());
  EXPECT_TRUE(pausa.MnPlayVisivel());
  EXPECT_TRUE(janela.pausado);
  EXPECT_EQ(janela.baloes, V{"Temporariamente dasativado pelo usuário|Varnel Quimbar"});
  EXPECT_TRUE(janela.dicas.empty()) << "the tip waits for the first tick";
  EXPECT_EQ(Zona(), 0) << "downloads allowed during the pause";

  Ticks(1);
  EXPECT_EQ(pausa.LbPause(), "Restam 59:59 minutos");
  EXPECT_EQ(janela.dicas, V{Dica("60 minutos")});
  // 1 + 298 = 299 ticks, leaving 3600 - 299 = 3301 seconds, which is 55:01.
  Ticks(298);  // 3301 seconds left
  EXPECT_EQ(pausa.LbPause(), "Restam 55:01 minutos");
  EXPECT_EQ(janela.dicas.back(), Dica("56 minutos"));
  // The tip shows whole minutes left plus one. Its five values are 3599 s → 60, 3539 → 59, 3479 →
  // 58, 3419 → 57 and 3359 → 56, and 3301 s still gives 55 + 1 = 56.
  EXPECT_EQ(janela.dicas.size(), 5u) << "the tip changes once a minute";
}

// With minutes shown as whole minutes plus one, 179 s shows 3, 119 s shows 2, and 60 s still shows
// 2. So no "1 minutos" tip ever appears, and from 59 s on the tip changes every second.
TEST_F(PausaTeste, TheLastMinuteShowsInTheTipEverySecond) {
  pausa.Inicia(kTresMinutos);
  Ticks(179);
  V esperadas{Dica("3 minutos"), Dica("2 minutos")};
  for (int s = 59; s >= 1; --s) esperadas.push_back(Dica(std::to_string(s) + " segundos"));
  EXPECT_EQ(janela.dicas, esperadas);
  EXPECT_EQ(pausa.LbPause(), "Restam 1 segundos");
  EXPECT_TRUE(e.m.ProtecaoPausada);
  // The 180th tick ends the pause and puts back the normal tip.
  Ticks(1);
  EXPECT_FALSE(e.m.ProtecaoPausada);
  EXPECT_EQ(janela.dica, kDicaNormal);
}

// The warning comes on the tick that leaves exactly 60 seconds: tick 120 of 180 and tick 3540 of
// 3600. A one-minute pause starts at 60, its first tick leaves 59, so it gets none.
TEST_F(PausaTeste, TheOneMinuteWarningComesOnlyForLongerPauses) {
  const struct {
    int indice;
    int segundosDoAviso;  // 0: none
  } casos[] = {{kUmMinuto, 0}, {kTresMinutos, 120}, {kUmaHora, 3540}};
  for (const auto& c : casos) {
    SCOPED_TRACE(kDuracoesPausa[c.indice].texto);
    janela.baloes.clear();
    pausa.Inicia(c.indice);
    int aviso = 0, quantos = 0;
    // Ticks until the pause ends; s is the number of the current tick.
    for (int s = 1; e.m.ProtecaoPausada; ++s) {
      const auto antes = janela.baloes.size();
      pausa.TimerPause_Timer();
      // Only the balloons added by this tick are searched, so each warning is counted once, on its
      // own tick.
      for (auto i = antes; i < janela.baloes.size(); ++i) {
        if (janela.baloes[i] == "A proteção será ativada em 1 minuto|Varnel Quimbar") aviso = s, ++quantos;
      }
    }
    EXPECT_EQ(aviso, c.segundosDoAviso);
    EXPECT_EQ(quantos, c.segundosDoAviso ? 1 : 0);
  }
}

// Every road out of a pause leaves the same state behind; the zone value
// follows the download switch.
TEST_F(PausaTeste, EveryResumeRoadRestoresProtection) {
  // Each way out of a pause is run with downloads blocked and with downloads allowed. pisca marks
  // the only way out that starts the Ativado blink.
  const struct {
    const char* nome;
    void (*retoma)(Pausa&);
    bool pisca;
  } estradas[] = {
      {"countdown's end", [](Pausa& p) { while (p.TimerPauseLigado()) p.TimerPause_Timer(); }, false},
      {"ImgP", [](Pausa& p) { p.ImgP_Click(); }, false},
      {"Image6", [](Pausa& p) { p.Image6_Click(); }, true},
      {"MnPlay", [](Pausa& p) { p.MnPlay_Click(); }, false},
  };
  for (const auto& estrada : estradas) {
    for (const bool downloads : {true, false}) {
      SCOPED_TRACE(std::string(estrada.nome) + (downloads ? ", downloads blocked" : ", downloads allowed"));
      Downloads(downloads);
      // Cleared so that the check after resuming shows the resume turned the scan timer on again.
      janela.timer1 = false;
      pausa.Inicia(kUmMinuto);
      // During any pause the zone is 0, whatever the switch says.
      EXPECT_EQ(Zona(), 0);
      janela.baloes.clear();
      estrada.retoma(pausa);
      EXPECT_FALSE(e.m.ProtecaoPausada);
      EXPECT_FALSE(pausa.TimerPauseLigado());
      EXPECT_TRUE(janela.timer1) << "the scan timer is switched on";
      EXPECT_FALSE(pausa.LbPauseVisivel());
      EXPECT_FALSE(pausa.PicPausadoVisivel());
      EXPECT_TRUE(pausa.MnPausarVisivel());
      EXPECT_FALSE(pausa.MnPlayVisivel());
      EXPECT_FALSE(janela.pausado);
      EXPECT_EQ(janela.dica, kDicaNormal);
      EXPECT_EQ(janela.baloes, V{"A proteção do Varnel Quimbar está habilitada|Varnel Quimbar"});
      EXPECT_EQ(Zona(), downloads ? 3 : 0);
      EXPECT_EQ(pausa.TimerAtivadoLigado(), estrada.pisca);
      while (pausa.TimerAtivadoLigado()) pausa.TimerAtivado_Timer();
      // The blink was run to its end above, so the next way out starts without it. log is never
      // cleared, so an empty log proves that no iteration opened the dialog.
      EXPECT_EQ(janela.log, V{}) << "no road out opens the dialog";
    }
  }
}

TEST_F(PausaTeste, WithDownloadsAllowedTheZoneIsNeverWritten) {
  // The switch is set without writing the zone, so the zone starts unwritten.
  e.m.BloqueiaDownload = false;
  pausa.Inicia(kUmMinuto);
  EXPECT_EQ(Zona(), -1);
  pausa.MnPlay_Click();
  EXPECT_EQ(Zona(), 0);
}

// 1800 - 290 ticks leave 290 s, which shows 4 + 1 = 5 minutes. The new five-minute pause's first
// tick leaves 299 s, also "5 minutos". The tip still appears, so the remembered last minute starts
// afresh with each pause.
TEST_F(PausaTeste, ASecondPauseShowsItsTipFromItsFirstTick) {
  pausa.Inicia(kTrintaMinutos);
  Ticks(1800 - 290);  // the tip last said 5 minutes
  ASSERT_EQ(janela.dicas.back(), Dica("5 minutos"));
  pausa.ImgP_Click();
  janela.dicas.clear();
  pausa.Inicia(kCincoMinutos);
  Ticks(1);
  EXPECT_EQ(janela.dicas, V{Dica("5 minutos")});
  EXPECT_EQ(pausa.UltimoMinuto(), "5");
}

// Image6 starts TimerAtivado. Five ticks turn the label hidden and shown in turn, ending hidden
// with the timer off and the blink count back at 0.
TEST_F(PausaTeste, ResumingFromThePausedPanelBlinksAtivado) {
  V vistos;
  // Exibe is a hook called with each value the label is set to; the values it records are compared
  // with what the label reads after each tick.
  pausa.LbAtivadoVisivel.Exibe = [&](bool v) { vistos.push_back(v ? "shown" : "hidden"); };
  pausa.Inicia(kUmMinuto);
  pausa.Image6_Click();
  ASSERT_TRUE(pausa.TimerAtivadoLigado());
  V estados;
  for (int i = 0; i < 5; ++i) {
    pausa.TimerAtivado_Timer();
    estados.push_back(pausa.LbAtivadoVisivel() ? "shown" : "hidden");
  }
  EXPECT_EQ(estados, (V{"hidden", "shown", "hidden", "shown", "hidden"}));
  EXPECT_FALSE(pausa.TimerAtivadoLigado());
  EXPECT_EQ(pausa.ContaPisca(), 0);
  EXPECT_EQ(vistos, (V{"shown", "hidden", "shown", "hidden"}));
}

// With protection on, ImgP and MnPausar each open the dialog; MnPlay with no pause running does
// nothing. Once paused, MnPausar opens nothing.
TEST_F(PausaTeste, ThePauseRoadsOpenTheDialogOnlyWhileProtectionIsOn) {
  pausa.ImgP_Click();
  pausa.MnPausar_Click();
  pausa.MnPlay_Click();
  EXPECT_EQ(janela.log, (V{"FrmPause", "FrmPause"}));
  EXPECT_TRUE(janela.baloes.empty()) << "resuming without a pause does nothing";
  pausa.Inicia(kUmMinuto);
  janela.log.clear();
  pausa.MnPausar_Click();
  EXPECT_TRUE(janela.log.empty());
}

// ---- the dialog ----

class DialogoPausaTeste : public PausaTeste {
 protected:
  // A password is saved before every dialog test so that the check has one to compare with.
  void SetUp() override { ASSERT_TRUE(SalvaSenha(e.m, "Segredo123")); }
  DialogoFalso falso;
  // Built after falso, over the same module, pause and window as the base fixture.
  DialogoPausa dialogo{e.m, pausa, janela, falso};
};

// With the window visible the bar's top is 2565; with it hidden the top is 3615. The height is
// always that top plus the bar's height. Form_Load sets PausaAberta and Form_Unload clears it.
TEST_F(DialogoPausaTeste, ThePasswordRowShowsOnlyWhileTheWindowIsHidden) {
  const struct {
    bool visivel;
    int topo;
  } casos[] = {{true, 2565}, {false, 3615}};
  for (const auto& c : casos) {
    janela.visivel = c.visivel;
    dialogo.Form_Load();
    EXPECT_EQ(dialogo.TopoBarra(), c.topo);
    EXPECT_EQ(dialogo.Altura(), c.topo + kAlturaBarraPausa);
    // Only with the window hidden does the bar start below the password row, leaving the row
    // uncovered.
    EXPECT_EQ(c.topo > kTopoLinhaSenha, !c.visivel) << "the bar covers the row";
    EXPECT_TRUE(e.m.PausaAberta);
    dialogo.Form_Unload();
    EXPECT_FALSE(e.m.PausaAberta);
  }
}

// Form_Activate selects the first duration and names it. Combo1_Change renames it without moving
// the focus; Combo1_Click selects, renames and moves the focus.
TEST_F(DialogoPausaTeste, ChoosingADurationNamesItAndMovesToThePassword) {
  dialogo.Form_Load();
  dialogo.Form_Activate();
  EXPECT_EQ(dialogo.Combo1(), 0);
  EXPECT_EQ(dialogo.Label4(), "Pausar pelos próximos 1 minuto");
  dialogo.Combo1_Change(kTresMinutos);
  EXPECT_EQ(dialogo.Label4(), "Pausar pelos próximos 3 minutos");
  dialogo.Combo1_Click(kUmaHora);
  EXPECT_EQ(dialogo.Combo1(), kUmaHora);
  EXPECT_EQ(dialogo.Label4(), "Pausar pelos próximos 1 hora");
  EXPECT_EQ(falso.log, (V{"FocoSenha", "FocoSenha"})) << "only a choice moves the focus";
}

// With the window hidden, an empty box, a wrong password and the right one with a leading blank
// are all refused without pausing; each refusal selects the password text. The password is
// compared exactly as typed.
TEST_F(DialogoPausaTeste, WithTheWindowHiddenOnlyTheRightPasswordPauses) {
  janela.visivel = false;
  dialogo.Form_Load();
  dialogo.Form_Activate();
  dialogo.Combo1_Click(kTresMinutos);
  falso.log.clear();
  const struct {
    const char* digitado;
    V log;
  } recusas[] = {
      {"", {"Aviso:Você deve informar sua senha de acesso.", "SelecionaSenha"}},
      {"errada", {"Aviso:A senha está incorreta", "SelecionaSenha"}},
      {" Segredo123", {"Aviso:A senha está incorreta", "SelecionaSenha"}},
  };
  // The log is cleared after each attempt, so each refusal is checked on its own.
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.digitado);
    dialogo.Text1.Editado(r.digitado);
    dialogo.cmdOk_Click();
    EXPECT_EQ(falso.log, r.log);
    EXPECT_FALSE(e.m.ProtecaoPausada);
    falso.log.clear();
  }
  dialogo.Text1.Editado("Segredo123");
  // Key code 13 is Enter, which here acts as OK: the dialog closes and the chosen three minutes
  // start.
  dialogo.Text1_KeyDown(13);
  EXPECT_EQ(falso.log, V{"Fecha"});
  EXPECT_TRUE(e.m.ProtecaoPausada);
  EXPECT_EQ(e.m.TempoPausa, 180);
  EXPECT_EQ(pausa.LbPause(), "Restam 3:00 minutos");
}

// With the window visible, OK pauses for the first duration, 60 seconds, without a password.
TEST_F(DialogoPausaTeste, InsideTheOpenWindowNoPasswordIsAsked) {
  janela.visivel = true;
  dialogo.Form_Load();
  dialogo.Form_Activate();
  dialogo.cmdOk_Click();
  EXPECT_TRUE(e.m.ProtecaoPausada);
  EXPECT_EQ(e.m.TempoPausa, 60);
}

// Enter with a box of blanks neither warns nor closes, unlike OK with an empty box. The close
// picture only closes.
TEST_F(DialogoPausaTeste, EnterWithABlankBoxAndTheClosePictureDoNotPause) {
  janela.visivel = false;
  dialogo.Form_Load();
  dialogo.Form_Activate();
  falso.log.clear();
  dialogo.Text1.Editado("   ");
  dialogo.Text1_KeyDown(13);
  EXPECT_TRUE(falso.log.empty());
  dialogo.imgclose_Click();
  EXPECT_EQ(falso.log, V{"Fecha"});
  EXPECT_FALSE(e.m.ProtecaoPausada);
}

}  // namespace
}  // namespace vq
