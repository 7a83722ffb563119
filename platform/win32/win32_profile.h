/*
 * Declares the profile back end that passes each call straight to the Windows private-profile
 * functions; a null value in WriteString deletes the key.
 */
#pragma once
#include "platform/profile_api.h"

namespace vq::win32 {

class Win32ProfileApi : public platform::IProfileApi {
 public:
  std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
                        std::uint32_t bufferSize, const std::string& file) override;
  bool WriteString(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                   const std::string& file) override;
};

}  // namespace vq::win32
