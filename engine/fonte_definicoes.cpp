/*
 * Turns the plain source list into a FonteDefinicoes, and a FonteDefinicoes into the text of
 * user_01.dat. LeFonteDefinicoes takes the UTF-8 one line at a time. It converts each line to
 * Windows-1252, trims it and files it under its bracketed section, and it stops at the first bad
 * line with that line's number. EscreveDefinicoes drives an Escritor, which appends sections and
 * key=value lines ending in CRLF, scrambles the patterns, chat words and Control Panel titles, and
 * checks that every name and value would read back unchanged. The Escritor keeps only its first
 * fault, so a failed write yields no file text.
 */
#include "engine/fonte_definicoes.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/definicoes.h"
#include "engine/storage/modEncode.h"

namespace vq {
namespace {

// Code points of bytes 0x80 to 0x9F in Windows-1252 (0 where the code page has
// no character).
constexpr std::array<char32_t, 32> kAlto1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points up to 0x7F and from 0xA0 to 0xFF keep their value as the byte. Any other is looked
// up in the 32-entry table, where slot i gives byte 0x80 + i; the zero slots never match.
std::optional<char> Para1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kAlto1252.size(); ++i) {
    if (kAlto1252[i] != 0 && kAlto1252[i] == cp) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

// One line of UTF-8 in Windows-1252, or nullopt when it is not valid UTF-8 or
// holds a character the code page lacks.
std::optional<std::string> Utf8Para1252(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes: none below 0x80, one for 110xxxxx, two
    // for 1110xxxx and three for 11110xxx. Any other lead byte, such as a stray continuation byte,
    // fails.
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // Fails when fewer than extra bytes follow the lead byte, so a sequence cut off at the end of
    // the line is never read past the end.
    if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    // Worked through for "é", bytes C3 A9: extra is 1, the lead keeps 0xC3 & 0x1F = 0x03, the loop
    // makes (0x03 << 6) | 0x29 = 0xE9, and Para1252 returns byte 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    const auto ch = Para1252(cp);
    if (!ch) return std::nullopt;
    out += *ch;
    i += extra + 1;
  }
  return out;
}

// Trims spaces, tabs and CR from both ends, so a CRLF line loses its CR here; all-blank text gives
// an empty view.
std::string_view Apara(std::string_view s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Characters that the profile functions drop from either end of a name or value.
bool EmBranco(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

// Why a name or value would not read back as written through the profile
// functions, or "" when it would.
std::string Ilegivel(std::string_view s, bool ehNome) {
  if (s.empty()) return "is empty";
  if (s.size() > 254) return "is longer than 254 characters";
  // The set of characters is built with an explicit length of 3 so that the NUL is part of it.
  if (s.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) return "holds a line break or NUL";
  if (EmBranco(s.front()) || EmBranco(s.back())) return "begins or ends with a blank";
  if (ehNome && (s.find('=') != std::string_view::npos || s.front() == '[' || s.front() == ';')) {
    return "holds '=' or begins with '[' or ';'";
  }
  if (!ehNome && (s.front() == '"' || s.front() == '\'' || s.back() == '"' || s.back() == '\'')) {
    return "begins or ends with a quote";
  }
  return "";
}

class Escritor {
 public:
  void Secao(const char* nome) { arquivo_ += std::string("[") + nome + "]\r\n"; }

  void Linha(const std::string& nome, const std::string& valor, const std::string& origem) {
    // Once a fault is recorded, later lines are ignored, so the reported fault is the earliest
    // one.
    if (!erro_.empty()) return;
    // The name is checked before the value. The origin names the entry in the message: "pattern 3"
    // with "is empty" gives "pattern 3 is empty".
    if (auto e = Ilegivel(nome, true); !e.empty()) return Falha("the key name of " + origem + " " + e);
    if (auto e = Ilegivel(valor, false); !e.empty()) return Falha(origem + " " + e);
    arquivo_ += nome + "=" + valor + "\r\n";
  }

  // A scrambled entry; the plain text must come back whole when unscrambled.
  void Entrada(const std::string& nome, const std::string& plano, const std::string& origem) {
    // Checked on the plain text, before it is scrambled.
    if (plano.find('\xFF') != std::string::npos) return Falha(origem + " holds the character \xFF");
    Linha(nome, Embaralha(plano), origem);
  }

  static std::string Embaralha(std::string_view plano) {
    // Each call starts from kSiteDatabaseKey in a fresh local, so one entry's scrambling never
    // depends on another's.
    std::int16_t k = kSiteDatabaseKey;
    return Codifica(plano, k);
  }

  EscritaDefinicoes Resultado() const {
    // On a fault the file text is dropped, so a caller never gets a partial file alongside an
    // error.
    return erro_.empty() ? EscritaDefinicoes{arquivo_, ""} : EscritaDefinicoes{"", erro_};
  }

 private:
  void Falha(const std::string& e) {
    if (erro_.empty()) erro_ = e;
  }
  std::string arquivo_;
  std::string erro_;
};

}  // namespace

EscritaDefinicoes EscreveDefinicoes(const FonteDefinicoes& fonte) {
  Escritor e;
  e.Secao(kSecaoJanelas);
  e.Linha(kChaveVersao, fonte.Versao, "the version");
  // An empty date writes no VersionDate key at all, rather than an empty value that Ilegivel would
  // refuse.
  if (!fonte.VersionDate.empty()) e.Linha(kChaveDataVersao, fonte.VersionDate, "the date");
  e.Linha(kChaveCompatibilidade, fonte.Compatibilidade, "the compatibility level");
  // The count comes before the patterns, which are numbered from 1: the first pattern gives the
  // keys "Title    1" and "Position 1".
  e.Linha(kChaveTotal, std::to_string(fonte.padroes.size()), "the pattern count");
  for (std::size_t i = 0; i < fonte.padroes.size(); ++i) {
    const auto n = std::to_string(i + 1);
    e.Entrada(kChaveTitulo + n, fonte.padroes[i].texto, "pattern " + n);
    // The code goes through Linha unscrambled and is not checked here to be C or E;
    // LeFonteDefinicoes only produces those two.
    e.Linha(kChavePosicao + n, fonte.padroes[i].codigo, "the code of pattern " + n);
  }
  e.Secao(kSecaoOutros);
  for (std::size_t j = 0; j < fonte.batePapo.size(); ++j) {
    const auto n = std::to_string(j);
    // Chat words and Control Panel titles are numbered from 0, and their key names are scrambled
    // as well as their values.
    e.Entrada(Escritor::Embaralha(kChaveBatePapo + n), fonte.batePapo[j], "chat word " + n);
  }
  for (std::size_t j = 0; j < fonte.painel.size(); ++j) {
    const auto n = std::to_string(j);
    e.Entrada(Escritor::Embaralha(kChavePainel + n), fonte.painel[j], "Control Panel title " + n);
  }
  return e.Resultado();
}

LeituraFonte LeFonteDefinicoes(std::string_view utf8) {
  LeituraFonte r;
  // secao starts as Nenhuma, so any entry before the first section header is a fault.
  enum class Secao { Nenhuma, Banco, Titulos, BatePapo, Painel } secao = Secao::Nenhuma;
  int numero = 0;
  auto falha = [&](const std::string& motivo) {
    // numero is the 1-based number of the line just split off, counting blank and comment lines
    // too.
    r.erro = "line " + std::to_string(numero) + ": " + motivo;
    return r;
  };
  while (!utf8.empty()) {
    ++numero;
    const auto fim = utf8.find('\n');
    const std::string_view bruta = utf8.substr(0, fim);
    // Without a final newline the last piece is taken whole and the view becomes empty, which ends
    // the loop. A trailing newline adds no extra line.
    utf8 = fim == std::string_view::npos ? std::string_view() : utf8.substr(fim + 1);

    const auto convertida = Utf8Para1252(bruta);
    // The line is converted before it is trimmed, so a bad byte anywhere, even in a comment, fails
    // the whole read.
    if (!convertida) return falha("not UTF-8, or a character that Windows-1252 lacks");
    const std::string_view linha = Apara(*convertida);
    if (linha.empty() || linha.front() == '#') continue;

    if (linha.front() == '[') {
      // Section names must match exactly and in lower case. A header may appear again to go back
      // to its section.
      if (linha == "[database]") secao = Secao::Banco;
      else if (linha == "[titles]") secao = Secao::Titulos;
      else if (linha == "[chat]") secao = Secao::BatePapo;
      else if (linha == "[control panel]") secao = Secao::Painel;
      else return falha("unknown section " + std::string(linha));
      continue;
    }
    switch (secao) {
      case Secao::Nenhuma:
        return falha("entry before the first section");
      case Secao::Banco: {
        const auto igual = linha.find('=');
        if (igual == std::string_view::npos) return falha("expected key = value");
        const auto chave = Apara(linha.substr(0, igual));
        // Both sides are trimmed, so "version = 1.0" gives "1.0"; a repeated key keeps its last
        // value.
        const std::string valor(Apara(linha.substr(igual + 1)));
        if (chave == "version") r.fonte.Versao = valor;
        else if (chave == "date") r.fonte.VersionDate = valor;
        else if (chave == "compatibility") r.fonte.Compatibilidade = valor;
        else return falha("unknown key " + std::string(chave));
        break;
      }
      case Secao::Titulos: {
        // Because the line is trimmed and at least three characters long, the pattern after the
        // code and blank is never empty: "E  abc" gives code "E" and pattern "abc".
        if (linha.size() < 3 || (linha[0] != 'C' && linha[0] != 'E') || (linha[1] != ' ' && linha[1] != '\t')) {
          return falha("expected C or E, a blank and the pattern");
        }
        r.fonte.padroes.push_back({std::string(1, linha[0]), std::string(Apara(linha.substr(2)))});
        break;
      }
      case Secao::BatePapo:
        // Chat words and Control Panel titles are the whole trimmed line; whether they can be
        // written is checked only by EscreveDefinicoes.
        r.fonte.batePapo.emplace_back(linha);
        break;
      case Secao::Painel:
        r.fonte.painel.emplace_back(linha);
        break;
    }
  }
  return r;
}

}  // namespace vq
