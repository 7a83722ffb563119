/*
 * Builds the about page's texts: the program's version, and the site database's version and date
 * read with LeINI from the site-definition file. It also builds the support text and the mail link
 * around a given address.
 */
#include "panel/pages/Sobre.h"

#include <cstdint>

#include "engine/definicoes.h"
#include "engine/storage/modINI.h"

namespace vq {
namespace {

// The number a version field starts with: blanks skipped, an optional sign, then
// digits ("12abc" is 12); 0 when there is none.
std::int64_t NumeroInicial(std::string_view t) {
  // Examples: " -12abc" gives -12, "+7" gives 7, and "v3" and "" give 0.
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negativo = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
  std::int64_t n = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    if (n < 1'000'000'000'000'000LL) n = n * 10 + (t[i] - '0');
  }
  return negativo ? -n : n;
}

}  // namespace

std::string TextoLabel13(int maior, int menor, int revisao) {
  return "Varnel Quimbar " + std::to_string(maior) + "." + std::to_string(menor) + "." + std::to_string(revisao);
}

std::string TextoLabel18(Module1& m) {
  // Both keys come from the same file; a missing Version reads as "" and so shows as 0.
  const std::string arquivo = ArquivoDefinicoes(m);
  std::string t = "Versão da definição de sites: " +
                  std::to_string(NumeroInicial(LeINI(m.sys.profile, kSecaoJanelas, kChaveVersao, arquivo, "")));
  const std::string data = LeINI(m.sys.profile, kSecaoJanelas, kChaveDataVersao, arquivo, "");
  // The date's line is added after a bare CR, and only when the key holds text.
  if (!data.empty()) t += "\rData do Banco de dados:     " + data;
  return t;
}

std::string TextoSuporte(std::string_view email) {
  return "Caso tenha quaisquer dúvidas no que diz respeito à utilização deste aplicativo, envie o e-mail para " +
         std::string(email) + " ou contacte os nossos representantes.";
}

std::string EnderecoEmailSuporte(std::string_view email) {
  return "mailto:" + std::string(email) +
         "?subject=Varnel Quimbar&body=Por favor, apresente uma descrição detalhada e precisa do problema.";
}

}  // namespace vq
