/*
 * Case-maps Windows-1252 bytes through two mirror-image mappings and splits text into lines; the
 * public functions copy the input and map each byte of the copy.
 */
#include "platform/text.h"

namespace vq {
namespace {

unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Accented capitals sit 32 below their small letters, as in ASCII. 0xD7 is skipped here, as is
  // 0xF7 in Upper, and four pairs are listed singly.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;  // S with caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z with caron
    case 0x9F: return 0xFF;  // Y with diaeresis
    default: return c;
  }
}

unsigned char Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

}  // namespace

char MinusculaAnsi(char c) { return static_cast<char>(Lower(static_cast<unsigned char>(c))); }

std::string Minusculas(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = MinusculaAnsi(c);
  return out;
}

std::string Maiusculas(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> Linhas(std::string_view texto) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    const auto fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string_view::npos) {
      linhas.emplace_back(texto.substr(inicio));
      break;
    }
    linhas.emplace_back(texto.substr(inicio, fim - inicio));
    // CR LF is one line end, a lone CR or LF another. "a\r\nb\rc" gives a, b, c, and "\n\n" gives
    // two empty lines.
    inicio = fim + (texto.compare(fim, 2, "\r\n") == 0 ? 2 : 1);
  }
  return linhas;
}

}  // namespace vq
