/*
 * Gives tests chosen randomness and a fast derivation: queued strings come first, then a counter
 * that keeps rising across calls; the derivation counts calls, records the iteration count and
 * runs one real round.
 */
#include "platform/fake/fake_crypto.h"

#include "platform/sha256.h"

namespace vq::fake {

std::optional<std::string> FakeCrypto::RandomBytes(std::size_t n) {
  if (failRandom) return std::nullopt;
  if (!nextRandom.empty()) {
    std::string bytes = nextRandom.front();
    nextRandom.pop_front();
    // Cut to n, or padded with NULs when the queued string is shorter.
    bytes.resize(n, '\0');
    return bytes;
  }
  std::string bytes;
  for (std::size_t i = 0; i < n; ++i) bytes.push_back(static_cast<char>(counter_++));
  return bytes;
}

std::optional<std::string> FakeCrypto::Pbkdf2Sha256(std::string_view password, std::string_view salt,
                                                    std::uint32_t iterations, std::size_t keyLength) {
  ++derivations;
  lastIterations = iterations;
  if (failDerive || iterations == 0) return std::nullopt;
  // One round, with the iteration count mixed into the salt.
  return platform::Pbkdf2HmacSha256(password, std::string(salt) + std::to_string(iterations), 1, keyLength);
}

}  // namespace vq::fake
