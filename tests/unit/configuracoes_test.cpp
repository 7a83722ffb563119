// The settings: the start-up load from the registry (fresh install, the old key,
// odd stored values) and the save of Apply and OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/configuracoes_ambiente.h"
#include "engine/definicoes.h"
#include "engine/senha.h"
#include "panel/pages/Configuracoes.h"

namespace vq {
namespace {

using teste::Ambiente;
using V = std::vector<std::string>;
namespace ch = chaves;

// Each test gets a fresh Ambiente, whose in-memory registry persists across Carrega calls within
// the test.
class Carga : public ::testing::Test {
 protected:
  // A window's model that has loaded the settings stored so far.
  Configuracoes& Carrega() {
    // Replacing the model simulates a restart over the same registry. References from an earlier
    // Carrega dangle after this call.
    cfg = std::make_unique<Configuracoes>(a.m, a.janela);
    // Set before the load, so a message shown during config() records the password box's text.
    a.janela.text3 = &cfg->Senha.Text3;
    cfg->config();
    return *cfg;
  }
  // Returns -1 when the zone value is absent.
  std::int32_t Zona() { return a.m.RegistroWindows.ReadDWORD(ch::kZonaInternet, ch::kValorDownloadZona, -1); }

  Ambiente a;
  std::unique_ptr<Configuracoes> cfg;
};

// A box's name, the value its checkbox shows (2 is a mixed box) and the engine switch it drives.
struct EstadoCaixa {
  const char* nome;
  int valor;
  bool ligado;
};

// The order matches the column headings written above each EsperaCaixas call.
std::vector<EstadoCaixa> Caixas(Configuracoes& c, Module1& m) {
  return {{"c1", c.Check1.Value(), m.BloqueiaAdulto},         {"c2", c.Check2.Value(), m.BloqueiaBatePapo},
          {"c3", c.Check3.Value(), m.SinalSonoro},            {"eAviso", c.CheckAviso.Value(), m.ExibeAviso},
          {"MSNM", c.Check5.Value(), m.BloqueiaMessenger},    {"Down", c.ChkDown.Value(), m.BloqueiaDownload},
          {"Painel", c.Check6.Value(), m.BloqueiaPainel},     {"BTM", c.Check9.Value(), m.BloqueiaGerenciador},
          {"Reg", c.Check7.Value(), m.BloqueiaRegedit},       {"TrayIcon", c.ChkTray.Value(), m.IconeTray},
          {"ork", c.CheckORKUT.Value(), m.BloqueiaRedesSociais}, {"exlb", c.CheckLB.Value(), m.UsaListaLiberacao},
          {"exbl", c.CheckBL.Value(), m.UsaListaBloqueio}};
}

// Besides the box value, this checks that the switch is on only for 1. A mixed box (2) leaves its
// switch off.
void EsperaCaixas(Configuracoes& c, Module1& m, const std::vector<int>& valores) {
  const auto caixas = Caixas(c, m);
  // ASSERT stops before the loop could index past a shorter list.
  ASSERT_EQ(caixas.size(), valores.size());
  for (std::size_t i = 0; i < caixas.size(); ++i) {
    EXPECT_EQ(caixas[i].valor, valores[i]) << caixas[i].nome;
    EXPECT_EQ(caixas[i].ligado, valores[i] == 1) << caixas[i].nome;
  }
}

TEST_F(Carga, FreshInstallTakesTheDefaults) {
  auto& c = Carrega();
  //                 c1 c2 c3 eAv MSNM Down Pain BTM Reg Tray ork exlb exbl
  EsperaCaixas(c, a.m, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1});
  EXPECT_TRUE(a.m.AplicativosAtivo);
  EXPECT_EQ(c.CheckApp.Value(), 1);
  EXPECT_EQ(c.CheckEx.Value(), 1);
  EXPECT_EQ(c.Option1.Escolhida(), 1);
  EXPECT_FALSE(c.Text1Visivel());
  EXPECT_EQ(c.Text1.Text(), kPaginaBloqueioPadrao);
  EXPECT_EQ(a.m.PaginaRedirecionamento, "");
  EXPECT_EQ(Zona(), 0);
  // The autostart value points at the executable in the application folder set by Ambiente.
  EXPECT_EQ(a.Valor(ch::kRun, "QV"), "C:\\Program Files\\Varnel Quimbar\\VarnelQuimbar.exe");
  // The boxes that changed enabled Apply; the keyword controls follow the switches.
  EXPECT_TRUE(c.Command13Habilitado());
  // Both keyword lists are enabled twice during the load.
  EXPECT_EQ(a.janela.log, (V{"ListaLiberacao:1", "ListaBloqueio:1", "ListaLiberacao:1", "ListaBloqueio:1"}));
  // The strength display starts at the empty box's level.
  EXPECT_EQ(c.Senha.PontosSenha, 0);
  EXPECT_EQ(c.Senha.Nivel(), 0);
  EXPECT_EQ(c.Senha.Text3.Text(), "");
  // Nothing but the autostart value, the zone value and no settings were written.
  EXPECT_EQ(a.Gravados(), (V{"QV", "1803"}));
}

// The old key holds only the marker c1 and a scrambled address.
TEST_F(Carga, OldKeyIsCopiedOnceAndEmptyCopiesLoadCleared) {
  a.Guarda(ch::kAntiga, "c1", "1");
  a.Guarda(ch::kAntiga, "_RedirectPage", a.Embaralhado("http://old/"));
  auto& c = Carrega();

  // All twelve names are copied. Those absent from the old key arrive as empty strings.
  const V copiados = {"c1",  "c2",       "c3",       "c4",           "lista",  "MSNM",
                      "Painel", "Reg",   "TrayIcon", "Redirect", "_RedirectPage", "Cookies"};
  for (const auto& nome : copiados) {
    const std::string esperado = nome == "c1" ? "1" : nome == "_RedirectPage" ? a.Embaralhado("http://old/") : "";
    EXPECT_EQ(a.Valor(ch::kConfig, nome), esperado) << nome;
  }
  // Painel is copied into Config, not into Settings.
  EXPECT_EQ(a.Valor(ch::kSettings, "Painel"), "<none>");
  // The marker is emptied after the copy; the copied address stays in the old key.
  EXPECT_EQ(a.Valor(ch::kAntiga, "c1"), "");
  EXPECT_EQ(a.Valor(ch::kAntiga, "_RedirectPage"), a.Embaralhado("http://old/"));

  //                 c1 c2 c3 eAv MSNM Down Pain BTM Reg Tray ork exlb exbl
  EsperaCaixas(c, a.m, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1});
  EXPECT_TRUE(a.m.AplicativosAtivo);
  // The empty Redirect chooses redirecting; the copied address is used.
  EXPECT_EQ(c.Option1.Escolhida(), 2);
  EXPECT_TRUE(c.Text1Visivel());
  EXPECT_EQ(a.m.PaginaRedirecionamento, "http://old/");

  // The next start does not copy again.
  a.Guarda(ch::kConfig, "c2", "1");
  a.Guarda(ch::kAntiga, "c2", "0");
  Carrega();
  EXPECT_EQ(a.Valor(ch::kConfig, "c2"), "1");
  EXPECT_TRUE(a.m.BloqueiaBatePapo);
}

// The old key belongs to the protected user: what it holds is copied only at the
// first start after an upgrade, when Config holds neither a password record nor
// the adult-content box; the marker is emptied either way.
TEST(Migracao, CopiesTheOldKeyOnlyWhileConfigHoldsNoSettings) {
  // The migration runs only in the first case; any s5 or c1 under Config, even an empty one,
  // blocks it.
  struct Caso {
    const char* nome;
    const char* s5;  // under Config; nullptr: no such value
    const char* c1;
    bool migra;
  };
  const Caso casos[] = {
      {"nothing under Config", nullptr, nullptr, true},
      {"a password record", "pbkdf2-sha256$100000$00$00", nullptr, false},
      {"an empty password record", "", nullptr, false},
      {"the adult-content box", nullptr, "1", false},
      {"an empty adult-content box", nullptr, "", false},
      {"both", "pbkdf2-sha256$100000$00$00", "1", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Ambiente a;
    if (caso.s5) a.Guarda(ch::kConfig, "s5", caso.s5);
    if (caso.c1) a.Guarda(ch::kConfig, "c1", caso.c1);
    // Config's c2 is 1 and the old key's is 0, so c2 shows whether a copy happened.
    a.Guarda(ch::kConfig, "c2", "1");
    a.Guarda(ch::kAntiga, "c1", "0");
    a.Guarda(ch::kAntiga, "c2", "0");
    a.Guarda(ch::kAntiga, "TrayIcon", "");
    Configuracoes c(a.m, a.janela);
    c.config();

    // After a migration, c1 holds the old key's "0"; otherwise it keeps what the case stored under
    // Config, or stays absent.
    EXPECT_EQ(a.Valor(ch::kConfig, "c1"), caso.migra ? "0" : caso.c1 ? caso.c1 : "<none>");
    EXPECT_EQ(a.Valor(ch::kConfig, "c2"), caso.migra ? "0" : "1");
    EXPECT_EQ(a.Valor(ch::kConfig, "TrayIcon"), caso.migra ? "" : "<none>");
    EXPECT_EQ(a.Valor(ch::kConfig, "s5"), caso.s5 ? caso.s5 : "<none>");
    // After a migration, the old key's c2 of 0 overwrites Config's 1 and turns the chat switch
    // off.
    EXPECT_EQ(a.m.BloqueiaBatePapo, !caso.migra);
    EXPECT_EQ(a.Valor(ch::kAntiga, "c1"), "");
    EXPECT_EQ(a.Valor(ch::kAntiga, "c2"), "0");
  }
}

// Redirect arrives as an empty copy, which chooses redirecting, but there is no address to copy.
TEST_F(Carga, OldKeyWithOnlyTheMarkerLeavesAnEmptyRedirectAddress) {
  a.Guarda(ch::kAntiga, "c1", "1");
  auto& c = Carrega();
  EXPECT_EQ(c.Option1.Escolhida(), 2);
  EXPECT_EQ(c.Text1.Text(), "");
  EXPECT_EQ(a.m.PaginaRedirecionamento, "");  // blocked pages are still closed
}

// Bad texts give 0. Fractions round to the even neighbour (1.5 and 2.5 give 2, 0.5 gives 0), a
// leading number is read ("1abc" gives 1), and results outside 0..2 give 0 ("7", "-1", "99999").
TEST_F(Carga, StoredBoxTexts) {
  struct Caso {
    const char* texto;
    int caixa;         // what the box shows after the load
    const char* salvo; // what the next save writes back
  };
  const Caso casos[] = {{"0", 0, "0"},    {"1", 1, "1"},    {"2", 2, "2"},   {"7", 0, "0"},     {" 1", 1, "1"},
                        {"1abc", 1, "1"}, {"1.5", 2, "2"},  {"2.5", 2, "2"}, {"0.5", 0, "0"},   {"", 0, "0"},
                        {"abc", 0, "0"},  {"-1", 0, "0"},   {"99999", 0, "0"}, {"1e0", 1, "1"}};
  for (const auto& caso : casos) {
    Ambiente amb;
    amb.Guarda(ch::kConfig, "c1", caso.texto);
    amb.Guarda(ch::kSettings, "Painel", caso.texto);
    Configuracoes c(amb.m, amb.janela);
    c.config();
    EXPECT_EQ(c.Check1.Value(), caso.caixa) << '"' << caso.texto << '"';
    EXPECT_EQ(amb.m.BloqueiaAdulto, caso.caixa == 1) << '"' << caso.texto << '"';
    EXPECT_EQ(c.Check6.Value(), caso.caixa) << '"' << caso.texto << '"';
    EXPECT_EQ(amb.m.BloqueiaPainel, caso.caixa == 1) << '"' << caso.texto << '"';

    // A stored password lets the save go through (see RefusedPasswordPageChangesNothing).
    ASSERT_TRUE(SalvaSenha(amb.m, "segredo1"));
    EXPECT_TRUE(c.SalvaConfig());
    // The save writes back the value the box shows, not the original text.
    EXPECT_EQ(amb.Valor(ch::kConfig, "c1"), caso.salvo) << '"' << caso.texto << '"';
    EXPECT_EQ(amb.Valor(ch::kSettings, "Painel"), caso.salvo) << '"' << caso.texto << '"';
  }
}

// The all-lists box shows 1 only when both lists are exactly "1", 0 only when both are "0", and 2
// otherwise.
TEST_F(Carga, MixedListBoxesGiveAMixedAllListsBox) {
  const struct {
    const char *lb, *bl;
    int ex;
  } casos[] = {{"1", "1", 1}, {"0", "0", 0}, {"1", "0", 2}, {"0", "1", 2}, {"2", "2", 2}, {"2", "1", 2}};
  for (const auto& caso : casos) {
    Ambiente amb;
    amb.Guarda(ch::kConfig, "exlb", caso.lb);
    amb.Guarda(ch::kConfig, "exbl", caso.bl);
    Configuracoes c(amb.m, amb.janela);
    c.config();
    EXPECT_EQ(c.CheckEx.Value(), caso.ex) << caso.lb << caso.bl;
    // The load's value is not passed on to the list boxes or their switches.
    EXPECT_EQ(amb.m.UsaListaLiberacao, std::string(caso.lb) == "1");
    EXPECT_EQ(amb.m.UsaListaBloqueio, std::string(caso.bl) == "1");
    EXPECT_EQ(c.CheckLB.Value(), std::stoi(caso.lb));
  }
}

// Only a missing value or exactly "1" chooses the default page. Any other text, including " 1" and
// the empty string, chooses redirecting.
TEST_F(Carga, RedirectChoiceAndAddress) {
  const struct {
    const char* redirect;  // nullptr: not stored
    int escolhida;
  } casos[] = {{nullptr, 1}, {"1", 1}, {"2", 2}, {"1 ", 2}, {" 1", 2}, {"", 2}, {"x", 2}, {"0", 2}};
  for (const auto& caso : casos) {
    Ambiente amb;
    if (caso.redirect) amb.Guarda(ch::kConfig, "Redirect", caso.redirect);
    amb.Guarda(ch::kConfig, "_RedirectPage", amb.Embaralhado("  http://exemplo.invalid/aviso.htm "));
    Configuracoes c(amb.m, amb.janela);
    c.config();
    const std::string nome = caso.redirect ? std::string("\"") + caso.redirect + "\"" : "missing";
    EXPECT_EQ(c.Option1.Escolhida(), caso.escolhida) << nome;
    EXPECT_EQ(c.Text1Visivel(), caso.escolhida == 2) << nome;
    // The box keeps the blanks as typed; the switch is trimmed.
    EXPECT_EQ(c.Text1.Text(), "  http://exemplo.invalid/aviso.htm ") << nome;
    EXPECT_EQ(amb.m.PaginaRedirecionamento, caso.escolhida == 2 ? "http://exemplo.invalid/aviso.htm" : "") << nome;
  }
}

// Case-insensitive True and False, and numbers read as nonzero-is-on ("-1" and " 1 " are on).
// Anything else is off.
TEST_F(Carga, ApplicationSwitchFromItsStoredText) {
  const struct {
    const char* texto;
    bool ligado;
  } casos[] = {{"True", true},  {"true", true}, {"FALSE", false}, {"False", false}, {"0", false},
               {"1", true},     {"-1", true},   {" 1 ", true},    {"abc", false},   {"", false}};
  for (const auto& caso : casos) {
    Ambiente amb;
    amb.Guarda(ch::kConfig, "BA", caso.texto);
    Configuracoes c(amb.m, amb.janela);
    c.config();
    EXPECT_EQ(amb.m.AplicativosAtivo, caso.ligado) << '"' << caso.texto << '"';
    EXPECT_EQ(c.CheckApp.Value(), caso.ligado ? 1 : 0) << '"' << caso.texto << '"';
  }
}

// The zone value is written as 0 first, so the 3 can only come from this load.
TEST_F(Carga, DownloadSwitchSetsTheZoneValue) {
  a.Guarda(ch::kConfig, "Down", "1");
  a.m.RegistroWindows.WriteDWORD(ch::kZonaInternet, ch::kValorDownloadZona, 0);
  Carrega();
  EXPECT_TRUE(a.m.BloqueiaDownload);
  EXPECT_EQ(Zona(), 3);
}

TEST_F(Carga, UnreadableRegistryGivesTheDefaults) {
  a.Guarda(ch::kConfig, "c1", "0");
  // Every registry read fails with error 5, so the stored c1 of 0 is never seen and all defaults
  // apply.
  a.registry.failWith = [](std::string_view call) { return call == "QueryValueEx" ? 5L : 0L; };
  auto& c = Carrega();
  EsperaCaixas(c, a.m, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1});
  EXPECT_EQ(c.Text1.Text(), kPaginaBloqueioPadrao);
}

// ---- Apply and OK ----

class Salva : public Carga {
 protected:
  // Loads, types a password into both boxes and clears the log.
  Configuracoes& ComSenhaDigitada(const std::string& senha = "segredo1") {
    // Types the same password in both boxes, then clears the log and the write list so that later
    // checks see only the save.
    auto& c = Carrega();
    c.Senha.Text3.Editado(senha);
    c.Senha.Text2.Editado(senha);
    a.janela.log.clear();
    a.Gravados();
    return c;
  }
};

TEST_F(Salva, ApplyDuringAScanTickSavesOnlyOnceTheTickIsOver) {
  // The save shows message boxes and the notice and switches the scan timer on:
  // none of that may happen inside the tick's yields.
  auto& c = ComSenhaDigitada();
  // Comeca reports that a scan tick has begun. Apply must then wait until Termina.
  ASSERT_TRUE(a.m.Tick.Comeca());
  c.Command13_Click();
  EXPECT_FALSE(a.janela.timer);
  EXPECT_FALSE(PegaSenha(a.m));
  EXPECT_TRUE(a.janela.log.empty());
  a.m.Tick.Termina();
  EXPECT_TRUE(a.janela.timer);
  EXPECT_TRUE(SenhaConfere(a.m, "segredo1"));
  EXPECT_EQ(a.janela.Dialogo(), V{"MostraAtencao"});
}

// SemSenha marks the first save, when the password is created.
TEST_F(Salva, FirstSaveStoresThePasswordAndEverySettingInOrder) {
  auto& c = ComSenhaDigitada();
  c.SemSenha = true;
  c.Command13_Click();

  EXPECT_TRUE(a.janela.timer);
  EXPECT_TRUE(PegaSenha(a.m));
  EXPECT_TRUE(SenhaConfere(a.m, "segredo1"));
  // The password record is stored, not the typed text.
  EXPECT_NE(a.Valor(ch::kConfig, "s5"), "segredo1");
  EXPECT_TRUE(c.SenhaCriada);
  EXPECT_FALSE(c.SemSenha);
  EXPECT_FALSE(c.Command13Habilitado());
  // The password record comes first. The zone value 1803 is written between Reg and the redirect
  // values.
  EXPECT_EQ(a.Gravados(), (V{"s5", "exlb", "exbl", "BTM", "ork", "Painel", "TrayIcon", "c1", "c2", "c3", "eAviso",
                               "MSNM", "Down", "Reg", "1803", "Redirect", "_RedirectPage", "BA"}));
  EXPECT_EQ(a.janela.Dialogo(), (V{"AdicionaIconeTray:Varnel Quimbar" + TextoVersao(a.m, false), "MostraAtencao"}));
  // The dialog flag is set while the notice shows and cleared after it.
  EXPECT_TRUE(a.janela.dialogoDuranteAtencao);
  EXPECT_FALSE(a.m.DialogoAberto);
  EXPECT_GE(a.pump.pumps, 1);

  const struct {
    const char* chave;
    const char* nome;
    std::string valor;
  } esperados[] = {{ch::kConfig, "c1", "1"},      {ch::kConfig, "c2", "1"},       {ch::kConfig, "c3", "1"},
                   {ch::kConfig, "eAviso", "1"},  {ch::kConfig, "MSNM", "0"},     {ch::kConfig, "Down", "0"},
                   {ch::kSettings, "Painel", "0"}, {ch::kConfig, "BTM", "0"},     {ch::kConfig, "Reg", "0"},
                   {ch::kConfig, "TrayIcon", "1"}, {ch::kConfig, "ork", "0"},     {ch::kConfig, "exlb", "1"},
                   {ch::kConfig, "exbl", "1"},    {ch::kConfig, "Redirect", "1"}, {ch::kConfig, "BA", "True"},
                   {ch::kConfig, "_RedirectPage", a.Embaralhado(kPaginaBloqueioPadrao)}};
  for (const auto& e : esperados) EXPECT_EQ(a.Valor(e.chave, e.nome), e.valor) << e.nome;
}

TEST_F(Salva, WhatOneSaveStoresTheNextStartLoads) {
  auto& c = ComSenhaDigitada();
  c.Check1.Clicar();
  c.Check5.Clicar();
  c.ChkDown.Clicar();
  // SetValue(2) makes the box mixed, which a click cannot do.
  c.Check9.SetValue(2);
  c.CheckLB.Clicar();
  c.Option1.Escolhe(2);
  c.Text1.Editado(" http://pagina.invalid/ ");
  // Until Apply only the Apply button and the list switch changed.
  EXPECT_TRUE(a.m.BloqueiaAdulto);
  EXPECT_FALSE(a.m.UsaListaLiberacao);
  EXPECT_EQ(a.m.PaginaRedirecionamento, "");
  // Command14 is OK. It returns whether the window may close.
  ASSERT_TRUE(c.Command14_Click());
  EXPECT_FALSE(a.m.BloqueiaAdulto);
  EXPECT_TRUE(a.m.BloqueiaMessenger);
  EXPECT_EQ(a.m.PaginaRedirecionamento, "http://pagina.invalid/");
  EXPECT_EQ(Zona(), 3);

  auto& d = Carrega();
  //                 c1 c2 c3 eAv MSNM Down Pain BTM Reg Tray ork exlb exbl
  EsperaCaixas(d, a.m, {0, 1, 1, 1, 1, 1, 0, 2, 0, 1, 0, 0, 1});
  EXPECT_EQ(d.CheckEx.Value(), 2);
  EXPECT_EQ(d.Option1.Escolhida(), 2);
  EXPECT_EQ(d.Text1.Text(), " http://pagina.invalid/ ");
  EXPECT_EQ(a.m.PaginaRedirecionamento, "http://pagina.invalid/");
}

TEST_F(Salva, AddressTypedWhileClosingIsStoredButNotUsed) {
  auto& c = ComSenhaDigitada();
  c.Text1.Editado("http://depois.invalid/");
  // The default page is still chosen, so the typed address is stored but the engine keeps an empty
  // redirect.
  ASSERT_TRUE(c.SalvaConfig());
  EXPECT_EQ(a.m.PaginaRedirecionamento, "");
  EXPECT_EQ(a.Valor(ch::kConfig, "_RedirectPage"), a.Embaralhado("http://depois.invalid/"));
  auto& d = Carrega();
  EXPECT_EQ(d.Text1.Text(), "http://depois.invalid/");
  d.Option1.Escolhe(2);
  // An empty password box keeps the stored password, so this save is not refused.
  d.Senha.Text3.Editado("");
  ASSERT_TRUE(d.SalvaConfig());
  EXPECT_EQ(a.m.PaginaRedirecionamento, "http://depois.invalid/");
}

TEST_F(Salva, RefusedPasswordPageChangesNothing) {
  auto& c = Carrega();
  a.m.JanelasVistas.Adiciona(0x100, "uma página", {});
  c.Check1.Clicar();
  c.CheckApp.Clicar();
  a.janela.log.clear();
  a.Gravados();

  // The refusal still switches the timer back on and disables Apply. Nothing is written and the
  // engine's switches keep their old values.
  c.Command13_Click();  // no password typed, none stored
  EXPECT_TRUE(a.janela.timer);
  EXPECT_FALSE(c.Command13Habilitado());
  EXPECT_TRUE(a.Gravados().empty());
  EXPECT_TRUE(a.m.BloqueiaAdulto);
  EXPECT_FALSE(c.SenhaCriada);
  // Unlike a successful save, a refused one keeps the windows already seen.
  EXPECT_EQ(a.m.JanelasVistas.Tamanho(), 1u);
  EXPECT_EQ(a.janela.Dialogo(),
            (V{"Menu:2", std::string("Mensagem:") + kMsgSenhaVazia, "Foco:Text3", "Menu:2"}));
  // With the refusal still standing, OK returns false.
  EXPECT_FALSE(c.Command14_Click());  // OK keeps the window open
}

TEST_F(Salva, EmptyBoxesKeepTheStoredPasswordAndShowNoNotice) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  const auto registro = a.Valor(ch::kConfig, "s5");
  auto& c = Carrega();
  // Windows that passed under the old settings are examined again.
  a.m.JanelasVistas.Adiciona(0x100, "uma página", {});
  a.janela.log.clear();
  a.Gravados();
  ASSERT_TRUE(c.SalvaConfig());
  EXPECT_EQ(a.Valor(ch::kConfig, "s5"), registro);
  EXPECT_FALSE(c.SenhaCriada);
  // With both boxes empty, no password record is written: the first write is exlb.
  EXPECT_EQ(a.Gravados().front(), "exlb");
  EXPECT_TRUE(a.janela.Dialogo().empty());
  // A successful save empties the seen windows.
  EXPECT_EQ(a.m.JanelasVistas.Tamanho(), 0u);
}

TEST_F(Salva, ChangedPasswordShowsTheNotice) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  auto& c = ComSenhaDigitada("nova-senha");
  ASSERT_TRUE(c.SalvaConfig());
  EXPECT_TRUE(SenhaConfere(a.m, "nova-senha"));
  EXPECT_FALSE(c.SenhaCriada);
  EXPECT_EQ(a.janela.Dialogo(), V{"MostraAtencao"});
}

// Each click toggles the box. Two clicks bring it back, and a mixed stored value makes the box
// neither on nor off, so neither case touches the icon.
TEST_F(Salva, TrayIconFollowsItsBox) {
  struct Caso {
    bool semSenha;
    const char* guardado;  // TrayIcon before the start
    int clicks;            // clicks on the box before Apply
    V esperado;
  };
  // The tip is the application title and the version text.
  const std::string tip = "AdicionaIconeTray:Varnel Quimbar" + TextoVersao(a.m, false);
  const std::string aviso = std::string("Mensagem:") + kMsgSemIconeTray;
  const Caso casos[] = {
      {false, "1", 1, {aviso, "RemoveIconeTray"}},
      {false, "0", 1, {tip}},
      {false, "1", 0, {}},
      {false, "1", 2, {}},
      {false, "2", 0, {}},  // a mixed box is neither
      {true, "1", 1, {tip, aviso, "RemoveIconeTray"}},
      {true, "0", 0, {}},
  };
  for (const auto& caso : casos) {
    Ambiente amb;
    amb.Guarda(ch::kConfig, "TrayIcon", caso.guardado);
    if (!caso.semSenha) {
      ASSERT_TRUE(SalvaSenha(amb.m, "guardada1"));
    }
    Configuracoes c(amb.m, amb.janela);
    c.config();
    c.SemSenha = caso.semSenha;
    if (caso.semSenha) {
      c.Senha.Text3.Editado("segredo1");
      c.Senha.Text2.Editado("segredo1");
    }
    for (int i = 0; i < caso.clicks; ++i) c.ChkTray.Clicar();
    amb.janela.log.clear();
    ASSERT_TRUE(c.SalvaConfig());
    auto log = amb.janela.Dialogo();
    // Saves that store a password also show the notice; it is dropped so only icon lines are
    // compared.
    std::erase(log, "MostraAtencao");
    EXPECT_EQ(log, caso.esperado) << caso.guardado << " clicks " << caso.clicks << " semSenha " << caso.semSenha;
    EXPECT_EQ(amb.m.IconeTray, c.ChkTray.Value() == 1);
  }
}

TEST_F(Salva, ApplyStoresTheApplicationSwitch) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  auto& c = Carrega();
  c.CheckApp.Clicar();
  // The application switch follows its box at the click, before Apply.
  EXPECT_FALSE(a.m.AplicativosAtivo);  // at the click
  c.Command13_Click();
  EXPECT_EQ(a.Valor(ch::kConfig, "BA"), "False");
  // The next load must put the switch back from the stored "False".
  a.m.AplicativosAtivo = true;
  auto& d = Carrega();
  EXPECT_FALSE(a.m.AplicativosAtivo);
  EXPECT_EQ(d.CheckApp.Value(), 0);
}

TEST_F(Salva, WhilePausedTheSaveLeavesDownloadsAllowed) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  a.Guarda(ch::kConfig, "Down", "1");
  auto& c = Carrega();
  a.m.ProtecaoPausada = true;
  c.Command13_Click();
  // While paused, the box is still stored but the zone value stays 0. The next save after the
  // pause ends writes 3.
  EXPECT_EQ(a.Valor(ch::kConfig, "Down"), "1");
  EXPECT_EQ(Zona(), 0);
  a.m.ProtecaoPausada = false;
  c.Command13_Click();
  EXPECT_EQ(Zona(), 3);
}

TEST_F(Salva, FailedWriteIsReportedAndTheSwitchesStillChange) {
  ASSERT_TRUE(SalvaSenha(a.m, "guardada1"));
  auto& c = Carrega();
  c.Check5.Clicar();
  a.janela.log.clear();
  // At least one key the save writes lies under HKLM, so some writes fail.
  a.SemDireitoHKLM();
  // The save still returns true and the engine switch still changes; only the error text and one
  // message report the failure.
  EXPECT_TRUE(c.SalvaConfig());
  EXPECT_TRUE(a.m.BloqueiaMessenger);
  EXPECT_EQ(c.ErroGravacao(), kMsgFalhaGravacao);
  EXPECT_EQ(a.janela.Dialogo(), V{std::string("Mensagem:") + kMsgFalhaGravacao});

  a.registry.refusePrefixes.clear();
  a.janela.log.clear();
  // A later save that succeeds clears the error and shows nothing.
  EXPECT_TRUE(c.SalvaConfig());
  EXPECT_EQ(c.ErroGravacao(), "");
  EXPECT_TRUE(a.janela.Dialogo().empty());
}

TEST_F(Salva, FailedPasswordStoreStopsTheSave) {
  auto& c = ComSenhaDigitada();
  c.SemSenha = true;
  a.SemDireitoHKLM();
  // When the password record cannot be stored, OK returns false. SemSenha stays set and no write
  // is recorded.
  EXPECT_FALSE(c.Command14_Click());
  EXPECT_FALSE(PegaSenha(a.m));
  EXPECT_FALSE(c.SenhaCriada);
  EXPECT_TRUE(c.SemSenha);
  EXPECT_EQ(a.janela.Dialogo(), (V{"Mensagem:" + MensagemFalhaSenha(true), "Menu:2"}));
  EXPECT_TRUE(a.Gravados().empty());
}

}  // namespace
}  // namespace vq
