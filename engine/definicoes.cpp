#include "engine/definicoes.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Verificacoes.h"
#include "engine/scan.h"
#include "engine/storage/modEncode.h"
#include "engine/storage/modINI.h"
#include "engine/storage/modSpecialFolder.h"
#include "platform/text.h"

namespace vq {
namespace {

// The numbered lists of "Outros" are read up to the first empty entry, and
// their counts are 16-bit: a file that never ends a list stops here.
constexpr int kUltimoNumerado = INT16_MAX;

// The normalised form of a padded word for word matching; empty when the word
// holds nothing but blanks and punctuation, since such a word would match at
// any run of blanks (as in every " - " of a browser title).
std::string FormaPalavra(const std::string& acolchoada) {
  std::string p = NormalizaTitulo(acolchoada);
  return p.find_first_not_of(' ') == std::string::npos ? std::string() : p;
}

// The integer at the start of a text, as far as it goes ("12x" is 12, "x" is 0),
// held to the range of a 16-bit count.
std::int16_t Contagem(std::string_view s) {
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negativo = false;
  if (s[i] == '+' || s[i] == '-') negativo = s[i++] == '-';
  long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min<long>(v * 10 + (s[i] - '0'), INT16_MAX + 1L);
  return static_cast<std::int16_t>(std::clamp<long>(negativo ? -v : v, INT16_MIN, INT16_MAX));
}

std::string Apara(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// The site database's reads, over whatever gives LeINI's values.
class LeitorDefinicoes {
 public:
  explicit LeitorDefinicoes(const LeituraINI& le) : le_(le) {}

  std::string Le(const char* secao, const std::string& chave) const { return le_(secao, chave); }
  // A scrambled value, plain, in lower case and without blanks at either end.
  std::string LeEntrada(const char* secao, const std::string& chave) const {
    std::int16_t k = kSiteDatabaseKey;
    return Apara(Minusculas(Decodifica(Le(secao, chave), k)));
  }
  // An entry of a numbered list of "Outros", whose key names are scrambled too.
  std::string LeItemOutros(const char* nome, int numero) const {
    std::int16_t k = kSiteDatabaseKey;
    return LeEntrada(kSecaoOutros, Codifica(nome + std::to_string(numero), k));
  }

 private:
  const LeituraINI& le_;
};

}  // namespace

std::string ArquivoDefinicoes(Module1& m) { return PastaEspecial(m.sys.folders, kCsidlSystemX86) + kArquivoDefinicoes; }

std::shared_ptr<DefinicoesSites> LeDefinicoes(const LeituraINI& le) {
  const LeitorDefinicoes leitor(le);
  auto d = std::make_shared<DefinicoesSites>();

  // Patterns past the 2000th would be read only to be dropped, so they are not
  // read at all; the count keeps what the file says.
  d->TotalSites = Contagem(leitor.Le(kSecaoJanelas, kChaveTotal));
  const int lidos = std::min<int>(d->TotalSites, DefinicoesSites::kMaxPadroes);
  for (int i = 1; i <= lidos; ++i) {
    d->PadroesSites[i] = leitor.LeEntrada(kSecaoJanelas, kChaveTitulo + std::to_string(i));
    const std::string codigo = Maiusculas(leitor.Le(kSecaoJanelas, kChavePosicao + std::to_string(i)));
    d->CodigosSites[i] = codigo.empty() ? ' ' : codigo.front();
  }

  int total = 0;
  for (int j = 0; j <= kUltimoNumerado; ++j) {
    const std::string palavra = leitor.LeItemOutros(kChaveBatePapo, j);
    if (palavra.empty()) break;
    // The social-network check covers these two already.
    if (palavra == "orkut" || palavra == "myspace") continue;
    if (++total <= DefinicoesSites::kMaxBatePapo) d->PalavrasBatePapo[total] = " " + palavra + " ";
  }
  d->TotalBatePapo = static_cast<std::int16_t>(std::min(total, kUltimoNumerado));

  total = 0;
  for (int j = 0; j <= kUltimoNumerado; ++j) {
    const std::string titulo = leitor.LeItemOutros(kChavePainel, j);
    if (titulo.empty()) break;
    if (++total <= DefinicoesSites::kMaxPainel) d->TitulosPainel[total] = titulo;
  }
  d->TotalPainel = static_cast<std::int16_t>(std::min(total, kUltimoNumerado));

  PreparaDefinicoes(*d);
  return d;
}

void CarregaDefinicoes(Module1& m) {
  const std::string arquivo = ArquivoDefinicoes(m);
  // Read once: the profile functions would read the whole file again for each
  // of the thousands of keys.
  const ArquivoINI ini(m.sys.files, m.sys.folders, arquivo);
  m.Definicoes = LeDefinicoes([&ini](const std::string& secao, const std::string& chave) {
    return ini.Le(secao, chave, "");
  });
  // Every open window is examined again under the new rules.
  LimpaJanelasVistas(m);
  m.sys.files.SetAttributes(arquivo, platform::kAttrHidden);
}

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

std::string TextoVersao(Module1& m, bool curto) {
  std::string t = curto ? "    v" : "\rVersão: ";
  t += std::to_string(kVersaoMaior) + "." + std::to_string(kVersaoMenor);
  if (kVersaoRevisao > 0) t += "." + std::to_string(kVersaoRevisao);
  const std::string data = LeINI(m.sys.profile, kSecaoJanelas, kChaveDataVersao, ArquivoDefinicoes(m), "");
  if (!data.empty()) t += "\rBanco de dados publicado: " + data;
  return t;
}

}  // namespace vq
