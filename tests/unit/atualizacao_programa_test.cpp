// The update window's program step: the update script's replies down to what
// Label1 shows and whether an installer is ready, and "&Finalizar".
#include <gtest/gtest.h>

#include <string>

#include "platform/sha256.h"
#include "unit/atualizacao_ambiente.h"

namespace vq::testing {
namespace {

using fake::FakeHttp;
using platform::HttpResult;

const std::string kScript = std::string(AmbienteAtualizacao::kServidor) + "/update.php?prog=Varnel%20Quimbar";
const std::string kInstaladorRemoto = "https://downloads.exemplo.invalid/vq/vnsetup-9.9.9.exe";
const std::string kInstaladorLocal = "C:\\users\\user\\Temp\\VarnelQuimbar.exe";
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
    // The installer stays in TEMP only when it is the one the reply named.
    EXPECT_EQ(a.files.ReadWhole(kInstaladorLocal).has_value(), c.pronto);
    int downloads = 0;
    for (const auto& r : a.http.requests) downloads += r.url == kInstaladorRemoto;
    EXPECT_EQ(downloads, c.downloads);
    // The database step runs exactly when no installer is ready.
    EXPECT_EQ(a.Pedidos("/downloads/up.dat"), c.pronto ? 0 : 1);
    ASSERT_GE(a.http.requests.size(), 1u);
    EXPECT_EQ(a.http.requests[0].url, kScript);
    EXPECT_TRUE(a.m.UpdateAberto);
    a.files.RemoveFile(kInstaladorLocal);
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

TEST_F(ProgramaTest, AnEarlierInstallerIsDeletedAndAFailedDownloadSaysSo) {
  a.files.AddFile(kInstaladorLocal, "antigo");
  a.http.Serve(kScript, FakeHttp::Done("!*!V!*!9.9.9!*!" + kInstaladorRemoto + "!*!" + Sha(kCorpoInstalador)));
  a.http.Serve(kInstaladorRemoto, FakeHttp::Stalls(100, 1000, 500));
  JanelaAberta j(a);
  const auto inicio = a.clock.nowMs;
  j.modelo.Form_Activate();
  EXPECT_FALSE(a.files.Attributes(kInstaladorLocal).has_value());
  EXPECT_EQ(j.Fim().Label1, kMsgDownloadFalhou);
  EXPECT_EQ(j.Fim().cmdOkCaption, kCaptionOk);
  // 8 s after the last sign of life, then the database step.
  EXPECT_GT(a.clock.nowMs - inicio, 8500);
  EXPECT_EQ(a.Pedidos("/downloads/up.dat"), 1);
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
  j.modelo.cmdOk_Click();
  ASSERT_EQ(a.shell.executed.size(), 1u);
  const auto& c = a.shell.executed[0];
  EXPECT_EQ(c.verb, "Open");
  EXPECT_EQ(c.file, kInstaladorLocal);
  EXPECT_EQ(c.parameters, "/silent");
  EXPECT_EQ(c.directory, "");
  EXPECT_EQ(c.show, 0);
  EXPECT_EQ(a.principal.encerramentos, 1);
}

TEST_F(FinalizarTest, AChangedInstallerIsDeletedAndNotStarted) {
  a.files.AddFile(kInstaladorLocal, "MZ trocado");
  j.modelo.cmdOk_Click();
  EXPECT_TRUE(a.shell.executed.empty());
  EXPECT_EQ(a.principal.encerramentos, 0);
  EXPECT_FALSE(a.files.Attributes(kInstaladorLocal).has_value());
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
  EXPECT_FALSE(a.files.Attributes(kInstaladorLocal).has_value());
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
