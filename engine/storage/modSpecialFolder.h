#pragma once
// Special folders by CSIDL number, and the folder test.
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "platform/system.h"

namespace vq {

inline constexpr std::int32_t kCsidlCommonAppData = 35;
inline constexpr std::int32_t kCsidlWindows = 36;
inline constexpr std::int32_t kCsidlSystemX86 = 41;

// The folder's full path ending in one backslash, or "" when the shell does not
// know the folder.
std::string PastaEspecial(platform::IShellFolders& pastas, std::int32_t csidl);

// True when the path names an existing folder.
bool PastaExiste(platform::IFileSystem& arquivos, const std::string& caminho);

}  // namespace vq
