#include "panel/Numeros.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace vq {
namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }
bool EhBranco(char c) { return c == ' ' || c == '\t'; }

struct Leitura {
  double valor = 0;
  std::size_t fim = 0;  // where the number ends in the text
  bool achou = false;   // at least one digit was read
};

Leitura LeNumero(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && EhBranco(t[i])) ++i;
  const std::size_t inicio = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digitos = 0;
  while (i < t.size() && EhDigito(t[i])) ++i, ++digitos;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && EhDigito(t[i])) ++i, ++digitos;
  }
  if (digitos == 0) return {};
  // An exponent counts only when a digit follows it: "1e" is the number 1.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && EhDigito(t[j])) {
      while (j < t.size() && EhDigito(t[j])) ++j;
      i = j;
    }
  }
  std::string numero(t.substr(inicio, i - inicio));
  for (char& c : numero) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  return {std::strtod(numero.c_str(), nullptr), i, true};
}

bool IgualSemCaixa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto baixa = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (baixa(a[i]) != baixa(b[i])) return false;
  }
  return true;
}

}  // namespace

double ArredondaPar(double x) {
  if (!std::isfinite(x)) return x;
  const double baixo = std::floor(x);
  const double resto = x - baixo;
  if (resto < 0.5) return baixo;
  if (resto > 0.5) return baixo + 1;
  return std::fmod(baixo, 2.0) == 0 ? baixo : baixo + 1;
}

double NumeroInicial(std::string_view texto) { return LeNumero(texto).valor; }

std::optional<std::int16_t> NumeroCaixa(std::string_view texto) {
  const double n = ArredondaPar(NumeroInicial(texto));
  if (!(n >= -32768 && n <= 32767)) return std::nullopt;
  return static_cast<std::int16_t>(n);
}

std::optional<bool> LeBooleano(std::string_view texto) {
  std::size_t a = 0, b = texto.size();
  while (a < b && EhBranco(texto[a])) ++a;
  while (b > a && EhBranco(texto[b - 1])) --b;
  const auto t = texto.substr(a, b - a);
  if (IgualSemCaixa(t, "true")) return true;
  if (IgualSemCaixa(t, "false")) return false;
  const auto n = LeNumero(t);
  if (!n.achou || n.fim != t.size()) return std::nullopt;
  return n.valor != 0;
}

}  // namespace vq
