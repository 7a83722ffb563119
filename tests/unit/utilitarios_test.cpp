/*
 * Table tests for the engine's helpers (version weighing, time text, field picking, Windows
 * version text), then the wait and the temp folder on AmbienteSenha, whose fake clock, pump,
 * environment, files and registry the tests set and read. Each EsperaTest gets one such
 * environment, and each PastaTemp row builds its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/utilitarios.h"
#include "unit/senha_ambiente.h"

namespace {

using vq::FormataTempo;
using vq::PegaCampo;
using vq::VersaoMaior;

TEST(VersaoMaior, ComparesWeighedVersions) {
  const struct {
    const char* atual;
    const char* oferecida;
    bool maior;
  } cases[] = {
      {"4.1.0", "4.1.1", true},   {"4.1.0", "4.1.0", false}, {"4.1.0", "4.0.9", false},
      {"4.1.0", "10.0.0", true},  {"0.9.9", "1.0.0", true},  {"1.0.0", "0.9.9", false},
      {"1.0.1", "", false},       {"0.0.0", "", false},      {"", "0.0.1", true},
      // The weights 100, 10 and 1 make 1.10.0 as much as 2.0.0.
      {"2.0.0", "1.10.0", false}, {"1.10.0", "2.0.0", false}, {"1.9.9", "1.10.0", true},
      // Only the number at the start of a field counts.
      {"1.2.3", "1.2.3beta", false}, {"1.2.3", "1.2.4rc1", true}, {"1.2", "1.2.1", true},
      {"1.x.0", "1.0.0", false},
  };
  // A worked row: 1.9.9 weighs 100 + 90 + 9 = 199 and 1.10.0 weighs 100 + 100 = 200, so the offer
  // is greater; an empty version or a field with no leading number adds 0, so 1.x.0 weighs 100.
  for (const auto& c : cases) {
    EXPECT_EQ(VersaoMaior(c.atual, c.oferecida), c.maior) << c.atual << " vs offered " << c.oferecida;
  }
}

TEST(VersaoMaior, HugeFieldsDoNotOverflow) {
  // Twenty-three digits are beyond any 64-bit integer, yet that field must still outrank 1 in both
  // directions.
  EXPECT_TRUE(VersaoMaior("1.0.0", "99999999999999999999999.0.0"));
  EXPECT_FALSE(VersaoMaior("99999999999999999999999.0.0", "1.0.0"));
}

TEST(FormataTempo, Table) {
  const struct {
    std::int32_t segundos;
    bool inteiros;
    const char* texto;
  } cases[] = {
      {0, false, "0 segundos"},       {59, false, "59 segundos"},     {59, true, "59 segundos"},
      {-5, false, "-5 segundos"},     {-120, true, "-120 segundos"},  {60, false, "1:00 minutos"},
      {60, true, "2 minutos"},        {119, true, "2 minutos"},       {150, true, "3 minutos"},
      {605, false, "10:05 minutos"},  {3599, false, "59:59 minutos"}, {3600, false, "60:00 minutos"},
      {3600, true, "61 minutos"},     {2147483647, false, "35791394:07 minutos"},
  };
  // Under 60 the count stays in seconds, negatives included; from 60 the plain form is minutes and
  // two-digit seconds, while the whole form is the integer minutes plus one, so 119 gives 1 + 1 =
  // 2 and 3600 gives 61. The top int32 is 35791394 minutes and 7 seconds.
  for (const auto& c : cases) {
    EXPECT_EQ(FormataTempo(c.segundos, c.inteiros), c.texto) << c.segundos << (c.inteiros ? " whole" : "");
  }
}

TEST(PegaCampo, Table) {
  const struct {
    const char* texto;
    const char* sep;
    std::int16_t n;
    const char* campo;
  } cases[] = {
      {"a.b.c", ".", 1, "a"},
      {"a.b.c", ".", 2, "b"},
      {"a.b.c", ".", 3, "c"},
      {".a.b.c.", ".", 2, "b"},  // separators already at both ends add nothing
      {".a.b.c.", ".", 3, "c"},
      {"a.b.c", ".", 4, ""},  // beyond the last field
      {"a.b.c", ".", 30000, ""},
      {"a.b.c", ".", 0, ""},
      {"a.b.c", ".", -1, ""},
      {"", ".", 1, ""},
      {"", ".", 3, ""},
      {"a..c", ".", 2, ""},
      {"a..c", ".", 3, "c"},
      {"!*!1.2.0!*!http://exemplo/setup.exe!*!", "!*!", 1, "1.2.0"},
      {"!*!1.2.0!*!http://exemplo/setup.exe!*!", "!*!", 2, "http://exemplo/setup.exe"},
      {"!*!1.2.0!*!http://exemplo/setup.exe!*!", "!*!", 3, ""},
      {"um!*!dois", "!*!", 2, "dois"},
      {"!*!", "!*!", 1, ""},
      {"abc", "", 1, ""},
      {"ação;pão", ";", 2, "pão"},
  };
  // Fields count from 1; n of 0, a negative n, an n past the last field and an empty separator all
  // give empty text. Two separators side by side hold an empty field, so in a..c field 2 is empty
  // and c is field 3.
  for (const auto& c : cases) {
    EXPECT_EQ(PegaCampo(c.texto, c.sep, c.n), c.campo) << "\"" << c.texto << "\" sep \"" << c.sep << "\" n " << c.n;
  }
}

TEST(TextoVersaoWindows, MajorPlusHundredthsOfMinor) {
  // The minor number is written as two digits after the given separator, so 5 and 1 give 5.01.
  EXPECT_EQ(vq::TextoVersaoWindows(4, 10, "."), "4.10");
  EXPECT_EQ(vq::TextoVersaoWindows(5, 1, "."), "5.01");
  EXPECT_EQ(vq::TextoVersaoWindows(6, 1, ","), "6,01");
  EXPECT_EQ(vq::TextoVersaoWindows(10, 0, "."), "10.00");
}

class EsperaTest : public ::testing::Test {
 protected:
  vq::testing::AmbienteSenha amb;
};

TEST_F(EsperaTest, WaitAcrossMidnightLastsWhatItShould) {
  amb.clock.local = {2026, 12, 14, 23, 59, 59, 700};
  // 86,399,700 ms is 300 ms short of a full day; one second later the clock stands at 86,400,700,
  // past midnight, and the wait must end exactly then.
  amb.clock.nowMs = 86'399'700;
  const auto inicio = amb.clock.nowMs;
  vq::Espera(amb.m, 1.0);
  EXPECT_EQ(amb.clock.nowMs - inicio, 1000);
  EXPECT_EQ(amb.clock.Now().day, 15);
}

TEST_F(EsperaTest, SleepsBetweenMessagesInsteadOfSpinning) {
  vq::Espera(amb.m, 0.3);
  EXPECT_EQ(amb.clock.nowMs, 300);
  // One wait for the whole time when no message comes, and the loop pumped
  // before and after it.
  EXPECT_EQ(amb.pump.waits, 1);
  EXPECT_EQ(amb.pump.pumps, 2);
}

TEST_F(EsperaTest, NestedWaitFromAHandlerDoesNotCutTheOuterShort) {
  bool aninhada = false;
  // The flag starts the nested wait only on the first pump; the nested wait pumps too, and each of
  // its pumps reaches this handler.
  amb.pump.onPump = [&] {
    if (!aninhada) {
      aninhada = true;
      vq::Espera(amb.m, 2.0);
    }
  };
  vq::Espera(amb.m, 1.0);
  // The outer 1-second wait returns only after the nested 2-second one, so at least 2000 ms have
  // passed.
  EXPECT_GE(amb.clock.nowMs, 2000);
}

TEST_F(EsperaTest, ZeroNegativeAndNotANumberHandleMessagesOnceAndReturn) {
  for (double s : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    amb.pump.pumps = amb.pump.waits = 0;
    const auto antes = amb.clock.nowMs;
    vq::Espera(amb.m, s);
    EXPECT_EQ(amb.pump.pumps, 1) << s;
    EXPECT_EQ(amb.pump.waits, 0) << s;
    EXPECT_EQ(amb.clock.nowMs, antes) << s;
  }
}

}  // namespace

namespace {

const std::string kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

TEST(PastaTemp, Table) {
  const struct {
    const char* caso;
    std::optional<std::string> temp;   // the TEMP variable
    bool tempExiste;                   // a folder of that name exists
    std::optional<std::string> cache;  // the shell's Cache value
    const char* pasta;
  } cases[] = {
      {"TEMP without a backslash", "C:\\Users\\u\\Temp", true, std::nullopt, "C:\\Users\\u\\Temp\\"},
      {"TEMP with a backslash", "C:\\Users\\u\\Temp\\", true, std::nullopt, "C:\\Users\\u\\Temp\\"},
      {"TEMP missing: the cache folder", std::nullopt, false, "C:\\Cache IE", "C:\\Cache IE\\"},
      {"TEMP naming nothing: the cache folder", "C:\\sumiu", false, "C:\\Cache IE\\", "C:\\Cache IE\\"},
      {"no TEMP, no cache value", std::nullopt, false, std::nullopt, "C:\\windows\\temp\\"},
      {"no TEMP, empty cache value", "C:\\sumiu", false, "", "C:\\windows\\temp\\"},
      {"no TEMP, cache naming nothing", "C:\\sumiu", false, "C:\\tambem sumiu", "C:\\windows\\temp\\"},
  };
  // Each row starts with the system temp and the cache folder present and TEMP unset. The rows
  // show the order: TEMP when its folder exists, else a non-empty Cache value naming an existing
  // folder, else the system temp, with a trailing backslash added where missing.
  for (const auto& c : cases) {
    vq::testing::AmbienteSenha a;
    a.environment.systemTemp = "C:\\windows\\temp\\";
    a.files.AddFolder("C:\\windows\\temp");
    a.files.AddFolder("C:\\Cache IE");
    a.environment.variables.clear();
    if (c.temp) a.environment.variables["TEMP"] = *c.temp;
    if (c.tempExiste) a.files.AddFolder(*c.temp);
    if (c.cache) a.registry.SetText(vq::platform::kHKCU, kShellFolders, "Cache", *c.cache);
    EXPECT_EQ(vq::PastaTemp(a.m), c.pasta) << c.caso;
  }
}

}  // namespace
