// The site database as the writer makes it must load the same through the
// in-memory profile functions and the real ones: every printable character and
// accented letter survives scrambling, the profile parser and unscrambling.
#include <gtest/gtest.h>

#include <string>

#include "contract/backends.h"
#include "engine/Module1.h"
#include "engine/definicoes.h"
#include "engine/fonte_definicoes.h"
#include "platform/text.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq::testing {
namespace {

class DefinicoesContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    env_ = GetParam().make();
    folders_.folders[41] = env_->scratchFolder();
  }
  Module1 Motor() {
    return Module1{Servicos{registry_, env_->profile(), env_->files(), folders_, environment_, clock_, pump_,
                            windows_, shell_}};
  }
  std::unique_ptr<ContractEnv> env_;
  fake::FakeRegistryApi registry_;
  fake::FakeShellFolders folders_;
  fake::FakeEnvironment environment_;
  fake::FakeClock clock_;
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
    f.padroes.push_back({"E", t});
    f.batePapo.push_back(t);
    f.painel.push_back(t);
  }
  const auto escrita = EscreveDefinicoes(f);
  ASSERT_EQ(escrita.erro, "");
  ASSERT_TRUE(env_->files().WriteWhole(env_->scratchFolder() + "\\user_01.dat", escrita.arquivo));

  Module1 m = Motor();
  CarregaDefinicoes(m);
  const auto& d = *m.Definicoes;
  ASSERT_EQ(d.TotalSites, 6);
  ASSERT_EQ(d.TotalBatePapo, 6);
  ASSERT_EQ(d.TotalPainel, 6);
  for (int i = 1; i <= 6; ++i) {
    const std::string esperado = Minusculas(textos[i - 1]);
    EXPECT_EQ(d.PadroesSites[i], esperado);
    EXPECT_EQ(d.CodigosSites[i], 'E');
    EXPECT_EQ(d.PalavrasBatePapo[i], " " + esperado + " ");
    EXPECT_EQ(d.TitulosPainel[i], esperado);
  }
  EXPECT_EQ(TextoVersao(m, true), "    v1.0\rBanco de dados publicado: 1º de março de 2026");
  EXPECT_TRUE(env_->files().Attributes(ArquivoDefinicoes(m)).value_or(0) & platform::kAttrHidden);
}

INSTANTIATE_TEST_SUITE_P(All, DefinicoesContract, ::testing::ValuesIn(ContractBackends()), BackendName);

}  // namespace
}  // namespace vq::testing
