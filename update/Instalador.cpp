#include "update/Instalador.h"

#include "platform/sha256.h"

namespace vq {

bool HashValido(std::string_view sha256) {
  if (sha256.size() != 64) return false;
  for (char c : sha256) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

std::string Hexadecimal(std::string_view bytes) {
  static constexpr char kDigitos[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += kDigitos[c >> 4];
    hex += kDigitos[c & 15];
  }
  return hex;
}

std::string HexMinusculo(std::string_view hex) {
  std::string s(hex);
  for (char& c : s) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::optional<std::string> InstaladorPortavel::Sha256Arquivo(const std::string& caminho) {
  const auto dados = files_.ReadWhole(caminho);
  if (!dados) return std::nullopt;
  const auto digest = platform::Sha256::Hash(*dados);
  return Hexadecimal(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

IInstalador::Inicio InstaladorPortavel::VerificaEInicia(const std::string& caminho, const std::string& sha256) {
  const auto hash = Sha256Arquivo(caminho);
  if (!HashValido(sha256) || !hash || *hash != HexMinusculo(sha256)) return Inicio::kDiferente;
  constexpr int kSwHide = 0;
  return shell_.ShellExecute(0, "Open", caminho, "/silent", "", kSwHide) > 32 ? Inicio::kIniciado
                                                                               : Inicio::kNaoIniciou;
}

}  // namespace vq
