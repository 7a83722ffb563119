// The control objects that the settings bind to, and the number readers of the
// stored settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "panel/Controles.h"
#include "panel/Numeros.h"

namespace vq {
namespace {

// Each handler appends to log, so the expected vector at the end fixes both which calls happen and
// their order; for each change shown, Exibe comes before Click.
TEST(CaixaMarcacao, HandlerRunsOnEveryChangeAndOnlyThen) {
  CaixaMarcacao c;
  std::vector<std::string> log;
  c.Exibe = [&](int v) { log.push_back("exibe " + std::to_string(v)); };
  c.Click = [&](Origem o) { log.push_back(o == Origem::Usuario ? "click usuario" : "click programa"); };

  EXPECT_TRUE(c.SetValue(0));  // the value it has: nothing runs
  // Code moving the value from 0 to the mixed value 2 logs "exibe 2" and then "click programa".
  // The refused 3 and -1 below log nothing.
  EXPECT_TRUE(c.SetValue(2));
  EXPECT_FALSE(c.SetValue(3));  // refused, keeps mixed
  EXPECT_FALSE(c.SetValue(-1));
  EXPECT_EQ(c.Value(), 2);
  // Marcada is false in the mixed state 2, and after the click below it is true at 1.
  EXPECT_FALSE(c.Marcada());
  c.Clicar();  // mixed -> ticked
  EXPECT_TRUE(c.Marcada());
  c.Clicar();  // ticked -> cleared
  EXPECT_EQ(c.Value(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"exibe 2", "click programa", "exibe 1", "click usuario", "exibe 0",
                                           "click usuario"}));
}

// Only a change of choice reaches Click. The repeat of 2 is silent, 0 and 3 are ignored, and 1 is
// recorded, so the log is {2, 1}.
TEST(ParOpcoes, ChoosingRunsTheHandlerOnceAndIgnoresOtherIndexes) {
  ParOpcoes p;
  std::vector<int> clicks;
  p.Click = [&](int i) { clicks.push_back(i); };
  p.Escolhe(2);
  p.Escolhe(2);
  p.Escolhe(0);
  p.Escolhe(3);
  p.Escolhe(1);
  EXPECT_EQ(p.Escolhida(), 1);
  EXPECT_EQ(clicks, (std::vector<int>{2, 1}));
}

// The second SetText("abc") sets the same text and counts no change, while Editado counts one.
// Exibe runs only for the code path, so "abcd" is never echoed back, yet Text() returns it.
TEST(CaixaTexto, CodeChangesAreShownUserEditsAreNot) {
  CaixaTexto t;
  int mudancas = 0;
  std::vector<std::string> exibidos;
  t.Change = [&] { ++mudancas; };
  t.Exibe = [&](const std::string& s) { exibidos.push_back(s); };
  t.SetText("abc");
  t.SetText("abc");
  t.Editado("abcd");
  EXPECT_EQ(mudancas, 2);
  EXPECT_EQ(exibidos, std::vector<std::string>{"abc"});
  EXPECT_EQ(t.Text(), "abcd");
}

// Halves go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4, -1.5 gives -2.
// Values off the half round normally, so 2.51 gives 3.
TEST(Numeros, RoundsHalvesToEven) {
  const std::pair<double, double> casos[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},  {3.5, 4},  {-0.5, 0},
                                             {-1.5, -2}, {-2.5, -2}, {2.49, 2}, {2.51, 3}, {94.5, 94},
                                             {67.5, 68}, {7, 7}};
  for (const auto& [x, esperado] : casos) EXPECT_EQ(ArredondaPar(x), esperado) << x;
}

// Leading blanks are skipped and trailing text is ignored, and text with no leading number gives
// 0. An exponent counts only with digits after it ("1e1" is 10, "1e" is 1), and results outside
// int16, such as 32768, give nullopt.
TEST(Numeros, BoxNumberIsTheLeadingNumberRounded) {
  const std::pair<const char*, std::optional<std::int16_t>> casos[] = {
      {"0", 0},     {"1", 1},      {"2", 2},      {"7", 7},       {" 1", 1},  {"\t1", 1},  {"1abc", 1},
      {"1 ", 1},    {"", 0},       {"abc", 0},    {"-", 0},       {".", 0},   {"1.5", 2},  {"2.5", 2},
      {"0.5", 0},   {".9", 1},     {"-1", -1},    {"+1", 1},      {"1e1", 10}, {"1e", 1},  {"1d0", 1},
      {"32767", 32767}, {"32768", std::nullopt}, {"-32769", std::nullopt}, {"1e300", std::nullopt},
      {"a1", 0}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(NumeroCaixa(texto), esperado) << '"' << texto << '"';
}

// Unlike NumeroCaixa, trailing junk is refused here, so "1abc" gives nullopt. Any nonzero number
// is true, so "-1" and "2.5" are true and "0.0" is false.
TEST(Numeros, StoredBooleans) {
  const std::pair<const char*, std::optional<bool>> casos[] = {
      {"True", true}, {"true", true},   {"TRUE", true}, {"False", false}, {"fALSE", false}, {" True ", true},
      {"0", false},   {"1", true},      {"-1", true},   {"2.5", true},    {"0.0", false},   {" 1 ", true},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1abc", std::nullopt}, {"Truex", std::nullopt},
      {"yes", std::nullopt}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(LeBooleano(texto), esperado) << '"' << texto << '"';
}

}  // namespace
}  // namespace vq
