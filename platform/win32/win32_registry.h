/*
 * Declares the registry back end whose every method forwards one platform call to the matching
 * ANSI registry function and returns its Windows error code (ERROR_SUCCESS on success).
 */
#pragma once
#include "platform/registry_api.h"

namespace vq::win32 {

// The real registry through the ANSI functions, in the program's own (64-bit) view.
class Win32RegistryApi : public platform::IRegistryApi {
 public:
  // access goes to Windows unchanged, so view flags such as KEY_WOW64_32KEY are the caller's to
  // add.
  long OpenKeyEx(platform::RegKey key, const std::string& subKey, std::uint32_t access,
                 platform::RegKey* result) override;
  long OpenKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) override;
  long CreateKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) override;
  long CloseKey(platform::RegKey key) override;
  long QueryValueEx(platform::RegKey key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override;
  long SetValueEx(platform::RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;
  // bufferSize is the room in name, in characters, including the closing NUL.
  long EnumKey(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t bufferSize) override;
  long EnumKeyEx(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength) override;
  long EnumValue(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                 std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength) override;
  // Deletes a key with no subkeys of its own; RegDeleteKeyA refuses keys that have them.
  long DeleteKey(platform::RegKey key, const std::string& subKey) override;
  long DeleteValue(platform::RegKey key, const std::string& name) override;
};

}  // namespace vq::win32
