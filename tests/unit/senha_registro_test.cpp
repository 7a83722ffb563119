// The password record's text form. The known answers run on every cryptography
// implementation the build has, so the Windows program (CNG) and the portable
// code write identical records.
#include <gtest/gtest.h>

#include <string>

#include "engine/senha.h"
#include "unit/crypto_implementations.h"

namespace {

using vq::testing::CryptoImpl;

// Parameterised over every implementation that CryptoImplementations returns, so each known answer
// must come out identical from all of them.
class RegistroConhecido : public ::testing::TestWithParam<CryptoImpl> {};

TEST_P(RegistroConhecido, KnownPasswordSaltAndCountGiveTheExactRecord) {
  // Password, 16-byte salt and count are all fixed, so the record is fully determined. In each
  // expected record the salt's bytes appear as 32 lower-case hex digits.
  const struct {
    std::string senha, sal;
    std::uint32_t iteracoes;
    const char* registro;
  } cases[] = {
      {"Senha@2026ção", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16), 100000,
       "pbkdf2-sha256$100000$000102030405060708090a0b0c0d0e0f$"
       "d44c4cc8c12a3d6704fbf0f83b6abd093907470090ab63604e2c132680fc7f85"},
      {"correct horse", std::string("\xa1\xb2\xc3\xd4\xe5\xf6\x07\x18\x29\x3a\x4b\x5c\x6d\x7e\x8f\x90", 16),
       vq::kIteracoesSenha,
       "pbkdf2-sha256$310000$a1b2c3d4e5f60718293a4b5c6d7e8f90$"
       "e4a1ce37b9a4dcb33e7de864a45241fbdc6b09925d7278726070b23b6deea81d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vq::MontaRegistroSenha(*GetParam().crypto, c.senha, c.sal, c.iteracoes), c.registro) << c.senha;
    // The record is read back: the parse must return the exact count and the raw salt bytes, not
    // their hex text.
    const auto lido = vq::LeRegistroHash(c.registro);
    ASSERT_TRUE(lido.has_value()) << c.registro;
    EXPECT_EQ(lido->iteracoes, c.iteracoes);
    EXPECT_EQ(lido->sal, c.sal);
  }
}

INSTANTIATE_TEST_SUITE_P(Implementations, RegistroConhecido,
                         ::testing::ValuesIn(vq::testing::CryptoImplementations()), vq::testing::CryptoImplName);

// The reader takes only one form: a lower-case tag, a decimal count with no sign or leading zero
// inside a bounded range, 32 lower-case hex digits of salt and 64 of key, with nothing before or
// after.
TEST(RegistroHash, OnlyTheExactFormIsRead) {
  // Valid hex of the right lengths, so most bad cases change a single part of the good record.
  const std::string sal(32, 'a'), chave(64, 'b');
  const std::string bom = "pbkdf2-sha256$100000$" + sal + "$" + chave;
  ASSERT_TRUE(vq::LeRegistroHash(bom).has_value());
  const std::string ruins[] = {
      "",
      "pbkdf2-sha256$",
      "pbkdf2-sha1$100000$" + sal + "$" + chave,
      "PBKDF2-SHA256$100000$" + sal + "$" + chave,
      "pbkdf2-sha256$99999$" + sal + "$" + chave,       // fewer iterations than any record we write
      "pbkdf2-sha256$010000$" + sal + "$" + chave,      // leading zero
      "pbkdf2-sha256$+100000$" + sal + "$" + chave,
      "pbkdf2-sha256$4294967296$" + sal + "$" + chave,  // beyond 32 bits
      "pbkdf2-sha256$99999999999$" + sal + "$" + chave,
      "pbkdf2-sha256$10000001$" + sal + "$" + chave,    // would freeze the program
      "pbkdf2-sha256$100000$" + sal.substr(2) + "$" + chave,
      "pbkdf2-sha256$100000$" + sal + "$" + chave + "00",
      "pbkdf2-sha256$100000$" + std::string(32, 'A') + "$" + chave,  // upper-case hex
      "pbkdf2-sha256$100000$" + sal + "$" + std::string(63, 'b') + "g",
      "pbkdf2-sha256$100000$" + sal + "$" + chave + "$",
      "pbkdf2-sha256$100000$" + sal + chave,
      " " + bom,
  };
  // Streaming the text names any bad record that still parsed.
  for (const auto& r : ruins) EXPECT_FALSE(vq::LeRegistroHash(r).has_value()) << r;
}

}  // namespace
