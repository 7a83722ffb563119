#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/BuscaTextos.h"

namespace {

bool Ingenua(const std::vector<std::string>& textos, const std::string& alvo) {
  for (const auto& t : textos) {
    if (!t.empty() && alvo.find(t) != std::string::npos) return true;
  }
  return false;
}

// Small alphabets make many near-misses, partial overlaps and texts that run off
// the end of the searched text.
TEST(BuscaTextos, AgreesWithOneByOneSearch) {
  std::mt19937 rng(12345);
  const std::string alfabeto = "ab \xe9\xff";
  auto aleatorio = [&](int maxLen) {
    std::string s(std::uniform_int_distribution<int>(0, maxLen)(rng), ' ');
    for (auto& c : s) c = alfabeto[std::uniform_int_distribution<int>(0, alfabeto.size() - 1)(rng)];
    return s;
  };
  for (int rodada = 0; rodada < 300; ++rodada) {
    std::vector<std::string> textos;
    const int n = std::uniform_int_distribution<int>(0, 12)(rng);
    for (int i = 0; i < n; ++i) textos.push_back(aleatorio(7));
    const vq::BuscaTextos busca(textos);
    for (int k = 0; k < 40; ++k) {
      const std::string alvo = aleatorio(14);
      ASSERT_EQ(busca.AlgumContidoEm(alvo), Ingenua(textos, alvo)) << "round " << rodada << " target '" << alvo << "'";
    }
  }
}

TEST(BuscaTextos, EmptyTextsAreNeverFound) {
  const vq::BuscaTextos busca({"", ""});
  EXPECT_TRUE(busca.Vazia());
  EXPECT_FALSE(busca.AlgumContidoEm("qualquer coisa"));
  EXPECT_FALSE(busca.AlgumContidoEm(""));
}

}  // namespace
