#include "platform/portable_crypto.h"

#include <random>

#include "platform/sha256.h"

namespace vq::platform {

std::optional<std::string> PortableCrypto::RandomBytes(std::size_t n) {
  // std::random_device draws on a non-deterministic source (the processor's or the
  // kernel's on Linux, RtlGenRandom under MinGW) and throws when it has none.
  try {
    std::random_device source;
    std::string out;
    out.reserve(n);
    while (out.size() < n) {
      auto word = source();
      for (int i = 0; i < 4 && out.size() < n; ++i, word >>= 8) out.push_back(static_cast<char>(word & 0xFF));
    }
    return out;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> PortableCrypto::Pbkdf2Sha256(std::string_view password, std::string_view salt,
                                                        std::uint32_t iterations, std::size_t keyLength) {
  if (iterations == 0 || keyLength == 0) return std::nullopt;
  return Pbkdf2HmacSha256(password, salt, iterations, keyLength);
}

ICrypto& CriptografiaPortavel() {
  static PortableCrypto instance;
  return instance;
}

}  // namespace vq::platform
