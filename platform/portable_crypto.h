#pragma once
// The password record's cryptography without help from the system: its own
// PBKDF2-HMAC-SHA-256 and the standard library's random device.
#include "platform/crypto.h"

namespace vq::platform {

class PortableCrypto : public ICrypto {
 public:
  std::optional<std::string> RandomBytes(std::size_t n) override;
  std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                                          std::size_t keyLength) override;
};

// One shared instance, for services that nobody wired to the system's own.
ICrypto& CriptografiaPortavel();

}  // namespace vq::platform
