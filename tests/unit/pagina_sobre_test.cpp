// The about page's texts: the program version, the site database's version and
// date as the page reads them from user_01.dat, and the mail link's address.
#include "panel/pages/Sobre.h"

#include <gtest/gtest.h>

#include "engine/definicoes.h"
#include "unit/sites_fixture.h"

namespace vq {
namespace {

// Zero minor and revision numbers still print, so (1, 0, 0) gives "1.0.0".
TEST(PaginaSobre, Label13AlwaysShowsThreeNumbers) {
  EXPECT_EQ(TextoLabel13(1, 0, 0), "Varnel Quimbar 1.0.0");
  EXPECT_EQ(TextoLabel13(4, 1, 2), "Varnel Quimbar 4.1.2");
}

TEST(PaginaSobre, Label18FromTheSiteDatabase) {
  struct Caso {
    const char* arquivo;  // nullptr: no database
    const char* esperado;
  };
  // Version is read as a leading number: "12abc" gives 12, and "abc", a missing section or a
  // missing file give 0. The date follows after a carriage return only when VersionDate holds a
  // value.
  const Caso casos[] = {
      {"[Window List]\r\nVersion=12\r\nVersionDate=01/02/2014\r\n",
       "Versão da definição de sites: 12\rData do Banco de dados:     01/02/2014"},
      {"[Window List]\r\nVersion=12abc\r\n", "Versão da definição de sites: 12"},
      {"[Window List]\r\nVersion=abc\r\nVersionDate=\r\n", "Versão da definição de sites: 0"},
      {"[Outros]\r\nbatepapo0=x\r\n", "Versão da definição de sites: 0"},
      {nullptr, "Versão da definição de sites: 0"},
  };
  for (const auto& c : casos) {
    // Each case gets a fresh fake engine, so no database file is left over from the case before.
    testing::MotorFalso f;
    f.files.AddFolder("C:\\windows\\syswow64");
    if (c.arquivo) f.files.AddFile(ArquivoDefinicoes(f.m), c.arquivo);
    EXPECT_EQ(TextoLabel18(f.m), c.esperado) << (c.arquivo ? c.arquivo : "no file");
  }
}

// Subject and body go into the mailto link as plain text, with spaces and accents left unencoded.
TEST(PaginaSobre, MailLinkCarriesTheSubjectAndBodyAsWritten) {
  EXPECT_EQ(EnderecoEmailSuporte("a@b.invalid"),
            "mailto:a@b.invalid?subject=Varnel Quimbar&body=Por favor, apresente uma descrição detalhada e precisa do "
            "problema.");
  EXPECT_EQ(TextoSuporte("a@b.invalid"),
            "Caso tenha quaisquer dúvidas no que diz respeito à utilização deste aplicativo, envie o e-mail para "
            "a@b.invalid ou contacte os nossos representantes.");
}

}  // namespace
}  // namespace vq
