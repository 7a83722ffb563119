// The site database as the writer makes it must load the same through the
// in-memory profile functions and the real ones: every printable character and
// accented letter survives scrambling, the profile parser and unscrambling.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "contract/backends.h"
#include "engine/Module1.h"
#include "engine/definicoes.h"
#include "engine/fonte_definicoes.h"
#include "engine/storage/modEncode.h"
#include "engine/storage/modINI.h"
#include "platform/text.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq::testing {
namespace {

// Parameterized over every backend that ContractBackends returns, so the same assertions run
// against each implementation, and each test gets a fresh environment from SetUp.
class DefinicoesContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    env_ = GetParam().make();
    // Shell folder slot 41 is pointed at the backend's scratch folder, where the test writes
    // user_01.dat and then expects CarregaDefinicoes to find six entries.
    folders_.folders[41] = env_->scratchFolder();
  }
  // Builds a new engine on every call from the backend's profile and file services plus the
  // fixture's in-memory registry, folders, environment, clock, pump, windows and shell, so env_
  // must already be set.
  Module1 Motor() {
    return Module1{Servicos{registry_, env_->profile(), env_->files(), folders_, environment_, clock_, pump_,
                            windows_, shell_}};
  }
  std::unique_ptr<ContractEnv> env_;
  fake::FakeRegistryApi registry_;
  fake::FakeShellFolders folders_;
  fake::FakeEnvironment environment_;
  fake::FakeClock clock_;
  // The pump takes the clock's address, so clock_ must stay declared above pump_: members are
  // built in declaration order.
  fake::FakeMessagePump pump_{&clock_};
  fake::FakeWindowsApi windows_;
  fake::FakeShellApi shell_;
};

TEST_P(DefinicoesContract, EveryCharacterReadsBackAsWritten) {
  FonteDefinicoes f;
  f.Versao = "12";
  f.VersionDate = "1º de março de 2026";
  f.Compatibilidade = "6";
  const std::string textos[] = {
      "abcdefghijklmnopqrstuvwxyz 0123456789",
      "!#$%&()*+,-./:;<=>?@[\\]^_`{|}~",
      "\"aspas\" e 'apóstrofos'",
      "=igual [colchete] ;ponto e vírgula",
      "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ",
      "ÀÉÎÕÜ ª º ¿ ¡ « » € ™",
  };
  for (const auto& t : textos) {
    // Each text goes into all three lists, and every site entry uses code "E", which must come
    // back as the character 'E'.
    f.padroes.push_back({"E", t});
    f.batePapo.push_back(t);
    f.painel.push_back(t);
  }
  const auto escrita = EscreveDefinicoes(f);
  // An empty error string means the writer accepted every entry, special characters included.
  ASSERT_EQ(escrita.erro, "");
  ASSERT_TRUE(env_->files().WriteWhole(env_->scratchFolder() + "\\user_01.dat", escrita.arquivo));

  Module1 m = Motor();
  CarregaDefinicoes(m);
  const auto& d = *m.Definicoes;
  ASSERT_EQ(d.TotalSites, 6);
  ASSERT_EQ(d.TotalBatePapo, 6);
  ASSERT_EQ(d.TotalPainel, 6);
  for (int i = 1; i <= 6; ++i) {
    // The loader gives every entry in lowercase, accented letters too, so the expectation is the
    // Minusculas form of the text written.
    const std::string esperado = Minusculas(textos[i - 1]);
    EXPECT_EQ(d.PadroesSites[i], esperado);
    EXPECT_EQ(d.CodigosSites[i], 'E');
    // Chat words come back padded with one space on each side, e.g. "praia" is expected as " praia
    // ".
    EXPECT_EQ(d.PalavrasBatePapo[i], " " + esperado + " ");
    EXPECT_EQ(d.TitulosPainel[i], esperado);
  }
  EXPECT_EQ(TextoVersao(m, true), "    v1.0\rBanco de dados publicado: 1º de março de 2026");
  // value_or(0) turns a missing file into a failed check rather than an exception; the loaded file
  // must carry the hidden attribute.
  EXPECT_TRUE(env_->files().Attributes(ArquivoDefinicoes(m)).value_or(0) & platform::kAttrHidden);
}

std::string Embaralha(const std::string& s) {
  // A fresh key copy for each call, so every string is scrambled from the same starting key
  // whatever Codifica does with it.
  std::int16_t k = kSiteDatabaseKey;
  return Codifica(s, k);
}

// A site database as a careless hand or a damaged download might leave it:
// names in other cases, a section or a key twice, quotes, blanks, long values,
// lines without "=" or without their closing bracket, NUL bytes and bare CRs.
std::string BancoDesarrumado(std::mt19937& rng) {
  // sorte(n) is true about once in n calls; e.g. sorte(8) quotes roughly one value in eight.
  auto sorte = [&](int em) { return rng() % em == 0; };
  const std::string palavras[] = {"praia", "Festa Boa", "  aberta ", "\"aspas\"", "'meia", "x", "",
                                  std::string(300, 'w'), "ção", "a=b", "[k]", ";nota"};
  auto palavra = [&] { return palavras[rng() % std::size(palavras)]; };
  // The line end is a bare CR in about 1 of 9 lines, a bare LF in about 1 of 9 of the rest, and
  // otherwise CRLF.
  auto fim = [&] { return sorte(9) ? std::string("\r") : sorte(9) ? std::string("\n") : std::string("\r\n"); };
  auto linha = [&](const std::string& nome, const std::string& valor) {
    std::string v = valor;
    if (sorte(8)) v = "\"" + v + "\"";
    if (sorte(8)) v = " \t" + v + " ";
    // The NUL is built with std::string(1, '\0') because a string literal would end at it.
    if (sorte(15)) v += std::string(1, '\0') + "resto";
    return (sorte(10) ? std::string("  ") : std::string()) + nome + (sorte(6) ? " = " : "=") + v + fim();
  };
  auto secao = [&](const char* nome) {
    std::string n = nome;
    if (sorte(4)) {
      for (char& c : n) c = static_cast<char>(sorte(2) ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    }
    // In about one header in 12 the closing bracket is left off.
    return (sorte(6) ? " [" : "[") + n + (sorte(12) ? "" : "]") + fim();
  };

  std::string t;
  if (sorte(5)) t += linha("Total Windows", "9");
  // One to three copies of both sections, so sections and their keys can repeat.
  for (int bloco = 0, blocos = 1 + static_cast<int>(rng() % 3); bloco < blocos; ++bloco) {
    t += secao(kSecaoJanelas);
    t += linha(sorte(3) ? "total windows" : kChaveTotal, std::to_string(rng() % 8) + (sorte(5) ? "x" : ""));
    if (sorte(4)) t += linha(kChaveDataVersao, palavra());
    for (int i = 1, n = static_cast<int>(rng() % 8); i <= n; ++i) {
      // One in six numbers is random in 0..7, so indices can repeat or skip instead of counting up
      // from 1.
      const std::string numero = std::to_string(sorte(6) ? rng() % 8 : static_cast<unsigned>(i));
      if (!sorte(8)) t += linha(kChaveTitulo + numero, Embaralha(palavra()));
      if (!sorte(8)) t += linha(sorte(4) ? "POSITION " + numero : kChavePosicao + numero,
                                std::string(1, "CEce x"[rng() % 6]));
      if (sorte(10)) t += kChaveTitulo + numero + fim();  // no "="
      if (sorte(12)) t += "=" + Embaralha(palavra()) + fim();
    }
    t += secao(kSecaoOutros);
    for (int j = 0, n = static_cast<int>(rng() % 6); j < n; ++j) {
      const std::string numero = std::to_string(sorte(5) ? rng() % 6 : static_cast<unsigned>(j));
      // In this section the key names are scrambled as well as the values, unlike the window
      // section.
      t += linha(Embaralha(kChaveBatePapo + numero), Embaralha(palavra()));
      if (!sorte(3)) t += linha(Embaralha(kChavePainel + numero), Embaralha(palavra()));
    }
    if (sorte(4)) t += fim() + fim();
  }
  return t;
}

// The one-pass load must give exactly what reading every key through the
// profile functions gives, on the real functions too.
TEST_P(DefinicoesContract, OnePassLoadGivesWhatPerKeyReadsGive) {
  // A fixed seed, so a failing round rebuilds the same file on every run.
  std::mt19937 rng(20261215);
  for (int rodada = 0; rodada < 120; ++rodada) {
    // A folder of its own each time, so no cached parse of an earlier file can
    // answer for this one.
    const std::string pasta = env_->scratchFolder() + "\\r" + std::to_string(rodada);
    ASSERT_TRUE(env_->files().CreateFolder(pasta));
    folders_.folders[41] = pasta;
    const std::string texto = BancoDesarrumado(rng);
    const std::string arquivo = pasta + "\\user_01.dat";
    ASSERT_TRUE(env_->files().WriteWhole(arquivo, texto));

    Module1 m = Motor();
    CarregaDefinicoes(m);
    const auto& umaVez = *m.Definicoes;
    // The reference result: LeDefinicoes fed one LeINI call per key, with an empty default,
    // against the same file.
    const auto porChave = LeDefinicoes([&](const std::string& secao, const std::string& chave) {
      return LeINI(env_->profile(), secao, chave, arquivo, "");
    });

    SCOPED_TRACE("round " + std::to_string(rodada) + ", file:\n" + texto);
    ASSERT_EQ(umaVez.TotalSites, porChave->TotalSites);
    // Indices above kMaxPadroes are not compared, even when both loads report a larger TotalSites.
    for (int i = 1; i <= std::min<int>(umaVez.TotalSites, DefinicoesSites::kMaxPadroes); ++i) {
      EXPECT_EQ(umaVez.PadroesSites[i], porChave->PadroesSites[i]) << "pattern " << i;
      EXPECT_EQ(umaVez.CodigosSites[i], porChave->CodigosSites[i]) << "code " << i;
    }
    ASSERT_EQ(umaVez.TotalBatePapo, porChave->TotalBatePapo);
    ASSERT_EQ(umaVez.TotalPainel, porChave->TotalPainel);
    EXPECT_EQ(umaVez.PalavrasBatePapo, porChave->PalavrasBatePapo);
    EXPECT_EQ(umaVez.TitulosPainel, porChave->TitulosPainel);
    // Stops at the first failing round, so the trace shows a single file.
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(All, DefinicoesContract, ::testing::ValuesIn(ContractBackends()), BackendName);

}  // namespace
}  // namespace vq::testing
