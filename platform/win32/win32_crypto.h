#pragma once
// The password record's cryptography on the system's own (CNG, bcrypt.dll).
#include "platform/crypto.h"

namespace vq::win32 {

class Win32Crypto : public platform::ICrypto {
 public:
  std::optional<std::string> RandomBytes(std::size_t n) override;
  std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                                          std::size_t keyLength) override;
};

}  // namespace vq::win32
