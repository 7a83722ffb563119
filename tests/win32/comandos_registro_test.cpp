// The registry commands that the end-to-end tests' agent answers. The agent
// answers every command of a test from one process, so a command line it cannot
// read must get an answer ("usage"), never end it, and must change nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/tools/comandos_registro.h"

namespace {

constexpr const char* kCaminho = "Software\\VqTesteComandosRegistro";
const std::string kChave = std::string("HKEY_CURRENT_USER\\") + kCaminho;

bool ChaveExiste() {
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kCaminho, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

class ComandosRegistro : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kCaminho); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kCaminho); }
};

TEST_F(ComandosRegistro, ATypeThatIsNotADwordNumberIsUsageAndWritesNothing) {
  for (const char* tipo : {"", "x", "4x", " 4", "+4", "-1", "0x4", "4294967296", "99999999999"}) {
    SCOPED_TRACE(std::string("type \"") + tipo + "\"");
    Resposta r;
    EXPECT_EQ(comandos_registro::Executa({"regset", kChave, "6e", tipo, "2a000000"}, r), ferramenta::kUso);
    EXPECT_EQ(r.codigo, ferramenta::kUso);
    EXPECT_NE(r.erro.find("bad key, type or hex"), std::string::npos) << r.erro;
    EXPECT_FALSE(ChaveExiste());
  }
}

TEST_F(ComandosRegistro, ATypeNumberSetsAValueOfThatType) {
  const struct {
    const char* tipo;
    DWORD esperado;
    const char* dados;
    DWORD tamanho;  // a text's with its ending NUL
  } casos[] = {
      {"1", REG_SZ, "6869", 3},
      {"4", REG_DWORD, "2a000000", 4},
      {"3", REG_BINARY, "00ff", 2},
      {"0011", REG_QWORD, "0100000000000000", 8},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    Resposta r;
    ASSERT_EQ(comandos_registro::Executa({"regset", kChave, "6e", c.tipo, c.dados}, r), ferramenta::kSim) << r.erro;
    DWORD tipo = 0, tamanho = 0;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kCaminho, "n", RRF_RT_ANY | RRF_NOEXPAND, &tipo, nullptr, &tamanho),
              ERROR_SUCCESS);
    EXPECT_EQ(tipo, c.esperado);
    EXPECT_EQ(tamanho, c.tamanho);
  }
}

TEST_F(ComandosRegistro, OnlyAKeyThatIsNotThereReadsAsNoKey) {
  Resposta lida;
  EXPECT_EQ(comandos_registro::Executa({"regdump", kChave}, lida), ferramenta::kNao);
  Resposta apagada;
  EXPECT_EQ(comandos_registro::Executa({"regdel", kChave, "6e"}, apagada), ferramenta::kSim) << apagada.erro;

  // A key that cannot be opened (here a name longer than the registry takes) is
  // no answer, never "no key".
  const std::string longa = kChave + "\\" + std::string(300, 'a');
  Resposta recusada;
  EXPECT_EQ(comandos_registro::Executa({"regdump", longa}, recusada), ferramenta::kFalhou) << recusada.erro;
  EXPECT_NE(recusada.erro.find("could not open"), std::string::npos) << recusada.erro;
}

}  // namespace
