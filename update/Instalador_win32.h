#pragma once
// The installer check on Windows: SHA-256 with the system's own CNG, and the file
// held open without write or delete sharing from its check until the shell has
// started it, so no other program can swap it in between.
#include "update/Instalador.h"

namespace vq::win32 {

class InstaladorWin32 : public IInstalador {
 public:
  std::optional<std::string> Sha256Arquivo(const std::string& caminho) override;
  Inicio VerificaEInicia(const std::string& caminho, const std::string& sha256) override;
};

}  // namespace vq::win32
