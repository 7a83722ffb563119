#pragma once
// An in-memory registry that behaves as the Windows registry functions do for the
// calls the program makes (tests/contract proves it against the real one).
#include "platform/registry_api.h"

namespace vq::fake {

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
};

}  // namespace vq::fake
