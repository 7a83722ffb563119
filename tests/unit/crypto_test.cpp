/*
 * Checks SHA-256 and HMAC-SHA-256 against fixed digests, then runs PBKDF2 and random-byte tests
 * once per entry of CryptoImplementations. That holds the portable implementation, and on Windows
 * the system one, to the same answers. Hex turns raw output into lowercase hex, so each result
 * compares with its expected text as a plain string.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sha256.h"
#include "unit/crypto_implementations.h"

namespace {

using vq::platform::Sha256;
using vq::testing::CryptoImpl;

// Each byte becomes two digits, high nibble first, so byte 0xAB gives "ab" and n bytes give 2n
// digits. Iterating as unsigned char keeps bytes of 0x80 and above from turning negative before
// the shift.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// Views the digest array's bytes as chars and reuses the string_view overload above.
std::string Hex(const Sha256::Digest& d) { return Hex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size())); }

TEST(Sha256, PublishedDigests) {
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Lengths around the padding boundary: the length field fits, just fits, and spills into a new block.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Sha256::Hash(c.message)), c.digest) << "message of " << c.message.size() << " bytes";
  }
}

// The 200-byte text crosses the 64-byte block boundary at different points relative to the cut:
// just before it, on it, just after it, and at 130, where the first piece already holds two whole
// blocks. Each split must end in the same digest as the one-shot Hash.
TEST(Sha256, PiecewiseUpdatesGiveTheSameDigest) {
  const std::string text(200, 'q');
  for (std::size_t split : {1u, 63u, 64u, 65u, 130u}) {
    Sha256 h;
    h.Update(std::string_view(text).substr(0, split));
    h.Update(std::string_view(text).substr(split));
    EXPECT_EQ(Hex(h.Final()), Hex(Sha256::Hash(text))) << "split at " << split;
  }
}

// In the third case the 131-byte key is longer than the 64-byte block.
TEST(HmacSha256, Rfc4231Cases) {
  EXPECT_EQ(Hex(vq::platform::HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Hex(vq::platform::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than the block is hashed first.
  EXPECT_EQ(Hex(vq::platform::HmacSha256(std::string(131, '\xaa'),
                                         "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// GetParam yields one list entry, and crypto() dereferences its pointer. That pointer stays valid
// because CryptoImplementations points at function-local statics.
class CryptoTest : public ::testing::TestWithParam<CryptoImpl> {
 protected:
  vq::platform::ICrypto& crypto() { return *GetParam().crypto; }
};

TEST_P(CryptoTest, Pbkdf2PublishedVectors) {
  const struct {
    std::string password, salt;
    std::uint32_t iterations;
    std::size_t length;
    const char* key;
  } cases[] = {
      // RFC 7914, section 11.
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"Password", "NaCl", 80000, 64,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
      // The RFC 6070 inputs with SHA-256 in place of SHA-1.
      {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
  };
  // ASSERT_TRUE leaves the test before *key is read from an empty result. Each expected text holds
  // twice the requested length in hex digits, for example 64 bytes as 128 digits.
  for (const auto& c : cases) {
    const auto key = crypto().Pbkdf2Sha256(c.password, c.salt, c.iterations, c.length);
    ASSERT_TRUE(key.has_value()) << c.password << " / " << c.iterations;
    EXPECT_EQ(Hex(*key), c.key) << c.password << " / " << c.iterations;
  }
}

// An empty optional converts to false, so this passes only when zero iterations give no key.
TEST_P(CryptoTest, Pbkdf2RefusesZeroIterations) { EXPECT_FALSE(crypto().Pbkdf2Sha256("x", "salt", 0, 32)); }

// Eight 16-byte draws go into a set, and the size check at the end fails if any two draws are
// equal.
TEST_P(CryptoTest, RandomBytesHaveTheAskedLengthAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    const auto bytes = crypto().RandomBytes(16);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 16u);
    seen.insert(*bytes);
  }
  EXPECT_EQ(seen.size(), 8u);
}

// ValuesIn makes one instance of each TEST_P per list entry, and CryptoImplName suffixes it with
// the entry's name, such as ".../Portable".
INSTANTIATE_TEST_SUITE_P(Implementations, CryptoTest, ::testing::ValuesIn(vq::testing::CryptoImplementations()),
                         vq::testing::CryptoImplName);

}  // namespace
