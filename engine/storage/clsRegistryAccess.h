#pragma once
// The one way the program reads and writes the registry. Keys are named by a path
// text ("HKLM\\Software\\..." or a long root name); each call opens the key it
// needs, does one thing and closes it again. Failures are results, never errors:
// reads give the caller's default, writes and deletions 0, tests false and
// enumerations -1.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/file_system.h"
#include "platform/registry_api.h"

namespace vq {

class clsRegistryAccess {
 public:
  // One enumerated value: a text (strings and byte values), a number, or nothing
  // for types the class does not read.
  using Valor = std::variant<std::monostate, std::string, std::int32_t>;
  // Shown each key path while an export runs (a status line in a window).
  using Saida = std::function<void(const std::string& keyPath)>;

  clsRegistryAccess(platform::IRegistryApi& api, platform::IFileSystem& files) : api_(api), files_(files) {}

  // " 0A FF" for the bytes 0x0A 0xFF: every byte preceded by a blank.
  std::string BinToStr(std::string_view sStr) const;
  std::int32_t CreateKey(const std::string& sPath);
  bool CreateKeyIfDoesntExists() const { return createKeyIfDoesntExists_; }
  void CreateKeyIfDoesntExists(bool offon) { createKeyIfDoesntExists_ = offon; }
  std::int32_t EnumKeys(const std::string& sPath, std::vector<std::string>& Key);
  std::int32_t EnumValues(const std::string& sPath, std::vector<std::string>& sName, std::vector<Valor>& sValue,
                          std::int32_t OnlyType = -1);
  std::int32_t ExportToReg(const std::string& sPath, const std::string& sRegFile, bool IncludeSubkeys = true,
                           const Saida& Output = {});
  bool HaveSubkey(const std::string& sPath);
  std::int32_t ImportFromReg(const std::string& sRegFile);
  bool isBinValid(std::string_view sBin) const;
  bool KeyExists(const std::string& sPath);
  // Non-zero when the key is gone afterwards; 0 when it is still there or the path
  // names no key below a root.
  std::int32_t KillKey(const std::string& sPath);
  // Non-zero when the key opened and the value is gone afterwards (also when there
  // was none); 0 otherwise. The empty name is the key's default value.
  std::int32_t KillValue(const std::string& sPath, const std::string& sName);
  std::string ReadBinary(const std::string& sPath, const std::string& sName, const std::string& sDefault = "");
  std::int32_t ReadDWORD(const std::string& sPath, const std::string& sName, std::int32_t lDefault = -1);
  std::string ReadString(const std::string& sPath, const std::string& sName,
                         const std::string& sDefault = std::string(1, '\0'), bool hkcu = false,
                         bool AllAcess = false);
  // The bytes of a hexadecimal text; sBin keeps the text without its blanks.
  std::string StrToBin(std::string& sBin) const;
  bool ValueExists(const std::string& sPath, const std::string& sName);
  std::int32_t WriteBinary(const std::string& sPath, const std::string& sName, const std::string& sValue);
  std::int32_t WriteDWORD(const std::string& sPath, const std::string& sName, std::int32_t lValue);
  // The name "@" is the key's default value.
  std::int32_t WriteString(const std::string& sPath, const std::string& sName, const std::string& sValue,
                           bool hkcu = false);

 private:
  struct Caminho {
    platform::RegKey root = 0;  // 0 for a root name not in the table
    std::string subKey;
  };
  Caminho GetRootKey(std::string_view sPath) const;
  void DeleteKeyTree(platform::RegKey root, std::string path);
  void DeleteSubKeys(platform::RegKey chave, std::size_t nivel);
  void ExportToRegKey(const std::string& key, std::string& texto, bool include, const Saida& output);
  std::int32_t WriteStringOnce(const std::string& sPath, const std::string& sName, const std::string& sValue);
  std::int32_t WriteValue(const std::string& sPath, const std::string& sName, std::uint32_t type,
                          const std::string& data);
  void ImportBlock(const std::string& key, const std::vector<std::string>& lines, std::size_t& i);

  platform::IRegistryApi& api_;
  platform::IFileSystem& files_;
  bool createKeyIfDoesntExists_ = true;
};

}  // namespace vq
