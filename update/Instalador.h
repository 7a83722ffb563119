#pragma once
// The downloaded installer: its SHA-256, and starting it only once it is the file
// the update server named. Downloaded code never runs unchecked.
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/windows_api.h"

namespace vq {

// True for 64 hexadecimal digits.
bool HashValido(std::string_view sha256);

class IInstalador {
 public:
  virtual ~IInstalador() = default;
  enum class Inicio {
    kIniciado,
    kDiferente,   // unreadable, or not the file the hash names
    kNaoIniciou,  // the check passed but Windows did not start it
  };
  // The file's SHA-256 as 64 lower-case hexadecimal digits; nullopt when it
  // cannot be read.
  virtual std::optional<std::string> Sha256Arquivo(const std::string& caminho) = 0;
  // Checks the file against the hash (either case) and only then starts it
  // hidden with "/silent" (ShellExecuteA: no owner, "Open", the path, "/silent",
  // "", SW_HIDE).
  virtual Inicio VerificaEInicia(const std::string& caminho, const std::string& sha256) = 0;
};

// Over the file service, the project's SHA-256 and the shell; on Windows the
// program uses InstaladorWin32 (update/Instalador_win32.h), which also keeps the
// file from being changed between the check and the start.
class InstaladorPortavel : public IInstalador {
 public:
  InstaladorPortavel(platform::IFileSystem& files, platform::IShellApi& shell) : files_(files), shell_(shell) {}
  std::optional<std::string> Sha256Arquivo(const std::string& caminho) override;
  Inicio VerificaEInicia(const std::string& caminho, const std::string& sha256) override;

 private:
  platform::IFileSystem& files_;
  platform::IShellApi& shell_;
};

// Lower-case hexadecimal digits of bytes.
std::string Hexadecimal(std::string_view bytes);
// The same text with A-F made lower case.
std::string HexMinusculo(std::string_view hex);

}  // namespace vq
