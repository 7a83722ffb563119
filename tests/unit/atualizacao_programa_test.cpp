// The update window's program step: the update script's replies down to what
// Label1 shows and whether an installer is ready, the pass's own folder for it,
// and "&Finalizar".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sha256.h"
#include "unit/atualizacao_ambiente.h"

namespace vq::testing {
namespace {

using fake::FakeHttp;
using platform::HttpResult;

const std::string kScript = std::string(AmbienteAtualizacao::kServidor) + "/update.php?prog=Varnel%20Quimbar";
const std::string kInstaladorRemoto = "https://downloads.exemplo.invalid/vq/vnsetup-9.9.9.exe";
const std::string kTemp = "C:\\users\\user\\Temp\\";
const std::string kCorpoInstalador = "MZ instalador de teste";

std::string Maiusculas(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string Sha(const std::string& dados) {
  const auto d = platform::Sha256::Hash(dados);
  return Hexadecimal(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// Everything below the temporary folder.
std::vector<std::string> NaTemp(const fake::FakeFileSystem& files) {
  std::vector<std::string> v;
  for (const auto& e : files.entries()) {
    if (e.first.size() > kTemp.size() && e.first.compare(0, kTemp.size(), kTemp) == 0) v.push_back(e.first);
  }
  return v;
}

// The downloaded installer: "vq" and 32 hexadecimal digits, a folder of the
// pass's own, then the title without blanks.
std::string Instalador(const fake::FakeFileSystem& files) {
  for (const auto& c : NaTemp(files)) {
    const std::string nome = "\\VarnelQuimbar.exe";
    const bool numaPasta = c.find('\\', kTemp.size()) != std::string::npos;
    if (numaPasta && c.compare(c.size() - nome.size(), nome.size(), nome) == 0) return c;
  }
  return {};
}

class ProgramaTest : public ::testing::Test {
 protected:
  ProgramaTest() {
    a.Instala(Banco("10"));
    // The database step that follows a program step without an installer.
    a.http.Serve(std::string(AmbienteAtualizacao::kServidor) + "/downloads/up.dat",
                 FakeHttp::Fails(HttpResult::kBadStatus, 404));
    a.http.Serve(kInstaladorRemoto, FakeHttp::Drip(kCorpoInstalador, 4, 300));
  }
  AmbienteAtualizacao a;
};

TEST_F(ProgramaTest, RepliesOfTheUpdateScript) {
  const std::string hash = Sha(kCorpoInstalador);
  const std::string oferta = "!*!Varnel!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + hash;
  const struct {
    const char* nome;
    std::string resposta;  // "<none>": the request fails
    std::string label1;
    bool pronto;
    int downloads;  // requests for the installer
  } kCasos[] = {
      {"with the closing separator", oferta + "!*!", kMsgInstalando, true, 1},
      {"without it", oferta, kMsgInstalando, true, 1},
      {"hash in capitals", "!*!Varnel!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Maiusculas(hash), kMsgInstalando, true,
       1},
      {"without the leading separator", oferta.substr(3), std::string(kMarcaOferta) + oferta.substr(3), false, 0},
      {"without any separator", "Varnel 9.9.9", kMsgSemConexao, false, 0},
      {"not newer", "!*!Varnel!*!1.0.0!*!" + kInstaladorRemoto + "!*!" + hash, kMsgVersaoMaisRecente, false, 0},
      {"weighed 1.0.0 all the same", "!*!Varnel!*!0.10.0!*!" + kInstaladorRemoto + "!*!" + hash,
       kMsgVersaoMaisRecente, false, 0},
      {"empty", "", kMsgSemConexao, false, 0},
      {"no reply", "<none>", kMsgSemConexao, false, 0},
      {"an http installer", "!*!Varnel!*!9.9.9!*!http://downloads.exemplo.invalid/vq.exe!*!" + hash,
       kMsgDownloadFalhou, false, 0},
      {"no field 4", "!*!Varnel!*!9.9.9!*!" + kInstaladorRemoto + "!*!", kMsgDownloadFalhou, false, 0},
      {"field 4 short", "!*!Varnel!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + hash.substr(1), kMsgDownloadFalhou,
       false, 0},
      {"field 4 not hex", "!*!Varnel!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + std::string(64, 'g'),
       kMsgDownloadFalhou, false, 0},
      {"wrong field 4", "!*!Varnel!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha("outro"), kMsgAtualizacaoFalhou,
       false, 1},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    a.http.requests.clear();
    if (c.resposta == "<none>") {
      a.http.Serve(kScript, FakeHttp::Fails(HttpResult::kNetwork));
    } else {
      a.http.Serve(kScript, FakeHttp::Done(c.resposta));
    }
    JanelaAberta j(a);
    j.modelo.Form_Activate();
    EXPECT_EQ(j.Fim().Label1, c.label1);
    EXPECT_EQ(j.Fim().cmdOkCaption, c.pronto ? kCaptionFinalizar : kCaptionOk);
    EXPECT_EQ(j.Fim().Label4, c.pronto ? kMsgCliqueFinalizar : kMsgLabel4);
    EXPECT_TRUE(j.Fim().Image4Visible);
    // The installer stays, in its folder, only when it is the one the reply named.
    EXPECT_EQ(NaTemp(a.files).size(), c.pronto ? 2u : 0u);
    if (c.pronto) {
      EXPECT_EQ(a.files.ReadWhole(Instalador(a.files)), kCorpoInstalador);
    }
    int downloads = 0;
    for (const auto& r : a.http.requests) downloads += r.url == kInstaladorRemoto;
    EXPECT_EQ(downloads, c.downloads);
    // The database step runs exactly when no installer is ready.
    EXPECT_EQ(a.Pedidos("/downloads/up.dat"), c.pronto ? 0 : 1);
    ASSERT_GE(a.http.requests.size(), 1u);
    EXPECT_EQ(a.http.requests[0].url, kScript);
    EXPECT_TRUE(a.m.UpdateAberto);
    j.modelo.cmdCancelar_Click();
    EXPECT_EQ(NaTemp(a.files), std::vector<std::string>{}) << "closing left the installer";
  }
}

TEST_F(ProgramaTest, TheDownloadShowsItsStagesAndProgress) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  JanelaAberta j(a);
  j.modelo.Form_Activate();
  const std::vector<std::string> esperados = {"",
                                              kMsgEstabelecendo,
                                              "Iniciar download da versão 9.9.9",
                                              "Fazendo download da versão 9.9.9",
                                              kMsgAguarde,
                                              kMsgPreparando,
                                              kMsgInstalando};
  EXPECT_EQ(j.janela.Textos(&ControlesUpdate::Label1), esperados);
  // 22 bytes in four reports: 5, 11 and 16 of 22.
  EXPECT_EQ(j.janela.pb1.vistos, (std::vector<std::int32_t>{0, 23, 50, 73}));
  EXPECT_FALSE(j.Fim().PB1Visible);
  EXPECT_TRUE(j.Fim().Timer1Enabled);  // it goes on behind the hidden picture
  EXPECT_FALSE(j.Fim().Image2Visible);
  EXPECT_EQ(a.http.requests[1].options.timeoutSeconds, 8);
  EXPECT_TRUE(a.http.requests[1].options.requireLength);
}

TEST_F(ProgramaTest, AFailedDownloadSaysSoAndLeavesNothing) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  a.http.Serve(kInstaladorRemoto, FakeHttp::Stalls(100, 1000, 500));
  JanelaAberta j(a);
  const auto inicio = a.clock.nowMs;
  j.modelo.Form_Activate();
  EXPECT_EQ(NaTemp(a.files), std::vector<std::string>{});
  EXPECT_EQ(j.Fim().Label1, kMsgDownloadFalhou);
  EXPECT_EQ(j.Fim().cmdOkCaption, kCaptionOk);
  // 8 s after the last sign of life, then the database step.
  EXPECT_GT(a.clock.nowMs - inicio, 8500);
  EXPECT_EQ(a.Pedidos("/downloads/up.dat"), 1);
}

TEST_F(ProgramaTest, EachPassDownloadsIntoAFolderOfItsOwn) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  // Files of a fixed name that someone prepared in TEMP are neither used nor touched.
  a.files.AddFile(kTemp + "VarnelQuimbar.exe", "preparado");
  a.files.AddFolder(kTemp + "vq");
  std::vector<std::string> pastas;
  for (int i = 0; i < 2; ++i) {
    JanelaAberta j(a);
    j.modelo.Form_Activate();
    ASSERT_EQ(j.Fim().cmdOkCaption, kCaptionFinalizar);
    const std::string instalador = Instalador(a.files);
    const std::string pasta = instalador.substr(0, instalador.rfind('\\'));
    ASSERT_EQ(pasta.size(), kTemp.size() + 2 + 32) << pasta;
    EXPECT_EQ(pasta.substr(kTemp.size(), 2), "vq");
    EXPECT_EQ(pasta.find_first_not_of("0123456789abcdef", kTemp.size() + 2), std::string::npos) << pasta;
    pastas.push_back(pasta);
  }
  EXPECT_NE(pastas[0], pastas[1]);
  EXPECT_EQ(NaTemp(a.files), (std::vector<std::string>{kTemp + "VarnelQuimbar.exe", kTemp + "vq"}));
  EXPECT_EQ(a.files.ReadWhole(kTemp + "VarnelQuimbar.exe"), "preparado");
}

// A run that ended while it held its installer (killed, or the power went) left
// its pass's folder behind. The next pass removes such folders before anything
// else, and nothing more of the user's temporary folder.
TEST_F(ProgramaTest, APassFirstRemovesTheInstallerFoldersAnEarlierRunLeft) {
  using platform::kAttrArchive;
  using platform::kAttrDirectory;
  using platform::kAttrReparsePoint;
  a.http.Serve(kScript, FakeHttp::Done("x"));
  // 32 lower-case hexadecimal digits, different for each n.
  const auto hex = [](int n) { return Hexadecimal(std::string(16, static_cast<char>(n))); };
  struct Entrada {
    std::string nome;
    std::uint32_t atributos = kAttrArchive;
  };
  const std::vector<Entrada> kSoInstalador = {{"VarnelQuimbar.exe"}};
  const struct {
    const char* caso;
    std::string pasta;  // in TEMP
    std::uint32_t atributosPasta;
    std::vector<Entrada> dentro;
    bool emUso;  // its files cannot be deleted (an installer still running)
    bool removida;
  } kCasos[] = {
      {"only the installer", "vq" + hex(1), kAttrDirectory, kSoInstalador, false, true},
      {"nothing", "vq" + hex(2), kAttrDirectory, {}, false, true},
      {"a hidden read-only installer", "vq" + hex(3), kAttrDirectory,
       {{"VarnelQuimbar.exe", platform::kAttrHidden | platform::kAttrReadOnly}}, false, true},
      {"the installer in use", "vq" + hex(4), kAttrDirectory, kSoInstalador, true, false},
      {"the installer and a transfer's file", "vq" + hex(5), kAttrDirectory, {{"VarnelQuimbar.exe"}, {"vq12.tmp"}},
       false, false},
      {"a transfer's file only", "vq" + hex(6), kAttrDirectory, {{"vq12.tmp"}}, false, false},
      {"a file of another name", "vq" + hex(7), kAttrDirectory, {{"setup.exe"}}, false, false},
      {"a sub-folder of the installer's name", "vq" + hex(8), kAttrDirectory,
       {{"VarnelQuimbar.exe", kAttrDirectory}}, false, false},
      {"a link of the installer's name", "vq" + hex(9), kAttrDirectory,
       {{"VarnelQuimbar.exe", kAttrArchive | kAttrReparsePoint}}, false, false},
      {"a junction to a folder with the installer", "vq" + hex(10), kAttrDirectory | kAttrReparsePoint,
       kSoInstalador, false, false},
      {"a file of such a name", "vq" + hex(11), kAttrArchive, {}, false, false},
      {"31 digits", "vq" + hex(12).substr(1), kAttrDirectory, kSoInstalador, false, false},
      {"33 digits", "vq" + hex(13) + "0", kAttrDirectory, kSoInstalador, false, false},
      {"capital digits", "vq" + Maiusculas(hex(14)), kAttrDirectory, kSoInstalador, false, false},
      {"a capital prefix", "VQ" + hex(15), kAttrDirectory, kSoInstalador, false, false},
      {"a digit that is not hexadecimal", "vq" + hex(16).substr(1) + "g", kAttrDirectory, kSoInstalador, false,
       false},
      {"another prefix", "vx" + hex(17), kAttrDirectory, kSoInstalador, false, false},
  };
  for (const auto& c : kCasos) {
    a.files.AddFile(kTemp + c.pasta, "", c.atributosPasta);
    for (const auto& e : c.dentro) a.files.AddFile(kTemp + c.pasta + "\\" + e.nome, "MZ antigo", e.atributos);
    if (c.emUso) a.files.refusedFolders.push_back(kTemp + c.pasta);
  }
  JanelaAberta j(a);
  std::vector<std::string> aoConectar;
  j.janela.aoMostrar = [&](const ControlesUpdate& c) {
    if (c.Label1 == kMsgEstabelecendo && aoConectar.empty()) aoConectar = NaTemp(a.files);
  };
  j.modelo.Form_Activate();
  ASSERT_EQ(j.Fim().Label1, kMsgSemConexao);
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.caso);
    const std::string pasta = kTemp + c.pasta;
    EXPECT_EQ(a.files.Attributes(pasta).has_value(), !c.removida);
    EXPECT_EQ(std::count(aoConectar.begin(), aoConectar.end(), pasta), c.removida ? 0 : 1);
    if (c.removida) continue;
    EXPECT_EQ(a.files.Attributes(pasta), c.atributosPasta);
    for (const auto& e : c.dentro) {
      EXPECT_EQ(a.files.Attributes(pasta + "\\" + e.nome), e.atributos) << e.nome;
    }
  }
}

TEST_F(ProgramaTest, AFolderThatCannotBeMadeIsAnErrorAndTheDatabaseStepFollows) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  a.files.refusedFolders = {kTemp};
  JanelaAberta j(a);
  j.modelo.Form_Activate();
  EXPECT_EQ(j.Fim().Label1, TextoErro(70));
  EXPECT_EQ(a.Pedidos("/downloads/up.dat"), 1);
  int downloads = 0;
  for (const auto& r : a.http.requests) downloads += r.url == kInstaladorRemoto;
  EXPECT_EQ(downloads, 0);
}

TEST_F(ProgramaTest, TheRequestGoesToTheAdministratorsHostOnly) {
  a.http.Serve(kScript, FakeHttp::Done("x"));
  const struct {
    const char* valor;
    bool hklm;
    const char* pedido;
  } kCasos[] = {
      {"127.0.0.1:8443", true, "https://127.0.0.1:8443/update.php?prog=Varnel%20Quimbar"},
      {"atualiza.exemplo.invalid", true, "https://atualiza.exemplo.invalid/update.php?prog=Varnel%20Quimbar"},
      {"[::1]:8443", true, "https://[::1]:8443/update.php?prog=Varnel%20Quimbar"},
      // Anything that could add a user, a path or a scheme is not a host.
      {"x.invalid/evil?", true, kScript.c_str()},
      {"user@x.invalid", true, kScript.c_str()},
      {"http://x.invalid", true, kScript.c_str()},
      {"x.invalid:99999", true, kScript.c_str()},
      // The protected user's side of the registry changes nothing.
      {"127.0.0.1:9", false, kScript.c_str()},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.valor);
    a.registry.DeleteKey(platform::kHKLM, "Software\\Microsoft\\Internet Explorer\\Config");
    a.m.RegistroWindows.WriteString(std::string(c.hklm ? "HKLM" : "HKCU") + "\\Software\\Microsoft\\Internet Explorer\\Config",
                                    kValorServidorAtualizacao, c.valor);
    a.http.requests.clear();
    JanelaAberta j(a);
    j.modelo.Form_Activate();
    ASSERT_FALSE(a.http.requests.empty());
    EXPECT_EQ(a.http.requests[0].url, c.pedido);
  }
}

class FinalizarTest : public ProgramaTest {
 protected:
  FinalizarTest() {
    a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
    j.modelo.Form_Activate();
  }
  JanelaAberta j{a};
};

TEST_F(FinalizarTest, StartsTheCheckedInstallerSilentlyAndEndsTheProgram) {
  ASSERT_EQ(j.Fim().cmdOkCaption, kCaptionFinalizar);
  const std::string instalador = Instalador(a.files);
  // The exit steps that end the program ask every update window for its installer.
  a.principal.aoEncerrar = [&] { j.modelo.RemoveInstaladorAoEncerrar(); };
  j.modelo.cmdOk_Click();
  ASSERT_EQ(a.shell.executed.size(), 1u);
  const auto& c = a.shell.executed[0];
  EXPECT_EQ(c.verb, "Open");
  EXPECT_EQ(c.file, instalador);
  EXPECT_EQ(c.parameters, "/silent");
  EXPECT_EQ(c.directory, "");
  EXPECT_EQ(c.show, 0);
  EXPECT_EQ(a.principal.encerramentos, 1);
  // The started installer stays where it runs from, whatever the window does next.
  j.modelo.Form_Unload();
  EXPECT_EQ(a.files.ReadWhole(instalador), kCorpoInstalador);
}

// Ending the program ends protection: with the main window hidden (the tray's
// road) only after the password; with it shown the password was given already.
TEST_F(FinalizarTest, WithTheMainWindowHiddenThePasswordComesFirst) {
  const struct {
    const char* nome;
    bool visivel;
    bool senhaCerta;
    int senhas;
    bool inicia;
  } kCasos[] = {
      {"shown", true, false, 0, true},
      {"hidden, right password", false, true, 1, true},
      {"hidden, wrong password or prompt closed", false, false, 1, false},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    AmbienteAtualizacao b;
    b.Instala(Banco("10"));
    b.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
    b.http.Serve(kInstaladorRemoto, FakeHttp::Done(kCorpoInstalador));
    JanelaAberta k(b);
    k.modelo.Form_Activate();
    b.principal.visivel = c.visivel;
    b.principal.senhaCerta = c.senhaCerta;
    bool cinzaNoPrompt = false;
    b.principal.aoPedirSenha = [&] { cinzaNoPrompt = !k.Fim().cmdOkEnabled; };
    k.modelo.cmdOk_Click();
    EXPECT_EQ(b.principal.senhasPedidas, c.senhas);
    if (c.senhas) {
      EXPECT_TRUE(cinzaNoPrompt);
    }
    EXPECT_EQ(b.shell.executed.size(), c.inicia ? 1u : 0u);
    EXPECT_EQ(b.principal.encerramentos, c.inicia ? 1 : 0);
    if (c.inicia) continue;
    // Left as it was: the window, its button and the checked installer.
    EXPECT_FALSE(k.janela.fechada);
    EXPECT_TRUE(k.Fim().cmdOkEnabled);
    EXPECT_EQ(k.Fim().cmdOkCaption, kCaptionFinalizar);
    EXPECT_EQ(k.Fim().Label1, kMsgInstalando);
    EXPECT_EQ(b.files.ReadWhole(Instalador(b.files)), kCorpoInstalador);
    b.principal.senhaCerta = true;
    k.modelo.cmdOk_Click();
    EXPECT_EQ(b.shell.executed.size(), 1u);
    EXPECT_EQ(b.principal.encerramentos, 1);
  }
}

TEST_F(FinalizarTest, OneStartOnlyWhileThePromptAndTheExitStepsYield) {
  a.principal.visivel = false;
  a.principal.senhaCerta = true;
  // Clicks that waited in the queue come while the prompt is open and while the
  // exit steps run.
  a.principal.aoPedirSenha = [&] { j.modelo.cmdOk_Click(); };
  bool cinza = false;
  a.principal.aoEncerrar = [&] {
    cinza = !j.Fim().cmdOkEnabled;
    j.modelo.cmdOk_Click();
    j.modelo.cmdOk_Click();
  };
  j.modelo.cmdOk_Click();
  EXPECT_EQ(a.principal.senhasPedidas, 1);
  EXPECT_EQ(a.shell.executed.size(), 1u);
  EXPECT_EQ(a.principal.encerramentos, 1);
  EXPECT_TRUE(cinza);
  EXPECT_FALSE(j.Fim().cmdOkEnabled);
}

TEST_F(FinalizarTest, ClosingTheWindowRemovesTheInstallerAlsoDuringThePrompt) {
  a.principal.visivel = false;
  a.principal.senhaCerta = true;
  a.principal.aoPedirSenha = [&] { j.modelo.cmdCancelar_Click(); };
  j.modelo.cmdOk_Click();
  EXPECT_TRUE(j.janela.fechada);
  EXPECT_TRUE(a.shell.executed.empty());
  EXPECT_EQ(a.principal.encerramentos, 0);
  EXPECT_EQ(NaTemp(a.files), std::vector<std::string>{});
}

// Log-off, shut-down or "Sair" end the process through the exit steps, which
// unload no update window: they ask it for its installer, which goes at once, and
// a click that was already on its way finds nothing to start.
TEST_F(FinalizarTest, TheProgramEndingRemovesTheOfferedInstaller) {
  const struct {
    const char* nome;
    bool naSenha;  // the end comes while "&Finalizar" asks for the password
  } kCasos[] = {{"offered", false}, {"during the password prompt", true}};
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    AmbienteAtualizacao b;
    b.Instala(Banco("10"));
    b.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
    b.http.Serve(kInstaladorRemoto, FakeHttp::Done(kCorpoInstalador));
    JanelaAberta k(b);
    k.modelo.Form_Activate();
    ASSERT_EQ(k.Fim().cmdOkCaption, kCaptionFinalizar);
    ASSERT_EQ(NaTemp(b.files).size(), 2u);
    std::vector<std::string> aoEncerrar{"<not asked>"};
    const auto encerra = [&] {
      k.modelo.RemoveInstaladorAoEncerrar();
      aoEncerrar = NaTemp(b.files);
    };
    b.principal.visivel = !c.naSenha;
    b.principal.senhaCerta = true;
    if (c.naSenha) {
      b.principal.aoPedirSenha = encerra;
    } else {
      encerra();
    }
    k.modelo.cmdOk_Click();
    EXPECT_EQ(aoEncerrar, std::vector<std::string>{});
    EXPECT_TRUE(b.shell.executed.empty());
    EXPECT_EQ(b.principal.encerramentos, 0);
    EXPECT_EQ(NaTemp(b.files), std::vector<std::string>{});
  }
}

TEST_F(FinalizarTest, AChangedInstallerIsDeletedAndNotStarted) {
  a.files.AddFile(Instalador(a.files), "MZ trocado");
  j.modelo.cmdOk_Click();
  EXPECT_TRUE(a.shell.executed.empty());
  EXPECT_EQ(a.principal.encerramentos, 0);
  EXPECT_EQ(NaTemp(a.files), std::vector<std::string>{});
  EXPECT_EQ(j.Fim().Label1, kMsgAtualizacaoFalhou);
  EXPECT_FALSE(j.janela.fechada);
  // Nothing is left to start: the button now closes the window.
  j.modelo.cmdOk_Click();
  EXPECT_TRUE(a.shell.executed.empty());
  EXPECT_TRUE(j.janela.fechada);
  EXPECT_FALSE(a.m.UpdateAberto);
}

TEST_F(FinalizarTest, AnInstallerThatDoesNotStartKeepsTheProgramRunning) {
  a.shell.result = 2;  // file not found
  j.modelo.cmdOk_Click();
  EXPECT_EQ(a.shell.executed.size(), 1u);
  EXPECT_EQ(a.principal.encerramentos, 0);
  EXPECT_EQ(j.Fim().Label1, kMsgAtualizacaoFalhou);
  // It may be tried again (an administrator's prompt refused by mistake).
  EXPECT_TRUE(j.Fim().cmdOkEnabled);
  a.shell.result = 42;
  j.modelo.cmdOk_Click();
  EXPECT_EQ(a.shell.executed.size(), 2u);
  EXPECT_EQ(a.principal.encerramentos, 1);
}

TEST_F(ProgramaTest, ClosingWhileWaitingForTheInstallerRemovesIt) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  JanelaAberta j(a);
  bool viuArquivo = false;
  j.janela.aoMostrar = [&](const ControlesUpdate& c) {
    if (c.Label1 != kMsgAguarde || j.janela.fechada) return;
    viuArquivo = !Instalador(a.files).empty();
    j.modelo.cmdCancelar_Click();
  };
  j.modelo.Form_Activate();
  EXPECT_TRUE(viuArquivo);
  EXPECT_TRUE(j.janela.fechada);
  EXPECT_EQ(NaTemp(a.files), std::vector<std::string>{});
  EXPECT_EQ(a.Pedidos("/downloads/up.dat"), 0);
}

TEST_F(ProgramaTest, TheFolderGoesOnceACancelledTransferHasLetItsFileGo) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  a.http.Serve(kInstaladorRemoto, FakeHttp::Drip(kCorpoInstalador, 10, 1000));
  JanelaAberta j(a);
  // A transfer's temporary file that stays a while after the cancel, as a
  // background read does until its next block.
  std::string temporario;
  std::int64_t soltaEm = 0;
  a.pump.onPump = [&] {
    if (temporario.empty() && j.janela.pb1.vistos.size() >= 2) {
      temporario = NaTemp(a.files).at(0) + "\\vq7.tmp";
      a.files.AddFile(temporario, "parte");
      j.modelo.cmdCancelar_Click();
      soltaEm = a.clock.nowMs + 3000;
    } else if (!temporario.empty() && a.clock.nowMs >= soltaEm && a.files.Attributes(temporario)) {
      a.files.RemoveFile(temporario);
    }
  };
  a.http.Attach(a.pump);
  j.modelo.Form_Activate();
  ASSERT_FALSE(temporario.empty());
  EXPECT_TRUE(j.janela.fechada);
  EXPECT_EQ(NaTemp(a.files), std::vector<std::string>{});
}

// The pass waits up to 10 s for a cancelled transfer to let its file go before
// the folder can; "Sair" in that wait ends the process before the pass looks
// again, so the exit steps remove what can go by then.
TEST_F(ProgramaTest, TheProgramEndingWhileTheFolderWaitsForATransferRemovesIt) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  a.http.Serve(kInstaladorRemoto, FakeHttp::Drip(kCorpoInstalador, 10, 1000));
  JanelaAberta j(a);
  std::string temporario;
  std::int64_t soltaEm = 0;
  std::vector<std::string> naEspera, aoEncerrar{"<not asked>"};
  a.pump.onPump = [&] {
    if (temporario.empty() && j.janela.pb1.vistos.size() >= 2) {
      temporario = NaTemp(a.files).at(0) + "\\vq7.tmp";
      a.files.AddFile(temporario, "parte");
      j.modelo.cmdCancelar_Click();
      soltaEm = a.clock.nowMs + 3000;
    } else if (!temporario.empty() && a.clock.nowMs >= soltaEm && a.files.Attributes(temporario)) {
      naEspera = NaTemp(a.files);
      a.files.RemoveFile(temporario);
      j.modelo.RemoveInstaladorAoEncerrar();
      aoEncerrar = NaTemp(a.files);
    }
  };
  a.http.Attach(a.pump);
  j.modelo.Form_Activate();
  ASSERT_EQ(naEspera.size(), 2u) << "the pass did not wait with its folder";
  EXPECT_EQ(aoEncerrar, std::vector<std::string>{});
}

TEST_F(ProgramaTest, ClosingDuringTheDownloadCancelsItAndEndsThePass) {
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  a.http.Serve(kInstaladorRemoto, FakeHttp::Drip(kCorpoInstalador, 10, 1000));
  JanelaAberta j(a);
  bool fechou = false;
  std::size_t mostradosAoFechar = 0;
  a.pump.onPump = [&] {
    if (!fechou && j.janela.pb1.vistos.size() >= 3) {
      fechou = true;
      j.modelo.cmdCancelar_Click();
      mostradosAoFechar = j.janela.estados.size();
    }
  };
  a.http.Attach(a.pump);
  j.modelo.Form_Activate();
  ASSERT_TRUE(fechou);
  EXPECT_TRUE(j.janela.fechada);
  EXPECT_FALSE(a.m.UpdateAberto);
  EXPECT_EQ(NaTemp(a.files), std::vector<std::string>{});
  EXPECT_EQ(a.Pedidos("/downloads/up.dat"), 0);
  EXPECT_EQ(j.janela.estados.size(), mostradosAoFechar);  // the closed window is left alone
  bool cancelado = false;
  for (const auto& r : a.http.requests) cancelado |= r.url == kInstaladorRemoto && r.cancelled;
  EXPECT_TRUE(cancelado);
}

TEST_F(ProgramaTest, OnePassPerShowingAndTheActivityFramesAlternate) {
  a.http.Serve(kScript, FakeHttp::Done("x"));
  JanelaAberta j(a);
  j.modelo.Form_Activate();
  const auto pedidos = a.http.requests.size();
  j.modelo.Form_Activate();  // activated again after a message box
  EXPECT_EQ(a.http.requests.size(), pedidos);
  std::vector<int> quadros;
  for (int i = 0; i < 4; ++i) {
    j.modelo.Timer1_Timer();
    quadros.push_back(j.Fim().Image2Quadro);
  }
  EXPECT_EQ(quadros, (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
}  // namespace vq::testing
