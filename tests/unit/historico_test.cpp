#include <gtest/gtest.h>

#include <string>

#include "engine/Bloqueio.h"
#include "panel/panels/Historico.h"
#include "unit/senha_ambiente.h"

namespace {

using vq::MemoryListBox;
using vq::platform::kAttrHidden;

const std::string kPasta = "C:\\ProgramData\\Config";
const std::string kArquivo = kPasta + "\\mw_historico.dat";

struct Historico : ::testing::Test {
  vq::testing::AmbienteSenha a;
  MemoryListBox bloqueados, visitados;

  void SetUp() override {
    a.files.AddFolder(kPasta);
    a.m.PastaDados = kPasta;
  }
  std::string Arquivo() { return a.files.ReadWhole(kArquivo).value_or("<missing>"); }
  std::uint32_t Atributos() { return a.files.Attributes(kArquivo).value_or(0); }
  static std::vector<std::string> Textos(const MemoryListBox& l) {
    std::vector<std::string> out;
    for (const auto& i : l.items) out.push_back(i.text);
    return out;
  }
};

TEST_F(Historico, SavesTheNewest101OfEachListBlockedFirstAndHidesTheFile) {
  for (int i = 0; i < 150; ++i) bloqueados.AddItem(std::string("b").append(std::to_string(i)), bloqueados.ListCount(), 1);
  for (int i = 0; i < 20; ++i) visitados.AddItem(std::string("v").append(std::to_string(i)), visitados.ListCount(), 2);

  ASSERT_TRUE(vq::SalvaHistorico(a.m, bloqueados, visitados));

  std::string esperado;
  for (int i = 0; i <= 100; ++i) esperado.append("B:b").append(std::to_string(i)).append("\r\n");
  for (int i = 0; i < 20; ++i) esperado.append("L:v").append(std::to_string(i)).append("\r\n");
  EXPECT_EQ(Arquivo(), esperado);
  EXPECT_EQ(Atributos(), kAttrHidden);
}

TEST_F(Historico, LoadKeepsTheFileOrderAndPassesOverOtherLines) {
  a.files.AddFile(kArquivo,
                  "B:abc\r\nX:nada\r\nL:def\r\nb:minúscula\r\n\r\nB:\r\nL:notícias - google chrome\r\n"
                  "B:sem fim de linha",
                  vq::platform::kAttrArchive);
  visitados.AddItem("já estava", 0, 7);

  vq::CarregaHistorico(a.m, bloqueados, visitados);

  EXPECT_EQ(Textos(bloqueados), (std::vector<std::string>{"abc", "", "sem fim de linha"}));
  EXPECT_EQ(Textos(visitados), (std::vector<std::string>{"já estava", "def", "notícias - google chrome"}));
  for (const auto& i : bloqueados.items) EXPECT_EQ(i.data, 0);
  EXPECT_EQ(visitados.items[1].data, 0);
  EXPECT_EQ(Atributos(), kAttrHidden);
}

TEST_F(Historico, LinesEndedByLoneCarriageReturnsOrLineFeedsStillSplit) {
  a.files.AddFile(kArquivo, "B:um\rB:dois\nL:três\r\n");
  vq::CarregaHistorico(a.m, bloqueados, visitados);
  EXPECT_EQ(Textos(bloqueados), (std::vector<std::string>{"um", "dois"}));
  EXPECT_EQ(Textos(visitados), (std::vector<std::string>{"três"}));
}

TEST_F(Historico, SaveThenLoadGivesTheSameLists) {
  for (const char* t : {"fotos - google chrome", "café: ação!", "x"}) bloqueados.AddItem(t, bloqueados.ListCount());
  visitados.AddItem("notícias", 0);
  ASSERT_TRUE(vq::SalvaHistorico(a.m, bloqueados, visitados));
  MemoryListBox b2, v2;
  vq::CarregaHistorico(a.m, b2, v2);
  EXPECT_EQ(Textos(b2), Textos(bloqueados));
  EXPECT_EQ(Textos(v2), Textos(visitados));
}

TEST_F(Historico, FileWrittenByHandCannotOverfillTheLists) {
  std::string texto = "B:" + std::string(300000, 'z') + "\r\n";
  for (int i = 0; i < 1500; ++i) texto += "L:v" + std::to_string(i) + "\r\n";
  a.files.AddFile(kArquivo, texto);
  vq::CarregaHistorico(a.m, bloqueados, visitados);
  ASSERT_EQ(bloqueados.ListCount(), 1);
  EXPECT_EQ(bloqueados.List(0), std::string(vq::kTamanhoTituloGuardado, 'z'));
  ASSERT_EQ(visitados.ListCount(), vq::kMaximoEntradasHistorico);
  EXPECT_EQ(visitados.List(0), "v0");
}

TEST_F(Historico, MissingFileLoadsNothingAndMakesNoFile) {
  vq::CarregaHistorico(a.m, bloqueados, visitados);
  EXPECT_EQ(bloqueados.ListCount(), 0);
  EXPECT_EQ(visitados.ListCount(), 0);
  EXPECT_FALSE(a.files.Attributes(kArquivo));
}

TEST_F(Historico, EmptyListsWriteAnEmptyFile) {
  a.files.AddFile(kArquivo, "B:velho\r\n");
  ASSERT_TRUE(vq::SalvaHistorico(a.m, bloqueados, visitados));
  EXPECT_EQ(Arquivo(), "");
}

TEST_F(Historico, FailedWriteKeepsTheOldFile) {
  a.files.AddFile(kArquivo, "B:velho\r\nL:antigo\r\n", kAttrHidden);
  bloqueados.AddItem("novo", 0);
  a.files.failWrites = true;
  EXPECT_FALSE(vq::SalvaHistorico(a.m, bloqueados, visitados));
  EXPECT_EQ(Arquivo(), "B:velho\r\nL:antigo\r\n");
}

TEST_F(Historico, WithoutADataFolderNothingIsReadOrWritten) {
  a.m.PastaDados.clear();
  a.files.AddFile("mw_historico.dat", "B:do lugar errado\r\n");
  bloqueados.AddItem("x", 0);
  EXPECT_FALSE(vq::SalvaHistorico(a.m, bloqueados, visitados));
  MemoryListBox b2, v2;
  vq::CarregaHistorico(a.m, b2, v2);
  EXPECT_EQ(b2.ListCount(), 0);
  EXPECT_EQ(a.files.ReadWhole("mw_historico.dat"), "B:do lugar errado\r\n");
}

TEST_F(Historico, ALineBreakInATitleCannotMakeAnEntryOfItsOwn) {
  bloqueados.AddItem("pagina\r\nL:liberada por engano", 0);
  visitados.AddItem("outra\rB:x", 0);
  ASSERT_TRUE(vq::SalvaHistorico(a.m, bloqueados, visitados));
  EXPECT_EQ(Arquivo(), "B:pagina  L:liberada por engano\r\nL:outra B:x\r\n");
  MemoryListBox b2, v2;
  vq::CarregaHistorico(a.m, b2, v2);
  EXPECT_EQ(Textos(b2), std::vector<std::string>{"pagina  L:liberada por engano"});
  EXPECT_EQ(Textos(v2), std::vector<std::string>{"outra B:x"});
}

}  // namespace
