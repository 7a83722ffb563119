#pragma once
// The cryptography the password record needs. platform/win32 uses the system's own
// (CNG); platform/portable_crypto.h has a self-contained implementation that gives
// the same results, for builds without it and for tests.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vq::platform {

class ICrypto {
 public:
  virtual ~ICrypto() = default;
  // n bytes from a cryptographically secure random source; nullopt when the
  // source fails (never a weaker substitute).
  virtual std::optional<std::string> RandomBytes(std::size_t n) = 0;
  // PBKDF2 with HMAC-SHA-256: keyLength bytes derived from the password's bytes
  // and the salt; nullopt when it fails.
  virtual std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt,
                                                  std::uint32_t iterations, std::size_t keyLength) = 0;
};

}  // namespace vq::platform
