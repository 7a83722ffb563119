#pragma once
// An in-memory registry that behaves as the Windows registry functions do for the
// calls the program makes (tests/contract proves it against the real one).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/registry_api.h"

namespace vq::fake {

// What Windows answers for a handle whose key was deleted meanwhile.
inline constexpr long kErrKeyDeleted = 1018;
// A path that begins with a backslash.
inline constexpr long kErrBadPathname = 161;

class FakeRegistryApi : public platform::IRegistryApi {
 public:
  FakeRegistryApi();
  ~FakeRegistryApi() override;
  long OpenKeyEx(platform::RegKey key, const std::string& subKey, std::uint32_t access,
                 platform::RegKey* result) override;
  long OpenKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) override;
  long CreateKey(platform::RegKey key, const std::string& subKey, platform::RegKey* result) override;
  long CloseKey(platform::RegKey key) override;
  long QueryValueEx(platform::RegKey key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override;
  long SetValueEx(platform::RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;
  long EnumKey(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t bufferSize) override;
  long EnumKeyEx(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength) override;
  long EnumValue(platform::RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                 std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength) override;
  long DeleteKey(platform::RegKey key, const std::string& subKey) override;
  long DeleteValue(platform::RegKey key, const std::string& name) override;

  // Keys opened or created and not yet closed: code under test must close what it opens.
  std::size_t OpenHandleCount() const { return handles_.size(); }
  // When set, every call first asks it with the call's name ("OpenKeyEx", "OpenKey",
  // "CreateKey", "CloseKey", "QueryValueEx", "SetValueEx", "EnumKey" for both key
  // enumerations, "EnumValue", "DeleteKey", "DeleteValue"); a non-zero answer is
  // returned as that call's result and nothing else happens.
  std::function<long(std::string_view call)> failWith;

 private:
  // Names compare without regard to case, in the order Wine enumerates them.
  struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  struct Value {
    std::uint32_t type = 0;
    std::string data;
  };
  struct Node {
    std::map<std::string, std::shared_ptr<Node>, NameLess> subkeys;
    std::map<std::string, Value, NameLess> values;
    std::weak_ptr<Node> parent;  // empty for a root
    bool deleted = false;
  };
  struct Handle {
    std::shared_ptr<Node> node;
    std::uint32_t access = 0;
  };

  long Resolve(platform::RegKey key, std::uint32_t needed, Handle* out) const;
  long Open(std::string_view call, platform::RegKey key, const std::string& subKey, std::uint32_t access,
            bool create, platform::RegKey* result);
  platform::RegKey NewHandle(std::shared_ptr<Node> node, std::uint32_t access);
  static long Remove(const std::shared_ptr<Node>& node);
  long Injected(std::string_view call) const { return failWith ? failWith(call) : 0; }

  std::map<platform::RegKey, std::shared_ptr<Node>> roots_;
  std::map<platform::RegKey, Handle> handles_;
  platform::RegKey next_ = 0x1000;
};

}  // namespace vq::fake
