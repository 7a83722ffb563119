/*
 * Reads numbers out of the database's texts leniently, judges a downloaded database from its bytes
 * in memory, and installs those same bytes as the engine's definitions file. ExaminaBanco reads
 * the compatibility level, version, date and the presence of the last title key through
 * ProfileText. InstalaBanco writes the file, then reloads the engine's definitions.
 * VersaoInstalada rereads the installed file through the engine's INI class. Every numeric read
 * goes through ValorNumerico, so a malformed value becomes 0 rather than an error.
 */
#include "update/BancoDados.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/definicoes.h"
#include "engine/storage/modINI.h"
#include "platform/profile_text.h"
#include "update/Textos.h"

namespace vq {
namespace {

// LeINI of one key of a file already parsed: the value, or "" when the key is
// missing or empty.
std::string Le(const platform::ProfileText& ini, const char* secao, std::string_view chave) {
  // A missing key and an empty one both give "", which the numeric readers then turn into 0.
  return ini.Get(secao, chave, 255).value_or("");
}

}  // namespace

double ValorNumerico(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
  bool negativo = false;
  // The sign is taken before any digit, so "-" alone leaves no digits and gives 0 below.
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  std::string numero;
  bool ponto = false;
  for (; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c >= '0' && c <= '9') {
      numero += c;
    } else if (c == '.' && !ponto) {
      ponto = true;
      numero += c;
    } else {
      break;
    }
  }
  // No digits at all, as in "abc" or ".", gives 0.
  if (numero.empty() || numero == ".") return 0;
  if (numero.front() == '.') numero.insert(numero.begin(), '0');
  double v = 0;
  const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), v);
  // A value from_chars cannot represent, such as one out of range, also gives 0.
  if (r.ec != std::errc()) return 0;
  return negativo ? -v : v;
}

std::int32_t ValorInteiro(std::string_view texto) {
  // With the default rounding mode, nearbyint takes a half to the even neighbour ("2.5" gives 2).
  // The clamp makes a huge text such as "9999999999" give the int32 maximum instead of an
  // out-of-range cast.
  const double v = std::nearbyint(ValorNumerico(texto));
  return static_cast<std::int32_t>(std::clamp<double>(v, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

std::string FormaDecimal(double valor) {
  char texto[64];
  // to_chars without a format writes the shortest text that reads back to the same double, so 13.0
  // gives "13".
  const auto r = std::to_chars(texto, texto + sizeof texto, valor);
  return std::string(texto, r.ptr);
}

std::int32_t NumeroErro(platform::FileError erro) {
  switch (erro) {
    case platform::FileError::kNotFound: return 53;
    case platform::FileError::kPathNotFound: return 76;
    case platform::FileError::kAccessDenied: return 70;
    case platform::FileError::kDiskFull: return 61;
    default: return 75;
  }
}

std::string CaminhoBaixado(Module1& m, std::string_view nome) {
  return m.PastaAplicativo + "\\" + std::string(nome);
}

double VersaoInstalada(Module1& m) {
  // The installed file is read again on each call, so a database installed meanwhile is seen.
  const ArquivoINI banco(m.sys.files, m.sys.folders, ArquivoDefinicoes(m));
  return ValorNumerico(banco.Le(kSecaoJanelas, kChaveVersao, ""));
}

bool ExameBanco::NivelAceito() const { return nivel <= kNivelCompatibilidade; }

ExameBanco ExaminaBanco(std::string_view bytes) {
  const platform::ProfileText ini(bytes);
  ExameBanco e;
  e.nivel = ValorInteiro(Le(ini, kSecaoJanelas, kChaveCompatibilidade));
  e.versaoTexto = Le(ini, kSecaoJanelas, kChaveVersao);
  e.versao = ValorNumerico(e.versaoTexto);
  e.dataVersao = Le(ini, kSecaoJanelas, kChaveDataVersao);
  const std::int32_t total = ValorInteiro(Le(ini, kSecaoJanelas, kChaveTotal));
  // A missing or zero total leaves incompleto false. With a total of 5, only the key for title 5
  // is looked up.
  if (total > 0) {
    const int ultima = std::min<std::int32_t>(total, DefinicoesSites::kMaxPadroes);
    e.incompleto = !ini.Get(kSecaoJanelas, kChaveTitulo + std::to_string(ultima), 255).has_value();
  }
  return e;
}

std::int32_t InstalaBanco(Module1& m, const std::string& bytes) {
  // On a failed write, the definitions are not reloaded and the engine keeps the ones it has.
  if (!m.sys.files.WriteWhole(ArquivoDefinicoes(m), bytes, platform::kAttrHidden)) {
    return NumeroErro(m.sys.files.LastError());
  }
  CarregaDefinicoes(m);
  return 0;
}

std::string TextoLabel18Novo(double versao, std::string_view data) {
  std::string t = kMsgVersaoDefinicao + FormaDecimal(versao);
  // The date part is appended only when there is a date.
  if (!data.empty()) t += kMsgDataBanco + std::string(data);
  return t;
}

}  // namespace vq
