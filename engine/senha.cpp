#include "engine/senha.h"

namespace vq {
namespace {

constexpr std::string_view kPrefixoHash = "pbkdf2-sha256$";

std::string Hex(std::string_view bytes) {
  static constexpr char kDigitos[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(kDigitos[c >> 4]);
    out.push_back(kDigitos[c & 15]);
  }
  return out;
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Lower-case hex of exactly `bytes` bytes.
std::optional<std::string> DeHex(std::string_view texto, std::size_t bytes) {
  if (texto.size() != bytes * 2) return std::nullopt;
  std::string out;
  out.reserve(bytes);
  for (std::size_t i = 0; i < texto.size(); i += 2) {
    const int alto = ValorHex(texto[i]), baixo = ValorHex(texto[i + 1]);
    if (alto < 0 || baixo < 0) return std::nullopt;
    out.push_back(static_cast<char>(alto * 16 + baixo));
  }
  return out;
}

std::optional<std::uint32_t> Iteracoes(std::string_view texto) {
  if (texto.empty() || texto.size() > 10 || texto[0] == '0') return std::nullopt;
  std::uint64_t n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (n < kIteracoesMinimas || n > kIteracoesMaximas) return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

}  // namespace

std::optional<std::string> MontaRegistroSenha(platform::ICrypto& crypto, std::string_view senha, std::string_view sal,
                                              std::uint32_t iteracoes) {
  const auto chave = crypto.Pbkdf2Sha256(senha, sal, iteracoes, kTamanhoChave);
  if (!chave || chave->size() != kTamanhoChave) return std::nullopt;
  return std::string(kPrefixoHash) + std::to_string(iteracoes) + "$" + Hex(sal) + "$" + Hex(*chave);
}

std::optional<RegistroHash> LeRegistroHash(std::string_view texto) {
  if (texto.substr(0, kPrefixoHash.size()) != kPrefixoHash) return std::nullopt;
  texto.remove_prefix(kPrefixoHash.size());
  const auto fimIteracoes = texto.find('$');
  if (fimIteracoes == std::string_view::npos) return std::nullopt;
  const auto fimSal = texto.find('$', fimIteracoes + 1);
  if (fimSal == std::string_view::npos) return std::nullopt;
  const auto iteracoes = Iteracoes(texto.substr(0, fimIteracoes));
  const auto sal = DeHex(texto.substr(fimIteracoes + 1, fimSal - fimIteracoes - 1), kTamanhoSal);
  const auto chave = DeHex(texto.substr(fimSal + 1), kTamanhoChave);
  if (!iteracoes || !sal || !chave) return std::nullopt;
  return RegistroHash{*iteracoes, *sal, *chave};
}

}  // namespace vq
