// The download control over the scripted HTTP fake and a fake clock: outcomes,
// time-outs, cancels, fresh starts and what lands on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_http.h"
#include "update/DL.h"

namespace {

using vq::DL;
using vq::fake::FakeHttp;
using vq::platform::HttpResult;

constexpr char kUrl[] = "https://servidor/downloads/up.dat";
constexpr char kDestino[] = "C:\\app\\up.dat";

struct Valores : vq::IValorProgresso {
  std::vector<std::int32_t> vistos;
  void Value(std::int32_t v) override {
    if (vistos.empty() || vistos.back() != v) vistos.push_back(v);
  }
};

class DLTest : public ::testing::Test {
 protected:
  DLTest() {
    files.AddFile(kDestino, "antigo");
    // What a test wants to happen while the control yields, then the transfers.
    pump.onPump = [this] {
      if (aoBombear) aoBombear();
    };
    http.Attach(pump);
    dl.Progress = [this](std::int32_t& lidos, std::int32_t& total, std::string& id) {
      eventos.push_back("Progress " + std::to_string(lidos) + "/" + std::to_string(total) + " '" + id + "'");
    };
    dl.Completed = [this](std::int32_t& bytes, std::string& id) {
      eventos.push_back("Completed " + std::to_string(bytes) + " '" + id + "'");
    };
  }
  std::int16_t Baixa(const std::string& url = kUrl, std::int32_t timeout = 8) {
    const auto inicio = clock.nowMs;
    const auto r = dl.Download(url, kDestino, &valores, "Id", timeout);
    decorrido = clock.nowMs - inicio;
    return r;
  }
  std::string Destino() { return files.ReadWhole(kDestino).value_or("<nada>"); }
  // Files in C:\app besides the destination: temporary files left behind.
  int Sobras() {
    int n = 0;
    for (const auto& [caminho, e] : files.entries()) {
      if (caminho.rfind("C:\\app\\", 0) == 0 && caminho != kDestino) ++n;
    }
    return n;
  }

  vq::fake::FakeClock clock;
  vq::fake::FakeMessagePump pump{&clock};
  vq::fake::FakeFileSystem files;
  FakeHttp http{clock, files};
  DL dl{http, clock, pump, files};
  Valores valores;
  std::vector<std::string> eventos;
  std::function<void()> aoBombear;
  std::int64_t decorrido = 0;
};

TEST_F(DLTest, DownloadOutcomes) {
  const std::string novo(100, 'n');
  const struct {
    const char* nome;
    FakeHttp::Reply resposta;
    std::int16_t status;
    const char* destino;  // what the destination holds afterwards
    std::int64_t minMs, maxMs;
  } kCasos[] = {
      {"done", FakeHttp::Drip(novo, 4, 500), DL::kConcluido, novo.c_str(), 2000, 2100},
      {"no size", FakeHttp::Fails(HttpResult::kNoLength, 200, 50), DL::kFalhou, "antigo", 50, 100},
      {"short body", FakeHttp::Fails(HttpResult::kShortBody, 200, 3000, 60, 100), DL::kFalhou, "antigo", 3000, 3100},
      {"404", FakeHttp::Fails(HttpResult::kBadStatus, 404, 50), DL::kFalhou, "antigo", 50, 100},
      {"unknown host", FakeHttp::Fails(HttpResult::kNetwork, 0, 0), DL::kFalhou, "antigo", 0, 50},
      // The 8 s count from the last sign of life, not from the start.
      {"stalled after progress", FakeHttp::Stalls(60, 100, 5000), DL::kFalhou, "antigo", 13000, 13100},
      {"never answers", FakeHttp::Reply{}, DL::kFalhou, "antigo", 8000, 8100},
      {"slow but steady", FakeHttp::Drip(novo, 20, 7000), DL::kConcluido, novo.c_str(), 140000, 140100},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    files.AddFile(kDestino, "antigo");
    http.Serve(kUrl, c.resposta);
    EXPECT_EQ(Baixa(), c.status);
    EXPECT_EQ(Destino(), c.destino);
    EXPECT_GE(decorrido, c.minMs);
    EXPECT_LE(decorrido, c.maxMs);
    EXPECT_EQ(Sobras(), 0);
    EXPECT_TRUE(dl.Downloads().empty());
    // Nothing of this transfer is still running.
    EXPECT_TRUE(http.requests.back().completed || http.requests.back().cancelled);
    // None of these is this computer's fault.
    EXPECT_EQ(dl.ErroArquivo(), vq::platform::FileError::kNone);
  }
  // The waits slept rather than spun: a handful of wake-ups per case.
  EXPECT_LT(pump.waits, 200);
}

TEST_F(DLTest, ProgressShowsThePercentageAndRaisesTheEvents) {
  // 1/8 and 3/8 land on halves: they go to the even neighbour.
  FakeHttp::Reply r;
  r.body = "12345678";
  r.steps = {{0, false, 0, 8}, {100, false, 1, 8}, {200, false, 3, 8}, {300, false, 3, 0},
             {400, false, 8, 8}, {400, true, 8, 8}};
  http.Serve(kUrl, r);
  EXPECT_EQ(Baixa(), DL::kConcluido);
  // The last report comes with the completion: the wait returns before showing it.
  EXPECT_EQ(valores.vistos, (std::vector<std::int32_t>{0, 12, 38}));
  EXPECT_EQ(dl.PercentDone(), 100);
  EXPECT_EQ(eventos, (std::vector<std::string>{"Progress 0/8 'Id'", "Progress 1/8 'Id'", "Progress 3/8 'Id'",
                                               "Progress 3/0 'Id'", "Progress 8/8 'Id'", "Completed 8 'Id'"}));
  EXPECT_EQ(Destino(), "12345678");
}

TEST_F(DLTest, EveryCallStartsFreshAfterAFailureOrATimeOut) {
  http.Serve(kUrl, FakeHttp::Fails(HttpResult::kBadStatus, 404));
  EXPECT_EQ(Baixa(), DL::kFalhou);
  http.Serve(kUrl, FakeHttp::Done("um"));
  EXPECT_EQ(Baixa(), DL::kConcluido);
  EXPECT_EQ(Destino(), "um");

  // A stall, whose body would arrive late, then a good download: the late
  // completion of the abandoned transfer changes nothing.
  FakeHttp::Reply tarde = FakeHttp::Stalls(10, 100, 100);
  tarde.body = std::string(100, 't');
  tarde.steps.push_back({30000, true, 100, 100});
  http.Serve(kUrl, tarde);
  EXPECT_EQ(Baixa(), DL::kFalhou);
  EXPECT_TRUE(dl.TimedOut());
  EXPECT_TRUE(http.requests.back().cancelled);
  eventos.clear();
  http.Serve(kUrl, FakeHttp::Drip("dois", 2, 100));
  EXPECT_EQ(Baixa(), DL::kConcluido);
  EXPECT_FALSE(dl.TimedOut());
  clock.Advance(60000);
  pump.Pump();
  EXPECT_EQ(Destino(), "dois");
  EXPECT_EQ(dl.DownloadStatus(), DL::kConcluido);
  EXPECT_EQ(eventos.back(), "Completed 4 'Id'");
  EXPECT_EQ(Sobras(), 0);
}

TEST_F(DLTest, CancelStopsTheTransferAndTheWaitReturnsTwo) {
  for (const char* nome : {"Id", "Def"}) {
    SCOPED_TRACE(nome);
    files.AddFile(kDestino, "antigo");
    http.Serve(kUrl, FakeHttp::Drip(std::string(100, 'n'), 10, 1000));
    const auto inicio = clock.nowMs;
    aoBombear = [&] {
      if (clock.nowMs - inicio >= 3000) dl.CancelDownload(nome);
    };
    EXPECT_EQ(Baixa(), DL::kCancelado);
    aoBombear = nullptr;
    EXPECT_LT(decorrido, 4100);
    EXPECT_TRUE(http.requests.back().cancelled);
    clock.Advance(20000);
    pump.Pump();
    EXPECT_EQ(Destino(), "antigo");
    EXPECT_EQ(Sobras(), 0);
    EXPECT_EQ(dl.DownloadStatus(), DL::kCancelado);
  }
}

TEST_F(DLTest, AFileThatCannotBePutInPlaceIsAFailure) {
  using vq::platform::FileError;
  // The destination is a folder: the move fails, the temporary file goes.
  files.AddFolder("C:\\app\\pasta");
  http.Serve(kUrl, FakeHttp::Done("x"));
  EXPECT_EQ(dl.Download(kUrl, "C:\\app\\pasta", &valores), DL::kFalhou);
  EXPECT_EQ(dl.ErroArquivo(), FileError::kAccessDenied);
  EXPECT_EQ(Sobras(), 1);  // the folder only
  // Nowhere to write the temporary file: a folder the account may not write, a full disk.
  files.refusedFolders = {"C:\\app"};
  EXPECT_EQ(Baixa(), DL::kFalhou);
  EXPECT_EQ(dl.ErroArquivo(), FileError::kAccessDenied);
  files.refusedFolders.clear();
  files.failWrites = true;
  files.failWritesWith = FileError::kDiskFull;
  EXPECT_EQ(Baixa(), DL::kFalhou);
  EXPECT_EQ(dl.ErroArquivo(), FileError::kDiskFull);
  EXPECT_EQ(Destino(), "antigo");
  // The next call starts without the last one's fault.
  files.failWrites = false;
  EXPECT_EQ(Baixa(), DL::kConcluido);
  EXPECT_EQ(dl.ErroArquivo(), FileError::kNone);
}

TEST_F(DLTest, OnlyHttpsIsDownloadedAndWithTheStrictRules) {
  EXPECT_EQ(Baixa("http://servidor/downloads/up.dat"), DL::kFalhou);
  EXPECT_EQ(Baixa("servidor/downloads/up.dat"), DL::kFalhou);
  EXPECT_TRUE(http.requests.empty());
  EXPECT_EQ(decorrido, 0);
  http.Serve(kUrl, FakeHttp::Done("x"));
  Baixa();
  ASSERT_EQ(http.requests.size(), 1u);
  const auto& o = http.requests[0].options;
  EXPECT_TRUE(o.httpsOnly);
  EXPECT_TRUE(o.requireLength);
  EXPECT_FALSE(o.anySuccess);
  EXPECT_TRUE(o.forceReload);
  EXPECT_FALSE(o.cacheIfNetFail);
  EXPECT_EQ(o.timeoutSeconds, 8);
  EXPECT_EQ(http.requests[0].destination, kDestino);
}

TEST_F(DLTest, ACallFromInsideTheWaitOfTheSameInstanceIsRefused) {
  http.Serve(kUrl, FakeHttp::Drip("abc", 3, 1000));
  std::optional<std::int16_t> aninhado;
  std::string texto = "?";
  aoBombear = [&] {
    if (aninhado) return;
    aninhado = dl.Download(kUrl, "C:\\app\\outro.dat", nullptr, "Id");
    texto = dl.GetConteudo(kUrl);
  };
  EXPECT_EQ(Baixa(), DL::kConcluido);
  EXPECT_EQ(aninhado, DL::kFalhou);
  EXPECT_EQ(texto, "");
  EXPECT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(Destino(), "abc");
}

TEST_F(DLTest, GetConteudoOutcomes) {
  const std::string resposta = "!*!x!*!9.9.9!*!https://h/vnsetup.exe!*!\xe9";
  const struct {
    const char* nome;
    const char* url;
    std::optional<FakeHttp::Reply> resposta;  // served at the address asked
    const char* pedido;                       // the address requested, "" for none
    std::string esperado;
    std::int64_t minMs, maxMs;
  } kCasos[] = {
      {"reply", "https://h/update.php?prog=Varnel%20Quimbar", FakeHttp::Done(resposta, 300),
       "https://h/update.php?prog=Varnel%20Quimbar", resposta, 300, 400},
      {"no scheme", "h/update.php", FakeHttp::Done("ok"), "https://h/update.php", "ok", 0, 100},
      {"scheme in capitals", "HTTPS://h/a", FakeHttp::Done("ok"), "HTTPS://h/a", "ok", 0, 100},
      {"http refused", "HTTP://h/a", std::nullopt, "", "", 0, 0},
      {"ftp refused", "ftp://h/a", std::nullopt, "", "", 0, 0},
      {"empty reply", "https://h/a", FakeHttp::Done(""), "https://h/a", "", 0, 100},
      {"404", "https://h/a", FakeHttp::Fails(HttpResult::kBadStatus, 404), "https://h/a", "", 0, 100},
      {"too large", "https://h/a", FakeHttp::Fails(HttpResult::kTooLarge, 200), "https://h/a", "", 0, 100},
      // The time-out counts from the start, progress or not.
      {"slow", "https://h/a", FakeHttp::Drip("tarde", 30, 500), "https://h/a", "", 10000, 10100},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    const auto pedidos = http.requests.size();
    if (c.resposta) http.Serve(c.pedido, *c.resposta);
    const auto inicio = clock.nowMs;
    EXPECT_EQ(dl.GetConteudo(c.url), c.esperado);
    EXPECT_GE(clock.nowMs - inicio, c.minMs);
    EXPECT_LE(clock.nowMs - inicio, c.maxMs);
    EXPECT_FALSE(dl.Busy());
    if (*c.pedido) {
      ASSERT_EQ(http.requests.size(), pedidos + 1);
      EXPECT_EQ(http.requests.back().url, c.pedido);
      EXPECT_FALSE(http.requests.back().toFile);
      EXPECT_FALSE(http.requests.back().options.requireLength);
      EXPECT_EQ(http.requests.back().options.maxBytes, DL::kMaxTexto);
      EXPECT_TRUE(http.requests.back().completed || http.requests.back().cancelled);
    } else {
      EXPECT_EQ(http.requests.size(), pedidos);
    }
  }
  // The text fetch reports progress with an empty name and raises no Completed.
  EXPECT_EQ(std::count(eventos.begin(), eventos.end(), "Progress 2/2 ''"), 2);
  EXPECT_EQ(std::count_if(eventos.begin(), eventos.end(), [](const std::string& e) { return e[0] == 'C'; }), 0);
}

TEST_F(DLTest, AfterATimedOutFetchTheNextOneRuns) {
  http.Serve("https://h/a", FakeHttp::Reply{});
  EXPECT_EQ(dl.GetConteudo("https://h/a", 2), "");
  EXPECT_TRUE(http.requests.back().cancelled);
  http.Serve("https://h/a", FakeHttp::Done("agora"));
  EXPECT_EQ(dl.GetConteudo("https://h/a"), "agora");
  // A cancel of the fetch ends it at once.
  http.Serve("https://h/a", FakeHttp::Done("tarde", 5000));
  aoBombear = [&] {
    if (dl.Busy()) dl.CancelDownload("");
  };
  EXPECT_EQ(dl.GetConteudo("https://h/a"), "");
  EXPECT_TRUE(http.requests.back().cancelled);
}

}  // namespace
