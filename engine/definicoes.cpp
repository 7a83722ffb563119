#include "engine/definicoes.h"

#include <algorithm>
#include <vector>

#include "engine/Verificacoes.h"

namespace vq {
namespace {

// The normalised form of a padded word for word matching; empty when the word
// holds nothing but blanks and punctuation, since such a word would match at
// any run of blanks (as in every " - " of a browser title).
std::string FormaPalavra(const std::string& acolchoada) {
  std::string p = NormalizaTitulo(acolchoada);
  return p.find_first_not_of(' ') == std::string::npos ? std::string() : p;
}

}  // namespace

void PreparaDefinicoes(DefinicoesSites& d) {
  std::vector<std::string> contidos;
  std::vector<std::string> palavras;
  const int total = std::min<int>(d.TotalSites, DefinicoesSites::kMaxPadroes);
  for (int i = 1; i <= total; ++i) {
    const std::string& padrao = d.PadroesSites[i];
    // An empty pattern would match every title: it stands for nothing.
    if (padrao.empty()) continue;
    if (d.CodigosSites[i] == 'C') {
      contidos.push_back(padrao);
    } else if (d.CodigosSites[i] == 'E') {
      palavras.push_back(FormaPalavra(" " + padrao + " "));
    }
  }
  d.padroesContidos = BuscaTextos(std::move(contidos));
  d.padroesPalavras = BuscaTextos(std::move(palavras));

  const int totalBatePapo = std::min<int>(d.TotalBatePapo, DefinicoesSites::kMaxBatePapo);
  for (int i = 1; i <= DefinicoesSites::kMaxBatePapo; ++i) {
    // The words are stored with their blank on each side already.
    d.batePapoNormalizado[i] = i <= totalBatePapo ? FormaPalavra(d.PalavrasBatePapo[i]) : std::string();
  }
}

}  // namespace vq
