// The rules that both HTTP implementations share, and the scripted fake.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_http.h"
#include "platform/http.h"

namespace {

using vq::platform::HttpOptions;
using vq::platform::HttpResult;

HttpOptions Leitor() {
  HttpOptions o;
  o.httpsOnly = false;
  o.anySuccess = true;
  o.requireLength = false;
  o.maxBytes = 64u << 20;
  return o;
}

TEST(HttpRules, SchemesAreRecognisedWithoutRegardToCaseAndOnlyHttpsByDefault) {
  const struct {
    const char* url;
    const char* scheme;
    bool estrito;  // allowed with the defaults
    bool leitor;   // allowed with http too
  } kCasos[] = {
      {"https://h/x", "https", true, true},
      {"HTTPS://h/x", "https", true, true},
      {"http://h/x", "http", false, true},
      {"HTTP://h/x", "http", false, true},
      {"ftp://h/x", "ftp", false, false},
      {"file://C:/x", "file", false, false},
      {"h/x", "", false, false},
      {"h:443/x", "", false, false},
      {"https://", "https", false, false},
      {"javascript:alert(1)", "", false, false},
      {"", "", false, false},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(vq::platform::HttpScheme(c.url), c.scheme);
    EXPECT_EQ(vq::platform::HttpAddressAllowed(c.url, HttpOptions{}), c.estrito);
    EXPECT_EQ(vq::platform::HttpAddressAllowed(c.url, Leitor()), c.leitor);
  }
}

TEST(HttpRules, RedirectTargetsResolveAgainstTheAnsweringAddress) {
  const struct {
    const char* base;
    const char* location;
    const char* esperado;
  } kCasos[] = {
      {"https://a.b/x/y?q=1", "https://c.d/z", "https://c.d/z"},
      {"https://a.b/x/y?q=1", "HTTP://c.d/z", "HTTP://c.d/z"},
      {"https://a.b:8443/x/y", "//c.d/z", "https://c.d/z"},
      {"https://a.b:8443/x/y?q", "/z?w=2", "https://a.b:8443/z?w=2"},
      {"https://a.b/x/y?q", "z", "https://a.b/x/z"},
      {"https://a.b/x/", "z/w", "https://a.b/x/z/w"},
      {"https://a.b", "z", "https://a.b/z"},
      {"https://a.b/x/y?q", "?r", "https://a.b/x/y?r"},
      {"https://a.b/x/y", "  /z \r\n", "https://a.b/z"},
      {"https://a.b/x/y", "mailto:x@y", "mailto:x@y"},
      {"nada", "/z", ""},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.location);
    EXPECT_EQ(vq::platform::HttpResolveLocation(c.base, c.location), c.esperado);
  }
  // The redirect statuses and no others.
  for (int s : {301, 302, 303, 307, 308}) EXPECT_TRUE(vq::platform::HttpIsRedirect(s)) << s;
  for (int s : {200, 300, 304, 305, 306, 404}) EXPECT_FALSE(vq::platform::HttpIsRedirect(s)) << s;
}

TEST(HttpRules, OnlyTheAcceptedStatusWithTheWholeAnnouncedBodyCounts) {
  const HttpOptions estrito;
  HttpOptions arquivo;
  arquivo.maxBytes = 1000;
  const std::optional<std::uint64_t> nenhum;
  const struct {
    const char* nome;
    const HttpOptions& o;
    int status;
    std::optional<std::uint64_t> tamanho;
    HttpResult esperado;
  } kCabecalhos[] = {
      {"200 with size", estrito, 200, 10, HttpResult::kOk},
      {"200 without size", estrito, 200, nenhum, HttpResult::kNoLength},
      {"204 strict", estrito, 204, 0, HttpResult::kBadStatus},
      {"404", estrito, 404, 10, HttpResult::kBadStatus},
      {"500", estrito, 500, 10, HttpResult::kBadStatus},
      {"302 not followed", estrito, 302, 0, HttpResult::kBadStatus},
      {"announced too much", arquivo, 200, 1001, HttpResult::kTooLarge},
      {"announced the cap", arquivo, 200, 1000, HttpResult::kOk},
      {"reader 204", Leitor(), 204, nenhum, HttpResult::kOk},
      {"reader 299", Leitor(), 299, nenhum, HttpResult::kOk},
      {"reader 300", Leitor(), 300, nenhum, HttpResult::kBadStatus},
      {"reader 199", Leitor(), 199, nenhum, HttpResult::kBadStatus},
  };
  for (const auto& c : kCabecalhos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(vq::platform::HttpCheckHeaders(c.status, c.tamanho, c.o), c.esperado);
  }
  const struct {
    const char* nome;
    std::uint64_t lidos;
    std::optional<std::uint64_t> tamanho;
    HttpResult esperado;
  } kCorpos[] = {
      {"exact", 10, 10, HttpResult::kOk},
      {"cut short", 9, 10, HttpResult::kShortBody},
      {"one more", 11, 10, HttpResult::kShortBody},
      {"unannounced", 500, nenhum, HttpResult::kOk},
      {"unannounced over the cap", 1001, nenhum, HttpResult::kTooLarge},
  };
  for (const auto& c : kCorpos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(vq::platform::HttpCheckBody(c.lidos, c.tamanho, arquivo), c.esperado);
  }
}

struct Registro : vq::platform::IHttpListener {
  std::vector<std::string> eventos;
  std::vector<vq::platform::HttpCompletion> fins;
  std::function<void(vq::platform::HttpCompletion&)> aoConcluir;
  void OnHttpProgress(vq::platform::HttpTransfer t, std::uint64_t lidos, std::uint64_t total) override {
    eventos.push_back(std::to_string(t) + " " + std::to_string(lidos) + "/" + std::to_string(total));
  }
  void OnHttpComplete(vq::platform::HttpCompletion& c) override {
    eventos.push_back(std::to_string(c.transfer) + " fim " + std::string(vq::platform::HttpResultName(c.result)));
    if (aoConcluir) aoConcluir(c);
    fins.push_back(c);
  }
};

class FakeHttpTest : public ::testing::Test {
 protected:
  FakeHttpTest() {
    files.AddFolder("C:\\app");
    http.Attach(pump);
  }
  vq::fake::FakeClock clock;
  vq::fake::FakeMessagePump pump{&clock};
  vq::fake::FakeFileSystem files;
  vq::fake::FakeHttp http{clock, files};
  Registro ouvinte;
};

TEST_F(FakeHttpTest, DeliversDueStepsOnlyWhenThePumpRunsAndNeverInsideStart) {
  http.Serve("https://h/a", vq::fake::FakeHttp::Drip("abcdef", 2, 100));
  const auto t = http.StartToMemory("https://h/a", HttpOptions{}, &ouvinte);
  ASSERT_NE(t, 0u);
  EXPECT_TRUE(ouvinte.eventos.empty());
  clock.Advance(100);
  EXPECT_TRUE(ouvinte.eventos.empty());
  pump.Pump();
  EXPECT_EQ(ouvinte.eventos, (std::vector<std::string>{"1 0/6", "1 3/6"}));
  clock.Advance(100);
  pump.Pump();
  ASSERT_EQ(ouvinte.fins.size(), 1u);
  EXPECT_EQ(ouvinte.fins[0].body, "abcdef");
  EXPECT_EQ(ouvinte.eventos.back(), "1 fim ok");
}

TEST_F(FakeHttpTest, RefusedAddressesMakeNoRequestAndUnknownOnesFail) {
  EXPECT_EQ(http.StartToMemory("http://h/a", HttpOptions{}, &ouvinte), 0u);
  EXPECT_EQ(http.StartToFile("ftp://h/a", "C:\\app\\x", HttpOptions{}, &ouvinte), 0u);
  EXPECT_TRUE(http.requests.empty());
  ASSERT_NE(http.StartToMemory("https://ninguem/a", HttpOptions{}, &ouvinte), 0u);
  pump.Pump();
  EXPECT_EQ(ouvinte.eventos, (std::vector<std::string>{"1 fim network"}));
}

TEST_F(FakeHttpTest, AFileLandsBesideItsDestinationAndWhatTheListenerLeavesIsRemoved) {
  files.AddFile("C:\\app\\up.dat", "antigo");
  http.Serve("https://h/up.dat", vq::fake::FakeHttp::Done("novo"));
  // First the listener takes the file, then it leaves it.
  ouvinte.aoConcluir = [&](vq::platform::HttpCompletion& c) {
    ASSERT_EQ(files.ReadWhole(c.tempFile).value_or("?"), "novo");
    EXPECT_TRUE(files.MoveReplace(c.tempFile, "C:\\app\\up.dat"));
  };
  http.StartToFile("https://h/up.dat", "C:\\app\\up.dat", HttpOptions{}, &ouvinte);
  clock.Advance(10);
  pump.Pump();
  EXPECT_EQ(files.ReadWhole("C:\\app\\up.dat").value_or("?"), "novo");
  ouvinte.aoConcluir = nullptr;
  http.StartToFile("https://h/up.dat", "C:\\app\\outro.dat", HttpOptions{}, &ouvinte);
  clock.Advance(10);
  pump.Pump();
  ASSERT_EQ(http.tempFiles.size(), 2u);
  for (const auto& f : http.tempFiles) EXPECT_FALSE(files.Attributes(f).has_value()) << f;
  EXPECT_FALSE(files.Attributes("C:\\app\\outro.dat").has_value());
}

TEST_F(FakeHttpTest, ACancelledTransferReportsNothingMore) {
  http.Serve("https://h/a", vq::fake::FakeHttp::Drip("abcdef", 3, 100));
  const auto t = http.StartToFile("https://h/a", "C:\\app\\a", HttpOptions{}, &ouvinte);
  pump.Pump();
  http.Cancel(t);
  http.Cancel(t);  // twice is harmless
  clock.Advance(1000);
  pump.Pump();
  EXPECT_EQ(ouvinte.eventos, (std::vector<std::string>{"1 0/6"}));
  EXPECT_TRUE(http.requests[0].cancelled);
  EXPECT_TRUE(http.tempFiles.empty());
}

}  // namespace
