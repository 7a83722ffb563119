/*
 * Tests LeFonteDefinicoes, which parses a sectioned text source into database keys, title patterns
 * carrying a C or E code, chat words and control panel names, converting UTF-8 to Windows-1252. A
 * bad line yields an error text that names the line and the fault, and the tests compare that text
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/fonte_definicoes.h"

namespace {

// The source is UTF-8, while literals here compile to Windows-1252: the UTF-8
// bytes are spelled out.
TEST(LeFonteDefinicoes, ReadsSectionsAndConvertsToWindows1252) {
  // Both CRLF and LF line ends are read, comments and blank lines are skipped, and blanks around
  // keys, values and patterns are trimmed while the double blank inside "mulher  pelada" is kept.
  const auto r = vq::LeFonteDefinicoes(
      "# comment\r\n"
      "[database]\n"
      " version = 7 \n"
      "date = 1\xC2\xBA de mar\xC3\xA7o\n"
      "compatibility=6\n"
      "\n"
      "[titles]\n"
      "C xvideos\n"
      "E  mulher  pelada \n"
      "[chat]\n"
      "bate papo\n"
      "[control panel]\n"
      "Op\xC3\xA7\xC3\xB5" "es da Internet\n");
  // ASSERT stops the test on a failed parse so the field checks do not run on an empty result.
  ASSERT_EQ(r.erro, "");
  EXPECT_EQ(r.fonte.Versao, "7");
  EXPECT_EQ(r.fonte.VersionDate, "1\xBA de mar\xE7o");
  EXPECT_EQ(r.fonte.Compatibilidade, "6");
  ASSERT_EQ(r.fonte.padroes.size(), 2u);
  EXPECT_EQ(r.fonte.padroes[0].codigo, "C");
  EXPECT_EQ(r.fonte.padroes[0].texto, "xvideos");
  EXPECT_EQ(r.fonte.padroes[1].codigo, "E");
  EXPECT_EQ(r.fonte.padroes[1].texto, "mulher  pelada");
  EXPECT_EQ(r.fonte.batePapo, std::vector<std::string>{"bate papo"});
  EXPECT_EQ(r.fonte.painel, std::vector<std::string>{"Op\xE7\xF5" "es da Internet"});
}

TEST(LeFonteDefinicoes, NamesTheFaultyLine) {
  struct Caso {
    const char* texto;
    const char* erro;
  };
  const Caso casos[] = {
      {"xvideos\n", "line 1: entry before the first section"},
      {"[titles]\nX xvideos\n", "line 2: expected C or E, a blank and the pattern"},
      {"[titles]\nCxvideos\n", "line 2: expected C or E, a blank and the pattern"},
      {"[database]\nversion 1\n", "line 2: expected key = value"},
      {"[database]\ncolour = red\n", "line 2: unknown key colour"},
      {"[sites]\n", "line 1: unknown section [sites]"},
      {"[chat]\n\xE7\n", "line 2: not UTF-8, or a character that Windows-1252 lacks"},
      {"[chat]\n\xC3\n", "line 2: not UTF-8, or a character that Windows-1252 lacks"},
      {"[chat]\nchat \xE2\x82\xAC ok\n[chat]\n\xE2\x84\x96\n", "line 4: not UTF-8, or a character that Windows-1252 lacks"},
  };
  for (const auto& c : casos) EXPECT_EQ(vq::LeFonteDefinicoes(c.texto).erro, c.erro) << c.texto;
}

}  // namespace
