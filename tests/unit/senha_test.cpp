// The stored password and the factory reset against the in-memory registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/senha.h"
#include "engine/storage/modEncode.h"
#include "unit/senha_ambiente.h"

namespace {

using vq::platform::kHKCU;
using vq::platform::kHKLM;
using vq::platform::kRegDword;
using vq::platform::kRegSz;

// The Config key without its root; the record lives in value s5 under HKLM.
const std::string kConfig = "Software\\Microsoft\\Internet Explorer\\Config";
// A fixed 16-byte salt that is queued into the fake random source, so the expected record can be
// computed.
const std::string kSal(16, '\x5a');

class SenhaTest : public ::testing::Test {
 protected:
  vq::testing::AmbienteSenha amb;

  // nullopt when s5 is missing. The read bypasses the spy's write log.
  std::optional<std::string> Registro() { return amb.registry.Text(kHKLM, kConfig, "s5"); }
  void DefineRegistro(const std::string& texto) { amb.registry.SetText(kHKLM, kConfig, "s5", texto); }
  // A record as the program's older versions wrote it.
  static std::string RegistroAntigo(const std::string& textoPlano) {
    std::int16_t chave = vq::kPasswordKey;
    return vq::Codifica(textoPlano, chave);
  }
};

// With the salt queued, the record must equal MontaRegistroSenha over the same inputs and hold no
// trace of the password. It must also reject every near miss: different case, a blank at either
// end, a cut, plain letters for the accented ones, or an extra letter.
TEST_F(SenhaTest, StoredPasswordIsHashedAndOnlyItselfMatches) {
  amb.crypto.nextRandom.push_back(kSal);
  ASSERT_TRUE(vq::SalvaSenha(amb.m, "Senha@2026ção"));
  const auto registro = Registro();
  ASSERT_TRUE(registro.has_value());
  EXPECT_EQ(*registro, vq::MontaRegistroSenha(amb.crypto, "Senha@2026ção", kSal, vq::kIteracoesSenha));
  EXPECT_EQ(registro->find("Senha"), std::string::npos);
  EXPECT_TRUE(vq::PegaSenha(amb.m));
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "Senha@2026ção"));
  for (const char* errada : {"", "senha@2026ção", "Senha@2026ção ", " Senha@2026ção", "Senha@2026", "Senha@2026ca",
                             "Senha@2026çãoo", "SENHA@2026ÇÃO"}) {
    EXPECT_FALSE(vq::SenhaConfere(amb.m, errada)) << errada;
  }
  EXPECT_EQ(Registro(), registro) << "checking must not rewrite a hashed record";
}

TEST_F(SenhaTest, RoundTripWithTheRealDerivation) {
  // A second Module1 over the same fakes, but with the real portable derivation. The count must be
  // at least 100000, the lowest count the reader accepts.
  vq::Module1 m{vq::Servicos{amb.registry, amb.profile, amb.files, amb.folders, amb.environment, amb.clock, amb.pump,
                             amb.windows, amb.shell, vq::platform::CriptografiaPortavel()}};
  ASSERT_TRUE(vq::SalvaSenha(m, "correct horse"));
  const auto lido = vq::LeRegistroHash(*Registro());
  ASSERT_TRUE(lido.has_value());
  EXPECT_GE(lido->iteracoes, 100000u);
  EXPECT_TRUE(vq::SenhaConfere(m, "correct horse"));
  EXPECT_FALSE(vq::SenhaConfere(m, "correct horsE"));
}

// The two records differ, so each save draws its own salt. Either record still matches the
// password.
TEST_F(SenhaTest, EachSaveDrawsANewSalt) {
  ASSERT_TRUE(vq::SalvaSenha(amb.m, "mesma senha"));
  const auto primeiro = Registro();
  ASSERT_TRUE(vq::SalvaSenha(amb.m, "mesma senha"));
  EXPECT_NE(Registro(), primeiro);
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "mesma senha"));
}

// Every unusable record counts as no password. PegaSenha is false, only the empty text matches,
// and no derivation runs.
TEST_F(SenhaTest, NoRecordMeansNoPassword) {
  const struct {
    const char* caso;
    std::optional<std::string> registro;
  } cases[] = {
      {"missing value", std::nullopt},
      {"empty value", std::string()},
      {"older record with the bare marker", RegistroAntigo("s:")},
      {"older record without the marker", RegistroAntigo("x:abcdef")},
      {"hashed form, damaged", "pbkdf2-sha256$310000$0011$zz"},
      {"hashed form, too few iterations", "pbkdf2-sha256$1000$" + std::string(32, '0') + "$" + std::string(64, '0')},
  };
  for (const auto& c : cases) {
    // A fresh environment for each case, so no record is carried over into the next one.
    vq::testing::AmbienteSenha a;
    if (c.registro) a.registry.SetText(kHKLM, kConfig, "s5", *c.registro);
    EXPECT_FALSE(vq::PegaSenha(a.m)) << c.caso;
    EXPECT_TRUE(vq::SenhaConfere(a.m, "")) << c.caso;
    EXPECT_FALSE(vq::SenhaConfere(a.m, "abcdef")) << c.caso;
    EXPECT_EQ(a.crypto.derivations, 0) << c.caso;
  }
}

// Saving "" leaves an empty s5 rather than deleting the value. After that the old password fails
// and "" matches.
TEST_F(SenhaTest, SavingTheEmptyTextRemovesThePassword) {
  ASSERT_TRUE(vq::SalvaSenha(amb.m, "Antes#123"));
  ASSERT_TRUE(vq::SalvaSenha(amb.m, ""));
  EXPECT_EQ(Registro(), "");
  EXPECT_FALSE(vq::PegaSenha(amb.m));
  EXPECT_TRUE(vq::SenhaConfere(amb.m, ""));
  EXPECT_FALSE(vq::SenhaConfere(amb.m, "Antes#123"));
}

// The older encoded record "s:" plus the password still counts. A wrong or empty guess leaves it
// untouched, while the first right check rewrites it in hashed form with the queued salt. Later
// checks use that hashed record.
TEST_F(SenhaTest, OlderRecordIsHonouredAndRewrittenHashedOnTheFirstRightCheck) {
  const std::string antigo = RegistroAntigo("s:Antiga#1");
  DefineRegistro(antigo);
  EXPECT_TRUE(vq::PegaSenha(amb.m));
  EXPECT_FALSE(vq::SenhaConfere(amb.m, "antiga#1"));
  EXPECT_FALSE(vq::SenhaConfere(amb.m, ""));
  EXPECT_EQ(Registro(), antigo) << "a wrong password must leave the record alone";

  amb.crypto.nextRandom.push_back(kSal);
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "Antiga#1"));
  EXPECT_EQ(Registro(), vq::MontaRegistroSenha(amb.crypto, "Antiga#1", kSal, vq::kIteracoesSenha));
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "Antiga#1"));
  EXPECT_FALSE(vq::SenhaConfere(amb.m, "antiga#1"));
}

TEST_F(SenhaTest, OlderRecordLosesOnlyItsFirstMarker) {
  // Only one leading "s:" is stripped, so "s:s:abcdef" holds the password "s:abcdef". A right
  // check leaves a readable hashed record.
  DefineRegistro(RegistroAntigo("s:s:abcdef"));
  EXPECT_FALSE(vq::SenhaConfere(amb.m, "abcdef"));
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "s:abcdef"));
  EXPECT_TRUE(vq::LeRegistroHash(*Registro()).has_value());
}

// When the rewrite is refused, the check still succeeds and the older record stays, to be
// rewritten on a later right check.
TEST_F(SenhaTest, OlderRecordStaysWhenItsRewriteFails) {
  const std::string antigo = RegistroAntigo("s:Antiga#1");
  DefineRegistro(antigo);
  amb.registry.refusePrefixes = {"HKLM"};
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "Antiga#1"));
  EXPECT_EQ(Registro(), antigo);
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "Antiga#1"));
}

// With writes refused, SalvaSenha returns false, even for "", and the record stays as it was.
TEST_F(SenhaTest, FailedWriteReportsFalseAndKeepsTheOldRecord) {
  ASSERT_TRUE(vq::SalvaSenha(amb.m, "Primeira#1"));
  const auto antes = Registro();
  amb.registry.refusePrefixes = {"HKLM"};
  EXPECT_FALSE(vq::SalvaSenha(amb.m, "Segunda#2"));
  EXPECT_FALSE(vq::SalvaSenha(amb.m, ""));
  EXPECT_EQ(Registro(), antes);
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "Primeira#1"));
  // The registry still holds that very password: the caller's wish is met.
  EXPECT_TRUE(vq::SalvaSenha(amb.m, "Primeira#1"));
}

// With nothing stored, "" already holds, so the call returns true despite the refusal. A real
// password cannot be stored.
TEST_F(SenhaTest, FailedWriteWithNoPasswordStoredAndTheEmptyTextIsMet) {
  amb.registry.refusePrefixes = {"HKLM"};
  EXPECT_TRUE(vq::SalvaSenha(amb.m, ""));
  EXPECT_FALSE(vq::SalvaSenha(amb.m, "Nova#1234"));
  EXPECT_FALSE(vq::PegaSenha(amb.m));
}

// A failed random draw or a failed derivation makes SalvaSenha false and leaves the record
// untouched. A failed derivation also fails every check, even "", while PegaSenha still sees the
// intact record.
TEST_F(SenhaTest, CryptoFailuresNeverStoreAWeakRecordNorLetAnyoneIn) {
  ASSERT_TRUE(vq::SalvaSenha(amb.m, "Primeira#1"));
  const auto antes = Registro();
  amb.crypto.failRandom = true;
  EXPECT_FALSE(vq::SalvaSenha(amb.m, "Segunda#2"));
  EXPECT_EQ(Registro(), antes);
  amb.crypto.failRandom = false;
  amb.crypto.failDerive = true;
  EXPECT_FALSE(vq::SalvaSenha(amb.m, "Segunda#2"));
  EXPECT_EQ(Registro(), antes);
  EXPECT_FALSE(vq::SenhaConfere(amb.m, "Primeira#1"));
  EXPECT_FALSE(vq::SenhaConfere(amb.m, ""));
  EXPECT_TRUE(vq::PegaSenha(amb.m));
}

TEST_F(SenhaTest, RecordUsesTheStoredIterationCount) {
  // The count is read from the record: 150000 reaches the derivation, and a record already hashed
  // is not rewritten to the default count.
  const std::string registro = *vq::MontaRegistroSenha(amb.crypto, "Contagem#1", kSal, 150000);
  DefineRegistro(registro);
  EXPECT_TRUE(vq::SenhaConfere(amb.m, "Contagem#1"));
  EXPECT_EQ(amb.crypto.lastIterations, 150000u);
  EXPECT_EQ(Registro(), registro);
}

// --- the factory reset -------------------------------------------------------

using Escrita = vq::testing::SpyRegistryApi::Write;

Escrita Texto(const std::string& key, const std::string& name, const std::string& text) {
  // Compared later through SemTerminador, so it does not matter whether the writer counted the
  // NUL.
  return {key, name, kRegSz, text};
}

Escrita Dword0(const std::string& key, const std::string& name) {
  // A zero REG_DWORD: four zero bytes.
  return {key, name, kRegDword, std::string(4, '\0')};
}

// What the reset writes, in order.
std::vector<Escrita> EscritasDoReset() {
  const std::string config = "HKLM\\Software\\Microsoft\\Internet Explorer\\Config";
  const std::string explorer = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
  // The record is emptied first. Then come the policy DWORDs, the emptied Run value, the Config
  // flags, and last a single HKCU zone value.
  return {
      Texto(config, "s5", ""),
      Dword0(explorer, "NoControlPanel"),
      Dword0(explorer, "NoFolderOptions"),
      Dword0("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Group Policy Objects\\"
             "{C509A215-2E21-4E72-99C2-C176D7D16424}User\\Software\\Policies\\Microsoft\\Internet Explorer\\"
             "Restrictions",
             "NoBrowserOptions"),
      Dword0("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", "DisableTaskMgr"),
      Dword0(explorer, "NoSetTaskbar"),
      Texto("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "vn", ""),
      Texto(config, "BTM", "0"),
      Texto(config, "ork", "0"),
      Texto(config, "Painel", "0"),
      Texto(config, "TrayIcon", "1"),
      Texto(config, "c1", "1"),
      Texto(config, "c2", "0"),
      Texto(config, "c3", "0"),
      Texto(config, "eAviso", "1"),
      Texto(config, "c4", "0"),
      Texto(config, "MSNM", "0"),
      Texto(config, "Down", "0"),
      Texto(config, "Reg", "0"),
      Texto(config, "Redirect", "1"),
      Texto(config, "_RedirectPage", ""),
      Dword0("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3", "1803"),
  };
}

// A REG_SZ write's text, whether or not the writer counted the terminator.
std::string SemTerminador(const Escrita& e) {
  std::string d = e.data;
  if (e.type == kRegSz && !d.empty() && d.back() == '\0') d.pop_back();
  return d;
}

void EsperaEscritas(const std::vector<Escrita>& feitas, const std::vector<Escrita>& esperadas) {
  // The sizes must match before indexing. Each field is tagged with its position, to show where
  // the order breaks.
  ASSERT_EQ(feitas.size(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    EXPECT_EQ(feitas[i].key, esperadas[i].key) << "write " << i;
    EXPECT_EQ(feitas[i].name, esperadas[i].name) << "write " << i;
    EXPECT_EQ(feitas[i].type, esperadas[i].type) << "write " << i << " " << esperadas[i].name;
    EXPECT_EQ(SemTerminador(feitas[i]), esperadas[i].data) << "write " << i << " " << esperadas[i].name;
  }
}

class RestauraPadraoTest : public SenhaTest {
 protected:
  // The history file is what the reset deletes; personal.idx must survive it.
  void SetUp() override {
    amb.m.PastaDados = "C:\\ProgramData\\Config";
    amb.files.AddFile(amb.m.PastaDados + "\\mw_historico.dat", "B:um\r\nL:dois\r\n");
    amb.files.AddFile(amb.m.PastaDados + "\\personal.idx", "[LB]\r\n");
  }
};

// Values the reset does not list keep their text: the six Config values, QV under Run, and Painel
// under Settings. writes is cleared after setup, so only the reset's own writes are compared.
TEST_F(RestauraPadraoTest, WritesEveryValueInOrderAndDeletesTheHistory) {
  ASSERT_TRUE(vq::SalvaSenha(amb.m, "Senha#123"));
  for (const char* nome : {"exlb", "exbl", "BA", "LA", "lista", "Cookies"}) {
    amb.registry.SetText(kHKLM, kConfig, nome, std::string("antes-") + nome);
  }
  amb.registry.SetText(kHKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "QV", "C:\\VQ\\VarnelQuimbar.exe");
  amb.registry.SetText(kHKLM, "Software\\Microsoft\\Internet Explorer\\Settings", "Painel", "1");
  amb.registry.writes.clear();

  vq::RestauraPadrao(amb.m);

  EsperaEscritas(amb.registry.writes, EscritasDoReset());
  EXPECT_FALSE(amb.files.Attributes(amb.m.PastaDados + "\\mw_historico.dat").has_value());
  EXPECT_TRUE(amb.files.Attributes(amb.m.PastaDados + "\\personal.idx").has_value());
  EXPECT_FALSE(vq::PegaSenha(amb.m));
  EXPECT_TRUE(vq::SenhaConfere(amb.m, ""));
  for (const char* nome : {"exlb", "exbl", "BA", "LA", "lista", "Cookies"}) {
    EXPECT_EQ(amb.registry.Text(kHKLM, kConfig, nome), std::string("antes-") + nome);
  }
  EXPECT_EQ(amb.registry.Text(kHKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "QV"),
            "C:\\VQ\\VarnelQuimbar.exe");
  EXPECT_EQ(amb.registry.Text(kHKLM, "Software\\Microsoft\\Internet Explorer\\Settings", "Painel"), "1");
}

// The reset touches only storage; these fields of Module1 keep their values.
TEST_F(RestauraPadraoTest, LeavesTheProgramsSettingsInMemoryAlone) {
  amb.m.BloqueiaDownload = true;
  amb.m.PaginaRedirecionamento = "http://exemplo";
  vq::RestauraPadrao(amb.m);
  EXPECT_TRUE(amb.m.BloqueiaDownload);
  EXPECT_EQ(amb.m.PaginaRedirecionamento, "http://exemplo");
}

// Refused policy keys are skipped without stopping the rest, and a missing history file is no
// error. The expected writes are the full list minus every policy path.
TEST_F(RestauraPadraoTest, GoesOnPastRefusedPolicyKeysAndAMissingHistory) {
  amb.files.RemoveFile(amb.m.PastaDados + "\\mw_historico.dat");
  amb.registry.refusePrefixes = {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies",
                                 "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Group Policy Objects"};
  vq::RestauraPadrao(amb.m);
  std::vector<Escrita> esperadas;
  for (const auto& e : EscritasDoReset()) {
    if (e.key.find("Polic") == std::string::npos && e.key.find("Group Policy") == std::string::npos) {
      esperadas.push_back(e);
    }
  }
  EsperaEscritas(amb.registry.writes, esperadas);
}

TEST_F(RestauraPadraoTest, OnABareRegistryCreatesThePolicyKeysWithZero) {
  // On an empty registry the reset creates the policy and zone keys. Text returns each DWORD as
  // four zero bytes.
  vq::RestauraPadrao(amb.m);
  EXPECT_EQ(amb.registry.Text(kHKLM, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", "DisableTaskMgr"),
            std::string(4, '\0'));
  EXPECT_EQ(amb.registry.Text(kHKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3", "1803"),
            std::string(4, '\0'));
}

TEST_F(RestauraPadraoTest, WithoutADataFolderDeletesNothing) {
  // An empty folder would make the path "\\mw_historico.dat": the root of the current drive.
  amb.m.PastaDados.clear();
  // A file at that path must survive, while every registry write still happens.
  amb.files.AddFile("\\mw_historico.dat", "alheio");
  vq::RestauraPadrao(amb.m);
  EXPECT_TRUE(amb.files.Attributes("\\mw_historico.dat").has_value());
  EXPECT_EQ(amb.registry.writes.size(), EscritasDoReset().size());
}

}  // namespace
