#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scan.h"
#include "engine/senha.h"
#include "tests/fake/fake_engine.h"
#include "panel/CicloVida.h"
#include "unit/senha_ambiente.h"

namespace {

using vq::platform::Hwnd;
using vq::platform::kHKLM;
using vq::platform::kWmClose;
using vq::platform::kWmQuit;

const std::string kPasta = "C:\\ProgramData\\Config";
const std::string kPastaApp = "C:\\Program Files\\Varnel Quimbar";
const std::string kDesinstalador = kPastaApp + "\\unins000.exe";
const std::string kSubChaveDesinstalacao =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Varnel Quimbar_is1";
const std::string kSubChaveConfig = "Software\\Microsoft\\Internet Explorer\\Config";
constexpr std::uint32_t kPidOutraCopia = 2000;
constexpr std::uint32_t kPidOutroPrograma = 3000;

// Everything the life cycle does to the window, the loads and the process, in
// one log.
struct Registro {
  std::vector<std::string> log;
  void operator()(const std::string& s) { log.push_back(s); }
  bool Tem(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
  // Position of the first entry, or -1.
  int Posicao(const std::string& s) const {
    const auto it = std::find(log.begin(), log.end(), s);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
  }
};

class JanelaFalsa : public vq::IJanelaPrincipal {
 public:
  JanelaFalsa(Registro& r, vq::Module1& m) : r_(r), m_(m) {}
  bool visivel = false;
  std::string caption, titulo = "Varnel Quimbar";
  bool semSenha = false, senhaCriada = false, painelBandeja = false;
  bool respostaPergunta = true;
  // The password prompt: the right password typed or not.
  bool senhaCerta = true;
  std::function<void()> aoMostrarSenha;
  vq::MemoryListBox bloqueados, visitados;

  bool Visivel() override { return visivel; }
  void Mostra() override { visivel = true, r_("Mostra"); }
  void Oculta() override { visivel = false, r_("Oculta"); }
  std::string Caption() override { return caption; }
  void DefineCaption(const std::string& t) override { caption = t; }
  void OcultaPaineis() override { r_("OcultaPaineis"); }
  bool PainelDaBandejaAberto() override { return painelBandeja; }
  void MostraPagina(int n) override { r_("MostraPagina(" + std::to_string(n) + ")"); }
  void HabilitaTimer1(bool l) override { r_(std::string("HabilitaTimer1(") + (l ? "1" : "0") + ")"); }
  vq::IListBox& ListLogBloqueados() override { return bloqueados; }
  vq::IListBox& ListLogVisitados() override { return visitados; }
  void DefineTituloAplicacao(const std::string& t) override { titulo = t, r_("Titulo(" + t + ")"); }
  std::string TituloAplicacao() override { return titulo; }
  void IconeProtecaoLigada() override { r_("IconeProtecaoLigada"); }
  void AdicionaIconeTray(const std::string& dica) override { r_("AdicionaIconeTray(" + dica + ")"); }
  void RemoveIconeTray() override { r_("RemoveIconeTray"); }
  void MostraBalao(const std::string& texto, const std::string& t) override {
    r_("MostraBalao(" + texto + "|" + t + ")");
  }
  void TrazParaFrente() override { r_("TrazParaFrente"); }
  void MostraMenuBandeja(bool configurar) override { r_(std::string("Menu(") + (configurar ? "1" : "0") + ")"); }
  void DescarregaMenu() override { r_("DescarregaMenu"); }
  void RemoveInstaladoresBaixados() override { r_("RemoveInstaladoresBaixados"); }
  void MostraSenha() override {
    r_("MostraSenha");
    if (aoMostrarSenha) aoMostrarSenha();
    m_.SenhaOk = senhaCerta;
  }
  void Mensagem(const std::string& texto) override { r_("Mensagem(" + texto + "|" + titulo + ")"); }
  bool Pergunta(const std::string& texto) override {
    r_("Pergunta(" + texto + ")");
    return respostaPergunta;
  }
  std::function<void()> aoConfig;
  void config() override {
    r_("config");
    if (aoConfig) aoConfig();
  }
  bool SemSenha() override { return semSenha; }
  void DefineSemSenha(bool v) override { semSenha = v, r_(std::string("SemSenha(") + (v ? "1" : "0") + ")"); }
  bool SenhaCriada() override { return senhaCriada; }
  void DefineSenhaCriada(bool v) override { senhaCriada = v; }

 private:
  Registro& r_;
  vq::Module1& m_;
};

class CarregamentosFalsos : public vq::ICarregamentos {
 public:
  explicit CarregamentosFalsos(Registro& r) : r_(r) {}
  std::function<void()> aoImportar;
  std::string PastaConfig() override { return r_("PastaConfig"), kPasta; }
  void CarregaDefinicoes() override { r_("CarregaDefinicoes"); }
  void CarregaListas() override { r_("CarregaListas"); }
  void CarregaExcecoes() override { r_("CarregaExcecoes"); }
  void AtualizaAplicativos() override { r_("AtualizaAplicativos"); }
  void ImportaPersonalDat() override {
    r_("ImportaPersonalDat");
    if (aoImportar) aoImportar();
  }
  std::string TextoVersao(bool curto) override { return curto ? "    v1.0" : "\rVersão: 1.0"; }

 private:
  Registro& r_;
};

class ProcessoFalso : public vq::IProcesso {
 public:
  ProcessoFalso(Registro& r, vq::fake::FakeWindowsApi& w) : r_(r), w_(w) {}
  std::string argumentos;
  bool outraCopiaRodando = false;
  std::set<std::uint32_t> copias{kPidOutraCopia};
  int codigo = -1;

  std::string Argumentos() override { return argumentos; }
  bool OutraCopiaRodando() override { return outraCopiaRodando; }
  bool OutraCopia(std::uint32_t pid) override { return pid != w_.ownPid && copias.count(pid); }
  void CriaJanelaSegundaCopia() override {
    w_.Add("VarnelQuimbarVN", "VN", w_.ownPid);
    r_("CriaJanelaSegundaCopia");
  }
  void OcultaProcesso() override { r_("OcultaProcesso"); }
  void Encerra(int c) override {
    codigo = c;
    r_("Encerra(" + std::to_string(c) + ")");
  }

 private:
  Registro& r_;
  vq::fake::FakeWindowsApi& w_;
};

struct CicloVida : ::testing::Test {
  vq::testing::AmbienteSenha a;
  Registro r;
  JanelaFalsa janela{r, a.m};
  CarregamentosFalsos carga{r};
  ProcessoFalso processo{r, a.windows};
  vq::CicloVida ciclo{a.m, janela, carga, processo};

  void SetUp() override {
    a.files.AddFolder(kPasta);
    a.files.AddFile(kDesinstalador, "MZ");
    a.m.PastaAplicativo = kPastaApp;
    a.m.IconeTray = true;
  }

  void ComSenha() { ASSERT_TRUE(vq::SalvaSenha(a.m, "segredo1")); }
  std::optional<std::string> Desinstalacao(const std::string& nome) {
    return a.registry.Text(kHKLM, kSubChaveDesinstalacao, nome);
  }
  void DefineDesinstalacao(const std::string& nome, const std::string& valor) {
    a.registry.SetText(kHKLM, kSubChaveDesinstalacao, nome, valor);
  }
  std::vector<unsigned> Mensagens(Hwnd h) {
    std::vector<unsigned> out;
    for (const auto& msg : a.windows.MessagesTo(h)) out.push_back(msg.msg);
    return out;
  }
  bool Reiniciado() { return a.registry.Text(kHKLM, kSubChaveConfig, "c1") == "1"; }
};

// ---------------------------------------------------------------------------
// Start-up

TEST_F(CicloVida, StartWithAPasswordRunsTheStepsInOrderAndStaysInTheTray) {
  ComSenha();
  a.files.AddFile(kPasta + "\\mw_historico.dat", "B:bloqueada\r\nL:visitada\r\n");
  int historicoAntesDaImportacao = -1;
  carga.aoImportar = [&] { historicoAntesDaImportacao = janela.bloqueados.ListCount(); };
  std::optional<std::string> entradaAntesDoConfig;
  janela.aoConfig = [&] { entradaAntesDoConfig = Desinstalacao("UninstallString"); };

  ciclo.Form_Load();

  const std::vector<std::string> esperado = {
      "Titulo(Varnel Quimbar)", "IconeProtecaoLigada", "PastaConfig",  "OcultaProcesso",
      "config",                 "CarregaDefinicoes",   "CarregaListas", "CarregaExcecoes",
      "AtualizaAplicativos",    "ImportaPersonalDat",  "SemSenha(0)",   "HabilitaTimer1(1)",
      "AdicionaIconeTray(Varnel Quimbar\rVersão: 1.0)", "MostraPagina(0)"};
  EXPECT_EQ(r.log, esperado);
  EXPECT_EQ(a.m.PastaDados, kPasta);
  EXPECT_EQ(historicoAntesDaImportacao, 1);
  EXPECT_EQ(janela.visitados.List(0), "visitada");
  EXPECT_EQ(entradaAntesDoConfig, kPastaApp + "\\VarnelQuimbar.exe uninstall");
  EXPECT_EQ(processo.codigo, -1);
}

TEST_F(CicloVida, TrayIconSwitchedOffAddsNoIcon) {
  ComSenha();
  a.m.IconeTray = false;
  ciclo.Form_Load();
  EXPECT_TRUE(r.Tem("HabilitaTimer1(1)"));
  EXPECT_EQ(std::count_if(r.log.begin(), r.log.end(), [](auto& s) { return s.rfind("AdicionaIconeTray", 0) == 0; }),
            0);
}

TEST_F(CicloVida, StartWithoutAPasswordWaitsForTheWizardThenShowsTheWindowWithTheScanOff) {
  const Hwnd assistente = a.windows.Add("TWizardForm", "Varnel Quimbar - Programa de Instalação", 4000);
  // Another wizard title (the one that may close the program) is not waited for.
  a.windows.Add("TWizardForm", " Varnel Quimbar - programa de instalação", 4000);
  a.pump.onPump = [&] {
    if (a.clock.nowMs >= 1000) a.windows.Remove(assistente);
  };

  ciclo.Form_Load();

  EXPECT_GE(a.clock.nowMs, 1000);
  EXPECT_LT(a.clock.nowMs, 1400);
  EXPECT_TRUE(r.Tem("SemSenha(1)"));
  EXPECT_FALSE(r.Tem("HabilitaTimer1(1)"));
  EXPECT_TRUE(janela.visivel);
  EXPECT_LT(r.Posicao("MostraPagina(0)"), r.Posicao("Mostra"));
  EXPECT_EQ(std::count_if(r.log.begin(), r.log.end(), [](auto& s) { return s.rfind("AdicionaIconeTray", 0) == 0; }),
            0);
}

TEST_F(CicloVida, OnlyTheExactArgumentStartsUninstallMode) {
  DefineDesinstalacao("UninstallString", kPastaApp + "\\VarnelQuimbar.exe uninstall");
  DefineDesinstalacao("UninstallStringBk", "\"" + kDesinstalador + "\"");
  for (const char* argumento : {"", "Uninstall", "uninstall agora", "UNINSTALL", "uninstal"}) {
    Registro r2;
    JanelaFalsa j2{r2, a.m};
    CarregamentosFalsos c2{r2};
    ProcessoFalso p2{r2, a.windows};
    p2.argumentos = argumento;
    vq::CicloVida(a.m, j2, c2, p2).Form_Load();
    EXPECT_FALSE(r2.Tem("Titulo(Uninstall)")) << argumento;
    EXPECT_TRUE(a.shell.executed.empty()) << argumento;
  }
  processo.argumentos = "uninstall";
  ciclo.Form_Load();
  EXPECT_TRUE(r.Tem("Titulo(Uninstall)"));
  EXPECT_EQ(a.shell.executed.size(), 1u);
}

// ---------------------------------------------------------------------------
// Uninstall mode

TEST_F(CicloVida, UninstallModeQuitsTheRunningCopyStartsTheUninstallerThenResets) {
  ComSenha();
  DefineDesinstalacao("UninstallStringBk", "\"" + kDesinstalador + "\" /LOG");
  const Hwnd pasta = a.windows.Add("CabinetWClass", "Varnel Quimbar", kPidOutroPrograma);
  const Hwnd rodando = a.windows.Add("VarnelQuimbarApp", "Varnel Quimbar", kPidOutraCopia);
  processo.argumentos = "uninstall";
  processo.outraCopiaRodando = true;
  a.files.AddFile(kPasta + "\\mw_historico.dat", "B:x\r\n");

  ciclo.Form_Load();

  // The data folder is found for the reset, which deletes the history in it.
  EXPECT_EQ(r.log, (std::vector<std::string>{"Titulo(Uninstall)", "MostraSenha", "PastaConfig", "RemoveIconeTray",
                                             "RemoveInstaladoresBaixados", "Encerra(1)"}));
  EXPECT_FALSE(a.files.Attributes(kPasta + "\\mw_historico.dat"));
  EXPECT_EQ(Mensagens(rodando), std::vector<unsigned>{kWmQuit});
  EXPECT_TRUE(Mensagens(pasta).empty()) << "a folder window titled like the program is not the program";
  ASSERT_EQ(a.shell.executed.size(), 1u);
  const auto& c = a.shell.executed[0];
  EXPECT_EQ(c.verb, "open");
  EXPECT_EQ(c.file, kDesinstalador);
  EXPECT_EQ(c.parameters, "/LOG 0");
  EXPECT_EQ(c.directory, "");
  EXPECT_EQ(c.show, 1);
  EXPECT_TRUE(Reiniciado());
  EXPECT_FALSE(vq::PegaSenha(a.m));
}

TEST_F(CicloVida, UninstallModeWithAWrongPasswordEndsWithNothingChanged) {
  ComSenha();
  DefineDesinstalacao("UninstallStringBk", kDesinstalador);
  const Hwnd rodando = a.windows.Add("VarnelQuimbarApp", "Varnel Quimbar", kPidOutraCopia);
  processo.argumentos = "uninstall";
  janela.senhaCerta = false;

  ciclo.Form_Load();

  EXPECT_EQ(r.log, (std::vector<std::string>{"Titulo(Uninstall)", "MostraSenha", "Mensagem(Senha Incorreta|Uninstall)",
                                             "Encerra(1)"}));
  EXPECT_TRUE(a.shell.executed.empty());
  EXPECT_TRUE(Mensagens(rodando).empty());
  EXPECT_TRUE(vq::PegaSenha(a.m));
}

TEST_F(CicloVida, UninstallModeWithoutAPasswordAsksForNone) {
  DefineDesinstalacao("UninstallStringBk", kDesinstalador);
  processo.argumentos = "uninstall";
  ciclo.Form_Load();
  EXPECT_FALSE(r.Tem("MostraSenha"));
  ASSERT_EQ(a.shell.executed.size(), 1u);
  EXPECT_EQ(a.shell.executed[0].file, kDesinstalador);
  EXPECT_EQ(a.shell.executed[0].parameters, "0");
  EXPECT_EQ(processo.codigo, 1);
}

TEST_F(CicloVida, UninstallerThatDoesNotStartLeavesEverythingAndTheProgramRuns) {
  ComSenha();
  DefineDesinstalacao("UninstallStringBk", kDesinstalador);
  processo.argumentos = "uninstall";
  a.shell.result = 2;  // file not found

  ciclo.Form_Load();

  EXPECT_TRUE(r.Tem("Mensagem(" + std::string(vq::kMsgRemocaoNaoIniciada) + kDesinstalador + "|Uninstall)"));
  EXPECT_TRUE(vq::PegaSenha(a.m));
  EXPECT_FALSE(Reiniciado());
  EXPECT_FALSE(r.Tem("RemoveIconeTray"));
  EXPECT_EQ(processo.codigo, -1);
  // It carries on as the program.
  EXPECT_TRUE(r.Tem("Titulo(Varnel Quimbar)"));
  EXPECT_TRUE(r.Tem("HabilitaTimer1(1)"));
}

TEST_F(CicloVida, UninstallModeWithoutAStoredCommandIsANormalStartThatHandsOver) {
  const Hwnd rodando = a.windows.Add("VarnelQuimbarApp", "Varnel Quimbar", kPidOutraCopia);
  processo.argumentos = "uninstall";
  processo.outraCopiaRodando = true;
  ciclo.Form_Load();
  EXPECT_TRUE(a.shell.executed.empty());
  EXPECT_EQ(Mensagens(rodando), std::vector<unsigned>{kWmClose});
  EXPECT_EQ(processo.codigo, 1);
  EXPECT_FALSE(r.Tem("config"));
}

// ---------------------------------------------------------------------------
// A copy already running

TEST_F(CicloVida, SecondCopyOwnsAVnWindowWhileItAsksTheRunningCopyToClose) {
  const Hwnd rodando = a.windows.Add("VarnelQuimbarApp", "Varnel Quimbar", kPidOutraCopia);
  a.windows.Find(rodando)->closesOnRequest = false;
  processo.outraCopiaRodando = true;
  bool vnAoPostar = false;
  std::size_t mensagensAntes = 0;
  a.pump.onPump = [&] {
    if (a.windows.messages.size() > mensagensAntes) {
      const std::string vn = "VN";
      vnAoPostar = a.windows.FindWindowEx(0, 0, nullptr, &vn) != 0;
      mensagensAntes = a.windows.messages.size();
    }
  };

  ciclo.Form_Load();

  EXPECT_EQ(Mensagens(rodando), std::vector<unsigned>{kWmClose});
  EXPECT_TRUE(vnAoPostar);
  EXPECT_GE(a.clock.nowMs, 1000);
  EXPECT_EQ(r.log, (std::vector<std::string>{"CriaJanelaSegundaCopia", "Encerra(1)"}));
}

TEST_F(CicloVida, SecondCopyWaitsForTheRunningCopysAnswerHoweverLongItTakes) {
  // The running copy answers by quitting the VN window, which must still be there
  // then; a copy still busy with its start-up answers late.
  constexpr std::int64_t kNunca = -1;
  const struct {
    const char* rotulo;
    std::int64_t resposta;  // ms after the start when the quit arrives
    std::int64_t some;      // ms after the start when the running copy's window goes
    std::int64_t fimMin, fimMax;
  } casos[] = {
      {"a quick answer ends it at once", 150, kNunca, 150, 260},
      {"a running copy still starting answers after five seconds", 5000, kNunca, 5000, 5110},
      {"the running copy ends without answering", kNunca, 2000, 2000, 2110},
      {"no answer ever: half a minute at most", kNunca, kNunca, 30000, 30110},
  };
  for (const auto& c : casos) {
    vq::testing::AmbienteSenha b;
    Registro r2;
    JanelaFalsa j2{r2, b.m};
    CarregamentosFalsos c2{r2};
    ProcessoFalso p2{r2, b.windows};
    p2.outraCopiaRodando = true;
    const Hwnd rodando = b.windows.Add("VarnelQuimbarApp", "Varnel Quimbar", kPidOutraCopia);
    b.windows.Find(rodando)->closesOnRequest = false;  // it refuses the close and answers
    bool vnNaResposta = false, encerradaAntes = false;
    b.pump.onPump = [&] {
      if (c.resposta != kNunca && b.clock.nowMs >= c.resposta && !b.pump.quitPosted) {
        const std::string vn = "VN";
        vnNaResposta = b.windows.FindWindowEx(0, 0, nullptr, &vn) != 0;
        encerradaAntes = r2.Tem("Encerra(1)");
        b.pump.quitPosted = true;
      }
      if (c.some != kNunca && b.clock.nowMs >= c.some && b.windows.IsWindow(rodando)) b.windows.Remove(rodando);
    };

    vq::CicloVida(b.m, j2, c2, p2).Form_Load();

    EXPECT_EQ(r2.log, (std::vector<std::string>{"CriaJanelaSegundaCopia", "Encerra(1)"})) << c.rotulo;
    EXPECT_GE(b.clock.nowMs, c.fimMin) << c.rotulo;
    EXPECT_LE(b.clock.nowMs, c.fimMax) << c.rotulo;
    if (c.resposta != kNunca) {
      EXPECT_TRUE(vnNaResposta) << c.rotulo;
      EXPECT_FALSE(encerradaAntes) << c.rotulo;
    }
  }
}

TEST_F(CicloVida, SecondCopyEndsSilentlyWhileAWindowOfTheRunningCopyIsOpen) {
  for (const char* aberta : {"Varnel Quimbar - Configurações", "VN - Bloqueio de Aplicativos", "VN - Senha",
                             "VN - Update"}) {
    vq::testing::AmbienteSenha b;
    Registro r2;
    JanelaFalsa j2{r2, b.m};
    CarregamentosFalsos c2{r2};
    ProcessoFalso p2{r2, b.windows};
    p2.outraCopiaRodando = true;
    const Hwnd rodando = b.windows.Add("VarnelQuimbarApp", "Varnel Quimbar", kPidOutraCopia);
    b.windows.Add("X", aberta, kPidOutraCopia);
    EXPECT_FALSE(vq::mwHOculto(b.m)) << aberta;

    vq::CicloVida(b.m, j2, c2, p2).Form_Load();

    EXPECT_EQ(r2.log, std::vector<std::string>{"Encerra(1)"}) << aberta;
    EXPECT_TRUE(b.windows.MessagesTo(rodando).empty()) << aberta;
  }
  EXPECT_TRUE(vq::mwHOculto(a.m));
}

TEST_F(CicloVida, NoWindowOfARunningCopyMeansANormalStart) {
  processo.outraCopiaRodando = true;
  const Hwnd pasta = a.windows.Add("CabinetWClass", "Varnel Quimbar", kPidOutroPrograma);
  ciclo.Form_Load();
  EXPECT_TRUE(Mensagens(pasta).empty());
  EXPECT_EQ(processo.codigo, -1);
  EXPECT_TRUE(r.Tem("config"));
}

// ---------------------------------------------------------------------------
// The uninstall entry and the installer's command

TEST(VerifyUnistall, PointsTheEntryAtTheProgramUnlessItAlreadyDoes) {
  const std::string proprio = kPastaApp + "\\VarnelQuimbar.exe uninstall";
  const struct {
    std::optional<std::string> antes;
    std::string depois;
    std::optional<std::string> bk;
  } casos[] = {
      {std::nullopt, proprio, ""},
      {"", proprio, ""},
      {"\"" + kDesinstalador + "\"", proprio, "\"" + kDesinstalador + "\""},
      {"abc", proprio, "abc"},
      {"C:\\x\\VarnelQuimbar.exe UNINSTALL", "C:\\x\\VarnelQuimbar.exe UNINSTALL", std::nullopt},
      {"Uninstall", "Uninstall", std::nullopt},
      {"programa.exe /uninstall", "programa.exe /uninstall", std::nullopt},
      {"uninstall ", proprio, "uninstall "},
  };
  for (const auto& c : casos) {
    vq::testing::AmbienteSenha a;
    a.m.PastaAplicativo = kPastaApp;
    if (c.antes) a.registry.SetText(kHKLM, kSubChaveDesinstalacao, "UninstallString", *c.antes);
    vq::VerifyUnistall(a.m);
    EXPECT_EQ(a.registry.Text(kHKLM, kSubChaveDesinstalacao, "UninstallString"), c.depois) << c.antes.value_or("-");
    EXPECT_EQ(a.registry.Text(kHKLM, kSubChaveDesinstalacao, "UninstallStringBk"), c.bk) << c.antes.value_or("-");
  }
}

TEST(ArgumentosDaLinha, TakesWhatFollowsTheProgramsOwnPathElseWhatFollowsItsFirstWord) {
  const std::string longo = kPastaApp + "\\VarnelQuimbar.exe";
  const std::string curto = "C:\\PROGRA~1\\VARNEL~1\\VARNEL~1.EXE";
  const struct {
    std::string linha;
    const char* argumentos;
  } casos[] = {
      // As Windows' list of programs runs the stored command: unquoted, blanks and all.
      {longo + " uninstall", "uninstall"},
      {"c:\\program files\\VARNEL QUIMBAR\\varnelquimbar.EXE uninstall", "uninstall"},
      {kPastaApp + "\\VarnelQuimbar uninstall", "uninstall"},
      {longo + " \t uninstall agora", "uninstall agora"},
      {longo, ""},
      {longo + " ", ""},
      {curto + " uninstall", "uninstall"},
      {"C:\\Progra~1\\Varnel~1\\Varnel~1 uninstall", "uninstall"},
      {"\"" + longo + "\" uninstall", "uninstall"},
      {"\"" + curto + "\"uninstall", "uninstall"},
      // The path must end where the line's program does.
      {longo + "x uninstall", "Files\\Varnel Quimbar\\VarnelQuimbar.exex uninstall"},
      {kPastaApp + "\\VarnelQuimbar.exe.bak uninstall", "Files\\Varnel Quimbar\\VarnelQuimbar.exe.bak uninstall"},
      {kPastaApp + "\\Outro.exe uninstall", "Files\\Varnel Quimbar\\Outro.exe uninstall"},
      // Any other line: what follows the first word or the quoted name.
      {"C:\\x\\VarnelQuimbar.exe uninstall", "uninstall"},
      {"\"C:\\Program Files\\Outro\\VarnelQuimbar.exe\" uninstall", "uninstall"},
      {"\"C:\\Program Files\\Outro\\VarnelQuimbar.exe\"uninstall", "uninstall"},
      {"VarnelQuimbar.exe   \t uninstall agora", "uninstall agora"},
      {"VarnelQuimbar.exe uninstall ", "uninstall "},
      {"VarnelQuimbar.exe", ""},
      {"\"C:\\sem fim", ""},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(vq::ArgumentosDaLinha(c.linha, longo, curto), c.argumentos) << c.linha;
  // Without a short form (8.3 names switched off), and with no path known at all.
  EXPECT_EQ(vq::ArgumentosDaLinha(longo + " uninstall", longo, ""), "uninstall");
  EXPECT_EQ(vq::ArgumentosDaLinha(longo + " uninstall", "", ""), "Files\\Varnel Quimbar\\VarnelQuimbar.exe uninstall");
}

TEST(SeparaComando, SplitsTheProgramFromItsArguments) {
  vq::testing::AmbienteSenha a;
  a.files.AddFile(kDesinstalador, "MZ");
  a.files.AddFile("C:\\Program Files\\Varnel Quimbar\\unins000.exe extra.exe", "MZ");
  a.files.AddFolder("C:\\Program Files\\Pasta");
  const struct {
    std::string comando;
    vq::ComandoSeparado esperado;
  } casos[] = {
      {"\"" + kDesinstalador + "\"", {kDesinstalador, ""}},
      {"  \"" + kDesinstalador + "\"   /SILENT  /LOG ", {kDesinstalador, "/SILENT  /LOG"}},
      {"\"" + kDesinstalador, {kDesinstalador, ""}},
      {kDesinstalador, {kDesinstalador, ""}},
      {kDesinstalador + " /SILENT", {kDesinstalador, "/SILENT"}},
      // The longest part that names a file wins.
      {kDesinstalador + " extra.exe /x", {kDesinstalador + " extra.exe", "/x"}},
      // A folder is not a program.
      {"C:\\Program Files\\Pasta x", {"C:\\Program", "Files\\Pasta x"}},
      {"C:\\nada\\unins.exe /x", {"C:\\nada\\unins.exe", "/x"}},
      {"   ", {"", ""}},
      {"\"\"", {"", ""}},
  };
  for (const auto& c : casos) EXPECT_EQ(vq::SeparaComando(a.m, c.comando), c.esperado) << c.comando;
}

// ---------------------------------------------------------------------------
// Close requests

TEST_F(CicloVida, CloseRequestsByReason) {
  const struct {
    int motivo;
    bool saindo;
    bool assistente;  // the installer's wizard that may close the program
    bool permite;
    bool oculta;
  } casos[] = {
      {0, false, false, false, false}, {0, false, true, false, false}, {0, true, false, true, false},
      {1, false, false, false, true},  {1, false, true, false, true},  {1, true, false, true, false},
      {2, false, false, true, false},  {3, false, false, false, false}, {3, false, true, true, false},
      {3, true, false, true, false},   {4, false, true, false, false}, {5, false, false, false, false},
  };
  for (const auto& c : casos) {
    vq::testing::AmbienteSenha b;
    Registro r2;
    JanelaFalsa j2{r2, b.m};
    CarregamentosFalsos c2{r2};
    ProcessoFalso p2{r2, b.windows};
    j2.visivel = true;
    j2.caption = "Varnel Quimbar - Configurações";
    b.m.Saindo = c.saindo;
    if (c.assistente) b.windows.Add("TWizardForm", " Varnel Quimbar - programa de instalação", 4000);
    // The wizard's other title never allows a close.
    b.windows.Add("TWizardForm", "Varnel Quimbar - Programa de Instalação", 4000);
    const std::string rotulo = "reason " + std::to_string(c.motivo) + (c.saindo ? " exiting" : "") +
                               (c.assistente ? " wizard" : "");

    EXPECT_EQ(vq::CicloVida(b.m, j2, c2, p2).Form_QueryUnload(c.motivo), c.permite) << rotulo;

    EXPECT_EQ(j2.caption, "") << rotulo;
    EXPECT_EQ(r2.Tem("Oculta"), c.oculta) << rotulo;
    EXPECT_EQ(j2.visivel, !c.oculta) << rotulo;
    EXPECT_EQ(r2.Tem("OcultaPaineis"), !(c.motivo == 2 || c.saindo)) << rotulo;
    EXPECT_FALSE(r2.Tem("MostraSenha")) << rotulo;
    EXPECT_TRUE(b.windows.messages.empty()) << rotulo;
  }
}

TEST_F(CicloVida, RefusedCloseShowsTheOneTimeTrayHint) {
  janela.senhaCriada = true;
  EXPECT_FALSE(ciclo.Form_QueryUnload(1));
  EXPECT_FALSE(ciclo.Form_QueryUnload(0));
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(),
                       "MostraBalao(Para abrir a tela do Varnel Quimbar clique neste ícone|Varnel Quimbar)"),
            1);
  EXPECT_FALSE(janela.senhaCriada);
}

TEST_F(CicloVida, CloseFromOutsideWithASecondCopysVnWindowOpensThePasswordPrompt) {
  ComSenha();
  // Windows titled "VN" of this very process and of other programs are left alone.
  const Hwnd meu = a.windows.Add("X", "VN", a.windows.ownPid);
  const Hwnd alheio = a.windows.Add("X", "VN", kPidOutroPrograma);
  const Hwnd vn = a.windows.Add("VarnelQuimbarVN", "VN", kPidOutraCopia);
  a.windows.Add("TWizardForm", " Varnel Quimbar - programa de instalação", 4000);
  int bombeadasAntesDoPrompt = -1;
  janela.aoMostrarSenha = [&] { bombeadasAntesDoPrompt = a.pump.pumps; };

  EXPECT_FALSE(ciclo.Form_QueryUnload(3));

  EXPECT_EQ(Mensagens(vn), std::vector<unsigned>{kWmQuit});
  EXPECT_TRUE(Mensagens(meu).empty());
  EXPECT_TRUE(Mensagens(alheio).empty());
  EXPECT_EQ(bombeadasAntesDoPrompt, 1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"OcultaPaineis", "MostraSenha", "Mostra"}));
}

TEST_F(CicloVida, CloseFromOutsideWithOnlyOtherProgramsVnWindowsIsRefused) {
  const Hwnd alheio = a.windows.Add("X", "VN", kPidOutroPrograma);
  EXPECT_FALSE(ciclo.Form_QueryUnload(3));
  EXPECT_TRUE(Mensagens(alheio).empty());
  EXPECT_FALSE(r.Tem("MostraSenha"));
}

TEST_F(CicloVida, ExitStepsRemoveTheIconWriteTheAutostartSaveTheHistoryAndEnd) {
  a.m.PastaDados = kPasta;
  janela.bloqueados.AddItem("fotos - google chrome", 0, 0x42);
  janela.visitados.AddItem("notícias - google chrome", 0, 0x43);
  ciclo.Form_Unload();
  EXPECT_EQ(r.log, (std::vector<std::string>{"RemoveIconeTray", "RemoveInstaladoresBaixados", "Encerra(1)"}));
  EXPECT_EQ(a.registry.Text(kHKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "QV"),
            kPastaApp + "\\VarnelQuimbar.exe");
  EXPECT_EQ(a.files.ReadWhole(kPasta + "\\mw_historico.dat"), "B:fotos - google chrome\r\nL:notícias - google chrome\r\n");
  EXPECT_EQ(a.pump.pumps, 1);
}

TEST_F(CicloVida, ActivationNamesTheWindowOnlyWhenItsCaptionIsEmpty) {
  ciclo.Form_Activate();
  EXPECT_EQ(janela.caption, "Varnel Quimbar - Configurações");
  janela.caption = "outro";
  ciclo.Form_Activate();
  EXPECT_EQ(janela.caption, "outro");
}

// ---------------------------------------------------------------------------
// The remove button

TEST_F(CicloVida, RemoveButton) {
  ComSenha();
  const std::string comando = "\"" + kDesinstalador + "\"";

  janela.respostaPergunta = false;
  DefineDesinstalacao("UninstallStringBk", comando);
  ciclo.Command16_Click();
  EXPECT_TRUE(a.shell.executed.empty());

  janela.respostaPergunta = true;
  DefineDesinstalacao("UninstallStringBk", "");
  ciclo.Command16_Click();
  EXPECT_TRUE(a.shell.executed.empty());
  EXPECT_EQ(processo.codigo, -1);

  DefineDesinstalacao("UninstallStringBk", comando);
  a.shell.result = 2;
  ciclo.Command16_Click();
  EXPECT_EQ(a.shell.executed.size(), 1u);
  EXPECT_TRUE(vq::PegaSenha(a.m));
  EXPECT_FALSE(r.Tem("RemoveIconeTray"));
  EXPECT_TRUE(r.Tem("Mensagem(" + std::string(vq::kMsgRemocaoNaoIniciada) + comando + "|Varnel Quimbar)"));
  EXPECT_EQ(processo.codigo, -1);

  a.shell.result = 42;
  ciclo.Command16_Click();
  ASSERT_EQ(a.shell.executed.size(), 2u);
  EXPECT_EQ(a.shell.executed[1].file, kDesinstalador);
  EXPECT_EQ(a.shell.executed[1].parameters, "0");
  EXPECT_FALSE(vq::PegaSenha(a.m));
  EXPECT_TRUE(Reiniciado());
  ASSERT_GE(r.log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(r.log.end() - 3, r.log.end()),
            (std::vector<std::string>{"RemoveIconeTray", "RemoveInstaladoresBaixados", "Encerra(1)"}));
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "Pergunta(" + std::string(vq::kMsgRemover) + ")"), 4);
}

// ---------------------------------------------------------------------------
// The tray icon and its menu

TEST_F(CicloVida, TrayDoubleClickOpensTheWindowOnlyAfterTheRightPassword) {
  janela.senhaCerta = false;
  ciclo.PicTray_MouseMove(vq::kTrayDuploClique);
  EXPECT_FALSE(janela.visivel);
  janela.senhaCerta = true;
  ciclo.PicTray_MouseMove(vq::kTrayDuploClique);
  EXPECT_TRUE(janela.visivel);
  // While the window is shown a double-click does nothing.
  ciclo.PicTray_MouseMove(vq::kTrayDuploClique);
  EXPECT_EQ(r.log, (std::vector<std::string>{"MostraSenha", "MostraSenha", "Mostra"}));
  ciclo.PicTray_MouseMove(0x0200);
  EXPECT_EQ(r.log.size(), 3u);
}

TEST_F(CicloVida, TrayDoubleClickDuringATickOpensThePromptAfterTheTickWhileTheScanGoesOn) {
  vq::fake::FakeFrmMW frm;
  frm.handle = a.windows.Add("VarnelQuimbarMW", "", a.windows.ownPid);
  a.m.frmMW = &frm;
  a.windows.Add("Notepad", "bloco de notas");
  std::vector<std::string> logNaCessao;
  a.pump.onPump = [&] {
    if (a.pump.pumps != 2) return;
    ciclo.PicTray_MouseMove(vq::kTrayDuploClique);
    logNaCessao = r.log;
  };
  bool timerLigado = false, tickEmCurso = true;
  std::uint64_t varredurasComOPrompt = 0;
  janela.aoMostrarSenha = [&] {
    timerLigado = frm.timerLigado;
    tickEmCurso = a.m.Tick.EmCurso();
    // The prompt's message loop dispatches the scan timer: that tick runs in full.
    const std::uint64_t antes = a.m.Varreduras;
    vq::Timer1_Timer(a.m);
    varredurasComOPrompt = a.m.Varreduras - antes;
  };

  vq::Timer1_Timer(a.m);

  EXPECT_TRUE(logNaCessao.empty()) << "the prompt opened inside the tick's yield";
  EXPECT_EQ(r.log, (std::vector<std::string>{"MostraSenha", "Mostra"}));
  EXPECT_TRUE(timerLigado);
  EXPECT_FALSE(tickEmCurso);
  EXPECT_EQ(varredurasComOPrompt, 1u);
  a.m.frmMW = nullptr;
}

TEST_F(CicloVida, HistoryIsWrittenWhenItChangedAtMostEveryThirtySeconds) {
  a.m.PastaDados = kPasta;
  const std::string arquivo = kPasta + "\\mw_historico.dat";
  auto arquivoAgora = [&] { return a.files.ReadWhole(arquivo).value_or("<nenhum>"); };
  auto em = [&](std::int64_t ms) {
    a.clock.nowMs = ms;
    ciclo.SalvaHistoricoSeMudou();
    return arquivoAgora();
  };
  janela.bloqueados.AddItem("a", 0, 1);
  EXPECT_EQ(em(1000), "B:a\r\n");
  janela.bloqueados.AddItem("b", 0, 1);
  EXPECT_EQ(em(20000), "B:a\r\n") << "not again within 30 s";
  EXPECT_EQ(em(31000), "B:b\r\nB:a\r\n");
  // Unchanged lists write nothing (the file removed behind its back stays away).
  a.files.RemoveFile(arquivo);
  EXPECT_EQ(em(61000), "<nenhum>");
  // A failed write is tried again at the next turn.
  janela.visitados.AddItem("v", 0, 1);
  a.files.failWrites = true;
  EXPECT_EQ(em(91000), "<nenhum>");
  a.files.failWrites = false;
  EXPECT_EQ(em(100000), "<nenhum>");
  EXPECT_EQ(em(121000), "B:b\r\nB:a\r\nL:v\r\n");
}

TEST_F(CicloVida, HistoryLoadedAtStartIsNotWrittenBackUnchanged) {
  ComSenha();
  a.files.AddFile(kPasta + "\\mw_historico.dat", "B:bloqueada\r\n");
  ciclo.Form_Load();
  a.files.RemoveFile(kPasta + "\\mw_historico.dat");
  a.clock.nowMs = 100000;
  ciclo.SalvaHistoricoSeMudou();
  EXPECT_FALSE(a.files.ReadWhole(kPasta + "\\mw_historico.dat"));
}

TEST_F(CicloVida, TrayRightClickBringsTheWindowForwardThenPopsUpTheMenuWithConfigurarOnlyWhileHidden) {
  ciclo.PicTray_MouseMove(vq::kTrayBotaoDireitoSolto);
  janela.visivel = true;
  ciclo.PicTray_MouseMove(vq::kTrayBotaoDireitoSolto);
  EXPECT_EQ(r.log, (std::vector<std::string>{"TrazParaFrente", "Menu(1)", "TrazParaFrente", "Menu(0)"}));
}

TEST_F(CicloVida, TrayClicksAreIgnoredWhileADialogOrATrayPanelIsOpen) {
  bool vq::Module1::*flags[] = {&vq::Module1::SenhaAberta, &vq::Module1::UpdateAberto, &vq::Module1::PausaAberta,
                                &vq::Module1::DialogoAberto, &vq::Module1::SobreAberto};
  for (auto flag : flags) {
    a.m.*flag = true;
    ciclo.PicTray_MouseMove(vq::kTrayDuploClique);
    ciclo.PicTray_MouseMove(vq::kTrayBotaoDireitoSolto);
    a.m.*flag = false;
  }
  janela.painelBandeja = true;
  ciclo.PicTray_MouseMove(vq::kTrayDuploClique);
  ciclo.PicTray_MouseMove(vq::kTrayBotaoDireitoSolto);
  EXPECT_TRUE(r.log.empty());
}

TEST_F(CicloVida, SairAsksForThePasswordEvenWithTheWindowShownThenRunsTheExitSteps) {
  janela.visivel = true;
  janela.senhaCerta = false;
  ciclo.MsSair_Click();
  EXPECT_FALSE(a.m.Saindo);
  EXPECT_EQ(r.log, std::vector<std::string>{"MostraSenha"});

  janela.senhaCerta = true;
  ciclo.MsSair_Click();
  EXPECT_TRUE(a.m.Saindo);
  EXPECT_EQ(r.log, (std::vector<std::string>{"MostraSenha", "MostraSenha", "DescarregaMenu", "RemoveIconeTray",
                                             "RemoveInstaladoresBaixados", "Encerra(1)"}));
}

TEST_F(CicloVida, ConfigurarOpensTheHiddenWindowAfterThePassword) {
  ciclo.MnConfigurar_Click();
  EXPECT_TRUE(janela.visivel);
  ciclo.MnConfigurar_Click();
  EXPECT_EQ(r.log, (std::vector<std::string>{"MostraSenha", "Mostra"}));
}

}  // namespace
