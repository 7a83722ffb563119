/*
 * Tests the site database from file to checks. EscreveDefinicoes turns a FonteDefinicoes into file
 * text, Carregado stores that text at kCaminho in a MotorFalso and runs CarregaDefinicoes, and the
 * loaded DefinicoesSites is read through d() and through EhConteudoAdulto and VerificaBatePapo.
 * Damaged files come from a good file with one line swapped by TrocaLinha, and Embaralha forges
 * the scrambled keys and values. Further tests cover size limits, reloads, the version text and
 * the database built from data/sitedb.txt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Verificacoes.h"
#include "engine/definicoes.h"
#include "engine/fonte_definicoes.h"
#include "engine/scan.h"
#include "engine/storage/modEncode.h"
#include "unit/sites_fixture.h"

namespace {

using vq::FonteDefinicoes;

// The path where every test stores the file for CarregaDefinicoes to read. The missing-file test
// leaves nothing here.
constexpr char kCaminho[] = "C:\\windows\\syswow64\\user_01.dat";

// The loaded form of these entries shows what the loader does with them. "Xvideos" becomes
// "xvideos" and " jogo " becomes "jogo", while "Bate Papo" becomes " bate papo ", lowered with one
// blank added on each side.
FonteDefinicoes Fonte() {
  FonteDefinicoes f;
  f.Versao = "3";
  f.VersionDate = "14/12/2026";
  f.Compatibilidade = "6";
  f.padroes = {{"C", "Xvideos"}, {"E", "mulher pelada"}, {"E", " jogo "}};
  f.batePapo = {"Bate Papo", "omegle"};
  f.painel = {"Painel de Controle", "Opções da Internet"};
  return f;
}

// A writer error fails the running test, but the text is still returned so the test can go on.
std::string Arquivo(const FonteDefinicoes& f) {
  auto e = vq::EscreveDefinicoes(f);
  EXPECT_EQ(e.erro, "");
  return e.arquivo;
}

// Replaces the first line that begins with `inicio` (or drops it when `nova` is
// empty).
std::string TrocaLinha(std::string arquivo, const std::string& inicio, const std::string& nova) {
  // Searching with the CRLF in front matches only a whole line start, and the +2 steps past that
  // CRLF. For example, with nova empty, "Position 2=E\r\n" is cut out together with its own CRLF.
  const auto a = arquivo.find("\r\n" + inicio) + 2;
  const auto b = arquivo.find("\r\n", a) + 2;
  return arquivo.replace(a, b - a, nova.empty() ? "" : nova + "\r\n");
}

// Scrambles with the database key, so tests can build the scrambled keys and values that the file
// holds, such as chat keys and the Title values.
std::string Embaralha(const std::string& s) {
  std::int16_t k = vq::kSiteDatabaseKey;
  return vq::Codifica(s, k);
}

// The constructor stores the file and loads it, so d() can be read as soon as the object exists.
struct Carregado : vq::testing::MotorFalso {
  explicit Carregado(const std::string& arquivo) {
    files.AddFile(kCaminho, arquivo);
    vq::CarregaDefinicoes(m);
  }
  const vq::DefinicoesSites& d() const { return *m.Definicoes; }
};

// The loaded arrays start at index 1, so PadroesSites[1] holds the first pattern written.
TEST(CarregaDefinicoes, ReadsWhatTheWriterWrote) {
  Carregado c(Arquivo(Fonte()));
  const auto& d = c.d();
  EXPECT_EQ(d.TotalSites, 3);
  EXPECT_EQ(d.PadroesSites[1], "xvideos");
  EXPECT_EQ(d.CodigosSites[1], 'C');
  EXPECT_EQ(d.PadroesSites[2], "mulher pelada");
  EXPECT_EQ(d.PadroesSites[3], "jogo");
  EXPECT_EQ(d.CodigosSites[3], 'E');
  EXPECT_EQ(d.TotalBatePapo, 2);
  EXPECT_EQ(d.PalavrasBatePapo[1], " bate papo ");
  EXPECT_EQ(d.PalavrasBatePapo[2], " omegle ");
  EXPECT_EQ(d.TotalPainel, 2);
  EXPECT_EQ(d.TitulosPainel[1], "painel de controle");
  EXPECT_EQ(d.TitulosPainel[2], "opções da internet");
  // After loading, the file's attributes are exactly the hidden flag.
  EXPECT_EQ(c.files.Attributes(kCaminho), vq::platform::kAttrHidden);

  // The C pattern matches inside "xvideos.com". The E pattern matches across the hyphen in
  // "mulher-pelada" but not when a digit follows "pelada".
  EXPECT_TRUE(vq::EhConteudoAdulto(c.m, "xvideos.com"));
  EXPECT_TRUE(vq::EhConteudoAdulto(c.m, "a mulher-pelada"));
  EXPECT_FALSE(vq::EhConteudoAdulto(c.m, "a mulher pelada2"));
  vq::DadosJanela j{"IEFrame", "sala de bate-papo", 0x40, true, "sala de bate-papo"};
  EXPECT_TRUE(vq::VerificaBatePapo(c.m, j, true));
}

// A database from an earlier load is put in first, so the zero counts show the load replaced it
// rather than keeping it. "fotos da morena" still counts with no patterns loaded, so that match
// does not come from the file.
TEST(CarregaDefinicoes, MissingFileGivesAnEmptyDatabase) {
  vq::testing::MotorFalso f;
  f.m.Definicoes = Carregado(Arquivo(Fonte())).m.Definicoes;
  vq::CarregaDefinicoes(f.m);
  EXPECT_EQ(f.m.Definicoes->TotalSites, 0);
  EXPECT_EQ(f.m.Definicoes->TotalBatePapo, 0);
  EXPECT_EQ(f.m.Definicoes->TotalPainel, 0);
  EXPECT_FALSE(vq::EhConteudoAdulto(f.m, "xvideos"));
  EXPECT_TRUE(vq::EhConteudoAdulto(f.m, "fotos da morena"));
}

// Damaged files load what they can. Each row starts from the writer's file for
// Fonte() and changes one line.
TEST(CarregaDefinicoes, DamagedFilesLoadWhatTheyCan) {
  struct Caso {
    const char* nome;
    std::string inicio, nova;
    int totalSites;
    // A blank here stands for a pattern whose Position line is gone.
    std::vector<char> codigos;  // of patterns 1..3 when totalSites allows
    int totalBatePapo;
  };
  // A lower-case code and a longer word both read as 'E', while an unknown letter is kept. The
  // count keeps a leading number ("2x" gives 2), keeps a negative or too-large one as is, and is
  // capped at 32767. An empty or unscrambled first chat key leaves no chat words at all.
  const Caso casos[] = {
      {"missing position", "Position 2", "", 3, {'C', ' ', 'E'}, 2},
      {"lower-case code", "Position 2", "Position 2=e", 3, {'C', 'E', 'E'}, 2},
      {"long code", "Position 2", "Position 2=Exact", 3, {'C', 'E', 'E'}, 2},
      {"unknown code", "Position 1", "Position 1=X", 3, {'X', 'E', 'E'}, 2},
      {"count not a number", "Total Windows", "Total Windows=abc", 0, {}, 2},
      {"count with junk after it", "Total Windows", "Total Windows=2x", 2, {'C', 'E'}, 2},
      {"negative count", "Total Windows", "Total Windows=-5", -5, {}, 2},
      {"huge count", "Total Windows", "Total Windows=99999999999", 32767, {'C', 'E', 'E'}, 2},
      {"missing count", "Total Windows", "", 0, {}, 2},
      {"count beyond the entries", "Total Windows", "Total Windows=5", 5, {'C', 'E', 'E'}, 2},
      {"first chat word empty", Embaralha("batepapo0"), Embaralha("batepapo0") + "=", 3, {'C', 'E', 'E'}, 0},
      {"chat key not scrambled", Embaralha("batepapo0"), "batepapo0=" + Embaralha("chat"), 3, {'C', 'E', 'E'}, 0},
  };
  for (const auto& c : casos) {
    Carregado car(TrocaLinha(Arquivo(Fonte()), c.inicio, c.nova));
    const auto& d = car.d();
    EXPECT_EQ(d.TotalSites, c.totalSites) << c.nome;
    // i + 1 because the loaded arrays start at 1.
    for (std::size_t i = 0; i < c.codigos.size(); ++i) EXPECT_EQ(d.CodigosSites[i + 1], c.codigos[i]) << c.nome << i;
    EXPECT_EQ(d.TotalBatePapo, c.totalBatePapo) << c.nome;
    EXPECT_EQ(d.TotalPainel, 2) << c.nome;
    // A pattern without a usable code is held but never matches.
    EXPECT_EQ(vq::EhConteudoAdulto(car.m, "xvideos"), c.totalSites > 0 && c.codigos[0] == 'C') << c.nome;
  }
}

// The file announces 2500 patterns. TotalSites keeps 2500, but matching reaches only up to pattern
// 2000, so "padrao2001" is present in the file yet never matches.
TEST(CarregaDefinicoes, HoldsTheFirst2000PatternsAndKeepsTheAnnouncedCount) {
  // Only patterns 1, 2000 and 2001 are present: missing ones read as empty.
  std::string arquivo = "[Window List]\r\nTotal Windows=2500\r\n";
  for (int i : {1, 2000, 2001}) {
    // This builds the writer's line form by hand: "Title", padding, the number and a scrambled
    // value, with the code on its own Position line.
    arquivo += "Title    " + std::to_string(i) + "=" + Embaralha("padrao" + std::to_string(i)) + "\r\n";
    arquivo += "Position " + std::to_string(i) + "=C\r\n";
  }
  Carregado c(arquivo);
  EXPECT_EQ(c.d().TotalSites, 2500);
  EXPECT_EQ(c.d().PadroesSites[2000], "padrao2000");
  EXPECT_TRUE(vq::EhConteudoAdulto(c.m, "padrao1"));
  EXPECT_TRUE(vq::EhConteudoAdulto(c.m, "padrao2000"));
  EXPECT_FALSE(vq::EhConteudoAdulto(c.m, "padrao2001"));
}

TEST(CarregaDefinicoes, ListsEndAtTheFirstEmptyEntryAndHoldFifty) {
  FonteDefinicoes f = Fonte();
  f.batePapo = {"orkut", "chat um", "myspace", "chat dois"};
  f.painel.clear();
  for (int i = 1; i <= 60; ++i) f.painel.push_back("janela " + std::to_string(i));
  std::string arquivo = Arquivo(f);
  // A blank third chat word ends the list; the words after it are not read.
  arquivo = TrocaLinha(arquivo, Embaralha("batepapo2"), Embaralha("batepapo2") + "=" + Embaralha("   "));
  // Appended after the blank entry, this key is not read.
  arquivo += Embaralha("batepapo4") + "=" + Embaralha("depois") + "\r\n";
  Carregado c(arquivo);
  const auto& d = c.d();
  EXPECT_EQ(d.TotalBatePapo, 1);
  EXPECT_EQ(d.PalavrasBatePapo[1], " chat um ");
  // Sixty panel titles give a count of 60, and the fiftieth is still readable.
  EXPECT_EQ(d.TotalPainel, 60);
  EXPECT_EQ(d.TitulosPainel[50], "janela 50");
  EXPECT_EQ(d.TitulosPainel[1], "janela 1");

  f.batePapo.clear();
  for (int i = 1; i <= 55; ++i) f.batePapo.push_back("chat" + std::to_string(i));
  Carregado muitos(Arquivo(f));
  EXPECT_EQ(muitos.d().TotalBatePapo, 55);
  EXPECT_EQ(muitos.d().PalavrasBatePapo[50], " chat50 ");
  vq::DadosJanela j{"IEFrame", "chat55", 0x40, true, "chat55"};
  // There are 55 chat words, yet a title equal to the 55th is not matched, since matching uses
  // only the first 50.
  EXPECT_FALSE(vq::VerificaBatePapo(muitos.m, j, true));
}

TEST(CarregaDefinicoes, BinaryJunkLoadsWithoutHarm) {
  std::string lixo;
  // A fixed seed, so the same junk is made on every run.
  std::uint32_t x = 2463534242u;
  for (int i = 0; i < 20000; ++i) {
    // One xorshift32 step per byte, keeping the low 8 bits.
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    lixo += static_cast<char>(x & 0xFF);
  }
  // Three files: the junk alone, the junk after a header announcing 3 patterns, and the junk after
  // a valid file. Each must load with a non-negative count and must not flag an ordinary title.
  for (const std::string& arquivo : {lixo, "[Window List]\r\nTotal Windows=3\r\n" + lixo, Arquivo(Fonte()) + lixo}) {
    Carregado c(arquivo);
    EXPECT_GE(c.d().TotalSites, 0);
    EXPECT_FALSE(vq::EhConteudoAdulto(c.m, "morena tropical"));
  }
}

// A reload swaps the whole database: a check that holds the old one keeps it
// intact, and the next check sees only the new one.
TEST(CarregaDefinicoes, ReloadReplacesTheDatabaseWhole) {
  Carregado c(Arquivo(Fonte()));
  // antigo holds the old database, which must still be whole after the reload below.
  const auto antigo = c.m.Definicoes;
  FonteDefinicoes nova = Fonte();
  nova.padroes = {{"C", "outro"}};
  c.files.AddFile(kCaminho, Arquivo(nova));
  vq::CarregaDefinicoes(c.m);
  EXPECT_TRUE(vq::EhConteudoAdulto(c.m, "outro site"));
  EXPECT_FALSE(vq::EhConteudoAdulto(c.m, "xvideos"));
  EXPECT_EQ(antigo->PadroesSites[1], "xvideos");
  EXPECT_TRUE(antigo->padroesContidos.AlgumContidoEm("xvideos"));
}

// New rules: every open window is examined again, even when the file is gone.
TEST(CarregaDefinicoes, ClearsTheMemoryOfPassedWindows) {
  for (const bool arquivo : {true, false}) {
    vq::testing::MotorFalso f;
    if (arquivo) f.files.AddFile(kCaminho, Arquivo(Fonte()));
    // The window handle comes from the fake window list, so the seen-mark is tied to a window that
    // exists.
    const vq::DadosJanela j{"Notepad", "bloco de notas", f.windows.Add("Notepad", "Bloco de notas"), false, ""};
    vq::MarcaJanelaVista(f.m, j);
    ASSERT_TRUE(vq::JanelaJaVista(f.m, j));
    vq::CarregaDefinicoes(f.m);
    EXPECT_FALSE(vq::JanelaJaVista(f.m, j)) << arquivo;
  }
}

// The short form starts with four blanks and the long form with "\r". The publication date from
// VersionDate is added only once a database has been loaded.
TEST(TextoVersao, ShortAndLongWithAndWithoutTheDatabaseDate) {
  vq::testing::MotorFalso sem;
  EXPECT_EQ(vq::TextoVersao(sem.m, true), "    v1.0");
  EXPECT_EQ(vq::TextoVersao(sem.m, false), "\rVersão: 1.0");
  Carregado com(Arquivo(Fonte()));
  EXPECT_EQ(vq::TextoVersao(com.m, true), "    v1.0\rBanco de dados publicado: 14/12/2026");
  EXPECT_EQ(vq::TextoVersao(com.m, false), "\rVersão: 1.0\rBanco de dados publicado: 14/12/2026");
}

// Each case adds a fourth pattern to Fonte's three, which is why every message names pattern 4.
// The 255-character case is one past the 254 limit.
TEST(EscreveDefinicoes, RefusesEntriesThatWouldNotReadBack) {
  struct Caso {
    FonteDefinicoes::Padrao padrao;
    const char* erro;
  };
  const Caso casos[] = {
      {{"C", ""}, "pattern 4 is empty"},
      {{"C", "a\xFF"}, "pattern 4 holds the character \xFF"},
      {{"C", std::string(255, 'a')}, "pattern 4 is longer than 254 characters"},
      {{"", "abc"}, "the code of pattern 4 is empty"},
      {{"C", "a\x88" "b"}, "pattern 4 holds a line break or NUL"},  // scrambles to LF
      {{"C", "ab\x9E"}, "pattern 4 begins or ends with a blank"},    // scrambles to a blank
  };
  for (const auto& c : casos) {
    FonteDefinicoes f = Fonte();
    f.padroes.push_back(c.padrao);
    EXPECT_EQ(vq::EscreveDefinicoes(f).erro, c.erro);
  }
}

// The database that ships with the program, from its source list.
TEST(BancoDistribuido, BlocksWhatItShouldAndPassesOrdinaryPages) {
  // The source list is found relative to this test file, two levels up. It is read in binary mode
  // so its bytes reach LeFonteDefinicoes unchanged. It then passes through the writer and loader
  // like any test file.
  const auto fonte = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / "sitedb.txt";
  std::ifstream in(fonte, std::ios::binary);
  ASSERT_TRUE(in) << fonte;
  std::stringstream texto;
  texto << in.rdbuf();
  const auto lida = vq::LeFonteDefinicoes(texto.str());
  ASSERT_EQ(lida.erro, "");
  Carregado c(Arquivo(lida.fonte));
  EXPECT_GT(c.d().TotalSites, 0);
  EXPECT_GT(c.d().TotalBatePapo, 0);
  EXPECT_GT(c.d().TotalPainel, 0);

  struct Caso {
    const char* titulo;
    bool adulto;
  };
  // Several ordinary titles share words with patterns, such as "pelada de futebol" and "morena
  // tropical", and must not be flagged.
  const Caso casos[] = {
      {"morena tropical - google chrome", false},
      {"fotos da morena - google chrome", true},
      {"youtube - google chrome", false},
      {"batom nude matte - google chrome", false},
      {"pelada de futebol no domingo - google chrome", false},
      {"a verdade nua e crua - google chrome", false},
      {"gmail - caixa de entrada - windows internet explorer", false},
      {"receitas de bolo de fubá - mozilla firefox", false},
      {"essex county news - opera", false},
      {"the office - netflix - google chrome", false},
      {"xvideos.com - google chrome", true},
      {"youporn - mozilla firefox", true},
      {"fotos de mulher pelada - google chrome", true},
      {"chaturbate - free live cams - google chrome", true},
  };
  for (const auto& caso : casos) EXPECT_EQ(vq::EhConteudoAdulto(c.m, caso.titulo), caso.adulto) << caso.titulo;

  vq::DadosJanela chat{"Chrome_WidgetWin_1", "bate-papo uol - google chrome", 0x40, true, "bate-papo uol"};
  vq::DadosJanela noticia{"Chrome_WidgetWin_1", "chat de suporte - google chrome", 0x40, true, "chat de suporte"};
  EXPECT_TRUE(vq::VerificaBatePapo(c.m, chat, true));
  EXPECT_FALSE(vq::VerificaBatePapo(c.m, noticia, true));
  bool painel = false;
  // Runs from 1 to TotalPainel inclusive because the titles start at index 1. It looks for the
  // panel title in its lower-cased loaded form.
  for (int i = 1; i <= c.d().TotalPainel; ++i) {
    painel |= c.d().TitulosPainel[i] == "todos os itens do painel de controle";
  }
  EXPECT_TRUE(painel);
}

}  // namespace
