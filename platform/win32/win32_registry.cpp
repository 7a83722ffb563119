/*
 * Maps the platform registry interface onto the ANSI registry functions. Keys travel as integers:
 * H turns one into an HKEY, swapping the root constants for the predefined handles Windows
 * expects, and K turns a handle back. The Open helper runs one opening call and stores the new
 * key, or 0 on failure. The query and enumeration methods copy sizes into DWORDs and back, so the
 * caller's lengths are both read and updated.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

namespace vq::win32 {
namespace {

// Our root constants carry the 32-bit values; Windows spells the predefined keys
// sign-extended, so hand it its own constants.
HKEY H(platform::RegKey k) {
  switch (k) {
    case platform::kHKCR: return HKEY_CLASSES_ROOT;
    case platform::kHKCU: return HKEY_CURRENT_USER;
    case platform::kHKLM: return HKEY_LOCAL_MACHINE;
    case platform::kHKUS: return HKEY_USERS;
    case platform::kHKPD: return HKEY_PERFORMANCE_DATA;
    case platform::kHKCC: return HKEY_CURRENT_CONFIG;
    case platform::kHKDD: return HKEY_DYN_DATA;
    // Any other value is taken to be a handle that K produced, passed back bit for bit.
    default: return reinterpret_cast<HKEY>(k);
  }
}
platform::RegKey K(HKEY h) { return reinterpret_cast<platform::RegKey>(h); }

template <typename F>
long Open(F&& f, platform::RegKey* result) {
  HKEY out = nullptr;
  const long rc = f(&out);
  *result = rc == ERROR_SUCCESS ? K(out) : 0;
  return rc;
}

}  // namespace

long Win32RegistryApi::OpenKeyEx(platform::RegKey key, const std::string& subKey, std::uint32_t access,
                                 platform::RegKey* result) {
  return Open([&](HKEY* out) { return RegOpenKeyExA(H(key), subKey.c_str(), 0, access, out); }, result);
}

long Win32RegistryApi::OpenKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) {
  return Open([&](HKEY* out) { return RegOpenKeyA(H(key), subKey.empty() ? nullptr : subKey.c_str(), out); },
              result);
}

long Win32RegistryApi::CreateKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) {
  return Open([&](HKEY* out) { return RegCreateKeyA(H(key), subKey.empty() ? nullptr : subKey.c_str(), out); },
              result);
}

long Win32RegistryApi::CloseKey(platform::RegKey key) { return RegCloseKey(H(key)); }

long Win32RegistryApi::QueryValueEx(platform::RegKey key, const std::string& name, std::uint32_t* type,
                                    std::uint8_t* data, std::uint32_t* size) {
  DWORD t = 0;
  // The caller's size goes in as the buffer length and comes back as the length Windows reports; a
  // null size pointer passes null through.
  DWORD s = size ? *size : 0;
  const long rc = RegQueryValueExA(H(key), name.c_str(), nullptr, &t, data, size ? &s : nullptr);
  // Type and size are copied back whatever the return code.
  if (type) *type = t;
  if (size) *size = s;
  return rc;
}

long Win32RegistryApi::SetValueEx(platform::RegKey key, const std::string& name, std::uint32_t type,
                                  const std::uint8_t* data, std::uint32_t size) {
  return RegSetValueExA(H(key), name.c_str(), 0, type, data, size);
}

long Win32RegistryApi::EnumKey(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t bufferSize) {
  return RegEnumKeyA(H(key), index, name, bufferSize);
}

long Win32RegistryApi::EnumKeyEx(platform::RegKey key, std::uint32_t index, char* name,
                                 std::uint32_t* nameLength) {
  // nameLength must not be null: it is read as the buffer size in characters and replaced by what
  // Windows reports.
  DWORD len = *nameLength;
  const long rc = RegEnumKeyExA(H(key), index, name, &len, nullptr, nullptr, nullptr, nullptr);
  *nameLength = len;
  return rc;
}

long Win32RegistryApi::EnumValue(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                                 std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength) {
  // Same in-out handling as QueryValueEx: nameLength is required, while type and dataLength may be
  // null.
  DWORD nl = *nameLength;
  DWORD t = 0;
  DWORD dl = dataLength ? *dataLength : 0;
  const long rc = RegEnumValueA(H(key), index, name, &nl, nullptr, &t, data, dataLength ? &dl : nullptr);
  *nameLength = nl;
  if (type) *type = t;
  if (dataLength) *dataLength = dl;
  return rc;
}

long Win32RegistryApi::DeleteKey(platform::RegKey key, const std::string& subKey) {
  return RegDeleteKeyA(H(key), subKey.c_str());
}

long Win32RegistryApi::DeleteValue(platform::RegKey key, const std::string& name) {
  return RegDeleteValueA(H(key), name.c_str());
}

}  // namespace vq::win32
