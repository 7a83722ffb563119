// The keyword panel over the in-memory engine: the rules for adding and removing
// keywords, the panel's OK with its caption protocol, and personal.idx as
// SalvaExcecoes writes it and the start-up reads it back.
#include "panel/panels/PainelExcecoes.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/listas.h"
#include "engine/scan.h"
#include "unit/configuracoes_ambiente.h"
#include "unit/listas_ambiente.h"

namespace vq {
namespace {

using Textos = std::vector<std::string>;
using testing::Itens;
using Controle = IJanelaExcecoes::Controle;

constexpr char kDados[] = "C:\\ProgramData\\Config";
// kIdx is inside the data folder that every Painel sets as m.PastaDados, so this is where
// SalvaExcecoes writes.
constexpr char kIdx[] = "C:\\ProgramData\\Config\\personal.idx";

// Gives each control its name for the fake window's log, so expected logs can be written as plain
// strings.
const char* Nome(Controle c) {
  switch (c) {
    case Controle::Text8: return "Text8";
    case Controle::Text7: return "Text7";
    case Controle::List1: return "List1";
    case Controle::List3: return "List3";
  }
  return "?";
}

// Records each call the panel makes to its window as one "Kind:detail" line, in call order, so a
// test compares the whole exchange at once.
class JanelaExcecoesFalsa : public IJanelaExcecoes {
 public:
  Textos log;
  std::deque<bool> respostas;  // the answers to the Yes/No questions, in order

  void Mensagem(const std::string& texto) override { log.push_back("Mensagem:" + texto); }
  bool Pergunta(const std::string& texto) override {
    log.push_back("Pergunta:" + texto);
    // Answers are taken from the front of respostas. Once it is empty every question is answered
    // No, so a test that sets no answers gets a refusal.
    const bool r = !respostas.empty() && respostas.front();
    if (!respostas.empty()) respostas.pop_front();
    return r;
  }
  void Foco(Controle c) override { log.push_back(std::string("Foco:") + Nome(c)); }
  void SelecionaTudo(Controle c) override { log.push_back(std::string("SelecionaTudo:") + Nome(c)); }
  void Command14_Click() override { log.push_back("Command14_Click"); }
};

// Lays the items out as the engine's keyword arrays hold them: slot 0 stays empty and items fill
// slots from 1, so {"a","b"} gives a[1]="a" and a[2]="b".
std::array<std::string, 51> Palavras(const Textos& t) {
  std::array<std::string, 51> a{};
  for (std::size_t i = 0; i < t.size(); ++i) a[i + 1] = t[i];
  return a;
}

// The panel over the shared test environment; the constructor creates the data folder and sets it
// as PastaDados, so saves write kIdx.
struct Painel : teste::Ambiente {
  Painel() {
    files.AddFolder(kDados);
    m.PastaDados = kDados;
  }
  MemoryListBox list1, list3;
  JanelaExcecoesFalsa janela;
  // Names the base's janela explicitly because the member declared just above hides it: the
  // configuration gets the environment's window, while the panel gets the fake.
  Configuracoes config{m, teste::Ambiente::janela};
  // Members are built in declaration order, so both lists, the fake window and config already
  // exist when the panel takes references to them.
  PainelExcecoes p{m, config, list1, list3, janela};

  static void Enche(IListBox& l, const Textos& t) {
    // Each text is added at index ListCount(), that is at the end, so the list keeps the given
    // order.
    for (const auto& s : t) l.AddItem(s, l.ListCount());
  }
  // Returns the log and clears it, so each check sees only the calls made since the previous one.
  Textos Log() {
    Textos l = janela.log;
    janela.log.clear();
    return l;
  }
};

TEST(PainelExcecoes, AddingFollowsTheRulesOfBothLists) {
  struct Caso {
    const char* nome;
    Textos list1Antes, list3Antes;
    bool bloqueio;  // typed on the block tab (Text7) instead of the release tab
    std::string digitado;
    Textos list1, list3;
    std::string caixaDepois;
    Textos log;
    bool alterou;
  };
  Textos cheia;
  for (int i = 1; i <= 50; ++i) cheia.push_back("palavra" + std::to_string(i));
  // cheia holds 50 keywords, the list's limit, and quase holds the first 49. quaseDepois is quase
  // with "nova" in front, because an added word goes to the top.
  Textos quase(cheia.begin(), cheia.end() - 1);
  Textos quaseDepois{"nova"};
  quaseDepois.insert(quaseDepois.end(), quase.begin(), quase.end());
  // Rules the cases expect: text is trimmed and lowered, accented capitals included; fewer than 4
  // characters is refused and the box's text is selected; a list of 50 refuses and keeps the box's
  // text; a duplicate is reported as typed; a word in the other list moves over; more than 40
  // characters is cut to 40. A successful add clears the box and focuses it.
  const Caso casos[] = {
      {"trimmed and lowered, at the top", {"velha"}, {}, false, "  Abcd  ", {"abcd", "velha"}, {}, "",
       {"Foco:Text8"}, true},
      {"accented capitals lowered", {}, {}, true, "ÁGUA ÇÉU", {}, {"água çéu"}, "", {"Foco:Text7"}, true},
      {"three letters refused", {}, {}, false, " abc ", {}, {}, " abc ",
       {"Mensagem:Informe uma palavra ou frase que contenha no mínimo 4 caracteres", "SelecionaTudo:Text8",
        "Foco:Text8"},
       false},
      {"an empty box gets the same message", {}, {}, true, "", {}, {}, "",
       {"Mensagem:Informe uma palavra ou frase que contenha no mínimo 4 caracteres", "SelecionaTudo:Text7",
        "Foco:Text7"},
       false},
      {"49 take one more", quase, {}, false, "nova", quaseDepois, {}, "", {"Foco:Text8"}, true},
      {"50 are full", cheia, {}, false, "nova", cheia, {}, "nova", {"Mensagem:No máximo 50 itens nesta lista"}, false},
      {"a duplicate typed in capitals", {"abcd"}, {}, false, "ABCD", {"abcd"}, {}, "",
       {"Mensagem:ABCD\r\rEste item já consta na lista"}, false},
      {"moves from the other list", {"outra", "jogos"}, {"casa"}, true, "Jogos", {"outra"}, {"jogos", "casa"}, "",
       {"Foco:Text7"}, true},
      {"longer than the box is cut to its 40", {}, {}, false, std::string(45, 'x'), {std::string(40, 'x')}, {}, "",
       {"Foco:Text8"}, true},
  };
  for (const auto& c : casos) {
    Painel t;
    Painel::Enche(t.list1, c.list1Antes);
    Painel::Enche(t.list3, c.list3Antes);
    // The release tab adds from Text8 through the Command2 button; the block tab adds from Text7
    // when Enter (key code 13) is pressed.
    CaixaTexto& caixa = c.bloqueio ? t.p.Text7 : t.p.Text8;
    caixa.Editado(c.digitado);
    if (c.bloqueio) {
      t.p.Text7_KeyDown(13);
    } else {
      t.p.Command2_Click();
    }
    EXPECT_EQ(Itens(t.list1), c.list1) << c.nome;
    EXPECT_EQ(Itens(t.list3), c.list3) << c.nome;
    EXPECT_EQ(caixa.Text(), c.caixaDepois) << c.nome;
    EXPECT_EQ(t.Log(), c.log) << c.nome;
    EXPECT_EQ(t.p.ExcecoesAlteradas, c.alterou) << c.nome;
    EXPECT_EQ(t.p.Command18Habilitado(), c.alterou) << c.nome;
    EXPECT_EQ(t.m.PalavrasLiberacao[1], "") << c.nome << ": the arrays change only at a save";
    // Adding writes no file either: personal.idx does not exist afterwards.
    EXPECT_FALSE(t.files.Attributes(kIdx)) << c.nome;
  }
}

// Only Enter adds from the box. Key code 65 is left to the box, so nothing is listed and nothing
// is logged.
TEST(PainelExcecoes, OtherKeysAreTheBoxsOwn) {
  Painel t;
  t.p.Text8.Editado("abcd");
  t.p.Text8_KeyDown(65);
  EXPECT_TRUE(t.list1.items.empty());
  EXPECT_TRUE(t.Log().empty());
}

TEST(PainelExcecoes, RemovingSelectedEntries) {
  struct Caso {
    const char* nome;
    Textos antes;
    std::vector<int> selecionados;
    Textos depois;
    int selecionadoDepois;  // -1: none
    Textos log;
  };
  // In the first two cases the selection lands on the lowest removed index: 1 in the first (a3,
  // also the new last) and 0 in the second (a3).
  const Caso casos[] = {
      {"three including the last: the new last is selected", {"a1", "a2", "a3", "a4", "a5"}, {1, 3, 4},
       {"a1", "a3"}, 1, {"Foco:List1"}},
      {"the one at the last removed index is selected", {"a1", "a2", "a3", "a4"}, {0, 1}, {"a3", "a4"}, 0,
       {"Foco:List1"}},
      {"an emptied list gives the box the focus", {"a1", "a2"}, {0, 1}, {}, -1, {"Foco:Text8"}},
      {"nothing selected", {"a1"}, {}, {"a1"}, -1, {"Mensagem:Primeiro selecione um item na lista"}},
  };
  for (const auto& c : casos) {
    Painel t;
    Painel::Enche(t.list1, c.antes);
    for (int i : c.selecionados) t.list1.SetSelected(i, true);
    // A caption naming an item is set first. The test then sees a removal reset it to
    // kRemoverSelecionados, and a click with nothing selected leave it alone.
    t.p.Command1Caption.Set("Remover  'a2'");
    t.p.Command1_Click();
    EXPECT_EQ(Itens(t.list1), c.depois) << c.nome;
    int selecionado = -1;
    // The loop keeps the highest selected index, with -1 meaning none; at most one selection is
    // expected.
    for (int i = 0; i < t.list1.ListCount(); ++i) {
      if (t.list1.Selected(i)) selecionado = i;
    }
    EXPECT_EQ(selecionado, c.selecionadoDepois) << c.nome;
    EXPECT_EQ(t.Log(), c.log) << c.nome;
    const bool removeu = c.selecionados.size() > 0;
    EXPECT_EQ(t.p.ExcecoesAlteradas, removeu) << c.nome;
    EXPECT_EQ(t.p.Command1Caption(), removeu ? kRemoverSelecionados : "Remover  'a2'") << c.nome;
  }
}

// Removing from the block list through Command3 selects what is now at index 0 and leaves
// Command1's caption, which names release entries, untouched.
TEST(PainelExcecoes, BlockListRemovalLeavesTheReleaseCaption) {
  Painel t;
  Painel::Enche(t.list3, {"b1", "b2"});
  t.list3.SetSelected(0, true);
  t.p.Command1Caption.Set("Remover  'x1x1'");
  t.p.Command3_Click();
  EXPECT_EQ(Itens(t.list3), Textos{"b2"});
  EXPECT_TRUE(t.list3.Selected(0));
  EXPECT_EQ(t.p.Command1Caption(), "Remover  'x1x1'");
  EXPECT_EQ(t.Log(), Textos{"Foco:List3"});
}

// An entry of at most 15 characters is named in the remove button's caption, after "Remover" and
// two spaces. A 16-character entry leaves the caption from the click before.
TEST(PainelExcecoes, ShortEntriesNameThemselvesInTheRemoveButton) {
  Painel t;
  Painel::Enche(t.list1, {std::string(15, 'q'), std::string(16, 'r')});
  t.p.List1_Click(0);
  EXPECT_EQ(t.p.Command1Caption(), "Remover  '" + std::string(15, 'q') + "'");
  t.p.List1_Click(1);
  EXPECT_EQ(t.p.Command1Caption(), "Remover  '" + std::string(15, 'q') + "'") << "16 leaves it";
}

TEST(PainelExcecoes, OkAsksForTypedTextSavesAndClosesByItsCaption) {
  struct Caso {
    const char* nome;
    int aba;
    std::string digitado;
    bool resposta;
    std::string caption;
    Textos list1;        // after
    std::string arquivo;  // personal.idx after ("" none)
    Textos log;
    bool visivel;
    std::string caixaDepois;
  };
  // The caption given to AbreExcecoes decides what OK does after saving: "&OK " with a trailing
  // space hides the panel, and "&OK" keeps it visible and calls the window's Command14_Click. The
  // question is about the open tab's box. Yes adds under the normal rules, No clears the box, and
  // an empty box asks nothing. personal.idx is written only when something was added.
  const Caso casos[] = {
      {"Yes adds and saves; inside the window only the panel closes", 1, "Nova", true, "&OK ", {"nova"},
       "[LB]\r\n1=nova\r\nqt=1\r\n[BL]\r\nqt=0\r\n",
       {"Pergunta:Deseja adicionar 'Nova'\r\ra lista de liberação por palavra chave?", "Foco:Text8"}, false, ""},
      {"No empties the box; from the tray the window's OK runs", 1, "Nova", false, "&OK", {}, "",
       {"Pergunta:Deseja adicionar 'Nova'\r\ra lista de liberação por palavra chave?", "Command14_Click"}, true, ""},
      {"the block tab asks about its own box", 2, "proibido", false, "&OK ", {}, "",
       {"Pergunta:Deseja adicionar 'proibido'\r\ra lista de bloqueio por palavra chave?"}, false, ""},
      {"a refused word does not stop the OK", 1, "abc", true, "&OK ", {}, "",
       {"Pergunta:Deseja adicionar 'abc'\r\ra lista de liberação por palavra chave?",
        "Mensagem:Informe uma palavra ou frase que contenha no mínimo 4 caracteres", "SelecionaTudo:Text8",
        "Foco:Text8"},
       false, "abc"},
      {"nothing typed: no question", 2, "", true, "&OK ", {}, "", {}, false, ""},
  };
  for (const auto& c : casos) {
    Painel t;
    t.p.AbreExcecoes(c.caption);
    t.p.labelEx_Click(c.aba);
    (c.aba == 1 ? t.p.Text8 : t.p.Text7).Editado(c.digitado);
    // One answer per case; in the empty-box case it is never consumed.
    t.janela.respostas = {c.resposta};
    t.p.Command15_Click();
    EXPECT_EQ(Itens(t.list1), c.list1) << c.nome;
    EXPECT_EQ(t.files.ReadWhole(kIdx).value_or(""), c.arquivo) << c.nome;
    EXPECT_EQ(t.Log(), c.log) << c.nome;
    EXPECT_EQ(t.p.Visivel(), c.visivel) << c.nome;
    // ExcecoesAlteradas ends false in every case, whether the list changed and was saved or
    // nothing changed.
    EXPECT_FALSE(t.p.ExcecoesAlteradas) << c.nome;
    EXPECT_EQ((c.aba == 1 ? t.p.Text8 : t.p.Text7).Text(), c.caixaDepois) << c.nome;
  }
}

TEST(PainelExcecoes, OkShowsTheListSwitchesInTheAllListsBoxAndLeavesApplyAsItIs) {
  Painel t;
  t.config.CheckLB.SetValue(1);
  t.config.CheckBL.SetValue(1);
  t.config.CheckEx.SetValue(1);
  // CheckLB is set to 1 and then clicked, which turns UsaListaLiberacao off, as the next line
  // shows.
  t.config.CheckLB.Clicar();
  EXPECT_FALSE(t.m.UsaListaLiberacao);
  t.p.Text8.Editado("abcd");
  t.janela.respostas = {true};
  t.p.AbreExcecoes();
  t.p.labelEx_Click(1);
  t.p.Command15_Click();
  // After the panel's OK the all-lists box shows the mixed value 2, beside CheckLB at 0 and
  // CheckBL at 1.
  EXPECT_EQ(t.config.CheckEx.Value(), 2);
  EXPECT_EQ(t.config.CheckLB.Value(), 0) << "the mixed state is not passed on";
  EXPECT_EQ(t.config.CheckBL.Value(), 1);
  EXPECT_TRUE(t.p.Command18Habilitado()) << "the panel's OK leaves Apply as it is";

  // Only Apply itself disables Apply.
  t.p.Command18_Click();
  EXPECT_FALSE(t.p.Command18Habilitado());
}

// ---- SalvaExcecoes --------------------------------------------------------------

TEST(SalvaExcecoes, WritesTheFileWholeAndHidden) {
  struct Caso {
    const char* nome;
    Textos list1, list3;
    std::string arquivo;
  };
  const Caso casos[] = {
      {"both empty", {}, {}, "[LB]\r\nqt=0\r\n[BL]\r\nqt=0\r\n"},
      {"release empty", {}, {"jogos", "casa"}, "[BL]\r\n1=jogos\r\n2=casa\r\nqt=2\r\n[LB]\r\nqt=0\r\n"},
      {"block empty", {"abcd"}, {}, "[LB]\r\n1=abcd\r\nqt=1\r\n[BL]\r\nqt=0\r\n"},
      {"both", {"abcd", "efgh"}, {"jogos"}, "[LB]\r\n1=abcd\r\n2=efgh\r\nqt=2\r\n[BL]\r\n1=jogos\r\nqt=1\r\n"},
  };
  for (const auto& c : casos) {
    Painel t;
    t.files.AddFile(kIdx, "[LB]\r\n1=velha\r\n7=sobra\r\nqt=1\r\n[XX]\r\na=b\r\n");
    Painel::Enche(t.list1, c.list1);
    Painel::Enche(t.list3, c.list3);
    // An empty string is the success result; a failure returns kMsgFalhaExcecoes, as a later test
    // shows.
    EXPECT_EQ(SalvaExcecoes(t.m, t.list1, t.list3), "") << c.nome;
    EXPECT_EQ(t.files.ReadWhole(kIdx).value_or("<none>"), c.arquivo) << c.nome;
    // The saved file carries the hidden attribute and no other.
    EXPECT_EQ(t.files.Attributes(kIdx), platform::kAttrHidden) << c.nome;
    EXPECT_EQ(t.m.PalavrasLiberacao, Palavras(c.list1)) << c.nome;
    EXPECT_EQ(t.m.PalavrasBloqueio, Palavras(c.list3)) << c.nome;
  }
}

TEST(SalvaExcecoes, KeywordsReadBackExactlyThroughTheStartUpLoad) {
  // Each entry holds a character that a line of the file could treat specially: an equals sign,
  // brackets, a leading semicolon, quotes, a tab or a line break. All must come back as written
  // except the line break.
  const Textos release{"a=b=c", "[resolvido]", ";comentario", "\"entre aspas\"", "'simples'", "\"so no inicio",
                       "\ttab", "x\r\ny"};
  const Textos block{"[bl]=1", "qt=9"};
  testing::AmbienteListas a;
  a.files.AddFolder(kDados);
  a.m.PastaDados = kDados;
  Painel::Enche(a.frm.list1, release);
  Painel::Enche(a.frm.list3, block);
  ASSERT_EQ(SalvaExcecoes(a.m, a.frm.list1, a.frm.list3), "");
  const auto palavrasLiberacao = a.m.PalavrasLiberacao;
  const auto palavrasBloqueio = a.m.PalavrasBloqueio;

  // The arrays are emptied so that anything matched afterwards can only have come from
  // CarregaExcecoes.
  a.m.PalavrasLiberacao.fill("");
  a.m.PalavrasBloqueio.fill("");
  CarregaExcecoes(a.m);
  Textos lidas = Itens(a.frm.list1);
  // CarregaExcecoes refills the form's List1, where each of the two break characters in "x\r\ny"
  // has become one space.
  Textos esperadas = release;
  esperadas.back() = "x  y";  // a line break cannot stand in a line of the file
  EXPECT_EQ(lidas, esperadas);
  EXPECT_EQ(Itens(a.frm.list3), block);
  EXPECT_EQ(a.m.PalavrasBloqueio, palavrasBloqueio);
  EXPECT_EQ(a.m.PalavrasLiberacao[1], palavrasLiberacao[1]);
  // A value wrapped whole in double quotes keeps its quotes when read back.
  EXPECT_EQ(a.m.PalavrasLiberacao[4], "\"entre aspas\"");
}

TEST(SalvaExcecoes, ArraysFollowTheListsEvenWhenTheFileCannotBeWritten) {
  struct Caso {
    const char* nome;
    bool semPasta;
  };
  for (const Caso c : {Caso{"a refused write", false}, Caso{"no data folder", true}}) {
    Painel t;
    t.files.AddFile(kIdx, "[LB]\r\n1=velha\r\nqt=1\r\n");
    if (c.semPasta) t.m.PastaDados.clear();
    // The first case refuses writes; the second clears PastaDados instead, so there is no folder
    // to write to.
    t.files.failWrites = !c.semPasta;
    // A stale slot 2 shows the arrays are rebuilt from the lists rather than merged: it must come
    // back empty.
    t.m.PalavrasLiberacao[2] = "sobra";
    Painel::Enche(t.list1, {"nova"});
    Painel::Enche(t.list3, {"jogos"});
    EXPECT_EQ(SalvaExcecoes(t.m, t.list1, t.list3), kMsgFalhaExcecoes) << c.nome;
    EXPECT_EQ(t.m.PalavrasLiberacao, testing::Palavras({"nova"})) << c.nome;
    EXPECT_EQ(t.m.PalavrasBloqueio, testing::Palavras({"jogos"})) << c.nome;
    t.files.failWrites = false;
    EXPECT_EQ(t.files.ReadWhole(kIdx), "[LB]\r\n1=velha\r\nqt=1\r\n") << c.nome << ": the old file stays whole";
  }
}

TEST(SalvaExcecoes, ClearsThePassedWindows) {
  Painel t;
  DadosJanela j;
  j.hWnd = 5;
  j.Titulo = "x";
  MarcaJanelaVista(t.m, j);
  ASSERT_TRUE(JanelaJaVista(t.m, j));
  // Window 5 was marked as seen; after the save JanelaJaVista no longer finds it.
  SalvaExcecoes(t.m, t.list1, t.list3);
  EXPECT_FALSE(JanelaJaVista(t.m, j));
}

// ---- the older list file, through the panel --------------------------------------------

constexpr char kDat[] = "C:\\windows\\syswow64\\personal.dat";

// The main window over the panel's lists, saving them as the window does.
class FrmDoPainel : public fake::FakeFrmMW {
 public:
  // Routes the main window's List1, List3 and SalvaExcecoes to the panel's own lists, so what a
  // start loads and imports lands in the same boxes the panel edits and saves.
  FrmDoPainel(Module1& m, IListBox& list1, IListBox& list3) : m_(m), list1_(list1), list3_(list3) {}
  IListBox& List1() override { return list1_; }
  IListBox& List3() override { return list3_; }
  std::string SalvaExcecoes() override { return vq::SalvaExcecoes(m_, list1_, list3_); }

 private:
  Module1& m_;
  IListBox& list1_;
  IListBox& list3_;
};

struct PainelComArquivoAntigo : Painel {
  FrmDoPainel frm{m, list1, list3};
  // frm is a member, so it is already built when the constructor body registers it as m.frmMW.
  PainelComArquivoAntigo() { m.frmMW = &frm; }
  // What a start does with the keyword lists.
  void Inicia() {
    // Same order as a start: the saved lists first, then the import from personal.dat.
    CarregaExcecoes(m);
    ImportaPersonalDat(m);
  }
};

// A save that fails keeps the edit waiting: the next "Aplicar" or OK saves it,
// and the next start reads the lists as the administrator left them.
TEST(PainelExcecoes, AnEditWhoseSaveFailedIsSavedByTheNextApplyOrOk) {
  enum class Botao { Aplicar, Ok };
  struct Caso {
    const char* nome;
    Botao primeiro, segundo;
  };
  const Caso casos[] = {
      {"failed Apply, then OK", Botao::Aplicar, Botao::Ok},
      {"failed Apply, then Apply", Botao::Aplicar, Botao::Aplicar},
      {"failed OK, then OK", Botao::Ok, Botao::Ok},
  };
  const std::string antes = "[LB]\r\n1=fofo\r\n2=gato\r\nqt=2\r\n[BL]\r\nqt=0\r\n";
  const std::string depois = "[LB]\r\n1=gato\r\nqt=1\r\n[BL]\r\nqt=0\r\n";
  for (const auto& c : casos) {
    PainelComArquivoAntigo t;
    // The file starts hidden, as SalvaExcecoes leaves it.
    t.files.AddFile(kIdx, antes, platform::kAttrHidden);
    t.Inicia();
    ASSERT_EQ(Itens(t.list1), (Textos{"fofo", "gato"})) << c.nome;
    // Apply is Command18 alone; OK opens the panel and then presses Command15.
    const auto aperta = [&t](Botao b) {
      if (b == Botao::Aplicar) {
        t.p.Command18_Click();
      } else {
        t.p.AbreExcecoes();
        t.p.Command15_Click();
      }
    };
    t.list1.SetSelected(0, true);
    t.p.Command1_Click();
    // Removes "fofo" at index 0, then drains the log so only the save's messages are checked
    // below.
    t.Log();

    // With the data folder refusing writes the save fails: the message shows, the edit stays
    // pending and the file keeps its old text.
    t.files.refusedFolders = {kDados};
    aperta(c.primeiro);
    EXPECT_EQ(t.Log(), Textos{std::string("Mensagem:") + kMsgFalhaExcecoes}) << c.nome;
    EXPECT_TRUE(t.p.ExcecoesAlteradas) << c.nome;
    EXPECT_TRUE(t.p.Command18Habilitado()) << c.nome << ": Apply must stay pressable";
    EXPECT_EQ(t.files.ReadWhole(kIdx).value_or("<none>"), antes) << c.nome;

    t.files.refusedFolders.clear();
    aperta(c.segundo);
    EXPECT_TRUE(t.Log().empty()) << c.nome;
    EXPECT_FALSE(t.p.ExcecoesAlteradas) << c.nome;
    EXPECT_EQ(t.p.Command18Habilitado(), c.segundo == Botao::Ok) << c.nome << ": the panel's OK leaves Apply as it is";
    // The second press writes the edit that the first could not.
    EXPECT_EQ(t.files.ReadWhole(kIdx).value_or("<none>"), depois) << c.nome;

    // A fresh start reads personal.idx, so the list shows what was really saved.
    t.Inicia();
    EXPECT_EQ(Itens(t.list1), Textos{"gato"}) << c.nome << ": the removed keyword came back";
    EXPECT_EQ(t.m.PalavrasLiberacao, Palavras({"gato"})) << c.nome;
  }
}

// A keyword that came from personal.dat and that the administrator removed and
// applied stays removed at every later start, whether the file went or stayed.
TEST(ImportaPersonalDat, AKeywordRemovedInThePanelDoesNotComeBack) {
  struct Caso {
    const char* nome;
    std::string idxAntes;  // personal.idx before the first start ("" none)
    bool exclusaoRecusada;  // the system folder refuses the deletion, as it does a standard account
    bool arquivoFica;
  };
  const Caso casos[] = {
      {"a title too short beside it", "", false, false},
      {"the file cannot be deleted", "", true, true},
      {"already listed when the file came", "[LB]\r\nqt=0\r\n[BL]\r\n1=fofo\r\nqt=1\r\n", true, true},
  };
  for (const auto& c : casos) {
    PainelComArquivoAntigo t;
    if (!c.idxAntes.empty()) t.files.AddFile(kIdx, c.idxAntes, platform::kAttrHidden);
    // "fofo=N" lands in the block list and "ab=S" is not taken at all. Refusing the system folder
    // makes deleting personal.dat fail.
    t.files.AddFile(kDat, "fofo=N\r\nab=S\r\n");
    if (c.exclusaoRecusada) t.files.refusedFolders = {"C:\\windows\\syswow64"};
    t.Inicia();
    ASSERT_EQ(Itens(t.list3), Textos{"fofo"}) << c.nome;
    EXPECT_TRUE(Itens(t.list1).empty()) << c.nome;

    t.list3.SetSelected(0, true);
    t.p.Command3_Click();
    t.p.Command18_Click();
    const std::string aplicado = "[LB]\r\nqt=0\r\n[BL]\r\nqt=0\r\n";
    // Removing and applying writes both sections empty, whatever personal.idx held before.
    ASSERT_EQ(t.files.ReadWhole(kIdx).value_or("<none>"), aplicado) << c.nome;

    // Two more starts show the removal holds on every later start, not just the first.
    for (int inicio = 2; inicio <= 3; ++inicio) {
      t.Inicia();
      EXPECT_TRUE(Itens(t.list3).empty()) << c.nome << ", start " << inicio;
      EXPECT_EQ(t.m.PalavrasBloqueio[1], "") << c.nome << ", start " << inicio;
      EXPECT_EQ(t.files.ReadWhole(kIdx).value_or("<none>"), aplicado) << c.nome << ", start " << inicio;
    }
    // personal.dat is gone only in the case where the system folder allowed the deletion.
    EXPECT_EQ(t.files.Attributes(kDat).has_value(), c.arquivoFica) << c.nome;
  }
}

constexpr char kSistema[] = "C:\\windows\\syswow64";
// kSistema is personal.dat's folder; kTomados, the record of what was taken, lives in the data
// folder beside personal.idx.
constexpr char kTomados[] = "C:\\ProgramData\\Config\\personal.imp";

std::string Arquivo(fake::FakeFileSystem& files, const std::string& caminho) {
  return files.ReadWhole(caminho).value_or("<none>");
}

// Start 1 takes "fofo" from a personal.dat that the standard account cannot
// delete, while the data folder refuses every write: the save fails and the
// keyword lives in List1 only. What the administrator saves in that run decides
// what the later starts find.
TEST(ImportaPersonalDat, WhatAStartTookIsRecordedAtTheFirstSaveThatSucceeds) {
  enum class Acao { Remove, Acrescenta, Nada };
  struct Caso {
    const char* nome;
    Acao acao;
    bool pelaOk;         // the panel's OK instead of "Aplicar"
    bool salvaFalha;     // personal.idx cannot be written when the administrator saves
    std::string tomados;  // personal.imp at the end of the run ("<none>" none)
    Textos list1;         // at starts 2 and 3
  };
  // personal.imp holds "fofo=S" only after a save in that run succeeds. Without one, the later
  // starts take "fofo" again from personal.dat.
  const Caso casos[] = {
      {"removed and applied", Acao::Remove, false, false, "fofo=S\r\n", {}},
      {"removed and the panel's OK", Acao::Remove, true, false, "fofo=S\r\n", {}},
      {"still listed when another is applied", Acao::Acrescenta, false, false, "fofo=S\r\n", {"outra", "fofo"}},
      // Nothing was saved: the keyword is taken again rather than lost.
      {"removed, and that save fails too", Acao::Remove, false, true, "<none>", {"fofo"}},
      {"nothing saved in that run", Acao::Nada, false, false, "<none>", {"fofo"}},
  };
  for (const auto& c : casos) {
    PainelComArquivoAntigo t;
    t.files.AddFile(kDat, "fofo=S\r\n");
    // At start 1 both folders refuse writes, so neither personal.idx nor personal.imp can be
    // written. Afterwards only the system folder stays refused.
    t.files.refusedFolders = {kSistema, kDados};
    t.Inicia();
    ASSERT_EQ(Itens(t.list1), Textos{"fofo"}) << c.nome;
    ASSERT_EQ(Arquivo(t.files, kIdx), "<none>") << c.nome;
    t.files.refusedFolders = {kSistema};
    // A folder in its place: the save fails while the data folder takes other files.
    if (c.salvaFalha) t.files.AddFolder(kIdx);

    if (c.acao == Acao::Remove) {
      t.list1.SetSelected(0, true);
      t.p.Command1_Click();
    } else if (c.acao == Acao::Acrescenta) {
      t.p.Text8.SetText("outra");
      // The new word goes to the top, so the later starts read {"outra", "fofo"}.
      t.p.Command2_Click();
    }
    if (c.acao != Acao::Nada) {
      if (c.pelaOk) {
        t.p.AbreExcecoes();
        t.p.Command15_Click();
      } else {
        t.p.Command18_Click();
      }
    }
    EXPECT_EQ(Arquivo(t.files, kTomados), c.tomados) << c.nome;
    // The folder is removed so the later starts can write personal.idx again.
    if (c.salvaFalha) t.files.RemoveFolder(kIdx);

    for (int inicio = 2; inicio <= 3; ++inicio) {
      t.Inicia();
      EXPECT_EQ(Itens(t.list1), c.list1) << c.nome << ", start " << inicio;
      EXPECT_EQ(t.m.PalavrasLiberacao, Palavras(c.list1)) << c.nome << ", start " << inicio;
    }
    // personal.dat remains throughout, because the system folder still refuses its deletion.
    EXPECT_TRUE(t.files.Attributes(kDat)) << c.nome;
  }
}

// personal.imp speaks for the personal.dat it was made from. Once that file is
// gone the record goes too, so a later personal.dat is taken whole, even a title
// that the administrator removed when it came from the earlier file.
TEST(ImportaPersonalDat, TheRecordGoesWithItsFile) {
  struct Caso {
    const char* nome;
    bool apagaNoInicio;  // a start deletes it (an administrator's account); else it goes between starts
  };
  const Caso casos[] = {
      {"deleted by a later start", true},
      {"gone before a start", false},
  };
  for (const auto& c : casos) {
    PainelComArquivoAntigo t;
    t.files.AddFile(kDat, "fofo=S\r\n");
    t.files.refusedFolders = {kSistema};
    t.Inicia();
    ASSERT_EQ(Itens(t.list1), Textos{"fofo"}) << c.nome;
    // Here the data folder accepts writes, so start 1 itself records in personal.imp what it took.
    ASSERT_EQ(Arquivo(t.files, kTomados), "fofo=S\r\n") << c.nome;
    t.list1.SetSelected(0, true);
    t.p.Command1_Click();
    t.p.Command18_Click();

    t.files.refusedFolders.clear();
    if (!c.apagaNoInicio) {
      ASSERT_TRUE(t.files.RemoveFile(kDat)) << c.nome;
    }
    // The start that finds personal.dat gone, or deletes it, also deletes personal.imp.
    t.Inicia();
    EXPECT_TRUE(Itens(t.list1).empty()) << c.nome << ": the removed keyword came back";
    EXPECT_FALSE(t.files.Attributes(kDat)) << c.nome;
    EXPECT_FALSE(t.files.Attributes(kTomados)) << c.nome << ": the record outlived its file";

    t.files.AddFile(kDat, "fofo=S\r\n");
    // With nothing refused, this start takes "fofo" from the new personal.dat and deletes that
    // file and the record it writes.
    t.Inicia();
    EXPECT_EQ(Itens(t.list1), Textos{"fofo"}) << c.nome << ": the later file's title";
    EXPECT_EQ(t.m.PalavrasLiberacao, Palavras(Textos{"fofo"})) << c.nome;
    EXPECT_FALSE(t.files.Attributes(kDat)) << c.nome;
    EXPECT_FALSE(t.files.Attributes(kTomados)) << c.nome;
  }
}

// A start that may not even look at personal.dat (access denied, not "no such
// file") has not seen it go: it takes nothing and keeps the record, so the next
// start that can read the file still leaves out what the administrator removed.
TEST(ImportaPersonalDat, ARefusedLookIsNoMissingFile) {
  PainelComArquivoAntigo t;
  t.files.AddFile(kDat, "fofo=S\r\n");
  t.files.refusedFolders = {kSistema};
  t.Inicia();
  ASSERT_EQ(Itens(t.list1), Textos{"fofo"});
  t.list1.SetSelected(0, true);
  t.p.Command1_Click();
  t.p.Command18_Click();
  ASSERT_EQ(Arquivo(t.files, kTomados), "fofo=S\r\n");

  // The start may not even look into the system folder: it takes nothing and leaves personal.imp
  // as it was.
  t.files.unreadableFolders = {kSistema};
  t.Inicia();
  EXPECT_TRUE(Itens(t.list1).empty());
  EXPECT_EQ(Arquivo(t.files, kTomados), "fofo=S\r\n") << "the record went with a file that is still there";

  t.files.unreadableFolders.clear();
  // Starts 3 and 4 can read personal.dat again, and the record still keeps "fofo" out.
  for (int inicio = 3; inicio <= 4; ++inicio) {
    t.Inicia();
    EXPECT_TRUE(Itens(t.list1).empty()) << "start " << inicio << ": the removed keyword came back";
    EXPECT_EQ(t.m.PalavrasLiberacao[1], "") << "start " << inicio;
  }
  // refusedFolders was never cleared, so personal.dat is still there at the end.
  EXPECT_TRUE(t.files.Attributes(kDat));
}

}  // namespace
}  // namespace vq
