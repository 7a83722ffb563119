#include "engine/utilitarios.h"

#include <algorithm>
#include <cmath>

namespace vq {
namespace {

// The number at the start of a version field: blanks skipped, an optional sign,
// then digits; 0 when there is none.
std::int64_t NumeroInicial(std::string_view campo) {
  std::size_t i = 0;
  while (i < campo.size() && (campo[i] == ' ' || campo[i] == '\t')) ++i;
  bool negativo = false;
  if (i < campo.size() && (campo[i] == '-' || campo[i] == '+')) negativo = campo[i++] == '-';
  std::int64_t n = 0;
  for (; i < campo.size() && campo[i] >= '0' && campo[i] <= '9'; ++i) {
    // Saturate: absurdly long fields must not overflow the weighing below.
    if (n < 1'000'000'000'000LL) n = n * 10 + (campo[i] - '0');
  }
  return negativo ? -n : n;
}

std::int64_t PesoVersao(std::string_view versao) {
  return NumeroInicial(PegaCampo(versao, ".", 1)) * 100 + NumeroInicial(PegaCampo(versao, ".", 2)) * 10 +
         NumeroInicial(PegaCampo(versao, ".", 3));
}

}  // namespace

bool VersaoMaior(std::string_view atual, std::string_view oferecida) {
  return PesoVersao(oferecida) > PesoVersao(atual);
}

std::string FormataTempo(std::int32_t segundos, bool minutosInteiros) {
  if (segundos < 60) return std::to_string(segundos) + " segundos";
  const std::int32_t minutos = segundos / 60;
  if (minutosInteiros) return std::to_string(minutos + 1) + " minutos";
  const std::int32_t resto = segundos % 60;
  return std::to_string(minutos) + (resto < 10 ? ":0" : ":") + std::to_string(resto) + " minutos";
}

std::string PegaCampo(std::string_view texto, std::string_view separador, std::int16_t n) {
  if (n < 1 || separador.empty()) return {};
  std::string t;
  if (texto.substr(0, separador.size()) != separador) t = separador;
  t += texto;
  if (t.size() < separador.size() || t.compare(t.size() - separador.size(), separador.size(), separador) != 0) {
    t += separador;
  }
  std::size_t pos = 0;
  for (std::int16_t i = 1; i <= n; ++i) {
    const std::size_t p = t.find(separador, pos);
    if (p == std::string::npos) return {};
    pos = p + separador.size();
  }
  const std::size_t fim = t.find(separador, pos);
  if (fim == std::string::npos) return {};  // n names the closing separator: beyond the last field
  return t.substr(pos, fim - pos);
}

void Espera(Module1& m, double segundos) {
  // A monotonic clock: the wall clock restarts at midnight and can be set back.
  constexpr double kMaximoMs = 24.0 * 3600 * 1000;
  const double pedido = segundos > 0 ? std::min(segundos * 1000, kMaximoMs) : 0;  // NaN gives 0
  const std::int64_t fim = m.sys.clock.MonotonicMs() + static_cast<std::int64_t>(std::llround(pedido));
  for (;;) {
    m.sys.pump.Pump();
    const std::int64_t agora = m.sys.clock.MonotonicMs();
    if (agora >= fim) return;
    // Sleep until a message comes or the time is up, instead of spinning a core.
    m.sys.pump.WaitForMessage(fim - agora);
  }
}

std::string PastaTemp(Module1& m) {
  const auto existe = [&](const std::string& caminho) {
    return !caminho.empty() && m.sys.files.Attributes(caminho).has_value();
  };
  std::string pasta = m.sys.environment.Variable("TEMP").value_or("");
  if (!existe(pasta)) {
    pasta = m.RegistroWindows.ReadString(
        "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Cache", "");
  }
  // Neither is there: a bare backslash (the root of the current drive) or a folder
  // that is gone would make the download fail, so take the system's own.
  if (!existe(pasta)) return m.sys.environment.SystemTempPath();
  if (pasta.back() != '\\') pasta += '\\';
  return pasta;
}

std::string TextoVersaoWindows(unsigned maior, unsigned menor, std::string_view separadorDecimal) {
  const unsigned long centesimos = maior * 100ul + menor;
  const unsigned long fracao = centesimos % 100;
  return std::to_string(centesimos / 100) + std::string(separadorDecimal) + (fracao < 10 ? "0" : "") +
         std::to_string(fracao);
}

}  // namespace vq
