#pragma once
// The installer check on Windows: SHA-256 with the system's own CNG, and the file
// held open without write or delete sharing from its check until the program
// ends, so no other program can change, move or replace it. What is started is
// the path that the held file resolves to (junctions followed), not the path it
// was opened by: a folder on the way re-pointed after the check cannot make the
// shell start another file.
#include <optional>
#include <string>

#include "update/Instalador.h"

namespace vq::win32 {

class InstaladorWin32 : public IInstalador {
 public:
  std::optional<std::string> Sha256Arquivo(const std::string& caminho) override;
  std::unique_ptr<IInstaladorVerificado> Verifica(const std::string& caminho, const std::string& sha256) override;
};

// A final path as GetFinalPathNameByHandleW gives it, in the form the shell
// takes: "\\?\C:\..." becomes "C:\...", "\\?\UNC\server\share\..." becomes
// "\\server\share\...". Anything else stays as it is.
std::wstring SemPrefixoLongo(const std::wstring& caminho);

// The path that an open file resolves to, without the long-path prefix; nullopt
// when the system cannot tell.
std::optional<std::wstring> CaminhoFinal(void* arquivo);

}  // namespace vq::win32
