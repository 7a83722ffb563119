/*
 * Runs the list loaders and the data-folder lookup against the fake engine, with files, folders
 * and the registry kept in memory. Each table-driven test builds a fresh AmbienteListas per case,
 * seeds the fake file system or registry, calls one engine function and checks both the engine's
 * arrays and the form's list boxes. Keyword arrays have 51 slots with slot 0 unused, and
 * page-title lists are 1-based vectors with an empty element 0, so expected values go through
 * Preenchidas or Lista before comparing. Some tests call ImportaPersonalDat twice on one
 * environment to check what carries over from one start to the next.
 */
#include <gtest/gtest.h>

#include "engine/listas.h"
#include "engine/scan.h"
#include "engine/storage/modSpecialFolder.h"
#include "unit/listas_ambiente.h"

namespace {

using vq::testing::AmbienteListas;
using vq::testing::Lista;
using vq::testing::Itens;
using vq::testing::Palavras;
namespace plat = vq::platform;

using Textos = std::vector<std::string>;

// ---- data folder ------------------------------------------------------------

TEST(PastaConfig, FindsMakesOrGivesUpOnTheDataFolder) {
  // The two Conhecida flags say whether the fake folder lookup still knows the common data folder
  // and the windows folder, the two Existe flags put folders on disk, and gravacaoFalha makes fake
  // writes fail. Read off the rows: with the common folder on disk the result is its Config
  // subfolder, or empty if that cannot be made; without it the windows folder is used, or empty
  // when that is unknown too.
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
    // Both special folders are known by default, so a case makes one unknown by erasing it from
    // the fake folder map.
    if (!c.comumConhecida) a.folders.folders.erase(vq::kCsidlCommonAppData);
    if (!c.windowsConhecida) a.folders.folders.erase(vq::kCsidlWindows);
    if (c.comumExiste) a.files.AddFolder("C:\\ProgramData");
    if (c.configExiste) a.files.AddFolder("C:\\ProgramData\\Config");
    // In the "cannot be made" row failing writes leave Config unmade and the result empty; it does
    // not fall back to the windows folder.
    a.files.failWrites = c.gravacaoFalha;
    EXPECT_EQ(vq::PastaConfig(a.m), c.esperado) << c.nome;
  }
}

// A Config folder that PastaConfig makes gets the hidden and system attributes, while one that was
// already there keeps only the directory attribute.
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

// The data folder and the file name are joined with a backslash; with an empty PastaDados the
// result is an empty path, not the bare file name.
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

// Builds an ini section with CRLF line ends: keys 1 to chaves with values prefixo plus index, then
// a qt line only when qt is non-empty. Secao("LB", "2", 2, "libera") gives
// "[LB]\r\n1=libera1\r\n2=libera2\r\nqt=2\r\n".
std::string Secao(const std::string& nome, const std::string& qt, int chaves, const std::string& prefixo) {
  std::string s = "[" + nome + "]\r\n";
  for (int i = 1; i <= chaves; ++i) s += std::to_string(i) + "=" + prefixo + std::to_string(i) + "\r\n";
  if (!qt.empty()) s += "qt=" + qt + "\r\n";
  return s;
}

// Sequencia("pal", 3) gives {"pal1", "pal2", "pal3"}.
Textos Sequencia(const std::string& prefixo, int n) {
  Textos v;
  for (int i = 1; i <= n; ++i) v.push_back(prefixo + std::to_string(i));
  return v;
}

// Collects slots from 1 up to the first empty one and then expects every later slot to be empty,
// so an entry after a gap fails the test, as does anything in slot 0.
Textos Preenchidas(const std::array<std::string, 51>& palavras) {
  EXPECT_EQ(palavras[0], "");
  Textos v;
  for (std::size_t i = 1; i < palavras.size() && !palavras[i].empty(); ++i) v.push_back(palavras[i]);
  for (std::size_t i = v.size() + 1; i < palavras.size(); ++i) EXPECT_EQ(palavras[i], "") << "index " << i;
  return v;
}

// From the rows: a section loads the lesser of qt and the keys present (qt 3 with 2 keys gives 2,
// qt 1 with 3 keys gives 1); a missing, non-numeric or negative qt loads nothing for that section;
// 51 keys stop at 50 because slot 0 is unused; qt 40000 still reads the 3 present keys. Each
// section is read on its own, whichever comes first.
TEST(CarregaExcecoes, LoadsEachSectionOnItsOwn) {
  struct Caso {
    const char* nome;
    std::string arquivo;
    Textos liberacao, bloqueio;
  } casos[] = {
      {"both sections", Secao("LB", "2", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {"libera1", "libera2"},
       {"bloqueia1"}},
      {"qt above the keys", Secao("LB", "3", 2, "libera") + Secao("BL", "0", 0, "nada"), {"libera1", "libera2"}, {}},
      {"qt below the keys", Secao("LB", "1", 3, "libera"), {"libera1"}, {}},
      {"no qt", Secao("LB", "", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {}, {"bloqueia1"}},
      {"qt not a number", Secao("LB", "abc", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {}, {"bloqueia1"}},
      {"qt negative", Secao("LB", "-2", 2, "libera") + Secao("BL", "1", 1, "bloqueia"), {}, {"bloqueia1"}},
      {"51 keys", Secao("LB", "51", 51, "pal") + Secao("BL", "1", 1, "bloqueia"), Sequencia("pal", 50),
       {"bloqueia1"}},
      {"qt past a 16-bit count", Secao("LB", "40000", 3, "pal") + Secao("BL", "1", 1, "bloqueia"),
       Sequencia("pal", 3), {"bloqueia1"}},
      {"empty key ends the section", "[LB]\r\n1=primeira\r\n2=\r\n3=terceira\r\nqt=3\r\n", {"primeira"}, {}},
      {"block section first", Secao("BL", "2", 2, "bloq") + Secao("LB", "0", 0, "nada"), {}, {"bloq1", "bloq2"}},
      // The keyword panel takes no keyword under 4 characters after trimming; a
      // shorter one in the file is passed over and the next moves up.
      {"keywords under 4 characters", "[LB]\r\n1=a\r\n2=jogo\r\n3=xxx\r\n4=\"  ab  \"\r\n5=\" abcd \"\r\nqt=5\r\n"
       "[BL]\r\n1=sexo\r\n2=tv\r\n3=porn\r\nqt=3\r\n",
       {"jogo", " abcd "}, {"sexo", "porn"}},
      {"accented keyword of 4 characters", "[LB]\r\n1=maçã\r\n2=réu\r\nqt=2\r\n", {"maçã"}, {}},
      {"kept as stored", "[LB]\r\n1=Maiúsculas E Acentos\r\nqt=1\r\n", {"Maiúsculas E Acentos"}, {}},
  };
  // The engine arrays and list1 and list3 must hold the same entries in the same order, so the
  // same expectation checks both.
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

// Old entries in both arrays and both list boxes are cleared whether the file is missing or the
// data folder is empty. The personal.idx at the drive root must not be read when PastaDados is
// empty.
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
    // Loading never creates the keyword file.
    EXPECT_FALSE(a.files.Attributes(kIdx)) << "no file is made";
  }
}

// ---- page-title lists -----------------------------------------------------------

constexpr const char* kNdx = "C:\\ProgramData\\Config\\personal.ndx";

// Remembers a passed window, so a test can see that a load forgets it.
vq::DadosJanela JanelaVista(AmbienteListas& a) {
  // The window is registered in the fake window list and marked seen, so a later JanelaJaVista
  // call shows whether a load cleared the record.
  vq::DadosJanela j;
  j.hWnd = a.windows.Add("Chrome_WidgetWin_1", "vista - google chrome");
  j.Titulo = "vista - google chrome";
  vq::MarcaJanelaVista(a.m, j);
  return j;
}

// Each line is title=flag and only its last two characters decide: "=N" adds the rest to the block
// list, "=S" to the release list, so "a=b=N" gives the title "a=b". Lower-case flags, trailing
// spaces and longer values are passed over, section headers do not matter (one title can land on
// both lists), bare line feeds work and a last line without a line end is still read.
TEST(CarregaListas, ReadsTitlesByTheirLastTwoCharacters) {
  struct Caso {
    const char* nome;
    std::string arquivo;
    Textos bloqueio, liberacao;
  } casos[] = {
      {"as the history panel writes it", "[persona]\r\nfoo=N\r\nbar=S\r\nbaz=N\r\n", {"foo", "baz"}, {"bar"}},
      {"lower-case letters do not count", "[persona]\r\nfoo=n\r\nbar=s\r\n", {}, {}},
      {"an equals sign in the title", "[persona]\r\na=b=N\r\nc=S=S\r\n", {"a=b"}, {"c=S"}},
      {"empty titles and lines are passed over", "[persona]\r\n=N\r\n\r\nfoo=N\r\n=S\r\nbar=S\r\n", {"foo"}, {"bar"}},
      {"other lines", "[persona]\r\nfoo=Nao\r\nfoo = N \r\n;bar=S;\r\nN\r\n=\r\n", {}, {}},
      {"no line end at the end", "[persona]\r\nfoo=N", {"foo"}, {}},
      {"line feeds only", "[persona]\nfoo=N\nbar=S\n", {"foo"}, {"bar"}},
      {"accented titles kept as stored", "[persona]\r\nNotícias=S\r\n", {}, {"Notícias"}},
      {"a title on both lists", "[persona]\r\nfoo=N\r\n[outra]\r\nfoo=S\r\n", {"foo"}, {"foo"}},
      {"empty file", "", {}, {}},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    a.m.PastaDados = kPasta;
    a.files.AddFile(kNdx, c.arquivo);
    // The lists are pre-filled with "antiga" to show that a load replaces them rather than
    // appending.
    a.m.ListaBloqueio = Lista({"antiga"});
    a.m.ListaLiberacao = Lista({"antiga"});
    vq::CarregaListas(a.m);
    EXPECT_EQ(a.m.ListaBloqueio, Lista(c.bloqueio)) << c.nome;
    EXPECT_EQ(a.m.ListaLiberacao, Lista(c.liberacao)) << c.nome;
  }
}

// A missing page-title file is created empty in the data folder, both lists keep only element 0,
// and the seen-window record is cleared.
TEST(CarregaListas, MakesAMissingFileEmptyAndForgetsPassedWindows) {
  AmbienteListas a;
  a.m.PastaDados = kPasta;
  a.files.AddFolder(kPasta);
  const auto j = JanelaVista(a);
  vq::CarregaListas(a.m);
  EXPECT_EQ(a.files.ReadWhole(kNdx), "");
  EXPECT_EQ(a.m.ListaBloqueio, Lista({}));
  EXPECT_EQ(a.m.ListaLiberacao, Lista({}));
  EXPECT_FALSE(vq::JanelaJaVista(a.m, j));
}

// Even when the file can neither be read nor made, both lists are cleared and passed windows
// forgotten, and no file is left behind.
TEST(CarregaListas, UnreadableFileOrNoDataFolderLeavesEmptyListsAndNoFile) {
  struct Caso {
    const char* nome;
    std::string pasta;
    bool ndxEhPasta, gravacaoFalha;
  } casos[] = {
      {"no data folder", "", false, false},
      {"the name is a folder", kPasta, true, false},
      {"cannot be made", kPasta, false, true},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    a.m.PastaDados = c.pasta;
    a.files.AddFolder(kPasta);
    if (c.ndxEhPasta) a.files.AddFolder(kNdx);
    // The root personal.ndx must not be read in place of the missing one.
    a.files.AddFile("C:\\personal.ndx", "[persona]\r\nraiz=N\r\n");
    a.files.failWrites = c.gravacaoFalha;
    a.m.ListaBloqueio = Lista({"antiga"});
    const auto j = JanelaVista(a);
    vq::CarregaListas(a.m);
    EXPECT_EQ(a.m.ListaBloqueio, Lista({})) << c.nome;
    EXPECT_EQ(a.m.ListaLiberacao, Lista({})) << c.nome;
    EXPECT_FALSE(vq::JanelaJaVista(a.m, j)) << c.nome;
    // In the folder case kNdx exists as a folder and has attributes, so only the other cases check
    // that nothing exists there.
    if (!c.ndxEhPasta) {
      EXPECT_FALSE(a.files.Attributes(kNdx)) << c.nome;
    }
  }
}

// ---- application words ------------------------------------------------------------

constexpr const char* kConfig = "HKLM\\Software\\Microsoft\\Internet Explorer\\Config";

// With an empty texto the LA value is read from the registry; a non-empty texto is stored instead.
// The list is the value trimmed and split at each semicolon with empty pieces kept, texto comes
// back trimmed, and the registry keeps the value as given: " ;nova " is stored as is, gives the
// list {"", "nova"} and returns ";nova". Each call also forgets passed windows.
TEST(AtualizaAplicativos, SplitsTheWordsAtEverySemicolon) {
  struct Caso {
    const char* nome;
    std::string texto;  // what the caller hands in
    std::string registro;
    Textos lista;
    std::string devolvido, gravado;
  } casos[] = {
      {"read", "", ";jogo;bate", {"", "jogo", "bate"}, ";jogo;bate", ";jogo;bate"},
      {"read, nothing stored", "", "", {""}, "", ""},
      {"read, blanks around", "", "  ;jogo  ", {"", "jogo"}, ";jogo", "  ;jogo  "},
      {"read, two in a row", "", ";a;;b", {"", "a", "", "b"}, ";a;;b", ";a;;b"},
      {"read, no leading semicolon", "", "a;b", {"a", "b"}, "a;b", "a;b"},
      {"stored as given", " ;nova ", ";velha", {"", "nova"}, ";nova", " ;nova "},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    // Leaving the value unwritten makes the read fall back to the empty default.
    if (!c.registro.empty()) a.m.RegistroWindows.WriteString(kConfig, "LA", c.registro);
    const auto j = JanelaVista(a);
    std::string texto = c.texto;
    vq::AtualizaAplicativos(a.m, texto);
    EXPECT_EQ(a.m.ListaAplicativos, c.lista) << c.nome;
    EXPECT_EQ(texto, c.devolvido) << c.nome;
    EXPECT_EQ(a.m.RegistroWindows.ReadString(kConfig, "LA", ""), c.gravado) << c.nome;
    EXPECT_FALSE(vq::JanelaJaVista(a.m, j)) << c.nome;
  }
}

// ---- the older list file ------------------------------------------------------------

constexpr const char* kDat = "C:\\windows\\syswow64\\personal.dat";

// Each title becomes a keyword as the keyword panel would take it; the file goes
// unless a title in it waits for room in its list.
TEST(ImportaPersonalDat, TakesTitlesAsThePanelWouldAndKeepsTheFileOnlyForTitlesWaitingForRoom) {
  // list1 is the release list box and list3 the block list box; salvamentos counts the form's save
  // calls and apagado says the file should be gone. From the rows: "=S" titles go to list1, "=N"
  // to list3, each inserted at the top so later lines end higher. Titles are lower-cased, trimmed
  // and cut at 40 characters or at a NUL. Under 4 characters they are dropped, and already listed
  // titles (case-insensitive: "Fofo" matches "fofo") are skipped. One save is made only when
  // something was added.
  struct Caso {
    const char* nome;
    std::string arquivo;
    Textos list1Antes, list3Antes;
    Textos list1, list3;  // top first
    int salvamentos;
    bool apagado;
  } casos[] = {
      {"both kinds, newest at the top", "fofo - google chrome=N\r\nbarra=S\r\nbazar - opera=N\r\n", {}, {},
       {"barra"}, {"bazar", "fofo"}, 1, true},
      {"lower case, trimmed", "  Jogos Online - mozilla firefox =N\r\n", {}, {}, {},
       {"jogos online - mozilla firefox"}, 1, true},
      {"cut at 40 characters",
       "Uma Pagina Com Um Titulo Bem Mais Longo Que Quarenta Letras=S\r\n", {}, {},
       {"uma pagina com um titulo bem mais longo"}, {}, 1, true},
      {"cut at a NUL", std::string("fotos\0lixo=N\r\n", 14), {}, {}, {}, {"fotos"}, 1, true},
      {"already listed", "Fofo=N\r\nbarra=S\r\n", {"barra"}, {"fofo"}, {"barra"}, {"fofo"}, 0, true},
      {"a title on both lists", "fofo=N\r\nfofo=S\r\n", {}, {}, {"fofo"}, {"fofo"}, 1, true},
      {"other lines", "[persona]\r\nfofo=n\r\nx\r\n\r\n", {}, {}, {}, {}, 0, true},
      // A one-letter release keyword would release almost every page; such a title
      // can never be taken, so it keeps nothing waiting.
      {"short titles are dropped", "a=S\r\nabc - opera=N\r\n=N\r\n  ab  =S\r\n - google chrome=S\r\nfofo=N\r\n",
       {}, {}, {}, {"fofo"}, 1, true},
      {"a NUL that leaves too little", std::string("ab\0cdef=N\r\n", 11), {}, {}, {}, {}, 0, true},
      {"a full list keeps what does not fit", "nova1=N\r\nnova2=N\r\nnova3=N\r\nsolta=S\r\n", {},
       Sequencia("antiga", 48), {"solta"}, [] {
         // Of the three "N" titles only nova1 and nova2 fit beside the 48 old ones, newest at the
         // top; nova3 waits, so the file stays.
         auto v = Textos{"nova2", "nova1"};
         const auto antigas = Sequencia("antiga", 48);
         v.insert(v.end(), antigas.begin(), antigas.end());
         return v;
       }(),
       1, false},
      {"nothing new and a short title", "nova1=N\r\nab=N\r\n", {}, {"nova1"}, {}, {"nova1"}, 0, true},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    // The file carries read-only, hidden and system attributes, and the apagado rows still expect
    // it deleted.
    a.files.AddFile(kDat, c.arquivo, plat::kAttrHidden | plat::kAttrSystem | plat::kAttrReadOnly);
    // Seeded items are appended at the end, keeping the listed order top first.
    for (const auto& t : c.list1Antes) a.frm.list1.AddItem(t, a.frm.list1.ListCount());
    for (const auto& t : c.list3Antes) a.frm.list3.AddItem(t, a.frm.list3.ListCount());
    vq::ImportaPersonalDat(a.m);
    EXPECT_EQ(Itens(a.frm.list1), c.list1) << c.nome;
    EXPECT_EQ(Itens(a.frm.list3), c.list3) << c.nome;
    EXPECT_EQ(a.frm.salvamentosExcecoes, c.salvamentos) << c.nome;
    if (c.apagado) {
      EXPECT_FALSE(a.files.Attributes(kDat)) << c.nome;
    } else {
      EXPECT_EQ(a.files.ReadWhole(kDat), c.arquivo) << c.nome;
    }
  }
}

// The record of keywords already taken from the older file, kept in the data folder.
constexpr const char* kTomados = "C:\\ProgramData\\Config\\personal.imp";

// A non-empty erroSalvaExcecoes makes the fake save fail: the keyword still shows in the list box
// for this run, but the older file is kept and nothing is recorded in kTomados.
TEST(ImportaPersonalDat, KeepsTheFileWhenTheSaveFails) {
  AmbienteListas a;
  a.files.AddFolder(kPasta);
  a.m.PastaDados = kPasta;
  a.files.AddFile(kDat, "fofo=N\r\n");
  // Non-empty text is what makes the fake form's save fail.
  a.frm.erroSalvaExcecoes = "Não foi possível gravar as informações no arquivo de configuração do Varnel Quimbar";
  vq::ImportaPersonalDat(a.m);
  EXPECT_EQ(a.frm.salvamentosExcecoes, 1);
  EXPECT_EQ(a.files.ReadWhole(kDat), "fofo=N\r\n");
  EXPECT_EQ(Itens(a.frm.list3), Textos{"fofo"}) << "in the list box for this run";
  EXPECT_FALSE(a.files.Attributes(kTomados)) << "an unsaved keyword is not recorded as taken";

  // The next start finds it again, adds nothing twice and, saved, deletes it.
  a.frm.erroSalvaExcecoes.clear();
  // Once saving works, "fofo" is already in list3 so it is not added again, and the older file is
  // deleted.
  vq::ImportaPersonalDat(a.m);
  EXPECT_EQ(Itens(a.frm.list3), Textos{"fofo"});
  EXPECT_FALSE(a.files.Attributes(kDat));
}

// A title that did not fit waits in the file; once there is room it is taken, and
// only it: a keyword taken from the file and removed since stays removed, also
// when its removal is what made the room.
TEST(ImportaPersonalDat, TitlesLeftByAFullListAreTakenAtALaterStartOnceThereIsRoom) {
  // At the first start 49 old keywords plus nova1 fill list3 to 50 and nova2 waits in the file.
  // One keyword is then removed. At the next start nova2 goes in at the top, and nova1, recorded
  // as taken, is not put back even when removing it made the room.
  struct Caso {
    const char* nome;
    std::string removida;  // the keyword the administrator removes to make room
    Textos list3;          // after the next start, top first
  };
  // semUltimaAntiga is nova2, nova1, antiga1 to antiga48; semNova1 is nova2, antiga1 to antiga49.
  const auto antigas = Sequencia("antiga", 49);
  Textos semUltimaAntiga{"nova2", "nova1"};
  semUltimaAntiga.insert(semUltimaAntiga.end(), antigas.begin(), antigas.end() - 1);
  Textos semNova1{"nova2"};
  semNova1.insert(semNova1.end(), antigas.begin(), antigas.end());
  const Caso casos[] = {
      {"an older keyword removed", "antiga49", semUltimaAntiga},
      {"the imported keyword removed", "nova1", semNova1},
  };
  for (const auto& c : casos) {
    AmbienteListas a;
    a.files.AddFolder(kPasta);
    a.m.PastaDados = kPasta;
    for (const auto& t : antigas) a.frm.list3.AddItem(t, a.frm.list3.ListCount());
    a.files.AddFile(kDat, "nova1=N\r\nnova2=N\r\n");
    vq::ImportaPersonalDat(a.m);
    // 49 old keywords plus nova1 give 50, so nova2 has no room and the file must still exist.
    ASSERT_EQ(a.frm.list3.ListCount(), 50) << c.nome;
    EXPECT_EQ(a.frm.list3.List(0), "nova1") << c.nome;
    ASSERT_TRUE(a.files.Attributes(kDat)) << c.nome << ": nova2 did not fit";

    // Only one item matches c.removida, so a single item is removed.
    for (int i = 0; i < a.frm.list3.ListCount(); ++i) {
      if (a.frm.list3.List(i) == c.removida) a.frm.list3.RemoveItem(i);
    }
    // The second start, with one slot free.
    vq::ImportaPersonalDat(a.m);
    EXPECT_EQ(Itens(a.frm.list3), c.list3) << c.nome;
    EXPECT_FALSE(a.files.Attributes(kDat)) << c.nome;
  }
}

// With no older file nothing is saved. In the second part the system folder is unknown, so the
// older file is not looked for at all: the root personal.dat and the kTomados record are both left
// in place and nothing is added.
TEST(ImportaPersonalDat, NothingToDoWithoutTheFileOrTheSystemFolder) {
  AmbienteListas a;
  vq::ImportaPersonalDat(a.m);
  EXPECT_EQ(a.frm.salvamentosExcecoes, 0);

  AmbienteListas b;
  // Erasing the entry makes the system folder unknown to the fake lookup.
  b.folders.folders.erase(vq::kCsidlSystemX86);
  b.files.AddFile("C:\\personal.dat", "fofo=N\r\n");
  // Without the system folder nothing says that the file the record speaks of is gone.
  b.files.AddFile(kTomados, "fofo=N\r\n", plat::kAttrHidden);
  b.m.PastaDados = kPasta;
  vq::ImportaPersonalDat(b.m);
  EXPECT_EQ(b.frm.salvamentosExcecoes, 0);
  EXPECT_EQ(b.frm.list3.ListCount(), 0);
  EXPECT_TRUE(b.files.Attributes("C:\\personal.dat"));
  EXPECT_TRUE(b.files.Attributes(kTomados));
}

}  // namespace
