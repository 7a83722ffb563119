#pragma once
// The maker's side of the site database: the plain, readable source list
// (data/sitedb.txt) and the writer that turns it into user_01.dat. The program
// itself never writes a database; the build and the tests do.
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// A site database in plain text (Windows-1252), before scrambling.
struct FonteDefinicoes {
  struct Padrao {
    std::string codigo;  // "C" or "E"; written as given
    std::string texto;
  };
  std::string Versao;
  std::string VersionDate;
  std::string Compatibilidade;
  std::vector<Padrao> padroes;
  std::vector<std::string> batePapo;
  std::vector<std::string> painel;
};

// Reads the source list (UTF-8). On a fault, erro names the line and what is
// wrong, and the rest of the result is not to be used.
struct LeituraFonte {
  FonteDefinicoes fonte;
  std::string erro;
};
LeituraFonte LeFonteDefinicoes(std::string_view utf8);

// The text of user_01.dat for a database: an INI file with CRLF lines, its
// patterns, chat words and Control Panel titles scrambled with the site-database
// key. Fails (erro set) when an entry would not read back as written through the
// profile functions.
struct EscritaDefinicoes {
  std::string arquivo;
  std::string erro;
};
EscritaDefinicoes EscreveDefinicoes(const FonteDefinicoes& fonte);

}  // namespace vq
