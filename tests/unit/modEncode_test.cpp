/*
 * Checks the byte scrambler Codifica and Decodifica: how the key argument is clamped and written
 * back, the wrap-around shift, round trips over every byte value, and that the fixed keys stay
 * within 1 to 254. It also checks that the site database key keeps ordinary characters clear of
 * those the profile functions treat specially.
 */
#include "engine/storage/modEncode.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

// The cast lets codes above 127 go into a string as single bytes.
std::string Byte(int c) { return std::string(1, static_cast<char>(c)); }

struct KeyCase {
  std::int16_t given;
  std::int16_t used;
};

// The key rules, for both directions: the caller's variable ends up holding the
// key that was really used.
TEST(Scrambler, KeyRulesWriteTheKeyBack) {
  // Zero and negative keys become kDefaultScramblerKey, keys above 254 become 254, and 1 to 254
  // stay as they are; the text is non-empty, which the next test shows the write-back needs.
  const KeyCase cases[] = {{0, kDefaultScramblerKey}, {300, 254}, {255, 254}, {254, 254},
                           {1, 1},                    {77, 77},   {-5, kDefaultScramblerKey}};
  for (const auto& c : cases) {
    std::int16_t k1 = c.given;
    std::int16_t k2 = c.given;
    // The clamped key is passed directly to show that coding with the given key equals coding with
    // the key that was used.
    std::int16_t plain = c.used;
    const std::string coded = Codifica("abc", k1);
    EXPECT_EQ(k1, c.used) << "key " << c.given;
    EXPECT_EQ(coded, Codifica("abc", plain)) << "key " << c.given;
    Decodifica("abc", k2);
    EXPECT_EQ(k2, c.used) << "key " << c.given;
  }
}

TEST(Scrambler, EmptyTextLeavesTheKeyAlone) {
  for (const std::int16_t given : {0, 300, -5}) {
    std::int16_t k = given;
    EXPECT_EQ(Codifica("", k), "");
    EXPECT_EQ(k, given);
    EXPECT_EQ(Decodifica("", k), "");
    EXPECT_EQ(k, given);
  }
}

// The shift wraps at 255: stored data was written this way.
TEST(Scrambler, ShiftsModulo255) {
  // A code plus the key above 255 drops by 255: 0xFF + 1 = 256 gives 1, while 0xFE + 1 = 255 stays
  // 0xFF. Decoding subtracts and adds 255 below zero: 1 - 2 gives 254.
  struct Case {
    int code, key, coded;
  } cases[] = {{'a', 1, 'b'}, {0xFE, 1, 0xFF}, {0xFF, 1, 0x01}, {'a', 200, 42}, {0, 254, 254}, {0xFF, 254, 254},
               {0x7E, 129, 0xFF}, {0x80, 129, 0x02}};
  for (const auto& c : cases) {
    std::int16_t k = static_cast<std::int16_t>(c.key);
    EXPECT_EQ(Codifica(Byte(c.code), k), Byte(c.coded)) << "code " << c.code << " key " << c.key;
  }
  std::int16_t k = 2;
  EXPECT_EQ(Decodifica(Byte(1), k), Byte(254));
  EXPECT_EQ(Decodifica(Byte(2), k), Byte(0));
}

// Code 255 codes to 255 + k - 255 = k, the same byte as code 0, so it decodes to 0; no coded byte
// is ever 0, since even code 0 codes to the key, which is at least 1.
TEST(Scrambler, RoundTripsEveryCodeButTheLast) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += Byte(c);
  std::string expected = all;
  expected.back() = '\0';  // code 255 comes back as 0
  for (int key = 1; key <= 254; ++key) {
    std::int16_t k = static_cast<std::int16_t>(key);
    const std::string coded = Codifica(all, k);
    ASSERT_EQ(coded.size(), all.size());
    EXPECT_EQ(coded.find('\0'), std::string::npos) << "key " << key;
    EXPECT_EQ(Decodifica(coded, k), expected) << "key " << key;
  }
}

TEST(Scrambler, FixedKeysAreOneByteKeys) {
  for (const std::int16_t k : {kSiteDatabaseKey, kPasswordKey, kRedirectAddressKey, kDefaultScramblerKey}) {
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 254);
  }
}

// Site database entries pass through the profile functions, which would trim,
// unquote or split a value holding any of these.
TEST(Scrambler, SiteDatabaseKeyKeepsOrdinaryTextClearOfProfileSyntax) {
  // The loop checks the text one byte at a time, so multi-byte accented characters are tested byte
  // by byte.
  std::string ordinary;
  for (int c = 0x20; c <= 0x7E; ++c) ordinary += Byte(c);
  ordinary += "áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ";
  const std::string unsafe = std::string(" \t\v\f\x1a\r\n\"'=;[]") + "\xa0";
  for (const char c : ordinary) {
    std::int16_t k = kSiteDatabaseKey;
    const std::string coded = Codifica(std::string(1, c), k);
    EXPECT_EQ(unsafe.find(coded[0]), std::string::npos)
        << "character " << static_cast<int>(static_cast<unsigned char>(c)) << " becomes "
        << static_cast<int>(static_cast<unsigned char>(coded[0]));
  }
}

}  // namespace
}  // namespace vq
