// The site-database update, hourly (UpAuto) and by hand (the update window's
// database step), over the same downloads: what ends up in user_01.dat, whether
// the engine reloaded, what the user is told, and that up.dat is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "unit/atualizacao_ambiente.h"

namespace vq::testing {
namespace {

using fake::FakeHttp;
using platform::HttpResult;

const std::string kOrigem = std::string(AmbienteAtualizacao::kServidor) + "/downloads/up.dat";
const std::string kScript = std::string(AmbienteAtualizacao::kServidor) + "/update.php?prog=Varnel%20Quimbar";
const std::string kInstalado = Banco("12.7", "6", 3, "01/01/2026");

std::string Cortado(const std::string& banco) { return banco.substr(0, banco.size() / 2); }

struct Caso {
  const char* nome;
  std::string upDat;        // what the server serves
  bool instala;             // user_01.dat becomes the served bytes
  const char* label2;       // the update window's last status line
  bool balaoNovaVersao;     // the hourly update's "new program" balloon
  bool timerUpDesligado;    // the hourly checks end
  bool semUser01 = false;   // no user_01.dat installed before
  bool gravacaoFalha = false;
};

const std::string kAtualizadoV13 = std::string(kMsgAtualizadoComExito) + "13";

const Caso kCasos[] = {
    {"newer", Banco("13", "6"), true, kAtualizadoV13.c_str(), false, true},
    {"equal", Banco("12.7", "6"), false, kMsgVersaoMaisRecente, false, true},
    {"older", Banco("12", "6"), false, kMsgVersaoMaisRecente, false, true},
    // The installed 12.7 is not read as 13.
    {"fractional, newer", Banco("12.9", ""), true, "Atualizado com êxito\rVersão atual: 12.9", false, true},
    {"fractional, older", Banco("12.65", ""), false, kMsgVersaoMaisRecente, false, true},
    {"level missing", Banco("13", ""), true, kAtualizadoV13.c_str(), false, true},
    {"level 6.5 reads as 6", Banco("13", "6.5"), true, kAtualizadoV13.c_str(), false, true},
    {"level 7", Banco("13", "7"), false, nullptr, true, true},
    {"empty version", Banco("", "6"), false, kMsgVersaoMaisRecente, false, true},
    {"cut short", Cortado(Banco("13", "6", 40)), false, kMsgSemConexaoBanco, false, false},
    {"garbage", "<html><body>Servidor em manutenção</body></html>", false, kMsgVersaoMaisRecente, false, true},
    {"no user_01.dat", Banco("13", "6"), true, kAtualizadoV13.c_str(), false, true, true},
    {"replace refused", Banco("13", "6"), false, "Erro número 70. Por favor tenta mais tarde\rVerifique se está logado como administrador",
     false, true, false, true},
};

class BancoTest : public ::testing::TestWithParam<Caso> {
 protected:
  void Prepara() {
    const Caso& c = GetParam();
    a.files.AddFolder("C:\\windows\\syswow64");
    if (!c.semUser01) a.Instala(kInstalado);
    antes = a.m.Definicoes;
    a.http.Serve(kOrigem, FakeHttp::Drip(c.upDat, 2, 200));
  }
  void Grava() {
    // The system folder refuses a standard user.
    if (GetParam().gravacaoFalha) a.files.refusedFolders = {"C:\\windows\\syswow64"};
  }
  // `baixado`: the road's own download file.
  void ConfereArquivos(const char* baixado) {
    const Caso& c = GetParam();
    a.files.refusedFolders.clear();
    if (c.instala) {
      EXPECT_EQ(a.User01(), c.upDat);
      EXPECT_TRUE(*a.files.Attributes(AmbienteAtualizacao::kUser01) & platform::kAttrHidden);
      EXPECT_NE(a.m.Definicoes, antes) << "the engine did not reload";
      EXPECT_EQ(a.m.Definicoes->TotalSites, 3);
    } else {
      EXPECT_EQ(a.User01(), c.semUser01 ? "<nenhum>" : kInstalado);
      EXPECT_EQ(a.m.Definicoes, antes) << "reloaded without a new database";
    }
    // A refused replacement leaves the download for the next update to delete.
    EXPECT_EQ(a.files.Attributes(baixado).has_value(), c.gravacaoFalha);
    // Nothing else was left in the application folder.
    int arquivos = 0;
    for (const auto& [caminho, e] : a.files.entries()) {
      if (caminho.rfind(std::string(AmbienteAtualizacao::kPastaApp) + "\\", 0) == 0) ++arquivos;
    }
    EXPECT_EQ(arquivos, c.gravacaoFalha ? 1 : 0);
  }
  AmbienteAtualizacao a;
  std::shared_ptr<const DefinicoesSites> antes;
};

TEST_P(BancoTest, Hourly) {
  Prepara();
  AtualizacaoHoraria horaria(a.m, a.principal);
  Grava();
  horaria.UpAuto();
  const Caso& c = GetParam();
  ConfereArquivos(AmbienteAtualizacao::kUpAuto);
  std::vector<std::string> baloes;
  if (c.balaoNovaVersao) baloes.push_back(std::string(kTituloBalaoNovaVersao) + "|" + kBalaoNovaVersao);
  if (c.instala) baloes.push_back(std::string(kTituloBalaoAtualizado) + "|" + kBalaoAtualizado);
  EXPECT_EQ(a.principal.baloes, baloes);
  EXPECT_EQ(a.principal.timerUp, c.timerUpDesligado ? std::vector<bool>{false} : std::vector<bool>{});
  if (c.instala) {
    ASSERT_EQ(a.principal.label18.size(), 1u);
    EXPECT_EQ(a.principal.label18[0].rfind("Versão da definição de sites: ", 0), 0u);
    EXPECT_EQ(a.principal.dicas, std::vector<std::string>{"Varnel Quimbar" + TextoVersao(a.m, false)});
  } else {
    EXPECT_TRUE(a.principal.label18.empty());
    EXPECT_TRUE(a.principal.dicas.empty());
  }
  EXPECT_EQ(a.http.requests.size(), 1u);
  EXPECT_EQ(a.http.requests[0].destination, AmbienteAtualizacao::kUpAuto);
}

TEST_P(BancoTest, ByHand) {
  Prepara();
  a.http.Serve(kScript, FakeHttp::Done("sem oferta"));
  JanelaAberta j(a);
  j.janela.resposta = false;
  Grava();
  j.modelo.Form_Activate();
  const Caso& c = GetParam();
  ConfereArquivos(AmbienteAtualizacao::kUpDat);
  EXPECT_TRUE(a.principal.baloes.empty());
  EXPECT_TRUE(a.principal.timerUp.empty());
  if (c.label2) {
    EXPECT_EQ(j.Fim().Label2, c.label2);
    EXPECT_TRUE(j.janela.perguntas.empty());
    EXPECT_FALSE(j.janela.fechada);
    EXPECT_EQ(j.Fim().cmdOkCaption, kCaptionOk);
    EXPECT_TRUE(j.Fim().cmdOkVisible);
  } else {
    EXPECT_EQ(j.janela.perguntas, std::vector<std::string>{kMsgPerguntaNovaVersao});
    EXPECT_TRUE(j.janela.fechada);
    EXPECT_TRUE(a.shell.executed.empty());
  }
  EXPECT_EQ(a.principal.dicas.size(), c.instala ? 1u : 0u);
  // The activity picture rests once the step has its outcome (it goes on only
  // after a failure that is not a lost connection).
  EXPECT_EQ(j.Fim().Timer1Enabled, c.gravacaoFalha);
}

INSTANTIATE_TEST_SUITE_P(UpDat, BancoTest, ::testing::ValuesIn(kCasos), [](const auto& info) {
  std::string n;
  for (char ch : std::string(info.param.nome)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

class BancoManualTest : public ::testing::Test {
 protected:
  BancoManualTest() {
    a.Instala(kInstalado);
    a.http.Serve(kScript, FakeHttp::Done("sem oferta"));
  }
  AmbienteAtualizacao a;
};

TEST_F(BancoManualTest, ANewerProgramNeededOffersTheInstallersPage) {
  a.http.Serve(kOrigem, FakeHttp::Done(Banco("13", "7")));
  JanelaAberta j(a);
  j.janela.resposta = true;
  j.modelo.Form_Activate();
  ASSERT_EQ(a.shell.executed.size(), 1u);
  EXPECT_EQ(a.shell.executed[0].verb, "open");
  EXPECT_EQ(a.shell.executed[0].file, std::string(AmbienteAtualizacao::kServidor) + "/downloads/vnsetup.exe");
  EXPECT_EQ(a.shell.executed[0].parameters, "");
  EXPECT_EQ(a.shell.executed[0].show, 1);
  EXPECT_TRUE(j.janela.fechada);
  EXPECT_FALSE(a.UpDatExiste());
  EXPECT_EQ(a.User01(), kInstalado);
}

TEST_F(BancoManualTest, StagesOfAnUpdateAndAnOldUpDatDeletedFirst) {
  a.files.AddFile(AmbienteAtualizacao::kUpDat, "deixado por uma atualização anterior");
  a.files.AddFile(AmbienteAtualizacao::kUpAuto, "deixado por uma atualização horária recusada");
  a.http.Serve(kOrigem, FakeHttp::Drip(Banco("13", "6"), 4, 300));
  JanelaAberta j(a);
  // The old files (this road's and the hourly road's) are gone before the download starts.
  std::optional<bool> antigoNoDownload;
  j.janela.aoMostrar = [&](const ControlesUpdate& c) {
    if (c.Label2 == kMsgVerificando && !antigoNoDownload) {
      antigoNoDownload = a.UpDatExiste() || a.files.Attributes(AmbienteAtualizacao::kUpAuto).has_value();
    }
  };
  j.modelo.Form_Activate();
  EXPECT_EQ(antigoNoDownload, false);
  const std::vector<std::string> esperados = {kMsgEstabelecendo, kMsgVerificando, kMsgAtualizandoBanco, kMsgConcluido,
                                              kAtualizadoV13};
  EXPECT_EQ(j.janela.Textos(&ControlesUpdate::Label2), esperados);
  // The download's own progress, then the display-only count by fives.
  std::vector<std::int32_t> contagem;
  for (int v = 0; v <= 100; v += 5) contagem.push_back(v);
  std::vector<std::int32_t> vistos = j.janela.pb2.vistos;
  ASSERT_GE(vistos.size(), contagem.size());
  EXPECT_EQ(std::vector<std::int32_t>(vistos.end() - contagem.size(), vistos.end()), contagem);
  EXPECT_EQ(j.Fim().Image3Top, 2370);
  EXPECT_EQ(j.Fim().Image2Top, 2565);
  EXPECT_FALSE(j.Fim().PB2Visible);
  EXPECT_EQ(a.http.requests.back().url, kOrigem);
  EXPECT_EQ(a.http.requests.back().destination, AmbienteAtualizacao::kUpDat);
}

TEST_F(BancoManualTest, NoConnectionSaysSoAndChangesNothing) {
  for (const auto& resposta : {FakeHttp::Fails(HttpResult::kBadStatus, 404), FakeHttp::Fails(HttpResult::kNetwork),
                               FakeHttp::Stalls(10, 100), FakeHttp::Fails(HttpResult::kNoLength, 200)}) {
    a.http.Serve(kOrigem, resposta);
    JanelaAberta j(a);
    j.modelo.Form_Activate();
    EXPECT_EQ(j.Fim().Label2, kMsgSemConexaoBanco);
    EXPECT_EQ(j.Fim().Image2Quadro, 2);
    EXPECT_FALSE(j.Fim().Timer1Enabled);
    EXPECT_EQ(a.User01(), kInstalado);
    EXPECT_FALSE(a.UpDatExiste());
  }
}

TEST_F(BancoManualTest, WhileTheHourlyUpdateRunsEachStepWaitsTwoSecondsMore) {
  a.http.Serve(kOrigem, FakeHttp::Fails(HttpResult::kBadStatus, 404, 0));
  a.http.Serve(kScript, FakeHttp::Done("x", 0));
  std::int64_t normal = 0;
  for (bool automatica : {false, true}) {
    a.m.AtualizacaoAutomatica = automatica;
    JanelaAberta j(a);
    const auto inicio = a.clock.nowMs;
    j.modelo.Form_Activate();
    if (!automatica) {
      normal = a.clock.nowMs - inicio;
    } else {
      EXPECT_EQ(a.clock.nowMs - inicio - normal, 4000);
    }
  }
}

// Without administrator rights the program folder refuses the download's file:
// the window says so with the error's number, not as a lost connection; the
// hourly update stays silent and tries again the next hour.
TEST_F(BancoManualTest, AFileThisComputerRefusesIsReportedWithItsErrorNumber) {
  struct Recusa {
    const char* nome;
    std::function<void(fake::FakeFileSystem&)> prepara;
    std::int32_t numero;
  };
  const Recusa recusas[] = {
      {"program folder refused", [](fake::FakeFileSystem& f) { f.refusedFolders = {AmbienteAtualizacao::kPastaApp}; },
       70},
      {"disk full",
       [](fake::FakeFileSystem& f) {
         f.failWrites = true;
         f.failWritesWith = platform::FileError::kDiskFull;
       },
       61},
  };
  a.http.Serve(kOrigem, FakeHttp::Drip(Banco("13", "6"), 2, 200));
  for (const Recusa& r : recusas) {
    SCOPED_TRACE(r.nome);
    r.prepara(a.files);
    JanelaAberta j(a);
    j.modelo.Form_Activate();
    EXPECT_EQ(j.Fim().Label2, TextoErro(r.numero));
    EXPECT_EQ(j.Fim().cmdOkCaption, kCaptionOk);
    EXPECT_TRUE(j.Fim().cmdOkVisible);

    AtualizacaoHoraria horaria(a.m, a.principal);
    horaria.UpAuto();
    EXPECT_TRUE(a.principal.baloes.empty());
    EXPECT_TRUE(a.principal.timerUp.empty()) << "the hourly checks must go on";
    EXPECT_EQ(a.User01(), kInstalado);
    a.files.refusedFolders.clear();
    a.files.failWrites = false;
    EXPECT_FALSE(a.UpDatExiste());
  }
  // Allowed again, the next hour's check puts the database in place.
  AtualizacaoHoraria horaria(a.m, a.principal);
  horaria.UpAuto();
  EXPECT_EQ(a.User01(), Banco("13", "6"));
}

TEST(VezBancoTest, OneStepAtATimeAndTheWindowsStepTakesOver) {
  VezBanco vez;
  int cedidas = 0;
  {
    VezBanco::Vez horaria(vez, VezBanco::Modo::kSeLivre, [&] { ++cedidas; });
    EXPECT_TRUE(horaria.Tem());
    {
      // A second silent step does not start.
      VezBanco::Vez outra(vez, VezBanco::Modo::kSeLivre, [&] { ADD_FAILURE() << "not its turn"; });
      EXPECT_FALSE(outra.Tem());
    }
    EXPECT_TRUE(horaria.Tem()) << "a step that never had the turn gave it away";
    {
      VezBanco::Vez janela(vez, VezBanco::Modo::kSempre, [] {});
      EXPECT_TRUE(janela.Tem());
      EXPECT_FALSE(horaria.Tem());
      EXPECT_EQ(cedidas, 1);
      {
        // A later window's step takes it in turn.
        VezBanco::Vez nova(vez, VezBanco::Modo::kSempre, [] {});
        EXPECT_FALSE(janela.Tem());
        EXPECT_TRUE(nova.Tem());
      }
      EXPECT_FALSE(vez.Ocupada());
      EXPECT_FALSE(janela.Tem()) << "a turn once lost does not come back";
    }
    // The window's step ended before the hourly one unwound: its end frees
    // nothing that is not its own.
    VezBanco::Vez janela(vez, VezBanco::Modo::kSempre, [] {});
    EXPECT_TRUE(janela.Tem());
  }
  EXPECT_FALSE(vez.Ocupada());
  EXPECT_EQ(cedidas, 1);
}

// The two roads at once: the update window's database step runs inside the
// hourly step's download (the download waits in the message loop), at two
// moments of it. The window's step runs to its end; the hourly one gives way and
// installs nothing, so the older database never lands over the newer one.
TEST(DuasEstradasTest, TheWindowsStepInsideTheHourlyDownloadAndNothingOlderIsInstalled) {
  for (const bool arquivoJaBaixado : {false, true}) {
    SCOPED_TRACE(arquivoJaBaixado ? "the hourly file has landed" : "the hourly transfer runs");
    AmbienteAtualizacao a;
    a.Instala(kInstalado);
    a.http.Serve(kScript, FakeHttp::Done("sem oferta"));
    // A slow download: the window's pass reaches its database step long before it ends.
    a.http.Serve(kOrigem, FakeHttp::Drip(Banco("13", "6"), 10, 1000));
    AtualizacaoHoraria horaria(a.m, a.principal);
    std::unique_ptr<JanelaAberta> j;
    auto entregas = std::move(a.pump.onPump);
    a.pump.onPump = [&] {
      entregas();
      if (j) return;
      const bool agora = arquivoJaBaixado ? horaria.DL1().DownloadStatus() == DL::kConcluido : a.clock.nowMs >= 500;
      if (!agora) return;
      // Meanwhile the maker has published a newer database still.
      a.http.Serve(kOrigem, FakeHttp::Done(Banco("14", "6")));
      j = std::make_unique<JanelaAberta>(a);
      j->modelo.Form_Activate();
      EXPECT_EQ(j->Fim().Label2, std::string(kMsgAtualizadoComExito) + "14");
      j->modelo.cmdOk_Click();
    };
    a.m.AtualizacaoAutomatica = true;
    horaria.UpAuto();
    a.m.AtualizacaoAutomatica = false;

    ASSERT_TRUE(j);
    EXPECT_EQ(a.User01(), Banco("14", "6"));
    EXPECT_TRUE(a.principal.baloes.empty()) << "the hourly step installed something";
    EXPECT_TRUE(a.principal.timerUp.empty()) << "the hourly checks must go on";
    EXPECT_FALSE(a.UpDatExiste());
    EXPECT_FALSE(a.files.Attributes(AmbienteAtualizacao::kUpAuto));
    ASSERT_EQ(a.Pedidos("/downloads/up.dat"), 2);
    EXPECT_EQ(a.http.requests[0].destination, AmbienteAtualizacao::kUpAuto);
    if (!arquivoJaBaixado) {
      EXPECT_TRUE(a.http.requests[0].cancelled);
    }
  }
}

// While the window's step downloads, an hourly step does not start (it tries
// again the next hour).
TEST(DuasEstradasTest, NoHourlyStepWhileTheWindowsStepRuns) {
  AmbienteAtualizacao a;
  a.Instala(kInstalado);
  a.http.Serve(kScript, FakeHttp::Done("sem oferta"));
  a.http.Serve(kOrigem, FakeHttp::Drip(Banco("13", "6"), 4, 300));
  AtualizacaoHoraria horaria(a.m, a.principal);
  JanelaAberta j(a);
  bool chamada = false;
  auto entregas = std::move(a.pump.onPump);
  a.pump.onPump = [&] {
    entregas();
    if (chamada || j.modelo.DL2.Downloads().empty()) return;
    chamada = true;
    horaria.UpAuto();
  };
  j.modelo.Form_Activate();
  ASSERT_TRUE(chamada);
  EXPECT_EQ(a.Pedidos("/downloads/up.dat"), 1);
  EXPECT_EQ(j.Fim().Label2, kAtualizadoV13);
  EXPECT_EQ(a.User01(), Banco("13", "6"));
  EXPECT_TRUE(a.principal.baloes.empty());
  EXPECT_TRUE(a.principal.timerUp.empty());
}

// Each road compares its download with the database installed when it replaces
// it, not with the one installed when it began.
TEST(DuasEstradasTest, TheVersionIsComparedWithWhatIsInstalledAtTheReplace) {
  for (const bool horario : {true, false}) {
    SCOPED_TRACE(horario ? "hourly" : "by hand");
    AmbienteAtualizacao a;
    a.Instala(kInstalado);
    a.http.Serve(kScript, FakeHttp::Done("sem oferta"));
    a.http.Serve(kOrigem, FakeHttp::Drip(Banco("13", "6"), 4, 300));
    bool trocado = false;
    auto entregas = std::move(a.pump.onPump);
    a.pump.onPump = [&] {
      entregas();
      const bool baixando = std::any_of(a.http.requests.begin(), a.http.requests.end(),
                                        [](const auto& r) { return r.toFile && !r.completed && !r.cancelled; });
      if (trocado || !baixando) return;
      trocado = true;
      // A newer database put in place while the download runs.
      a.Instala(Banco("14", "6"));
    };
    if (horario) {
      AtualizacaoHoraria horaria(a.m, a.principal);
      horaria.UpAuto();
      EXPECT_TRUE(a.principal.baloes.empty());
      EXPECT_FALSE(a.files.Attributes(AmbienteAtualizacao::kUpAuto));
    } else {
      JanelaAberta j(a);
      j.modelo.Form_Activate();
      EXPECT_EQ(j.Fim().Label2, kMsgVersaoMaisRecente);
      EXPECT_FALSE(a.UpDatExiste());
    }
    ASSERT_TRUE(trocado);
    EXPECT_EQ(a.User01(), Banco("14", "6"));
  }
}

}  // namespace
}  // namespace vq::testing
