#pragma once
// Text helpers for Windows-1252 byte strings, matching what Windows does for that
// code page.
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// One byte lowered as CharLowerBuffA lowers it under code page 1252.
char MinusculaAnsi(char c);
// The whole text lowered the same way.
std::string Minusculas(std::string_view text);
// Upper-casing, the mirror of Minusculas.
std::string Maiusculas(std::string_view text);
// The lines of a text file without their line ends (CR LF, CR or LF); a last line
// without a line end counts, an empty text has none.
std::vector<std::string> Linhas(std::string_view texto);

}  // namespace vq
