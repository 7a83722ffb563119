#pragma once
// Writes and reads registry values for end-to-end tests, as an administrator's
// tool would (in the 64-bit view, texts as cp1252). Names and data cross in
// hexadecimal, so no byte of them is ever lost or read as a separator.
//
//   regset KEY NAME TYPE DATA   makes the key if needed and sets the value: TYPE
//                               is the value type's number (1 text, 4 DWORD, 3
//                               bytes...), NAME and DATA in hex (DATA: the bytes
//                               as stored; a text without its ending NUL)
//   regdel KEY NAME             deletes the value (NAME in hex); yes when it is gone
//   regdelkey KEY               deletes the key and everything under it
//   regdump KEY                 one line per value: "<type> <name in hex> <data in
//                               hex>" (a text without its ending NUL); no when
//                               the key does not exist
// KEY: HKEY_LOCAL_MACHINE\..., HKEY_CURRENT_USER\..., HKEY_CLASSES_ROOT\... or
// HKEY_USERS\... (or HKLM, HKCU, HKCR, HKU).
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/tools/resposta.h"

namespace comandos_registro {

class Chave {
 public:
  Chave() = default;
  Chave(const Chave&) = delete;
  Chave& operator=(const Chave&) = delete;
  ~Chave() {
    if (h_) RegCloseKey(h_);
  }
  HKEY* Endereco() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

// The root and the path below it; no root when the name starts with none.
inline HKEY Raiz(const std::string& chave, std::string& resto) {
  static const struct {
    const char* nome;
    HKEY raiz;
  } raizes[] = {{"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {"HKLM", HKEY_LOCAL_MACHINE},
                {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},   {"HKCU", HKEY_CURRENT_USER},
                {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {"HKCR", HKEY_CLASSES_ROOT},
                {"HKEY_USERS", HKEY_USERS},                 {"HKU", HKEY_USERS}};
  const size_t barra = chave.find('\\');
  const std::string primeiro = chave.substr(0, barra);
  for (const auto& r : raizes) {
    if (lstrcmpiA(primeiro.c_str(), r.nome) != 0) continue;
    resto = barra == std::string::npos ? std::string() : chave.substr(barra + 1);
    return r.raiz;
  }
  return nullptr;
}

inline int Digito(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline bool DoHex(const std::string& hex, std::string& bytes) {
  if (hex == "-") {
    bytes.clear();
    return true;
  }
  if (hex.size() % 2) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int a = Digito(hex[i]), b = Digito(hex[i + 1]);
    if (a < 0 || b < 0) return false;
    bytes += static_cast<char>(a * 16 + b);
  }
  return true;
}

inline std::string Hex(const char* p, size_t n) {
  static const char* d = "0123456789abcdef";
  std::string h;
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h.empty() ? "-" : h;
}

// A value type's number: decimal digits that fit a DWORD, and nothing else.
inline std::optional<DWORD> Tipo(const std::string& texto) {
  if (texto.empty() || texto.size() > 10) return std::nullopt;
  unsigned long long n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n > MAXDWORD) return std::nullopt;
  return static_cast<DWORD>(n);
}

inline int Grava(const Argumentos& a, Resposta& r) {
  std::string caminho, nome, dados;
  HKEY raiz = Raiz(a[1], caminho);
  const std::optional<DWORD> tipo = Tipo(a[3]);
  if (!raiz || !DoHex(a[2], nome) || !tipo || !DoHex(a[4], dados)) {
    return r.Falha(ferramenta::kUso, "vq_reg: bad key, type or hex");
  }
  Chave k;
  if (RegCreateKeyExA(raiz, caminho.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, k.Endereco(), nullptr) !=
      ERROR_SUCCESS) {
    return r.Falha(ferramenta::kFalhou, "vq_reg: could not open " + a[1]);
  }
  // A text is stored with its ending NUL, as regedit does.
  if (*tipo == REG_SZ || *tipo == REG_EXPAND_SZ) dados += '\0';
  const LONG e = RegSetValueExA(k.get(), nome.c_str(), 0, *tipo, reinterpret_cast<const BYTE*>(dados.data()),
                                static_cast<DWORD>(dados.size()));
  return e == ERROR_SUCCESS ? ferramenta::kSim : r.Falha(ferramenta::kFalhou, "vq_reg: could not set the value");
}

inline int Apaga(const Argumentos& a, Resposta& r) {
  std::string caminho, nome;
  HKEY raiz = Raiz(a[1], caminho);
  if (!raiz || !DoHex(a[2], nome)) return r.Falha(ferramenta::kUso, "vq_reg: bad key or hex");
  Chave k;
  // Only a key that is not there has nothing to delete; one that cannot be
  // opened still may.
  const LONG aberta = RegOpenKeyExA(raiz, caminho.c_str(), 0, KEY_SET_VALUE, k.Endereco());
  if (aberta == ERROR_FILE_NOT_FOUND) return ferramenta::kSim;
  if (aberta != ERROR_SUCCESS) return r.Falha(ferramenta::kFalhou, "vq_reg: could not open " + a[1]);
  const LONG e = RegDeleteValueA(k.get(), nome.c_str());
  return e == ERROR_SUCCESS || e == ERROR_FILE_NOT_FOUND ? ferramenta::kSim
                                                         : r.Falha(ferramenta::kFalhou, "vq_reg: could not delete");
}

inline int ApagaChave(const Argumentos& a, Resposta& r) {
  std::string caminho;
  HKEY raiz = Raiz(a[1], caminho);
  if (!raiz || caminho.empty()) return r.Falha(ferramenta::kUso, "vq_reg: bad key");
  const LONG e = RegDeleteTreeA(raiz, caminho.c_str());
  return e == ERROR_SUCCESS || e == ERROR_FILE_NOT_FOUND ? ferramenta::kSim
                                                         : r.Falha(ferramenta::kFalhou, "vq_reg: could not delete");
}

inline int Lista(const Argumentos& a, Resposta& r) {
  std::string caminho;
  HKEY raiz = Raiz(a[1], caminho);
  if (!raiz) return r.Falha(ferramenta::kUso, "vq_reg: bad key");
  Chave k;
  // "No key" only when it is not there: a key that cannot be opened is no answer.
  const LONG aberta = RegOpenKeyExA(raiz, caminho.c_str(), 0, KEY_QUERY_VALUE, k.Endereco());
  if (aberta == ERROR_FILE_NOT_FOUND) return r.Falha(ferramenta::kNao, "vq_reg: no key " + a[1]);
  if (aberta != ERROR_SUCCESS) return r.Falha(ferramenta::kFalhou, "vq_reg: could not open " + a[1]);
  for (DWORD i = 0;; ++i) {
    std::vector<char> nome(16384), dados(1 << 16);
    DWORD tamNome = static_cast<DWORD>(nome.size()), tamDados = static_cast<DWORD>(dados.size()), tipo = 0;
    LONG e = RegEnumValueA(k.get(), i, nome.data(), &tamNome, nullptr, &tipo,
                           reinterpret_cast<BYTE*>(dados.data()), &tamDados);
    if (e == ERROR_MORE_DATA) {
      dados.resize(tamDados);
      tamNome = static_cast<DWORD>(nome.size());
      e = RegEnumValueA(k.get(), i, nome.data(), &tamNome, nullptr, &tipo, reinterpret_cast<BYTE*>(dados.data()),
                        &tamDados);
    }
    if (e == ERROR_NO_MORE_ITEMS) break;
    if (e != ERROR_SUCCESS) return r.Falha(ferramenta::kFalhou, "vq_reg: could not read " + a[1]);
    size_t n = tamDados;
    if ((tipo == REG_SZ || tipo == REG_EXPAND_SZ) && n > 0 && dados[n - 1] == '\0') --n;
    r.Imprime("%lu %s %s\n", static_cast<unsigned long>(tipo), Hex(nome.data(), tamNome).c_str(),
              Hex(dados.data(), n).c_str());
  }
  return ferramenta::kSim;
}

// a: the command and its arguments.
inline int Executa(const Argumentos& a, Resposta& r) {
  const std::string cmd = a.empty() ? std::string() : a[0];
  if (cmd == "regset" && a.size() == 5) return Grava(a, r);
  if (cmd == "regdel" && a.size() == 3) return Apaga(a, r);
  if (cmd == "regdelkey" && a.size() == 2) return ApagaChave(a, r);
  if (cmd == "regdump" && a.size() == 2) return Lista(a, r);
  return r.Falha(ferramenta::kUso, "vq_reg: usage: see tests/tools/comandos_registro.h");
}

}  // namespace comandos_registro
