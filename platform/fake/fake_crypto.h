#pragma once
// A stand-in for the password record's cryptography: random bytes a test chooses,
// and a cheap derivation that still depends on every input, so tests of the
// record's logic run fast. The real derivation is proven on its own.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/crypto.h"

namespace vq::fake {

class FakeCrypto : public platform::ICrypto {
 public:
  // Handed out by RandomBytes in turn; once used up, a counting pattern follows.
  std::deque<std::string> nextRandom;
  bool failRandom = false;
  bool failDerive = false;
  int derivations = 0;
  std::uint32_t lastIterations = 0;

  std::optional<std::string> RandomBytes(std::size_t n) override;
  std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                                          std::size_t keyLength) override;

 private:
  unsigned counter_ = 0;
};

}  // namespace vq::fake
