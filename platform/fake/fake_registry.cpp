#include "platform/fake/fake_registry.h"

namespace vq::fake {

using namespace platform;

FakeRegistryApi::FakeRegistryApi() = default;
FakeRegistryApi::~FakeRegistryApi() = default;
long FakeRegistryApi::OpenKeyEx(RegKey, const std::string&, std::uint32_t, RegKey* r) { *r = 0; return kErrFileNotFound; }
long FakeRegistryApi::OpenKey(RegKey, const std::string&, RegKey* r) { *r = 0; return kErrFileNotFound; }
long FakeRegistryApi::CreateKey(RegKey, const std::string&, RegKey* r) { *r = 0; return kErrAccessDenied; }
long FakeRegistryApi::CloseKey(RegKey) { return kErrInvalidHandle; }
long FakeRegistryApi::QueryValueEx(RegKey, const std::string&, std::uint32_t*, std::uint8_t*, std::uint32_t*) { return kErrInvalidHandle; }
long FakeRegistryApi::SetValueEx(RegKey, const std::string&, std::uint32_t, const std::uint8_t*, std::uint32_t) { return kErrInvalidHandle; }
long FakeRegistryApi::EnumKey(RegKey, std::uint32_t, char*, std::uint32_t) { return kErrInvalidHandle; }
long FakeRegistryApi::EnumKeyEx(RegKey, std::uint32_t, char*, std::uint32_t*) { return kErrInvalidHandle; }
long FakeRegistryApi::EnumValue(RegKey, std::uint32_t, char*, std::uint32_t*, std::uint32_t*, std::uint8_t*, std::uint32_t*) { return kErrInvalidHandle; }
long FakeRegistryApi::DeleteKey(RegKey, const std::string&) { return kErrInvalidHandle; }
long FakeRegistryApi::DeleteValue(RegKey, const std::string&) { return kErrInvalidHandle; }

}  // namespace vq::fake
