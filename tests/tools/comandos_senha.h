#pragma once
// Runs the password record procedures and the factory reset on the real registry
// and files, for end-to-end tests.
//
//   salva SENHA          stores the password; yes when it read back right, could
//                        not otherwise
//   confere TEXTO        yes when the text is the stored password
//   existe               yes when a password is stored
//   reset PASTA_DADOS    the factory reset, with that data folder
//   pastatemp            prints the temporary folder
// The program reads a password record that it could not read as no password;
// these commands answer "could not" then, never "no": a key or value that is not
// there is the only "no password stored" (and, for confere, a derivation that
// failed is no "not the password").
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Module1.h"
#include "engine/senha.h"
#include "engine/utilitarios.h"
#include "platform/win32/win32_crypto.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "tests/tools/resposta.h"

namespace comandos_senha {

// The password and reset procedures touch no windows and play no sounds.
class SemJanelas : public vq::platform::IWindowsApi {
 public:
  vq::platform::Hwnd GetForegroundWindow() override { return 0; }
  vq::platform::Hwnd GetWindow(vq::platform::Hwnd, unsigned) override { return 0; }
  int GetWindowTextLength(vq::platform::Hwnd) override { return 0; }
  int GetWindowText(vq::platform::Hwnd, char*, int) override { return 0; }
  std::string GetClassName(vq::platform::Hwnd, int) override { return {}; }
  bool PostMessage(vq::platform::Hwnd, unsigned, std::uintptr_t, std::intptr_t) override { return false; }
  bool SendMessageTimeout(vq::platform::Hwnd, unsigned, std::uintptr_t, std::intptr_t, unsigned) override {
    return false;
  }
  vq::platform::Hwnd FindWindowEx(vq::platform::Hwnd, vq::platform::Hwnd, const std::string*,
                                  const std::string*) override {
    return 0;
  }
  bool IsWindow(vq::platform::Hwnd) override { return false; }
  std::uint32_t GetWindowProcessId(vq::platform::Hwnd) override { return 0; }
  std::uint32_t CurrentProcessId() override { return GetCurrentProcessId(); }
};

// The registry as the password commands use it: it keeps the first read that
// failed otherwise than on a key or value that is not there.
class RegistroVigiado : public vq::platform::IRegistryApi {
 public:
  explicit RegistroVigiado(vq::platform::IRegistryApi& real) : real_(real) {}
  long erro = 0;

  long OpenKeyEx(vq::platform::RegKey key, const std::string& subKey, std::uint32_t access,
                 vq::platform::RegKey* result) override {
    return Leitura(real_.OpenKeyEx(key, subKey, access, result));
  }
  long OpenKey(vq::platform::RegKey key, const std::string& subKey, vq::platform::RegKey* result) override {
    return Leitura(real_.OpenKey(key, subKey, result));
  }
  long CreateKey(vq::platform::RegKey key, const std::string& subKey, vq::platform::RegKey* result) override {
    return real_.CreateKey(key, subKey, result);
  }
  long CloseKey(vq::platform::RegKey key) override { return real_.CloseKey(key); }
  long QueryValueEx(vq::platform::RegKey key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override {
    return Leitura(real_.QueryValueEx(key, name, type, data, size));
  }
  long SetValueEx(vq::platform::RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override {
    return real_.SetValueEx(key, name, type, data, size);
  }
  long EnumKey(vq::platform::RegKey key, std::uint32_t index, char* name, std::uint32_t bufferSize) override {
    return real_.EnumKey(key, index, name, bufferSize);
  }
  long EnumKeyEx(vq::platform::RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength) override {
    return real_.EnumKeyEx(key, index, name, nameLength);
  }
  long EnumValue(vq::platform::RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                 std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength) override {
    return real_.EnumValue(key, index, name, nameLength, type, data, dataLength);
  }
  long DeleteKey(vq::platform::RegKey key, const std::string& subKey) override {
    return real_.DeleteKey(key, subKey);
  }
  long DeleteValue(vq::platform::RegKey key, const std::string& name) override {
    return real_.DeleteValue(key, name);
  }

 private:
  long Leitura(long e) {
    if (e != vq::platform::kErrSuccess && e != vq::platform::kErrFileNotFound && erro == 0) erro = e;
    return e;
  }
  vq::platform::IRegistryApi& real_;
};

// The password's derivation, noting whether one failed.
class CriptografiaVigiada : public vq::platform::ICrypto {
 public:
  explicit CriptografiaVigiada(vq::platform::ICrypto& real) : real_(real) {}
  bool derivacaoFalhou = false;

  std::optional<std::string> RandomBytes(std::size_t n) override { return real_.RandomBytes(n); }
  std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                                          std::size_t keyLength) override {
    auto chave = real_.Pbkdf2Sha256(password, salt, iterations, keyLength);
    if (!chave) derivacaoFalhou = true;
    return chave;
  }

 private:
  vq::platform::ICrypto& real_;
};

class SemShell : public vq::platform::IShellApi {
 public:
  std::intptr_t ShellExecute(vq::platform::Hwnd, const std::string&, const std::string&, const std::string&,
                             const std::string&, int) override {
    return 0;
  }
  bool PlaySoundFile(const std::string&) override { return false; }
};

// a: the command and its arguments; the registry and the cryptography are the
// system's, or a test's stand-ins.
inline int Executa(const Argumentos& a, Resposta& r, vq::platform::IRegistryApi& registroReal,
                   vq::platform::ICrypto& criptografia) {
  RegistroVigiado registry(registroReal);
  CriptografiaVigiada crypto(criptografia);
  vq::win32::Win32ProfileApi profile;
  vq::win32::Win32FileSystem files;
  vq::win32::Win32ShellFolders folders;
  vq::win32::Win32Environment environment;
  vq::win32::Win32Clock clock;
  vq::win32::Win32MessagePump pump;
  SemJanelas windows;
  SemShell shell;
  vq::Module1 m{vq::Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell, crypto}};

  const std::string cmd = a.empty() ? std::string() : a[0];
  const std::string arg = a.size() >= 2 ? a[1] : "";
  // An answer that rests on a read or a derivation that failed is no answer.
  const auto sim = [&](bool feito, const char* porque) {
    if (registry.erro) {
      return r.Falha(ferramenta::kFalhou,
                     "vq_senha: the password record could not be read (error " + std::to_string(registry.erro) + ")");
    }
    if (crypto.derivacaoFalhou) return r.Falha(ferramenta::kFalhou, "vq_senha: the password's derivation failed");
    return feito ? ferramenta::kSim : r.Falha(ferramenta::kNao, std::string("vq_senha: ") + porque);
  };
  if (cmd == "salva" && a.size() >= 2) {
    if (vq::SalvaSenha(m, arg)) return ferramenta::kSim;
    return r.Falha(ferramenta::kFalhou,
                   "vq_senha: the password could not be stored (its record was not made, or did not read back)");
  }
  if (cmd == "confere" && a.size() >= 2) return sim(vq::SenhaConfere(m, arg), "not the stored password");
  if (cmd == "existe") return sim(vq::PegaSenha(m), "no password is stored");
  if (cmd == "reset" && a.size() >= 2) {
    m.PastaDados = arg;
    vq::RestauraPadrao(m);
    return ferramenta::kSim;
  }
  if (cmd == "pastatemp") {
    r.Imprime("%s\n", vq::PastaTemp(m).c_str());
    return ferramenta::kSim;
  }
  return r.Falha(ferramenta::kUso, "vq_senha: usage: see tests/tools/comandos_senha.h");
}

inline int Executa(const Argumentos& a, Resposta& r) {
  vq::win32::Win32RegistryApi registry;
  vq::win32::Win32Crypto crypto;
  return Executa(a, r, registry, crypto);
}

}  // namespace comandos_senha
