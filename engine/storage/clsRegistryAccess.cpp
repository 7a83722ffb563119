#include "engine/storage/clsRegistryAccess.h"

#include <array>
#include <cstdio>
#include <optional>

#include "platform/text.h"

namespace vq {

using platform::RegKey;

namespace {

struct Raiz {
  const char* curto;
  const char* longo;
  RegKey chave;
};

// In the order in which long names are looked for.
constexpr std::array<Raiz, 7> kRaizes{{
    {"HKCU", "HKEY_CURRENT_USER", platform::kHKCU},
    {"HKLM", "HKEY_LOCAL_MACHINE", platform::kHKLM},
    {"HKCR", "HKEY_CLASSES_ROOT", platform::kHKCR},
    {"HKUS", "HKEY_USERS", platform::kHKUS},
    {"HKPD", "HKEY_PERFORMANCE_DATA", platform::kHKPD},
    {"HKDD", "HKEY_DYN_DATA", platform::kHKDD},
    {"HKCC", "HKEY_CURRENT_CONFIG", platform::kHKCC},
}};

constexpr std::size_t kBufferTexto = 1024;
constexpr std::uint32_t kBufferNome = 255;
// Names longer than this are not real registry names; stop growing there.
constexpr std::size_t kMaiorNome = 32768;
constexpr int kTentativas = 16;

const char* NomeLongo(RegKey root) {
  for (const auto& r : kRaizes) {
    if (r.chave == root) return r.longo;
  }
  return nullptr;
}

// Trims blanks only, as the stored formats expect.
std::string Apara(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string SemCaractere(std::string_view s, char c) {
  std::string out;
  for (const char x : s) {
    if (x != c) out += x;
  }
  return out;
}

std::string Troca(std::string s, char de, char para) {
  for (auto& c : s) {
    if (c == de) c = para;
  }
  return s;
}

int DigitoHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The hexadecimal digits at the start of the text (none is 0); nothing when they
// do not fit in 32 bits, so that such a number is never written cut short.
std::optional<std::uint32_t> NumeroHex(std::string_view s) {
  std::uint64_t number = 0;
  for (const char c : s) {
    const int d = DigitoHex(c);
    if (d < 0) break;
    number = number * 16 + static_cast<unsigned>(d);
    if (number > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(number);
}

bool ComecaCom(std::string_view s, std::string_view prefixo) {
  return s.size() >= prefixo.size() && Maiusculas(s.substr(0, prefixo.size())) == prefixo;
}

std::vector<std::string> Divide(const std::string& s, std::string_view sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto pos = s.find(sep, start);
    parts.push_back(s.substr(start, pos - start));
    if (pos == std::string::npos) return parts;
    start = pos + sep.size();
  }
}

// A path that names a root and nothing below it.
bool SoRaiz(const std::string& subKey) { return subKey.find_first_not_of('\\') == std::string::npos; }

// Windows keeps a registry tree at most this many levels deep below its root.
constexpr std::size_t kNiveisMaximos = 512;

// How many levels below its root a subkey path names.
std::size_t Niveis(std::string_view subKey) {
  std::size_t niveis = 0;
  bool dentro = false;
  for (const char c : subKey) {
    if (c == '\\') {
      dentro = false;
    } else if (!dentro) {
      dentro = true;
      ++niveis;
    }
  }
  return niveis;
}

// A key opened for the length of one call.
class ChaveAberta {
 public:
  explicit ChaveAberta(platform::IRegistryApi& api) : api_(api) {}
  ChaveAberta(const ChaveAberta&) = delete;
  ChaveAberta& operator=(const ChaveAberta&) = delete;
  ~ChaveAberta() {
    if (key_) api_.CloseKey(key_);
  }
  long OpenEx(RegKey root, const std::string& sub, std::uint32_t access) {
    return Took(api_.OpenKeyEx(root, sub, access, &key_));
  }
  long Open(RegKey root, const std::string& sub) { return Took(api_.OpenKey(root, sub, &key_)); }
  long Create(RegKey root, const std::string& sub) { return Took(api_.CreateKey(root, sub, &key_)); }
  RegKey get() const { return key_; }

 private:
  long Took(long rc) {
    if (rc != platform::kErrSuccess) key_ = 0;
    return rc;
  }
  platform::IRegistryApi& api_;
  RegKey key_ = 0;
};

}  // namespace

clsRegistryAccess::Caminho clsRegistryAccess::GetRootKey(std::string_view sPath) const {
  std::string path(sPath);
  // Only the path's first component is a root name: a key further down may well
  // have "HKEY_USERS" in its name.
  for (const auto& r : kRaizes) {
    if (ComecaCom(path, r.longo)) {
      path = r.curto + path.substr(std::string_view(r.longo).size());
      break;
    }
  }
  Caminho c;
  std::string rootName;
  const auto slash = path.find('\\');
  if (slash == std::string::npos) {
    rootName = Maiusculas(path);
  } else {
    rootName = Maiusculas(path.substr(0, 4));
    c.subKey = path.substr(slash + 1);
  }
  for (const auto& r : kRaizes) {
    if (rootName == r.curto) c.root = r.chave;
  }
  return c;
}

// ---- Text and number values ----

std::string clsRegistryAccess::ReadString(const std::string& sPath, const std::string& sName,
                                          const std::string& sDefault, bool hkcu, bool AllAcess) {
  auto c = GetRootKey(sPath);
  const auto access = AllAcess ? platform::kKeyAllAccess : platform::kKeyRead;
  for (;;) {
    ChaveAberta k(api_);
    if (k.OpenEx(c.root, c.subKey, access) == platform::kErrSuccess) {
      std::array<std::uint8_t, kBufferTexto> buffer{};
      std::uint32_t size = buffer.size();
      if (api_.QueryValueEx(k.get(), sName, nullptr, buffer.data(), &size) == platform::kErrSuccess) {
        std::string text(reinterpret_cast<const char*>(buffer.data()), size);
        // A value stored without its terminator comes back whole.
        if (!text.empty() && text.back() == '\0') text.pop_back();
        return text;
      }
    }
    if (!hkcu || c.root != platform::kHKLM) return sDefault;
    c.root = platform::kHKCU;
  }
}

std::int32_t clsRegistryAccess::WriteString(const std::string& sPath, const std::string& sName,
                                            const std::string& sValue, bool hkcu) {
  if (WriteStringOnce(sPath, sName, sValue)) return 1;
  const auto c = GetRootKey(sPath);
  if (!hkcu || c.root != platform::kHKLM) return 0;
  return WriteStringOnce(c.subKey.empty() ? "HKCU" : "HKCU\\" + c.subKey, sName, sValue);
}

std::int32_t clsRegistryAccess::WriteStringOnce(const std::string& sPath, const std::string& sName,
                                                const std::string& sValue) {
  if (!KeyExists(sPath) && !CreateKey(sPath)) return 0;
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.OpenEx(c.root, c.subKey, platform::kKeyWrite) != platform::kErrSuccess) return 0;
  // The size leaves the terminator out; Windows stores the one that follows the text.
  const auto rc = api_.SetValueEx(k.get(), sName == "@" ? std::string() : sName, platform::kRegSz,
                                  reinterpret_cast<const std::uint8_t*>(sValue.c_str()),
                                  static_cast<std::uint32_t>(sValue.size()));
  return rc == platform::kErrSuccess ? 1 : 0;
}

std::int32_t clsRegistryAccess::ReadDWORD(const std::string& sPath, const std::string& sName,
                                          std::int32_t lDefault) {
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.OpenEx(c.root, c.subKey, platform::kKeyRead) != platform::kErrSuccess) return lDefault;
  std::array<std::uint8_t, 4> b{};
  std::uint32_t size = b.size();
  if (api_.QueryValueEx(k.get(), sName, nullptr, b.data(), &size) != platform::kErrSuccess) return lDefault;
  return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

std::int32_t clsRegistryAccess::WriteDWORD(const std::string& sPath, const std::string& sName,
                                           std::int32_t lValue) {
  const auto u = static_cast<std::uint32_t>(lValue);
  const std::string bytes{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8 & 0xFF),
                          static_cast<char>(u >> 16 & 0xFF), static_cast<char>(u >> 24)};
  return WriteValue(sPath, sName, platform::kRegDword, bytes);
}

std::int32_t clsRegistryAccess::WriteValue(const std::string& sPath, const std::string& sName, std::uint32_t type,
                                           const std::string& data) {
  if (!KeyExists(sPath)) {
    if (!createKeyIfDoesntExists_) return 0;
    CreateKey(sPath);
  }
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.OpenEx(c.root, c.subKey, platform::kKeyWrite) != platform::kErrSuccess) return 0;
  const auto rc = api_.SetValueEx(k.get(), sName, type, reinterpret_cast<const std::uint8_t*>(data.data()),
                                  static_cast<std::uint32_t>(data.size()));
  return rc == platform::kErrSuccess ? 1 : 0;
}

bool clsRegistryAccess::KeyExists(const std::string& sPath) {
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  return k.OpenEx(c.root, c.subKey, platform::kKeyAllAccess) == platform::kErrSuccess;
}

std::int32_t clsRegistryAccess::CreateKey(const std::string& sPath) {
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  return k.Create(c.root, c.subKey) == platform::kErrSuccess ? 1 : 0;
}

// ---- Byte values ----

std::string clsRegistryAccess::BinToStr(std::string_view sStr) const {
  static constexpr char kDigitos[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : sStr) {
    const auto b = static_cast<unsigned char>(ch);
    out += ' ';
    out += kDigitos[b >> 4];
    out += kDigitos[b & 0xF];
  }
  return out;
}

std::string clsRegistryAccess::StrToBin(std::string& sBin) const {
  sBin = Apara(SemCaractere(sBin, ' '));
  // Half the length, an exact half going to the even number: stored texts were
  // written with this rounding, so an odd digit count keeps its old meaning.
  const std::size_t half = sBin.size() / 2;
  const std::size_t count = sBin.size() % 2 == 0 || half % 2 == 0 ? half : half + 1;
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string piece = sBin.substr(2 * i, 2);
    int value = 0;
    for (const char c : piece) {
      const int d = DigitoHex(c);
      if (d < 0) break;
      value = value * 16 + d;
    }
    bytes += static_cast<char>(value);
  }
  return bytes;
}

bool clsRegistryAccess::isBinValid(std::string_view sBin) const {
  const std::string text = Apara(Maiusculas(SemCaractere(sBin, ' ')));
  if (text.empty()) return false;
  return text.find_first_not_of("0123456789ABCDEF ") == std::string::npos;
}

std::string clsRegistryAccess::ReadBinary(const std::string& sPath, const std::string& sName,
                                          const std::string& sDefault) {
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.OpenEx(c.root, c.subKey, platform::kKeyRead) != platform::kErrSuccess) return sDefault;
  std::uint8_t one = 0;
  std::uint32_t size = 1;
  const long first = api_.QueryValueEx(k.get(), sName, nullptr, &one, &size);
  if (first != platform::kErrSuccess && first != platform::kErrMoreData) return sDefault;
  std::string data(size, '\0');
  if (api_.QueryValueEx(k.get(), sName, nullptr, reinterpret_cast<std::uint8_t*>(data.data()), &size) !=
      platform::kErrSuccess) {
    return sDefault;
  }
  data.resize(size);
  return Apara(BinToStr(data));
}

std::int32_t clsRegistryAccess::WriteBinary(const std::string& sPath, const std::string& sName,
                                            const std::string& sValue) {
  std::string hex = sValue;
  return WriteValue(sPath, sName, platform::kRegBinary, StrToBin(hex));
}

// ---- Tests ----

bool clsRegistryAccess::HaveSubkey(const std::string& sPath) {
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.Open(c.root, c.subKey) != platform::kErrSuccess) return false;
  char name[kBufferNome + 1];
  const long rc = api_.EnumKey(k.get(), 0, name, kBufferNome);
  // A name that did not fit is still a subkey; any other failure is not one.
  return rc == platform::kErrSuccess || rc == platform::kErrMoreData;
}

bool clsRegistryAccess::ValueExists(const std::string& sPath, const std::string& sName) {
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.OpenEx(c.root, c.subKey, platform::kKeyRead) != platform::kErrSuccess) return false;
  std::uint32_t size = 0;
  return api_.QueryValueEx(k.get(), sName, nullptr, nullptr, &size) == platform::kErrSuccess;
}

// ---- Deletion ----

std::int32_t clsRegistryAccess::KillValue(const std::string& sPath, const std::string& sName) {
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.Open(c.root, c.subKey) != platform::kErrSuccess) return 0;
  const long rc = api_.DeleteValue(k.get(), sName);
  return rc == platform::kErrSuccess || rc == platform::kErrFileNotFound ? 1 : 0;
}

std::int32_t clsRegistryAccess::KillKey(const std::string& sPath) {
  const auto c = GetRootKey(sPath);
  // A root itself is never deleted, nor everything below it.
  if (c.root == 0 || SoRaiz(c.subKey)) return 0;
  DeleteKeyTree(c.root, c.subKey);
  ChaveAberta k(api_);
  return k.OpenEx(c.root, c.subKey, platform::kKeyRead) == platform::kErrFileNotFound ? 1 : 0;
}

void clsRegistryAccess::DeleteKeyTree(RegKey root, std::string path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  {
    ChaveAberta k(api_);
    if (k.OpenEx(root, path, platform::kKeyAllAccess) != platform::kErrSuccess) return;
    DeleteSubKeys(k.get(), Niveis(path));
  }
  const auto slash = path.rfind('\\');
  if (slash == std::string::npos) {
    api_.DeleteKey(root, path);
    return;
  }
  ChaveAberta parent(api_);
  if (parent.OpenEx(root, path.substr(0, slash), platform::kKeyAllAccess) == platform::kErrSuccess) {
    api_.DeleteKey(parent.get(), path.substr(slash + 1));
  }
}

// Deletes everything below an open key that sits `nivel` levels below its root.
// Each subkey is opened once, by its name under its parent's handle, never again
// by its whole path from the root. A tree deeper than Windows allows is not
// followed down: its keys stay, and so the delete reports failure.
void clsRegistryAccess::DeleteSubKeys(RegKey chave, std::size_t nivel) {
  if (nivel >= kNiveisMaximos) return;
  // Names first: deleting while enumerating would shift the indexes.
  std::vector<std::string> names;
  std::vector<char> buffer(kBufferNome + 1);
  for (std::uint32_t index = 0;;) {
    const long rc = api_.EnumKey(chave, index, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    if (rc == platform::kErrMoreData && buffer.size() < kMaiorNome) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc != platform::kErrSuccess) break;
    names.emplace_back(buffer.data());
    ++index;
  }
  for (const auto& name : names) {
    {
      ChaveAberta sub(api_);
      if (sub.OpenEx(chave, name, platform::kKeyAllAccess) == platform::kErrSuccess) {
        DeleteSubKeys(sub.get(), nivel + 1);
      }
    }
    api_.DeleteKey(chave, name);
  }
}

// ---- Enumeration ----

std::int32_t clsRegistryAccess::EnumKeys(const std::string& sPath, std::vector<std::string>& Key) {
  Key.clear();
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.Open(c.root, c.subKey) != platform::kErrSuccess) return -1;
  std::vector<char> buffer(kBufferNome);
  for (std::uint32_t index = 0;;) {
    auto length = static_cast<std::uint32_t>(buffer.size());
    const long rc = api_.EnumKeyEx(k.get(), index, buffer.data(), &length);
    if (rc == platform::kErrMoreData && buffer.size() < kMaiorNome) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc != platform::kErrSuccess) break;
    Key.emplace_back(buffer.data(), length);
    ++index;
  }
  return static_cast<std::int32_t>(Key.size());
}

std::int32_t clsRegistryAccess::EnumValues(const std::string& sPath, std::vector<std::string>& sName,
                                           std::vector<Valor>& sValue, std::int32_t OnlyType) {
  sName.clear();
  sValue.clear();
  const auto c = GetRootKey(sPath);
  ChaveAberta k(api_);
  if (k.Open(c.root, c.subKey) != platform::kErrSuccess) return -1;
  std::vector<char> name(kBufferNome);
  std::vector<std::uint8_t> data(kBufferNome);
  int tries = 0;
  for (std::uint32_t index = 0;;) {
    auto nameLength = static_cast<std::uint32_t>(name.size());
    auto dataLength = static_cast<std::uint32_t>(data.size());
    std::uint32_t type = 0;
    const long rc = api_.EnumValue(k.get(), index, name.data(), &nameLength, &type, data.data(), &dataLength);
    if (rc == platform::kErrMoreData && ++tries < kTentativas) {
      // The data is checked first and its needed size reported; a name gives no size.
      if (dataLength > data.size()) {
        data.resize(dataLength);
      } else if (name.size() < kMaiorNome) {
        name.resize(name.size() * 2);
      } else {
        break;
      }
      continue;
    }
    if (rc != platform::kErrSuccess) break;
    tries = 0;
    ++index;
    if (OnlyType != -1 && type != static_cast<std::uint32_t>(OnlyType)) continue;
    const std::string valueName = Apara(std::string_view(name.data(), nameLength));
    Valor value;
    switch (type) {
      case platform::kRegBinary:
        value = dataLength < 1 ? std::string()
                               : Apara(BinToStr(std::string_view(reinterpret_cast<const char*>(data.data()), dataLength)));
        break;
      case platform::kRegDword:
        value = ReadDWORD(sPath, valueName, 0);
        break;
      case platform::kRegSz:
        value = ReadString(sPath, valueName, "", false, false);
        break;
      default:
        break;
    }
    sName.push_back(valueName);
    sValue.push_back(std::move(value));
  }
  return static_cast<std::int32_t>(sName.size());
}

// ---- REGEDIT4 files ----

std::int32_t clsRegistryAccess::ExportToReg(const std::string& sPath, const std::string& sRegFile,
                                            bool IncludeSubkeys, const Saida& Output) {
  if (files_.Attributes(sRegFile)) return 0;
  // The file is built whole and written once: it is either complete or not there.
  std::string texto = "REGEDIT4\r\n\r\n";
  ExportToRegKey(sPath, texto, IncludeSubkeys, Output);
  return files_.WriteWhole(sRegFile, texto) ? 1 : 0;
}

void clsRegistryAccess::ExportToRegKey(const std::string& key, std::string& texto, bool include,
                                       const Saida& output) {
  const auto c = GetRootKey(key);
  const char* longo = NomeLongo(c.root);
  const std::string path = !longo ? key : c.subKey.empty() ? std::string(longo) : longo + ("\\" + c.subKey);
  if (output) output(path);
  texto += "[" + path + "]\r\n";

  const std::string semValor(1, '\0');
  if (ReadString(path, "", semValor) != semValor) texto += "@=\"" + ReadString(path, "", "") + "\"\r\n";

  std::vector<std::string> names;
  std::vector<Valor> values;
  EnumValues(path, names, values, platform::kRegSz);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty()) texto += "\"" + names[i] + "\"=\"" + std::get<std::string>(values[i]) + "\"\r\n";
  }
  EnumValues(path, names, values, platform::kRegBinary);
  for (std::size_t i = 0; i < names.size(); ++i) {
    texto += "\"" + names[i] + "\"=hex:" + Troca(std::get<std::string>(values[i]), ' ', ',') + "\r\n";
  }
  EnumValues(path, names, values, platform::kRegDword);
  for (std::size_t i = 0; i < names.size(); ++i) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(std::get<std::int32_t>(values[i])));
    texto += "\"" + names[i] + "\"=dword:" + hex + "\r\n";
  }
  texto += "\r\n";

  if (!include) return;
  std::vector<std::string> subkeys;
  EnumKeys(path, subkeys);
  for (const auto& sub : subkeys) ExportToRegKey(path + "\\" + sub, texto, include, output);
}

std::int32_t clsRegistryAccess::ImportFromReg(const std::string& sRegFile) {
  createKeyIfDoesntExists_ = true;
  const auto text = files_.ReadWhole(sRegFile);
  if (!text) return 0;
  const auto lines = Divide(*text, "\r\n");
  if (Maiusculas(lines[0]) != "REGEDIT4") return 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string line = Apara(SemCaractere(lines[i], '"'));
    // A key line without its closing bracket is not taken apart on a guess (cut
    // short, "[-HKCU\Software\X" would delete all of HKCU\Software): it and the
    // values under it are passed over.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
    const std::string key = line.substr(1, line.size() - 2);
    const bool apaga = !key.empty() && key[0] == '-';
    // A path deeper than Windows allows names no key there can be.
    if (Niveis(GetRootKey(apaga ? key.substr(1) : key).subKey) > kNiveisMaximos) continue;
    if (apaga) {
      KillKey(key.substr(1));
    } else {
      ImportBlock(key, lines, i);
    }
  }
  return 1;
}

// Applies the value lines that follow a key line; leaves i on the block's last line.
void clsRegistryAccess::ImportBlock(const std::string& key, const std::vector<std::string>& lines, std::size_t& i) {
  // Values are never written into a root itself.
  const bool refused = SoRaiz(GetRootKey(key).subKey);
  // The key line makes its key, so an exported key without values comes back too.
  if (!refused) CreateKey(key);
  for (; i + 1 < lines.size(); ++i) {
    const std::string line = Apara(SemCaractere(lines[i + 1], '"'));
    if (!line.empty() && line[0] == '[') return;
    if (refused || line.empty() || line[0] == ';' || line.find('=') == std::string::npos) continue;
    const auto pieces = Divide(line, "=");
    const std::string& name = pieces[0];
    const std::string& data = pieces[1];
    if (Apara(data) == "-") {
      KillValue(key, name);
    } else if (ComecaCom(data, "HEX:")) {
      WriteBinary(key, name, Troca(data.substr(4), ',', ' '));
    } else if (ComecaCom(data, "DWORD:")) {
      if (const auto number = NumeroHex(data.substr(6))) WriteDWORD(key, name, static_cast<std::int32_t>(*number));
    } else {
      WriteString(key, name, data);
      if (name == "@" && data.empty()) KillValue(key, "");
    }
  }
}

}  // namespace vq
