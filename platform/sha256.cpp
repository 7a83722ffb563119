/*
 * Computes SHA-256 incrementally and builds HMAC-SHA-256 and PBKDF2 on it. Update feeds bytes
 * through a 64-byte buffer, and Compress folds each full block into the eight-word state. Final
 * pads the tail with 0x80, zeros and the big-endian bit count, then writes the state out
 * big-endian. KeyedHmac hashes the padded key into two Sha256 objects once and copies them for
 * every MAC, which keeps the many HMACs of Pbkdf2HmacSha256 cheap.
 */
#include "platform/sha256.h"

#include <algorithm>
#include <cstring>

namespace vq::platform {
namespace {

// Round constants, one added into each of the 64 rounds of Compress, indexed by round number.
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Every caller passes n from 2 to 25, so neither shift reaches 32.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::uint32_t LoadBe32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void StoreBe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// HMAC keyed once: the hash states after the inner and outer padded keys, so that
// each of PBKDF2's many HMACs costs two compressions instead of four.
class KeyedHmac {
 public:
  // A key longer than the 64-byte block is replaced by its 32-byte hash; either way the rest of
  // the block stays zero.
  explicit KeyedHmac(std::string_view key) {
    std::array<std::uint8_t, Sha256::kBlockSize> block{};
    if (key.size() > block.size()) {
      const auto d = Sha256::Hash(key);
      std::memcpy(block.data(), d.data(), d.size());
    } else {
      std::memcpy(block.data(), key.data(), key.size());
    }
    for (auto& b : block) b ^= 0x36;
    inner_.Update(block.data(), block.size());
    // XOR with 0x36 ^ 0x5c undoes the inner pad and applies the outer one in place, so one buffer
    // serves both.
    for (auto& b : block) b ^= 0x36 ^ 0x5c;
    outer_.Update(block.data(), block.size());
  }

  // Works on copies of the keyed states, so the object is never changed and Mac can be const:
  // inner = H(ipad block, data), result = H(opad block, inner).
  Sha256::Digest Mac(const std::uint8_t* data, std::size_t size) const {
    Sha256 in = inner_;
    in.Update(data, size);
    const auto inner = in.Final();
    Sha256 out = outer_;
    out.Update(inner.data(), inner.size());
    return out.Final();
  }

 private:
  Sha256 inner_;
  Sha256 outer_;
};

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// Expands the block's 16 big-endian words into a 64-word schedule, runs 64 rounds on working
// copies, then adds each result back into state_ modulo 2^32.
void Sha256::Compress(const std::uint8_t* block) {
  std::array<std::uint32_t, 64> w;
  for (int i = 0; i < 16; ++i) w[i] = LoadBe32(block + 4 * i);
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
  state_[5] += f;
  state_[6] += g;
  state_[7] += h;
}

// length_ counts every byte passed in, for Final's bit count. Bytes left from an earlier call are
// topped up first: with 60 buffered and 10 new, 4 complete the block, which is compressed, and the
// last 6 are buffered.
void Sha256::Update(const std::uint8_t* data, std::size_t size) {
  length_ += size;
  if (buffered_ > 0) {
    const std::size_t take = std::min(size, kBlockSize - buffered_);
    std::memcpy(buffer_.data() + buffered_, data, take);
    buffered_ += take;
    data += take;
    size -= take;
    // The block is still short, so nothing is compressed and buffered_ keeps the partial count.
    if (buffered_ < kBlockSize) return;
    Compress(buffer_.data());
    buffered_ = 0;
  }
  for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize) Compress(data);
  if (size > 0) {
    std::memcpy(buffer_.data(), data, size);
    buffered_ = size;
  }
}

// buffered_ is always below 64 here, so the 0x80 byte fits. With 55 bytes buffered it makes 56 and
// the bit count fits in the same block. With 56 it makes 57, so that block is zero-filled and
// compressed, and a second block carries only zeros and the count.
Sha256::Digest Sha256::Final() {
  const std::uint64_t bits = length_ * 8;
  buffer_[buffered_++] = 0x80;
  if (buffered_ > kBlockSize - 8) {
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_), buffer_.end(), std::uint8_t{0});
    Compress(buffer_.data());
    buffered_ = 0;
  }
  std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_), buffer_.end() - 8, std::uint8_t{0});
  StoreBe32(buffer_.data() + kBlockSize - 8, static_cast<std::uint32_t>(bits >> 32));
  StoreBe32(buffer_.data() + kBlockSize - 4, static_cast<std::uint32_t>(bits));
  Compress(buffer_.data());
  buffered_ = 0;
  Digest out;
  for (int i = 0; i < 8; ++i) StoreBe32(out.data() + 4 * i, state_[i]);
  return out;
}

Sha256::Digest Sha256::Hash(std::string_view data) {
  Sha256 h;
  h.Update(data);
  return h.Final();
}

Sha256::Digest HmacSha256(std::string_view key, std::string_view message) {
  return KeyedHmac(key).Mac(reinterpret_cast<const std::uint8_t*>(message.data()), message.size());
}

std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                             std::size_t keyLength) {
  const KeyedHmac prf(password);
  std::string out;
  out.reserve(keyLength);
  std::string first(salt);
  first.append(4, '\0');
  // The salt is followed by a 4-byte big-endian block number from 1, rewritten in place each pass.
  // Each block is the XOR of the chained MACs, and the last is cut to fit: keyLength 40 takes 32
  // bytes from block 1 and 8 from block 2. keyLength 0 returns an empty string.
  for (std::uint32_t block = 1; out.size() < keyLength; ++block) {
    StoreBe32(reinterpret_cast<std::uint8_t*>(first.data() + salt.size()), block);
    auto u = prf.Mac(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
    auto t = u;
    for (std::uint32_t i = 1; i < iterations; ++i) {
      u = prf.Mac(u.data(), u.size());
      for (std::size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
    }
    out.append(reinterpret_cast<const char*>(t.data()), std::min(t.size(), keyLength - out.size()));
  }
  return out;
}

}  // namespace vq::platform
