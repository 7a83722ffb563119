#include <gtest/gtest.h>

#include "engine/listas.h"
#include "engine/storage/modSpecialFolder.h"
#include "unit/listas_ambiente.h"

namespace {

using vq::testing::AmbienteListas;
using vq::testing::Itens;
using vq::testing::Palavras;
namespace plat = vq::platform;

using Textos = std::vector<std::string>;

// ---- data folder ------------------------------------------------------------

TEST(PastaConfig, FindsMakesOrGivesUpOnTheDataFolder) {
  struct Caso {
    const char* nome;
    bool comumConhecida, comumExiste, configExiste, gravacaoFalha, windowsConhecida;
    std::string esperado;
  } casos[] = {
      {"already there", true, true, true, false, true, "C:\\ProgramData\\Config"},
      {"made", true, true, false, false, true, "C:\\ProgramData\\Config"},
      {"cannot be made", true, true, false, true, true, ""},
      {"common folder missing on disk", true, false, false, false, true, "C:\\windows"},
      {"common folder unknown", false, false, false, false, true, "C:\\windows"},
      {"nothing known", false, false, false, false, false, ""},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    if (!c.comumConhecida) a.folders.folders.erase(vq::kCsidlCommonAppData);
    if (!c.windowsConhecida) a.folders.folders.erase(vq::kCsidlWindows);
    if (c.comumExiste) a.files.AddFolder("C:\\ProgramData");
    if (c.configExiste) a.files.AddFolder("C:\\ProgramData\\Config");
    a.files.failWrites = c.gravacaoFalha;
    EXPECT_EQ(vq::PastaConfig(a.m), c.esperado) << c.nome;
  }
}

TEST(PastaConfig, HidesTheFolderItMakesButNotOneThatWasThere) {
  AmbienteListas a;
  a.files.AddFolder("C:\\ProgramData");
  ASSERT_EQ(vq::PastaConfig(a.m), "C:\\ProgramData\\Config");
  EXPECT_EQ(a.files.Attributes("C:\\ProgramData\\Config"),
            plat::kAttrDirectory | plat::kAttrHidden | plat::kAttrSystem);

  AmbienteListas b;
  b.files.AddFolder("C:\\ProgramData\\Config");
  ASSERT_EQ(vq::PastaConfig(b.m), "C:\\ProgramData\\Config");
  EXPECT_EQ(b.files.Attributes("C:\\ProgramData\\Config"), plat::kAttrDirectory);
}

TEST(ArquivoDados, NoDataFolderMeansNoFile) {
  AmbienteListas a;
  a.m.PastaDados = "C:\\ProgramData\\Config";
  EXPECT_EQ(vq::ArquivoDados(a.m, "personal.idx"), "C:\\ProgramData\\Config\\personal.idx");
  a.m.PastaDados.clear();
  EXPECT_EQ(vq::ArquivoDados(a.m, "personal.idx"), "");
}

// ---- keyword lists ------------------------------------------------------------

constexpr const char* kPasta = "C:\\ProgramData\\Config";
constexpr const char* kIdx = "C:\\ProgramData\\Config\\personal.idx";

std::string Secao(const std::string& nome, const std::string& qt, int chaves, const std::string& prefixo) {
  std::string s = "[" + nome + "]\r\n";
  for (int i = 1; i <= chaves; ++i) s += std::to_string(i) + "=" + prefixo + std::to_string(i) + "\r\n";
  if (!qt.empty()) s += "qt=" + qt + "\r\n";
  return s;
}

Textos Sequencia(const std::string& prefixo, int n) {
  Textos v;
  for (int i = 1; i <= n; ++i) v.push_back(prefixo + std::to_string(i));
  return v;
}

Textos Preenchidas(const std::array<std::string, 51>& palavras) {
  EXPECT_EQ(palavras[0], "");
  Textos v;
  for (std::size_t i = 1; i < palavras.size() && !palavras[i].empty(); ++i) v.push_back(palavras[i]);
  for (std::size_t i = v.size() + 1; i < palavras.size(); ++i) EXPECT_EQ(palavras[i], "") << "index " << i;
  return v;
}

TEST(CarregaExcecoes, LoadsEachSectionOnItsOwn) {
  struct Caso {
    const char* nome;
    std::string arquivo;
    Textos liberacao, bloqueio;
  } casos[] = {
      {"both sections", Secao("LB", "2", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {"libera1", "libera2"},
       {"bloqueia1"}},
      {"qt above the keys", Secao("LB", "3", 2, "libera") + Secao("BL", "0", 0, "x"), {"libera1", "libera2"}, {}},
      {"qt below the keys", Secao("LB", "1", 3, "libera"), {"libera1"}, {}},
      {"no qt", Secao("LB", "", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {}, {"bloqueia1"}},
      {"qt not a number", Secao("LB", "abc", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {}, {"bloqueia1"}},
      {"qt negative", Secao("LB", "-2", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {}, {"bloqueia1"}},
      {"51 keys", Secao("LB", "51", 51, "p") + Secao("BL", "1", 1, "bloqueia"), Sequencia("p", 50), {"bloqueia1"}},
      {"qt past a 16-bit count", Secao("LB", "40000", 3, "p") + Secao("BL", "1", 1, "bloqueia"), Sequencia("p", 3),
       {"bloqueia1"}},
      {"empty key ends the section", "[LB]\r\n1=um\r\n2=\r\n3=tres\r\nqt=3\r\n", {"um"}, {}},
      {"block section first", Secao("BL", "2", 2, "b") + Secao("LB", "0", 0, "x"), {}, {"b1", "b2"}},
      {"kept as stored", "[LB]\r\n1=Maiúsculas E Acentos\r\nqt=1\r\n", {"Maiúsculas E Acentos"}, {}},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    a.m.PastaDados = kPasta;
    a.files.AddFile(kIdx, c.arquivo, plat::kAttrHidden);
    vq::CarregaExcecoes(a.m);
    EXPECT_EQ(Preenchidas(a.m.PalavrasLiberacao), c.liberacao) << c.nome;
    EXPECT_EQ(Preenchidas(a.m.PalavrasBloqueio), c.bloqueio) << c.nome;
    EXPECT_EQ(Itens(a.frm.list1), c.liberacao) << c.nome;
    EXPECT_EQ(Itens(a.frm.list3), c.bloqueio) << c.nome;
  }
}

TEST(CarregaExcecoes, WithoutTheFileOrTheDataFolderEverythingIsEmptied) {
  for (const std::string pasta : {kPasta, ""}) {
    AmbienteListas a;
    a.m.PastaDados = pasta;
    a.files.AddFolder(kPasta);
    a.files.AddFile("C:\\personal.idx", Secao("LB", "1", 1, "raiz"));
    a.m.PalavrasLiberacao = Palavras({"antiga"});
    a.m.PalavrasBloqueio = Palavras({"antiga"});
    a.frm.list1.AddItem("antiga", 0);
    a.frm.list3.AddItem("antiga", 0);
    vq::CarregaExcecoes(a.m);
    EXPECT_EQ(Preenchidas(a.m.PalavrasLiberacao), Textos{}) << pasta;
    EXPECT_EQ(Preenchidas(a.m.PalavrasBloqueio), Textos{}) << pasta;
    EXPECT_EQ(a.frm.list1.ListCount(), 0) << pasta;
    EXPECT_EQ(a.frm.list3.ListCount(), 0) << pasta;
    EXPECT_FALSE(a.files.Attributes(kIdx)) << "no file is made";
  }
}

}  // namespace
