#pragma once
// The Windows profile-string functions for INI files (ANSI, Windows-1252).
#include <cstdint>
#include <optional>
#include <string>

namespace vq::platform {

class IProfileApi {
 public:
  virtual ~IProfileApi() = default;
  // GetPrivateProfileStringA with a buffer of bufferSize characters: returns the
  // characters copied (a value longer than bufferSize - 1 comes back cut).
  virtual std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                std::uint32_t bufferSize, const std::string& file) = 0;
  // WritePrivateProfileStringA; a missing value (nullopt) deletes the key.
  virtual bool WriteString(const std::string& section, const std::string& key,
                           const std::optional<std::string>& value, const std::string& file) = 0;
};

}  // namespace vq::platform
