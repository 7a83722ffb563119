// Builds user_01.dat, the site database that ships with the program, from its
// plain source list: vq_mkdb data/sitedb.txt out/user_01.dat
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/Module1.h"
#include "engine/definicoes.h"
#include "engine/fonte_definicoes.h"

namespace {

// A non-empty run of decimal digits only; there is no sign, so "-1" and "" both fail.
bool EhNumero(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// What the writer accepts but the program would silently leave unused.
std::string Desperdicio(const vq::FonteDefinicoes& f) {
  if (f.padroes.size() > vq::DefinicoesSites::kMaxPadroes) return "more than 2000 patterns";
  if (f.batePapo.size() > vq::DefinicoesSites::kMaxBatePapo) return "more than 50 chat words";
  if (f.painel.size() > vq::DefinicoesSites::kMaxPainel) return "more than 50 Control Panel titles";
  for (const auto& p : f.padroes) {
    // Only the codes C and E pass; any other, an empty one included, is reported.
    if (p.codigo != "C" && p.codigo != "E") return "a pattern code other than C or E";
  }
  for (const auto& w : f.batePapo) {
    if (w == "orkut" || w == "myspace") return "the chat word " + w + ", which the program skips";
  }
  if (!EhNumero(f.Versao)) return "a version that is not a whole number";
  // Checked as digits first, so stoi gets a number. A level above kNivelCompatibilidade is
  // refused, e.g. 5 when that constant is 4.
  if (!EhNumero(f.Compatibilidade) || std::stoi(f.Compatibilidade) > vq::kNivelCompatibilidade) {
    return "a compatibility level that is not a number up to " + std::to_string(vq::kNivelCompatibilidade);
  }
  // Empty means nothing would go unused.
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  // Exit 2 for wrong usage, and 1 for any failure reading, checking or writing.
  if (argc != 3) {
    std::cerr << "usage: vq_mkdb <source list> <user_01.dat>\n";
    return 2;
  }
  // Binary mode keeps the source bytes as they are, with no line-ending translation.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  std::stringstream texto;
  texto << in.rdbuf();

  // Parsed, then checked for waste, then encoded; each step stops the build with the source path
  // and its message.
  const auto lida = vq::LeFonteDefinicoes(texto.str());
  if (!lida.erro.empty()) {
    std::cerr << argv[1] << ": " << lida.erro << "\n";
    return 1;
  }
  if (const auto d = Desperdicio(lida.fonte); !d.empty()) {
    std::cerr << argv[1] << ": " << d << "\n";
    return 1;
  }
  const auto escrita = vq::EscreveDefinicoes(lida.fonte);
  if (!escrita.erro.empty()) {
    std::cerr << argv[1] << ": " << escrita.erro << "\n";
    return 1;
  }

  // Written beside the target and moved over it, so a failed build never leaves
  // half a database behind.
  const std::filesystem::path destino(argv[2]);
  // E.g. out/user_01.dat is first written as out/user_01.dat.tmp.
  const std::filesystem::path temporario = destino.string() + ".tmp";
  {
    std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
    out << escrita.arquivo;
    // flush reports a failed write while the file is open; the stream closes at the end of this
    // block, before the rename.
    if (!out.flush()) {
      std::cerr << temporario.string() << ": cannot write\n";
      return 1;
    }
  }
  std::error_code ec;
  // The error_code overload reports a failed rename instead of throwing.
  std::filesystem::rename(temporario, destino, ec);
  if (ec) {
    std::cerr << destino.string() << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
