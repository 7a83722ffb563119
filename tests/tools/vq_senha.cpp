// Runs the password record procedures and the factory reset on the real registry
// and files, for end-to-end tests.
//
//   vq_senha.exe salva SENHA          stores the password; exit 0 when it read back right
//   vq_senha.exe confere TEXTO        exit 0 when the text is the stored password
//   vq_senha.exe existe               exit 0 when a password is stored
//   vq_senha.exe reset PASTA_DADOS    the factory reset, with that data folder
//   vq_senha.exe pastatemp            prints the temporary folder
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Module1.h"
#include "engine/senha.h"
#include "engine/utilitarios.h"
#include "platform/win32/win32_crypto.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"

namespace {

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

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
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

  const std::string cmd = __argv[1];
  const std::string arg = __argc >= 3 ? __argv[2] : "";
  int rc = 2;
  if (cmd == "salva" && __argc >= 3) {
    rc = vq::SalvaSenha(m, arg) ? 0 : 1;
  } else if (cmd == "confere" && __argc >= 3) {
    rc = vq::SenhaConfere(m, arg) ? 0 : 1;
  } else if (cmd == "existe") {
    rc = vq::PegaSenha(m) ? 0 : 1;
  } else if (cmd == "reset" && __argc >= 3) {
    m.PastaDados = arg;
    vq::RestauraPadrao(m);
    rc = 0;
  } else if (cmd == "pastatemp") {
    std::printf("%s\n", vq::PastaTemp(m).c_str());
    rc = 0;
  }
  // Wine, rarely and under load, ends a program with exit code 1 before it
  // runs; this last line tells such an end from an answer.
  std::printf("feito\n");
  std::fflush(stdout);
  return rc;
}
