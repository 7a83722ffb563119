#pragma once
// The texts of the about page ("Sobre"): the program's version, the site
// database's version and date, and the support mail address.
#include <string>
#include <string_view>

#include "engine/Module1.h"

namespace vq {

inline constexpr char kLabel7[] = "Atualizações automáticas:";
inline constexpr char kLabel14[] = "Ativado";

// "Varnel Quimbar " and major.minor.revision, always three numbers.
std::string TextoLabel13(int maior, int menor, int revisao);

// "Versão da definição de sites: " and the number at the start of the site
// database's Version (0 when it is missing or not a number); when the database
// has a VersionDate, a CR, "Data do Banco de dados:", five blanks and that date.
std::string TextoLabel18(Module1& m);

// The support text around the address.
std::string TextoSuporte(std::string_view email);

// What the mail link opens: a new message to the address with the program's
// subject and body, exactly as written (the mail program decodes nothing).
std::string EnderecoEmailSuporte(std::string_view email);

}  // namespace vq
