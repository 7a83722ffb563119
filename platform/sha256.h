#pragma once
// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 over byte strings.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::platform {

class Sha256 {
 public:
  static constexpr std::size_t kDigestSize = 32;
  static constexpr std::size_t kBlockSize = 64;
  using Digest = std::array<std::uint8_t, kDigestSize>;

  Sha256();
  void Update(const std::uint8_t* data, std::size_t size);
  void Update(std::string_view data) { Update(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()); }
  Digest Final();

  static Digest Hash(std::string_view data);

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, kBlockSize> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes hashed so far
};

Sha256::Digest HmacSha256(std::string_view key, std::string_view message);

// RFC 8018 PBKDF2 with HMAC-SHA-256 as the pseudo-random function.
std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                             std::size_t keyLength);

}  // namespace vq::platform
