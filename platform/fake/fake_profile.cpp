#include "platform/fake/fake_profile.h"

namespace vq::fake {

std::string FakeProfileApi::GetString(const std::string&, const std::string&, const std::string& defaultValue,
                                      std::uint32_t, const std::string&) {
  return defaultValue;
}

bool FakeProfileApi::WriteString(const std::string&, const std::string&, const std::optional<std::string>&,
                                 const std::string&) {
  return false;
}

}  // namespace vq::fake
