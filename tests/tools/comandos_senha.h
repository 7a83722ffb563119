#pragma once
// Runs the password record procedures and the factory reset on the real registry
// and files, for end-to-end tests.
//
//   salva SENHA          stores the password; yes when it read back right
//   confere TEXTO        yes when the text is the stored password
//   existe               yes when a password is stored
//   reset PASTA_DADOS    the factory reset, with that data folder
//   pastatemp            prints the temporary folder
#include <windows.h>

#include <cstdint>
#include <string>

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

class SemShell : public vq::platform::IShellApi {
 public:
  std::intptr_t ShellExecute(vq::platform::Hwnd, const std::string&, const std::string&, const std::string&,
                             const std::string&, int) override {
    return 0;
  }
  bool PlaySoundFile(const std::string&) override { return false; }
};

// a: the command and its arguments.
inline int Executa(const Argumentos& a, Resposta& r) {
  vq::win32::Win32RegistryApi registry;
  vq::win32::Win32ProfileApi profile;
  vq::win32::Win32FileSystem files;
  vq::win32::Win32ShellFolders folders;
  vq::win32::Win32Environment environment;
  vq::win32::Win32Clock clock;
  vq::win32::Win32MessagePump pump;
  SemJanelas windows;
  SemShell shell;
  vq::win32::Win32Crypto crypto;
  vq::Module1 m{vq::Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell, crypto}};

  const std::string cmd = a.empty() ? std::string() : a[0];
  const std::string arg = a.size() >= 2 ? a[1] : "";
  const auto sim = [&r](bool feito, const char* porque) {
    return feito ? ferramenta::kSim : r.Falha(ferramenta::kNao, std::string("vq_senha: ") + porque);
  };
  if (cmd == "salva" && a.size() >= 2) return sim(vq::SalvaSenha(m, arg), "the password did not read back");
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

}  // namespace comandos_senha
