/*
 * Reads and writes INI values through the ANSI private-profile functions, with the buffer size and
 * the target file given by the caller.
 */
#include "platform/win32/win32_profile.h"

#include <windows.h>

#include <vector>

namespace vq::win32 {

std::string Win32ProfileApi::GetString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue, std::uint32_t bufferSize,
                                       const std::string& file) {
  // A zero size returns empty text at once, not the default, since there is no room to copy into.
  if (bufferSize == 0) return {};
  std::vector<char> buffer(bufferSize, '\0');
  const DWORD got = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                             bufferSize, file.c_str());
  // Only the count that came back is kept.
  return std::string(buffer.data(), got);
}

bool Win32ProfileApi::WriteString(const std::string& section, const std::string& key,
                                  const std::optional<std::string>& value, const std::string& file) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value ? value->c_str() : nullptr, file.c_str()) !=
         0;
}

}  // namespace vq::win32
