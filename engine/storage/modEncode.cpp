#include "engine/storage/modEncode.h"

namespace vq {
namespace {

void AjustaChave(std::int16_t& chave) {
  // A negative key would shift codes out of the byte range.
  if (chave <= 0) chave = kDefaultScramblerKey;
  if (chave > 254) chave = 254;
}

}  // namespace

// The shift wraps at 255, not 256: stored data depends on it.
std::string Codifica(std::string_view texto, std::int16_t& chave) {
  std::string out;
  out.reserve(texto.size());
  for (const char c : texto) {
    AjustaChave(chave);
    int v = static_cast<unsigned char>(c) + chave;
    if (v > 255) v -= 255;
    out.push_back(static_cast<char>(v));
  }
  return out;
}

std::string Decodifica(std::string_view texto, std::int16_t& chave) {
  std::string out;
  out.reserve(texto.size());
  for (const char c : texto) {
    AjustaChave(chave);
    int v = static_cast<unsigned char>(c) - chave;
    if (v < 0) v += 255;
    out.push_back(static_cast<char>(v));
  }
  return out;
}

}  // namespace vq
