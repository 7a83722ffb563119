#include "engine/senha.h"

#include "engine/storage/modEncode.h"

namespace vq {
namespace {

constexpr std::string_view kPrefixoHash = "pbkdf2-sha256$";
const std::string kChaveConfig = "HKLM\\Software\\Microsoft\\Internet Explorer\\Config";
const std::string kValorSenha = "s5";
// The older record: "s:" and the password, scrambled as a whole.
constexpr std::string_view kMarcaAntiga = "s:";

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

// Compares secrets in a time that does not depend on where they differ.
bool IguaisEmTempoConstante(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diferenca = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diferenca == 0;
}

// The password of a record in the older form, or nullopt when the record holds
// none (not that form, or the bare marker). Only the first marker is removed.
std::optional<std::string> SenhaAntiga(std::string_view registro) {
  std::int16_t chave = kPasswordKey;
  const std::string plano = Decodifica(registro, chave);
  if (plano.size() <= kMarcaAntiga.size() || plano.compare(0, kMarcaAntiga.size(), kMarcaAntiga) != 0) {
    return std::nullopt;
  }
  return plano.substr(kMarcaAntiga.size());
}

enum class Conferencia { Nao, Sim, SimRegistroAntigo };

// Checks a typed text against a record as read, without writing anything.
Conferencia Confere(platform::ICrypto& crypto, std::string_view registro, std::string_view texto) {
  if (const auto hash = LeRegistroHash(registro)) {
    const auto chave = crypto.Pbkdf2Sha256(texto, hash->sal, hash->iteracoes, kTamanhoChave);
    // A failed derivation lets nobody in.
    return chave && IguaisEmTempoConstante(*chave, hash->chave) ? Conferencia::Sim : Conferencia::Nao;
  }
  if (const auto antiga = SenhaAntiga(registro)) {
    return *antiga == texto ? Conferencia::SimRegistroAntigo : Conferencia::Nao;
  }
  // Missing, empty or unrecognised: no password, which only the empty text matches.
  return texto.empty() ? Conferencia::Sim : Conferencia::Nao;
}

bool TemSenha(std::string_view registro) { return LeRegistroHash(registro) || SenhaAntiga(registro); }

std::string LeRegistro(Module1& m) { return m.RegistroWindows.ReadString(kChaveConfig, kValorSenha, ""); }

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

bool SalvaSenha(Module1& m, const std::string& senha) {
  std::string registro;  // the empty record: no password
  if (!senha.empty()) {
    const auto sal = m.sys.crypto.RandomBytes(kTamanhoSal);
    if (!sal || sal->size() != kTamanhoSal) return false;
    const auto montado = MontaRegistroSenha(m.sys.crypto, senha, *sal, kIteracoesSenha);
    if (!montado) return false;
    registro = *montado;
  }
  m.RegistroWindows.WriteString(kChaveConfig, kValorSenha, registro);
  const std::string lido = LeRegistro(m);
  if (lido == registro) return true;
  // The write did not take; the caller's wish is still met when the record that
  // stayed is this very password (or no password, for the empty text).
  return Confere(m.sys.crypto, lido, senha) != Conferencia::Nao;
}

bool PegaSenha(Module1& m) { return TemSenha(LeRegistro(m)); }

bool SenhaConfere(Module1& m, const std::string& texto) {
  switch (Confere(m.sys.crypto, LeRegistro(m), texto)) {
    case Conferencia::Nao:
      return false;
    case Conferencia::SimRegistroAntigo:
      // The first right check replaces the reversible record; if that fails the
      // old record simply stays until the next time.
      SalvaSenha(m, texto);
      return true;
    case Conferencia::Sim:
      return true;
  }
  return false;
}

void RestauraPadrao(Module1& m) {
  auto& reg = m.RegistroWindows;
  SalvaSenha(m, "");

  // The policies that blocking the control panel, the folder and browser options,
  // the task manager and the taskbar settings may have relied on. Set to 0 even
  // when someone else (an administrator's own policy) set them.
  const std::string explorer = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
  const std::string restricoes =
      "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Group Policy Objects\\"
      "{C509A215-2E21-4E72-99C2-C176D7D16424}User\\Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
  const std::string sistema = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
  const std::pair<const std::string&, const char*> politicas[] = {
      {explorer, "NoControlPanel"},   {explorer, "NoFolderOptions"}, {restricoes, "NoBrowserOptions"},
      {sistema, "DisableTaskMgr"},    {explorer, "NoSetTaskbar"},
  };
  for (const auto& [chave, valor] : politicas) reg.WriteDWORD(chave, valor, 0);

  // An autostart value of older versions: emptied, not deleted.
  reg.WriteString("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "vn", "");

  const std::pair<const char*, const char*> padroes[] = {
      {"BTM", "0"},    {"ork", "0"},  {"Painel", "0"}, {"TrayIcon", "1"}, {"c1", "1"},
      {"c2", "0"},     {"c3", "0"},   {"eAviso", "1"}, {"c4", "0"},       {"MSNM", "0"},
      {"Down", "0"},   {"Reg", "0"},  {"Redirect", "1"}, {"_RedirectPage", ""},
  };
  for (const auto& [valor, texto] : padroes) reg.WriteString(kChaveConfig, valor, texto);

  // File downloads allowed in the Internet zone again.
  reg.WriteDWORD("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3", "1803", 0);

  // Without a data folder the path would name the root of the current drive.
  if (!m.PastaDados.empty()) m.sys.files.RemoveFile(m.PastaDados + "\\mw_historico.dat");
}

}  // namespace vq
