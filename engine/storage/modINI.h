#pragma once
// Single keys of INI files, through the profile functions. No file is held open.
#include <string>

#include "platform/profile_api.h"

namespace vq {

// True when the profile functions report the value written (they create the
// file, the section and the key as needed).
bool GravaINI(platform::IProfileApi& ini, const std::string& secao, const std::string& chave, const std::string& valor,
              const std::string& arquivo);

// The value (at most 254 characters; longer ones come back cut), or `padrao` when
// the file, section or key is missing or the value is empty.
std::string LeINI(platform::IProfileApi& ini, const std::string& secao, const std::string& chave,
                  const std::string& arquivo, const std::string& padrao);

}  // namespace vq
