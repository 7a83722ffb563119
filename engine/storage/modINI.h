#pragma once
// Single keys of INI files, through the profile functions, and whole INI files
// read in one pass. No file is held open.
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/profile_api.h"
#include "platform/profile_text.h"
#include "platform/system.h"

namespace vq {

// True when the profile functions report the value written (they create the
// file, the section and the key as needed).
bool GravaINI(platform::IProfileApi& ini, const std::string& secao, const std::string& chave, const std::string& valor,
              const std::string& arquivo);

// The value (at most 254 characters; longer ones come back cut), or `padrao` when
// the file, section or key is missing or the value is empty.
std::string LeINI(platform::IProfileApi& ini, const std::string& secao, const std::string& chave,
                  const std::string& arquivo, const std::string& padrao);

// An INI file read once and parsed by the profile functions' own rules: its
// values come back exactly as LeINI would give them, without reading the file
// again for every key. A file that cannot be read gives every default.
class ArquivoINI {
 public:
  // A bare file name means the Windows folder, as for the profile functions.
  ArquivoINI(platform::IFileSystem& arquivos, platform::IShellFolders& pastas, const std::string& arquivo);
  // LeINI of one key.
  std::string Le(const std::string& secao, const std::string& chave, const std::string& padrao) const;

 private:
  std::optional<platform::ProfileText> perfil_;
};

}  // namespace vq
