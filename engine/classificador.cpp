#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "engine/Aviso.h"
#include "engine/Bloqueio.h"
#include "engine/Verificacoes.h"

namespace vq {
namespace {

// The characters that word matching treats as blanks.
constexpr std::array<bool, 256> kPontuacao = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : std::string_view(",-/_:\xBF()!\".'?")) t[c] = true;  // \xBF is the inverted question mark
  return t;
}();

void Normaliza(std::string& t) {
  for (auto& c : t) {
    if (kPontuacao[static_cast<unsigned char>(c)]) c = ' ';
  }
}

bool Contem(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

bool ContemAlgum(std::string_view texto, std::initializer_list<std::string_view> partes) {
  for (auto p : partes) {
    if (Contem(texto, p)) return true;
  }
  return false;
}

// One blank, the normalised text, one blank: a word written with a blank on a
// side then matches only at a word boundary on that side.
std::string Acolchoado(std::string_view texto) {
  std::string p;
  p.reserve(texto.size() + 2);
  p += ' ';
  p += texto;
  p += ' ';
  Normaliza(p);
  return p;
}

std::string SemArquivosDeProgramas(const std::string& titulo) {
  static constexpr std::string_view kPasta = "arquivos de programas";
  std::string t;
  std::size_t de = 0;
  for (auto em = titulo.find(kPasta); em != std::string::npos; em = titulo.find(kPasta, de)) {
    t.append(titulo, de, em - de);
    de = em + kPasta.size();
  }
  t.append(titulo, de, std::string::npos);
  return t;
}

// The built-in rules, on the padded title.
bool RegrasAdulto(std::string_view p) {
  if (ContemAlgum(p, {"sexo ", "sexual ", "sensual ", "sexy ", " erótic", " erotic", " porn"})) return true;
  const bool midia = ContemAlgum(p, {" pic", " film", " movie", " photo", " foto", " vídeo", " video", " image"});
  if (midia && ContemAlgum(p, {" oral ", "gostosas", " morena", " garot", " rubia", " loira", " mulata", " adult",
                               " mulher", "grupal", " caseir", " amadora", " asiática", " asiatica", "casais",
                               "famosas", "free"})) {
    return true;
  }
  if (Contem(p, " caseir") && Contem(p, " amador")) return true;
  if (Contem(p, " adult")) return Contem(p, "site") || ContemAlgum(p, {"conteúdo", "conteudo", "content"});
  return false;
}

void Avisa(Module1& m, const DadosJanela& j, const char* texto) {
  if (m.ExibeAviso) MostraAviso(m, j.hWnd, texto, 2000);
}

}  // namespace

std::string NormalizaTitulo(const std::string& titulo) {
  std::string t = titulo;
  Normaliza(t);
  return t;
}

bool EhConteudoAdulto(Module1& m, const std::string& titulo) {
  const std::string t = SemArquivosDeProgramas(titulo);
  if (t.empty()) return false;
  const std::string p = Acolchoado(t);
  if (RegrasAdulto(p)) return true;
  // The database's patterns were prepared at load ("E" ones normalised and
  // padded), so the whole list is one pass over each form of the title, a
  // matter of microseconds: the classifier never needs to yield to waiting
  // input, and holding its own reference keeps a reload from changing the
  // patterns under it.
  const auto sites = m.Definicoes;
  return sites->padroesContidos.AlgumContidoEm(t) || sites->padroesPalavras.AlgumContidoEm(p);
}

bool VerificaAdulto(Module1& m, DadosJanela& j) {
  if (!EhConteudoAdulto(m, j.Titulo)) return false;
  BloqueiaJanela(m, j);
  Avisa(m, j, "Bloqueio de Conteúdo não permitido");
  return true;
}

bool VerificaBatePapo(Module1& m, DadosJanela& j, bool SomenteTeste) {
  const auto sites = m.Definicoes;
  const std::string p = Acolchoado(j.Titulo);
  const int total = std::min<int>(sites->TotalBatePapo, DefinicoesSites::kMaxBatePapo);
  bool achou = false;
  for (int i = 1; i <= total && !achou; ++i) {
    const std::string& palavra = sites->batePapoNormalizado[i];
    achou = !palavra.empty() && Contem(p, palavra);
  }
  if (!achou) return false;
  if (!SomenteTeste) {
    BloqueiaJanela(m, j);
    Avisa(m, j, "Bloqueio de Bate-Papo Ativado");
  }
  return true;
}

bool VerificaRedesSociais(Module1& m, DadosJanela& j, bool SomenteTeste) {
  const std::string p = Acolchoado(j.Titulo);
  if (!ContemAlgum(p, {" orkut ", " myspace ", " twitter ", " instagram ", " facebook ", " flickr "})) return false;
  if (!SomenteTeste) {
    BloqueiaJanela(m, j);
    Avisa(m, j, "Bloqueio da Redes Sociais Ativado");
  }
  return true;
}

}  // namespace vq
