/*
 * Checks the case mapping over accented capitals, the split of text into lines, and, on Windows
 * only, byte-by-byte lowering against the system's own.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(Text, LowersPortugueseCapitals) {
  EXPECT_EQ(vq::Minusculas("CONTEÚDO NÃO PERMITIDO - AÇÃO"), "conteúdo não permitido - ação");
  EXPECT_EQ(vq::Maiusculas("conteúdo não"), "CONTEÚDO NÃO");
  EXPECT_EQ(vq::Minusculas("×÷ß"), "×÷ß");  // no case pairs
}

TEST(Text, SplitsLinesAtEveryKindOfLineEnd) {
  using V = std::vector<std::string>;
  const struct {
    const char* texto;
    V linhas;
  } casos[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\r\r\n", {"a", ""}},
  };
  // CR, LF and CRLF each end a line, and a last line end adds no line, so a\r\r\n gives a and one
  // empty line: the lone CR ends a, and the CRLF ends the empty line.
  for (const auto& c : casos) EXPECT_EQ(vq::Linhas(c.texto), c.linhas) << c.texto;
}

#ifdef _WIN32
// Every byte lowers as Windows lowers it for code page 1252.
TEST(Text, AgreesWithCharLowerBuffForEveryByte) {
  for (int c = 1; c < 256; ++c) {
    char win = static_cast<char>(c);
    CharLowerBuffA(&win, 1);
    EXPECT_EQ(static_cast<unsigned char>(vq::MinusculaAnsi(static_cast<char>(c))), static_cast<unsigned char>(win))
        << "byte " << c;
  }
}
#endif

}  // namespace
