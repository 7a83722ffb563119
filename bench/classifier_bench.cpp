// The adult classifier on a new browser title against a full site database
// (2000 patterns, half "C", half "E"), the worst case: nothing matches, so every
// built-in rule and every pattern is consulted.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Verificacoes.h"
#include "engine/definicoes.h"
#include "unit/sites_fixture.h"

namespace {

std::string Palavra(std::mt19937& rng, int minLen, int maxLen) {
  std::string w(std::uniform_int_distribution<int>(minLen, maxLen)(rng), 'a');
  // Consonant-vowel words look like real titles and share prefixes the way real
  // ones do; titles never hold 'q', so a pattern that ends in it shares its
  // beginning with title words but never matches.
  static const char kConsoantes[] = "bcdfghjlmnprstvz";
  static const char kVogais[] = "aeiou";
  for (std::size_t i = 0; i < w.size(); ++i) {
    w[i] = i % 2 ? kVogais[rng() % 5] : kConsoantes[rng() % 16];
  }
  return w;
}

std::shared_ptr<const vq::DefinicoesSites> BancoCheio(std::mt19937& rng) {
  vq::DefinicoesSites d;
  d.TotalSites = vq::DefinicoesSites::kMaxPadroes;
  for (int i = 1; i <= vq::DefinicoesSites::kMaxPadroes; ++i) {
    std::string p = Palavra(rng, 3, 9);
    if (i % 3 == 0) p += " " + Palavra(rng, 2, 8);
    p += 'q';
    d.PadroesSites[i] = p;
    d.CodigosSites[i] = i % 2 ? 'C' : 'E';
  }
  vq::PreparaDefinicoes(d);
  return std::make_shared<const vq::DefinicoesSites>(std::move(d));
}

void BM_EhConteudoAdulto_NovoTitulo(benchmark::State& state) {
  std::mt19937 rng(2026);
  vq::testing::MotorFalso f;
  f.m.Definicoes = BancoCheio(rng);
  std::vector<std::string> titulos;
  for (int i = 0; i < 512; ++i) {
    std::string t;
    for (int w = 0; w < 7; ++w) t += Palavra(rng, 2, 9) + (w == 3 ? " - " : " ");
    t += "google chrome";
    titulos.push_back(t);
  }
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vq::EhConteudoAdulto(f.m, titulos[k++ % titulos.size()]));
  }
  state.SetLabel("2000 patterns, no match");
}
BENCHMARK(BM_EhConteudoAdulto_NovoTitulo)->Unit(benchmark::kMicrosecond);

// The same titles with an empty database: the cost of the built-in rules alone.
void BM_EhConteudoAdulto_SoRegras(benchmark::State& state) {
  std::mt19937 rng(2026);
  vq::testing::MotorFalso f;
  std::vector<std::string> titulos;
  for (int i = 0; i < 512; ++i) {
    std::string t;
    for (int w = 0; w < 7; ++w) t += Palavra(rng, 2, 9) + " ";
    titulos.push_back(t + "- google chrome");
  }
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vq::EhConteudoAdulto(f.m, titulos[k++ % titulos.size()]));
  }
}
BENCHMARK(BM_EhConteudoAdulto_SoRegras)->Unit(benchmark::kMicrosecond);

}  // namespace
