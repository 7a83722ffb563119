#pragma once
// The site database: the maker's title patterns for adult content, chat-site
// words and Control Panel window titles, kept in user_01.dat in the 32-bit system
// folder, and the version text that shows the database's date.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Module1.h"
#include "engine/Versao.h"

namespace vq {

inline constexpr char kArquivoDefinicoes[] = "user_01.dat";

// The file's sections and keys. The patterns, the chat words, the Control Panel
// titles and the key names of the last two are scrambled with kSiteDatabaseKey;
// the numbered keys carry the decimal number right after the name.
inline constexpr char kSecaoJanelas[] = "Window List";
inline constexpr char kChaveVersao[] = "Version";
inline constexpr char kChaveDataVersao[] = "VersionDate";
inline constexpr char kChaveCompatibilidade[] = "Compatibilidade";
inline constexpr char kChaveTotal[] = "Total Windows";
inline constexpr char kChaveTitulo[] = "Title    ";   // 1 to Total Windows
inline constexpr char kChavePosicao[] = "Position ";  // 1 to Total Windows: "C" or "E"
inline constexpr char kSecaoOutros[] = "Outros";
inline constexpr char kChaveBatePapo[] = "batepapo";  // from 0 to the first empty one
inline constexpr char kChavePainel[] = "Painel";      // from 0 to the first empty one
// The program's level; a database that asks for a higher one is refused.
inline constexpr int kNivelCompatibilidade = 6;

// Full path of user_01.dat in the 32-bit system folder; just the file name when
// that folder is unknown.
std::string ArquivoDefinicoes(Module1& m);

// Reads user_01.dat, in one pass, into a new database, swaps it in whole and
// clears the memory of passed windows. A missing or unreadable file gives an
// empty database; a damaged one gives whatever entries could be read.
void CarregaDefinicoes(Module1& m);

// A site database from its file's values: `le` gives what LeINI gives for a
// section and key ("" when missing). CarregaDefinicoes reads through it.
using LeituraINI = std::function<std::string(const std::string& secao, const std::string& chave)>;
std::shared_ptr<DefinicoesSites> LeDefinicoes(const LeituraINI& le);

// Derives the classifier's prepared forms from the arrays of a database.
void PreparaDefinicoes(DefinicoesSites& d);

// "    v1.0" (curto) or "\rVersão: 1.0", with ".revision" when there is one and the
// database's publication date on a line of its own when it has one.
std::string TextoVersao(Module1& m, bool curto);

}  // namespace vq
