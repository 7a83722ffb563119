/*
 * Checks the update host's name and builds the addresses on it. ServidorAtualizacao takes the host
 * from the registry only when ServidorValido accepts it, else the built-in host. The address
 * functions paste that host into fixed HTTPS addresses. MinutosHora reads the test length of an
 * hour.
 */
#include "update/Servidor.h"

#include "update/Textos.h"

namespace vq {
namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }
bool Letra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Hex(char c) { return Digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool PortaValida(std::string_view p) {
  // At most five digits keeps n far from overflow: "08080" is 8080 and passes, while "0" and
  // "65536" fail.
  if (p.empty() || p.size() > 5) return false;
  long n = 0;
  for (char c : p) {
    if (!Digito(c)) return false;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 65535;
}

}  // namespace

bool ServidorValido(std::string_view servidor) {
  std::string_view host = servidor;
  std::string_view porta;
  if (!servidor.empty() && servidor[0] == '[') {
    const auto fim = servidor.find(']');
    // A bracketed host needs at least one character inside (fim of 2 or more), made only of hex
    // digits, colons and dots; after it comes nothing, or ':' and a port.
    if (fim == std::string_view::npos || fim < 2) return false;
    for (char c : servidor.substr(1, fim - 1)) {
      if (!Hex(c) && c != ':' && c != '.') return false;
    }
    const std::string_view resto = servidor.substr(fim + 1);
    if (resto.empty()) return true;
    return resto[0] == ':' && PortaValida(resto.substr(1));
  }
  // The first colon splits host from port, so an unbracketed IPv6 address such as "a:b:c" fails on
  // the port "b:c".
  const auto doisPontos = servidor.find(':');
  if (doisPontos != std::string_view::npos) {
    host = servidor.substr(0, doisPontos);
    porta = servidor.substr(doisPontos + 1);
    if (!PortaValida(porta)) return false;
  }
  // 253 is the longest DNS name; a leading dot or hyphen, or a trailing hyphen, is refused.
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-' || host.back() == '-') {
    return false;
  }
  for (char c : host) {
    if (!Letra(c) && !Digito(c) && c != '-' && c != '.') return false;
  }
  return true;
}

std::string ServidorAtualizacao(Module1& m) {
  const std::string valor = m.RegistroWindows.ReadString(kChaveConfigAtualizacao, kValorServidorAtualizacao, "");
  // An empty or missing value fails the check and gives the built-in host.
  return ServidorValido(valor) ? valor : std::string(kServidorAtualizacao);
}

int MinutosHora(Module1& m) {
  const std::int32_t minutos = m.RegistroWindows.ReadDWORD(kChaveConfigAtualizacao, kValorMinutosHoraTeste, 0);
  // Zero, negative values and 60 or more all give 60; 5 gives a 5-minute hour.
  return minutos >= 1 && minutos < 60 ? minutos : 60;
}

std::string EnderecoUpdate(std::string_view servidor) {
  std::string titulo;
  for (char c : std::string_view(kTituloProduto)) {
    if (c == ' ') {
      // Only blanks are encoded: "Varnel Quimbar" becomes "Varnel%20Quimbar".
      titulo += "%20";
    } else {
      titulo += c;
    }
  }
  return "https://" + std::string(servidor) + "/update.php?prog=" + titulo;
}

std::string OrigemBancoDados(std::string_view servidor) {
  return "https://" + std::string(servidor) + "/downloads/up.dat";
}

std::string EnderecoVnsetup(std::string_view servidor) {
  return "https://" + std::string(servidor) + "/downloads/vnsetup.exe";
}

}  // namespace vq
