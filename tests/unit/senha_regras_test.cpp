// The password as the user meets it: the strength score, the password page's
// rules, the prompt with its attempts and countdown, the new-password notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/configuracoes_ambiente.h"
#include "engine/senha.h"
#include "panel/pages/SenhaRegras.h"

namespace vq {
namespace {

using teste::Ambiente;
using V = std::vector<std::string>;

// From these cases: a text of 5 characters scores 20, and each further character adds 4 ("abcdef"
// gives 24). Each of mixed case, a digit among other characters, and a symbol multiplies the score
// by 1.5, and the total is capped at 100. Halves round to even: "aB3$x" gives 67.5, which becomes
// 68, while "aB3$xyz" gives 94.5, which becomes 94. A text made of one short block repeated scores
// 0. The 62-character case escapes that rule through its final 'b' and caps at 248 → 100.
TEST(ForcaSenha, Scores) {
  const struct {
    const char* texto;
    int pontos;
  } casos[] = {
      {"", 0},
      {"abcd", 0},        // below 5 characters
      {"abcde", 20},
      {"abcdef", 24},
      {"aaaaaa", 0},      // one character repeated
      {"ababab", 0},      // two characters repeated
      {"abcabc", 0},      // three characters twice over
      {"ababa", 20},      // a shorter remainder breaks the repetition
      {"abcab", 20},
      {"abab", 0},
      {"12345", 20},      // digits alone: no bonus
      {"abcDEF", 36},     // both cases
      {"abcde1", 36},     // a digit among letters
      {"abc123456", 54},  // the digit bonus once
      {"aB3$xyz", 94},    // 28, 42, 63, 94.5 -> 94
      {"aB3$x", 68},      // 20, 30, 45, 67.5 -> 68
      {"aB3$xyzw", 100},  // capped
      {"abcde_", 24},     // underscore: neither letter nor symbol
      {"[abcde", 24},     // square bracket: the same
      {"abc de", 36},     // a blank is a symbol
      {"abcdé", 30},      // so is an accented letter
      {"abcd~", 30},
      {"abcd@", 30},
      {"abcd:", 30},
      {"ABCDE{", 36},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", 100},
  };
  for (const auto& c : casos) EXPECT_EQ(ForcaSenha(c.texto), c.pontos) << '"' << c.texto << '"';
}

TEST(ForcaSenha, Levels) {
  // Levels are 20-point bands, from 0 for 0–19 up to 4 for 80–99. Only a score of 100 reaches
  // level 5.
  const std::pair<int, int> casos[] = {{0, 0},  {19, 0}, {20, 1}, {39, 1}, {40, 2}, {59, 2},
                                       {60, 3}, {79, 3}, {80, 4}, {99, 4}, {100, 5}};
  for (const auto& [pontos, nivel] : casos) EXPECT_EQ(NivelSenha(pontos), nivel) << pontos;
  EXPECT_EQ(NivelSenha(ForcaSenha("abcde")), 1);
  EXPECT_EQ(NivelSenha(ForcaSenha("aB3$xyz")), 4);
}

// ---- the password page ----

class Pagina : public ::testing::Test {
 protected:
  // Points the fake window at the page's own password box, so the window can note that box's text
  // at the moment a message is shown.
  Pagina() { a.janela.text3 = &p.Text3; }
  // Each edit runs the page's handlers, which score the text and enable Apply. The window log is
  // cleared afterwards, so every case checks only what ValidaSenha shows.
  void Digita(const std::string& senha, const std::string& confirmacao) {
    p.Text3.Editado(senha);
    p.Text2.Editado(confirmacao);
    a.janela.log.clear();
  }
  std::string Registro() { return a.Valor("HKLM\\Software\\Microsoft\\Internet Explorer\\Config", "s5"); }

  Ambiente a;
  int edicoes = 0;
  // The callback counts how often the page reports an edit.
  PaginaSenha p{a.m, a.janela, [this] { ++edicoes; }};
};

// The cases fix the order of the checks. Six blanks count as empty, so emptiness is tested on
// trimmed text. "abcde " gets past the length rule, so length is measured untrimmed, before the
// checks for blanks at either end. A missing confirmation comes next, then a case-sensitive
// mismatch ("Segredo1" vs "segredo1").
TEST_F(Pagina, RulesAndTheirMessages) {
  const std::string m1 = std::string("Mensagem:") + kMsgSenhaVazia;
  const std::string m2 = std::string("Mensagem:") + kMsgSenhaCurta;
  const struct {
    const char* senha;
    const char* confirmacao;
    V dialogo;
    bool esvazia;  // both boxes emptied
  } casos[] = {
      {"", "", {"Menu:2", m1, "Foco:Text3"}, false},
      {"      ", "      ", {"Menu:2", m1, "Foco:Text3"}, false},
      {"abc", "", {"Menu:2", m2, "Foco:Text3"}, false},  // length before confirmation
      {"abcde ", "abcde ", {std::string("Mensagem:") + kMsgEspacoFim, "Foco:Text3", "Menu:2"}, true},  // untrimmed length
      {"segredo1", "", {std::string("Mensagem:") + kMsgSemConfirmacao, "Menu:2", "Foco:Text2"}, false},
      {"segredo1", "segredo2", {std::string("Mensagem:") + kMsgSenhasDiferentes, "Menu:2", "Foco:Text3"}, true},
      {"Segredo1", "segredo1", {std::string("Mensagem:") + kMsgSenhasDiferentes, "Menu:2", "Foco:Text3"}, true},
      {" segredo", " segredo", {std::string("Mensagem:") + kMsgEspacoInicio, "Foco:Text3", "Menu:2"}, true},
      {"segredo ", "segredo ", {std::string("Mensagem:") + kMsgEspacoFim, "Foco:Text3", "Menu:2"}, true},
  };
  for (const auto& c : casos) {
    Digita(c.senha, c.confirmacao);
    // Taken for each case, since pumps keeps counting across the loop.
    const int bombeadas = a.pump.pumps;
    EXPECT_FALSE(p.ValidaSenha()) << '"' << c.senha << '"';
    EXPECT_EQ(a.janela.Dialogo(), c.dialogo) << '"' << c.senha << '"';
    // The first two rules let the page show before their message.
    EXPECT_EQ(a.pump.pumps - bombeadas, c.dialogo.front() == "Menu:2" ? 1 : 0) << '"' << c.senha << '"';
    // Only the mismatch and the blank-at-an-end rules clear both boxes. The empty, short and
    // unconfirmed cases leave the text for the user to fix.
    EXPECT_EQ(p.Text3.Text(), c.esvazia ? "" : c.senha) << '"' << c.senha << '"';
    EXPECT_EQ(p.Text2.Text(), c.esvazia ? "" : c.confirmacao) << '"' << c.senha << '"';
    // No failing rule may store anything: nothing is saved and PegaSenha still finds no password.
    EXPECT_FALSE(p.SenhaGravada());
    EXPECT_FALSE(PegaSenha(a.m));
  }
}

// The password box still holds what was typed at the moment the missing-confirmation message
// appears.
TEST_F(Pagina, ConfirmationMessageComesWhileThePasswordIsStillThere) {
  Digita("segredo1", "");
  p.ValidaSenha();
  EXPECT_EQ(a.janela.texto3NaMensagem, "segredo1");
}

// "aB3$xyz" scores 94 (level 4). The mismatch clears both boxes, and score and level drop back to
// 0 with them.
TEST_F(Pagina, EmptyingTheBoxesResetsTheStrength) {
  Digita("aB3$xyz", "outra");
  EXPECT_EQ(p.PontosSenha, 94);
  EXPECT_EQ(p.Nivel(), 4);
  p.ValidaSenha();
  EXPECT_EQ(p.PontosSenha, 0);
  EXPECT_EQ(p.Nivel(), 0);
}

// Edits of either box call the callback, but only Text3 edits reach Nivel.Exibe. So three edits
// give two levels: "abcDEF1" is 7 characters, 28 points, and two bonuses take it to level 3.
TEST_F(Pagina, EveryEditEnablesApplyAndTheFirstBoxIsScored) {
  std::vector<int> niveis;
  p.Nivel.Exibe = [&](const int& n) { niveis.push_back(n); };
  p.Text3.Editado("abcde");
  p.Text3.Editado("abcDEF1");
  p.Text2.Editado("x");
  EXPECT_EQ(edicoes, 3);
  EXPECT_EQ(niveis, (std::vector<int>{1, 3}));  // 20, then 42 * 1.5 = 63
}

// The stored password is never loaded into the box. Unmasking shows an empty Text3, and each click
// switches the mask between '*' and none ('\0').
TEST_F(Pagina, ShowPasswordUnmasksOnlyWhatWasTyped) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  EXPECT_EQ(p.Mascara(), '*');
  p.Check8.Clicar();
  EXPECT_EQ(p.Mascara(), '\0');
  EXPECT_EQ(p.Text3.Text(), "");
  p.Check8.Clicar();
  EXPECT_EQ(p.Mascara(), '*');
}

// A valid pair is saved at once and shows nothing. The value in s5 is not the plain text, yet
// SenhaConfere accepts only that password.
TEST_F(Pagina, NewPasswordIsStoredHashed) {
  Digita("segredo1", "segredo1");
  EXPECT_TRUE(p.ValidaSenha());
  EXPECT_TRUE(p.SenhaGravada());
  EXPECT_TRUE(a.janela.log.empty());
  EXPECT_TRUE(SenhaConfere(a.m, "segredo1"));
  EXPECT_NE(Registro(), "segredo1");
  EXPECT_FALSE(SenhaConfere(a.m, "segredo2"));
}

TEST_F(Pagina, StoredPasswordIsKeptWhenNothingWasTyped) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  const auto antes = Registro();
  // The first call marks the starting point. After it, neither an empty pair nor retyping the
  // stored password may write anything.
  a.Gravados();
  const struct {
    const char *senha, *confirmacao;
  } casos[] = {{"", ""}, {"guardada1", "guardada1"}};
  for (const auto& c : casos) {
    Digita(c.senha, c.confirmacao);
    EXPECT_TRUE(p.ValidaSenha()) << c.senha;
    EXPECT_FALSE(p.SenhaGravada()) << c.senha;
    EXPECT_TRUE(a.janela.log.empty()) << c.senha;
  }
  EXPECT_TRUE(a.Gravados().empty());
  EXPECT_EQ(Registro(), antes);

  // Only the confirmation typed: the password box is empty.
  Digita("", "guardada1");
  EXPECT_FALSE(p.ValidaSenha());
  EXPECT_EQ(a.janela.Dialogo(), (V{"Menu:2", std::string("Mensagem:") + kMsgSenhaVazia, "Foco:Text3"}));
}

// After the change, the old password no longer matches.
TEST_F(Pagina, ChangedPasswordReplacesTheStoredOne) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  Digita("trocada22", "trocada22");
  EXPECT_TRUE(p.ValidaSenha());
  EXPECT_TRUE(p.SenhaGravada());
  EXPECT_TRUE(SenhaConfere(a.m, "trocada22"));
  EXPECT_FALSE(SenhaConfere(a.m, "guardada1"));
}

TEST_F(Pagina, FailedStoreIsNotASuccess) {
  // The flag tells a first store (true, "gravar") from a change of an existing password (false,
  // "alterar"). The two halves of this test use them in that order.
  EXPECT_EQ(MensagemFalhaSenha(true), "ATENÇÃO:\r\rNão foi possível gravar a senha de acesso.\r\rAcesso negado");
  EXPECT_EQ(MensagemFalhaSenha(false),
            "ATENÇÃO:\r\rNão foi possível alterar a sua senha de acesso.\r\rAcesso negado");

  Digita("segredo1", "segredo1");
  // Once HKLM writes are refused, SalvaSenha fails. The page shows a single message with no Menu:2
  // and no focus change.
  a.SemDireitoHKLM();
  EXPECT_FALSE(p.ValidaSenha());
  EXPECT_FALSE(p.SenhaGravada());
  EXPECT_EQ(a.janela.Dialogo(), V{"Mensagem:" + MensagemFalhaSenha(true)});
  EXPECT_EQ(p.Text3.Text(), "segredo1");  // the user can try again

  // Clearing the prefixes undoes SemDireitoHKLM.
  a.registry.refusePrefixes.clear();
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  Digita("trocada22", "trocada22");
  a.SemDireitoHKLM();
  EXPECT_FALSE(p.ValidaSenha());
  EXPECT_EQ(a.janela.Dialogo(), V{"Mensagem:" + MensagemFalhaSenha(false)});
  a.registry.refusePrefixes.clear();
  // The refused change left the earlier password in force.
  EXPECT_TRUE(SenhaConfere(a.m, "guardada1"));
}

TEST_F(Pagina, EnterInThePasswordBoxMovesToTheConfirmation) {
  // Enter in Text3 only moves the focus; it neither validates nor saves.
  p.Text3_Enter();
  EXPECT_EQ(a.janela.log, V{"Foco:Text2"});
}

// ---- the password prompt ----

class JanelaPromptFalsa : public IJanelaPrompt {
 public:
  V log;
  // Set false by Fecha. Prompt::Passa stops firing the timer once it is false.
  bool aberta = true;
  void Aviso(const std::string& texto) override { log.push_back("Aviso:" + texto); }
  void SelecionaSenha() override { log.push_back("SelecionaSenha"); }
  void FocoSenha() override { log.push_back("FocoSenha"); }
  void Fecha() override {
    log.push_back("Fecha");
    aberta = false;
  }
};

// The prompt's one-second timer on the fake clock: it fires every 1000 ms from
// the moment it was switched on, while it stays on and the prompt stays open.
class Prompt : public ::testing::Test {
 protected:
  // The password is saved, the timer hook installed and SenhaOk reset before Form_Load runs. The
  // load therefore meets a stored password and a hook ready to track the timer.
  Prompt() {
    EXPECT_TRUE(SalvaSenha(a.m, "segredo1"));
    prompt.trmCloseLigado.Exibe = [this](const bool& ligado) {
      // Each switch-on schedules the first tick 1000 ms later. Switching off leaves proximo as it
      // is, since Passa also checks trmCloseLigado.
      if (ligado) proximo = a.clock.MonotonicMs() + 1000;
    };
    a.m.SenhaOk = false;
    prompt.Form_Load();
  }
  // Moves the clock 1 ms at a time so that a tick lands exactly on proximo. For example, a timer
  // switched on at t=5000 fires at 6000, 7000 and so on, and proximo moves on by 1000 before each
  // trmClose_Timer call.
  void Passa(std::int64_t ms) {
    const auto fim = a.clock.MonotonicMs() + ms;
    while (a.clock.MonotonicMs() < fim) {
      a.clock.Advance(1);
      if (janela.aberta && prompt.trmCloseLigado() && a.clock.MonotonicMs() == proximo) {
        proximo += 1000;
        prompt.trmClose_Timer();
      }
    }
  }
  void Tenta(const std::string& texto) {
    // Typing then Enter: the keyboard path to an attempt.
    prompt.txtSenha.Editado(texto);
    prompt.Form_KeyDown(kTeclaEnter);
  }

  Ambiente a;
  JanelaPromptFalsa janela;
  PromptSenha prompt{a.m, janela};
  std::int64_t proximo = 0;
};

// Entrar stays disabled until the box holds text. A right password sets SenhaOk and closes the
// window, but only Form_Unload clears SenhaAberta.
TEST_F(Prompt, RightPasswordCloses) {
  EXPECT_TRUE(a.m.SenhaAberta);
  EXPECT_FALSE(prompt.cmdEntrarHabilitado());
  prompt.txtSenha.Editado("segredo1");
  EXPECT_TRUE(prompt.cmdEntrarHabilitado());
  prompt.cmdEntrar_Click();
  EXPECT_TRUE(a.m.SenhaOk);
  EXPECT_EQ(janela.log, V{"Fecha"});
  prompt.Form_Unload();
  EXPECT_FALSE(a.m.SenhaAberta);
}

// With an empty box, neither Enter nor the button counts an attempt or shows a warning. Emptying
// the box again disables Entrar.
TEST_F(Prompt, EmptyEntryIsNoAttempt) {
  prompt.Form_KeyDown(kTeclaEnter);
  prompt.cmdEntrar_Click();
  EXPECT_EQ(prompt.Tentativas(), 0);
  EXPECT_TRUE(janela.log.empty());
  prompt.txtSenha.Editado("x");
  prompt.txtSenha.Editado("");
  EXPECT_FALSE(prompt.cmdEntrarHabilitado());
}

// Two wrong tries each warn and select the text, but start nothing, however much time passes. The
// third shows the X and "15s" and switches the timer on. The fourth does not restart it, so the
// window closes on the 16th tick after the third try.
TEST_F(Prompt, ThirdWrongAttemptStartsTheCountdownThatClosesIt) {
  const std::string aviso = std::string("Aviso:") + kMsgPromptSenhaIncorreta;
  Tenta("errada1");
  // Differs from the password only in case, so it counts as a wrong try.
  Tenta("Segredo1");
  EXPECT_EQ(janela.log, (V{aviso, "SelecionaSenha", aviso, "SelecionaSenha"}));
  EXPECT_FALSE(prompt.imgXVisivel());
  EXPECT_FALSE(prompt.trmCloseLigado());
  EXPECT_EQ(prompt.txtSenha.Text(), "Segredo1");  // the entry stays
  Passa(5000);
  EXPECT_TRUE(janela.aberta);

  Tenta("errada3");
  EXPECT_EQ(prompt.Tentativas(), 3);
  EXPECT_TRUE(prompt.imgXVisivel());
  EXPECT_TRUE(prompt.lblSegVisivel());
  EXPECT_EQ(prompt.lblSeg(), "15s");
  EXPECT_TRUE(prompt.trmCloseLigado());

  V rotulos;
  prompt.lblSeg.Exibe = [&](const std::string& s) { rotulos.push_back(s); };
  Passa(1000);
  EXPECT_EQ(prompt.lblSeg(), "14s");
  Tenta("errada4");  // later attempts do not restart it
  Passa(14000);
  EXPECT_TRUE(janela.aberta);
  EXPECT_EQ(prompt.lblSeg(), "00s");
  // One label per tick after the start: "14s" down to "00s", which makes 15. The sixth, index 5,
  // is "09s".
  EXPECT_EQ(rotulos.size(), 15u);
  EXPECT_EQ(rotulos[5], "09s");
  Passa(999);
  EXPECT_TRUE(janela.aberta);
  Passa(1);  // the 16th tick
  EXPECT_FALSE(janela.aberta);
  EXPECT_FALSE(a.m.SenhaOk);
  EXPECT_FALSE(prompt.trmCloseLigado());
  // After the close the countdown reads -1.
  EXPECT_EQ(prompt.Segundos(), -1);
}

// The third try shows the X even when it is right; the password is still accepted and the window
// closes.
TEST_F(Prompt, RightPasswordAtTheThirdAttemptStillSucceeds) {
  Tenta("errada1");
  Tenta("errada2");
  Tenta("segredo1");
  EXPECT_TRUE(prompt.imgXVisivel());
  EXPECT_TRUE(a.m.SenhaOk);
  EXPECT_FALSE(janela.aberta);
}

TEST_F(Prompt, EscapeClosesWithoutSuccess) {
  // Esc clears a SenhaOk that was left true, then closes the window.
  a.m.SenhaOk = true;
  prompt.Form_KeyDown(kTeclaEsc);
  EXPECT_FALSE(a.m.SenhaOk);
  EXPECT_EQ(janela.log, V{"Fecha"});
}

TEST_F(Prompt, OnScreenKeyboardStartsByItsFullPath) {
  // The program path is the folder stored under that key plus "\\osk.exe", run with no parameters,
  // and focus returns to the box. With the folder unknown, nothing is run.
  a.folders.folders[0x25] = "C:\\windows\\system32";
  prompt.imgTeclado_Click();
  ASSERT_EQ(a.shell.executed.size(), 1u);
  EXPECT_EQ(a.shell.executed[0].file, "C:\\windows\\system32\\osk.exe");
  EXPECT_EQ(a.shell.executed[0].parameters, "");
  EXPECT_EQ(janela.log, V{"FocoSenha"});

  a.folders.folders.erase(0x25);
  prompt.imgTeclado_Click();
  EXPECT_EQ(a.shell.executed.size(), 1u);
}

// ---- the new-password notice ----

TEST(AvisoNovaSenha, ClosesOnlyAfterTheBoxIsTicked) {
  // OK and the picture do nothing until chkHabilitar is ticked. Clicking the label toggles the box
  // just as clicking the box does. Each close while ticked calls the callback, hence 2.
  int fechou = 0;
  AvisoNovaSenha aviso([&] { ++fechou; });
  aviso.cmdOk_Click();
  aviso.Image1_Click();
  EXPECT_EQ(fechou, 0);
  EXPECT_FALSE(aviso.cmdOkHabilitado());

  aviso.lblHabilitar_Click();
  EXPECT_TRUE(aviso.chkHabilitar.Marcada());
  EXPECT_TRUE(aviso.cmdOkHabilitado());
  aviso.lblHabilitar_Click();
  EXPECT_FALSE(aviso.cmdOkHabilitado());
  aviso.chkHabilitar.Clicar();
  aviso.Image1_Click();
  aviso.cmdOk_Click();
  EXPECT_EQ(fechou, 2);
}

TEST(AvisoNovaSenha, HeadingBlinks) {
  AvisoNovaSenha aviso({});
  std::vector<bool> visivel;
  for (int i = 0; i < 3; ++i) {
    // Each tick flips the heading's visibility, starting from visible.
    aviso.tmrPiscar_Timer();
    visivel.push_back(aviso.lblAvisoVisivel());
  }
  EXPECT_EQ(visivel, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace vq
