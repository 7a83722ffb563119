/*
 * Builds a test environment around SpyRegistryApi and AmbienteSenha. SpyRegistryApi wraps the
 * in-memory registry and remembers which full path each opened handle stands for, so that value
 * writes can be logged, and refused, by path instead of by handle. A handle's path is learned only
 * when OpenKeyEx, OpenKey or CreateKey succeeds through the spy. The Text, SetText and SetDword
 * helpers call the base class directly, so they bypass both the write log and the refusal list.
 * AmbienteSenha wires the spy and the other fakes into one Module1.
 */
#pragma once
// An engine over in-memory services for the password record, the factory reset and
// the utilities, with a registry that remembers every value written, in order.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/Module1.h"
#include "platform/fake/fake_crypto.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq::testing {

// The in-memory registry, and a log of SetValueEx calls by key path. Keys under
// paths listed in refusePrefixes refuse to be written, as keys without the rights
// would.
class SpyRegistryApi : public fake::FakeRegistryApi {
 public:
  // One successful SetValueEx, stored with the key's full path rather than its handle, so tests
  // can compare writes without knowing handle values.
  struct Write {
    std::string key;  // "HKLM\\Software\\..." as the caller opened it
    std::string name;
    std::uint32_t type;
    std::string data;  // the bytes written
  };
  // Gets an entry only when the base class reports success; a refused or failed write leaves no
  // trace. Tests clear it to start counting from a chosen point.
  std::vector<Write> writes;
  // Each entry is a plain, case-sensitive prefix. "HKLM" refuses every HKLM path, but
  // "HKLM\\SOFTWARE" would not match "HKLM\\Software".
  std::vector<std::string> refusePrefixes;

  // Opening is never refused, whatever the access; only CreateKey and SetValueEx are. A successful
  // open still records the handle's path for later writes.
  long OpenKeyEx(platform::RegKey key, const std::string& subKey, std::uint32_t access,
                 platform::RegKey* result) override {
    return Remember(key, subKey, result, fake::FakeRegistryApi::OpenKeyEx(key, subKey, access, result));
  }
  long OpenKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) override {
    return Remember(key, subKey, result, fake::FakeRegistryApi::OpenKey(key, subKey, result));
  }
  long CreateKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) override {
    // The refusal comes before the base class runs, so no key appears in the store and *result is
    // left as the caller set it.
    if (Refused(Path(key, subKey))) return platform::kErrAccessDenied;
    return Remember(key, subKey, result, fake::FakeRegistryApi::CreateKey(key, subKey, result));
  }
  long SetValueEx(platform::RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override {
    // The path comes from the handle alone. An empty subKey gives the key's own path, for example
    // "HKLM\\Software\\X".
    const std::string path = Path(key, "");
    if (Refused(path)) return platform::kErrAccessDenied;
    const long r = fake::FakeRegistryApi::SetValueEx(key, name, type, data, size);
    if (r == platform::kErrSuccess) {
      // The data is copied with the size given. A REG_SZ written with its terminator therefore
      // keeps the trailing NUL here.
      writes.push_back({path, name, type, std::string(reinterpret_cast<const char*>(data), size)});
    }
    return r;
  }

  // Test helpers: a value's text, or a DWORD, as stored; nullopt when missing.
  std::optional<std::string> Text(platform::RegKey root, const std::string& subKey, const std::string& name) {
    // The lookup goes to the base class, so reading never fails because of refusePrefixes.
    platform::RegKey k = 0;
    if (fake::FakeRegistryApi::OpenKeyEx(root, subKey, platform::kKeyRead, &k) != platform::kErrSuccess) {
      return std::nullopt;
    }
    std::uint8_t buffer[4096];
    // size is in-out: the query gets 4096 bytes of room and sets size to the bytes actually
    // stored.
    std::uint32_t size = sizeof buffer, type = 0;
    const long r = fake::FakeRegistryApi::QueryValueEx(k, name, &type, buffer, &size);
    fake::FakeRegistryApi::CloseKey(k);
    if (r != platform::kErrSuccess) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(buffer), size);
    // Only REG_SZ loses a single trailing NUL. A DWORD comes back as its four raw bytes.
    if (type == platform::kRegSz && !s.empty() && s.back() == '\0') s.pop_back();
    return s;
  }
  void SetText(platform::RegKey root, const std::string& subKey, const std::string& name, const std::string& text) {
    platform::RegKey k = 0;
    // Test setup goes straight to the base class, so it never appears in writes and never meets
    // refusePrefixes. The size + 1 stores the terminator.
    fake::FakeRegistryApi::CreateKey(root, subKey, &k);
    fake::FakeRegistryApi::SetValueEx(k, name, platform::kRegSz, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                                      static_cast<std::uint32_t>(text.size() + 1));
    fake::FakeRegistryApi::CloseKey(k);
  }
  void SetDword(platform::RegKey root, const std::string& subKey, const std::string& name, std::uint32_t v) {
    platform::RegKey k = 0;
    fake::FakeRegistryApi::CreateKey(root, subKey, &k);
    std::uint8_t bytes[4];
    // memcpy keeps the host byte order of v.
    std::memcpy(bytes, &v, 4);
    fake::FakeRegistryApi::SetValueEx(k, name, platform::kRegDword, bytes, 4);
    fake::FakeRegistryApi::CloseKey(k);
  }

 private:
  static std::string RootName(platform::RegKey key) {
    // Only the predefined roots get short names. Any other handle gets an empty string, and Path
    // then looks it up in paths_.
    switch (key) {
      case platform::kHKCU: return "HKCU";
      case platform::kHKLM: return "HKLM";
      case platform::kHKCR: return "HKCR";
      case platform::kHKUS: return "HKU";
      default: return {};
    }
  }
  std::string Path(platform::RegKey key, const std::string& subKey) const {
    std::string base = RootName(key);
    if (base.empty()) {
      const auto it = paths_.find(key);
      // A handle the spy never saw opened is logged under "?", which matches only a prefix
      // starting with "?".
      base = it == paths_.end() ? "?" : it->second;
    }
    return subKey.empty() ? base : base + "\\" + subKey;
  }
  bool Refused(const std::string& path) const {
    for (const auto& p : refusePrefixes) {
      // An empty prefix matches every path.
      if (path.compare(0, p.size(), p) == 0) return true;
    }
    return false;
  }
  long Remember(platform::RegKey key, const std::string& subKey, platform::RegKey* result, long r) {
    // The mapping is stored only when the open succeeds and result is non-null. A handle value
    // that comes back again is overwritten with its new path.
    if (r == platform::kErrSuccess && result) paths_[*result] = Path(key, subKey);
    return r;
  }
  // Handle to full path. Entries are never erased, because CloseKey is not intercepted.
  std::map<platform::RegKey, std::string> paths_;
};

struct AmbienteSenha {
  SpyRegistryApi registry;
  fake::FakeFileSystem files;
  fake::FakeProfileApi profile{files};
  fake::FakeShellFolders folders;
  fake::FakeEnvironment environment;
  fake::FakeClock clock;
  fake::FakeMessagePump pump{&clock};
  fake::FakeWindowsApi windows;
  fake::FakeShellApi shell;
  fake::FakeCrypto crypto;
  // Members are built in declaration order, and m comes last from all the fakes above it, as
  // profile needs files and pump needs clock. Moving m above any of them would hand it an object
  // that is not yet constructed.
  Module1 m{Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell, crypto}};
};

}  // namespace vq::testing
