#pragma once
// The Windows registry as the program uses it: the ANSI registry functions, one
// method each, with Windows' own result codes. platform/win32 forwards to the
// real functions; platform/fake keeps an in-memory tree that behaves the same
// (tests/contract holds the suite that proves it).
#include <cstdint>
#include <string>

namespace vq::platform {

using RegKey = std::uintptr_t;  // an open key; 0 is "no key"

// Predefined root keys, with the values Windows gives them.
inline constexpr RegKey kHKCR = 0x80000000u;
inline constexpr RegKey kHKCU = 0x80000001u;
inline constexpr RegKey kHKLM = 0x80000002u;
inline constexpr RegKey kHKUS = 0x80000003u;
inline constexpr RegKey kHKPD = 0x80000004u;
inline constexpr RegKey kHKCC = 0x80000005u;
inline constexpr RegKey kHKDD = 0x80000006u;

// Result codes (winerror.h).
inline constexpr long kErrSuccess = 0;
inline constexpr long kErrFileNotFound = 2;
inline constexpr long kErrAccessDenied = 5;
inline constexpr long kErrInvalidHandle = 6;
inline constexpr long kErrInvalidParameter = 87;
inline constexpr long kErrMoreData = 234;
inline constexpr long kErrNoMoreItems = 259;

// Value types.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

// Access rights.
inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kKeyWrite = 0x20006;
inline constexpr std::uint32_t kKeyAllAccess = 0xF003F;

class IRegistryApi {
 public:
  virtual ~IRegistryApi() = default;
  // RegOpenKeyExA; an empty subkey opens the key itself.
  virtual long OpenKeyEx(RegKey key, const std::string& subKey, std::uint32_t access, RegKey* result) = 0;
  // RegOpenKeyA: the older form, with no access argument.
  virtual long OpenKey(RegKey key, const std::string& subKey, RegKey* result) = 0;
  // RegCreateKeyA: opens an existing key or creates it with every missing key on its path.
  virtual long CreateKey(RegKey key, const std::string& subKey, RegKey* result) = 0;
  virtual long CloseKey(RegKey key) = 0;
  // RegQueryValueExA: data may be null to ask for the size only; *size is in/out.
  virtual long QueryValueEx(RegKey key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                            std::uint32_t* size) = 0;
  virtual long SetValueEx(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                          std::uint32_t size) = 0;
  // RegEnumKeyA: name buffer of bufferSize characters, NUL-terminated on success.
  virtual long EnumKey(RegKey key, std::uint32_t index, char* name, std::uint32_t bufferSize) = 0;
  // RegEnumKeyExA: *nameLength in/out, in characters, without the terminator on return.
  virtual long EnumKeyEx(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength) = 0;
  // RegEnumValueA: lengths in/out as Windows defines them.
  virtual long EnumValue(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                         std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength) = 0;
  // RegDeleteKeyA: refuses a key that still has subkeys.
  virtual long DeleteKey(RegKey key, const std::string& subKey) = 0;
  virtual long DeleteValue(RegKey key, const std::string& name) = 0;
};

}  // namespace vq::platform
