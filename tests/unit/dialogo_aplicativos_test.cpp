// The application list dialog over the engine in memory: what the words become
// in LA and in the engine's list, the refusals, removal by ticks, and the switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/listas.h"
#include "panel/dialogs/DialogoAplicativos.h"
#include "panel/pages/Configuracoes.h"
#include "tests/fake/fake_engine.h"

namespace vq {
namespace {

// Records every call on the window interface as one string in log, in call order, so a test can
// compare the exact sequence; a message is stored with the prefix "Mensagem:" before its text.
class JanelaFalsa : public IJanelaAplicativos {
 public:
  std::vector<std::string> log;
  void Mensagem(const std::string& texto) override { log.push_back("Mensagem:" + texto); }
  void FocoText1() override { log.push_back("Foco"); }
  void Fecha() override { log.push_back("Fecha"); }
};

// Members are built in declaration order, so e, janela and list1 already exist when dialogo is
// constructed from them; moving dialogo above them would hand it unbuilt objects.
struct AplicativosDialogo : ::testing::Test {
  fake::FakeEngine e;
  JanelaFalsa janela;
  MemoryListBox list1;
  DialogoAplicativos dialogo{e.m, janela, list1};

  std::string LA() { return e.m.RegistroWindows.ReadString(chaves::kConfig, "LA", "<none>"); }
  std::string BA() { return e.m.RegistroWindows.ReadString(chaves::kConfig, "BA", "<none>"); }
  // The program's start: LA read into the engine's list.
  void Inicia(const std::string& la, bool ativo = true) {
    // LA is written first because AtualizaAplicativos builds the engine's list from it.
    e.m.RegistroWindows.WriteString(chaves::kConfig, "LA", la);
    std::string vazio;
    AtualizaAplicativos(e.m, vazio);
    // The switch is set after the list is built and before Form_Load, which copies it into Check1
    // (off gives Value 0 in the first test).
    e.m.AplicativosAtivo = ativo;
    dialogo.Form_Load();
    // Form_Load's own calls are dropped so each test sees only what its actions cause.
    janela.log.clear();
  }
  std::vector<std::string> Entradas() const {
    std::vector<std::string> r;
    for (const auto& i : list1.items) r.push_back(i.text);
    return r;
  }
  // Goes the way a user does: the text is typed into Text1, then the add button is pressed.
  void Adiciona(const std::string& texto) {
    dialogo.Text1.Editado(texto);
    dialogo.Command1_Click();
  }
  // Ticks every entry whose text matches exactly, so duplicates are all ticked and a word with no
  // entry ticks nothing.
  void Marca(const std::string& entrada) {
    for (auto& i : list1.items) {
      if (i.text == entrada) i.selected = true;
    }
  }
};

using Palavras = std::vector<std::string>;

TEST_F(AplicativosDialogo, LoadShowsTheStoredWordsAndFollowsTheSwitch) {
  // The blanks around LA are dropped and the empty piece before the first semicolon shows no
  // entry, so the list holds two words and sLista gives back ";jogos;paciencia".
  Inicia("  ;jogos;paciencia  ", false);
  EXPECT_TRUE(e.m.DialogoAberto);
  EXPECT_EQ(Entradas(), (Palavras{"jogos", "paciencia"}));
  EXPECT_EQ(dialogo.sLista(), ";jogos;paciencia");
  EXPECT_EQ(dialogo.Check1.Value(), 0);
  EXPECT_FALSE(dialogo.ControlesHabilitados());

  // The click changes the engine's switch and the controls at once; only the OK writes BA.
  dialogo.Check1.Clicar();
  EXPECT_TRUE(e.m.AplicativosAtivo);
  EXPECT_TRUE(dialogo.ControlesHabilitados());
  EXPECT_EQ(BA(), "<none>") << "BA waits for the OK";
  dialogo.Form_Unload();
  EXPECT_FALSE(e.m.DialogoAberto);
}

TEST_F(AplicativosDialogo, LoadWithTheSwitchOnEnablesTheControls) {
  Inicia("");
  EXPECT_EQ(dialogo.Check1.Value(), 1);
  EXPECT_TRUE(dialogo.ControlesHabilitados());
  EXPECT_TRUE(Entradas().empty());
}

// Each row: the list before, the text typed, what the list, LA and the window
// show afterwards.
struct CasoAdicao {
  // The fields follow the row layout in the comment above.
  const char* nome;
  std::string la;
  std::string digitado;
  Palavras entradas;
  std::string laDepois;
  std::vector<std::string> log;
  // The box is emptied after an accepted word and keeps the typed text after a refusal.
  std::string textoDepois;
};

TEST_F(AplicativosDialogo, AddingWords) {
  const CasoAdicao casos[] = {
      {"trimmed and lowered", "", " Jogos ", {"jogos"}, ";jogos", {"Foco"}, ""},
      {"accented capitals lowered", ";jogos", "PACIÊNCIA", {"jogos", "paciência"}, ";jogos;paciência", {"Foco"}, ""},
      {"three letters refused", ";jogos", " abc ", {"jogos"}, ";jogos", {"Mensagem:Informe uma palavra com no mínimo 4 dígitos"},
       " abc "},
      {"a duplicate in capitals refused, the text kept", ";jogos", "JOGOS", {"jogos"}, ";jogos",
       {"Mensagem:Esta palavra já consta na lista"}, "JOGOS"},
      {"a semicolon cannot smuggle in a short word", "", "ab;cd", {"ab cd"}, ";ab cd", {"Foco"}, ""},
      {"nor stretch a short word to four characters", "", "a;;;", {}, "", {"Mensagem:Informe uma palavra com no mínimo 4 dígitos"},
       "a;;;"},
  };
  // All rows share one fixture, so list1 is emptied before each Inicia, which also rewrites LA and
  // rebuilds the engine's list.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    list1.Clear();
    Inicia(c.la);
    Adiciona(c.digitado);
    EXPECT_EQ(Entradas(), c.entradas);
    EXPECT_EQ(LA(), c.laDepois);
    EXPECT_EQ(janela.log, c.log);
    EXPECT_EQ(dialogo.Text1.Text(), c.textoDepois);
  }
}

TEST_F(AplicativosDialogo, AnAddedWordClosesProgramsAtOnce) {
  Inicia(";jogos");
  // Window 7 is recorded as already examined under a title that holds the new word; an added word
  // must drop that record.
  e.m.JanelasVistas.Adiciona(7, "meus paciência", [](platform::Hwnd, const std::string&) { return true; });
  Adiciona("Paciência");
  // The engine's list keeps an empty first element, then the words in order, lowered.
  EXPECT_EQ(e.m.ListaAplicativos, (Palavras{"", "jogos", "paciência"}));
  EXPECT_FALSE(e.m.JanelasVistas.Contem(7, "meus paciência")) << "open windows are examined again";
}

TEST_F(AplicativosDialogo, EnterAddsOnlyWhenTheBoxHoldsMoreThanBlanks) {
  Inicia("");
  dialogo.Text1.Editado("   ");
  // Key 13 with only blanks writes nothing, not even a message; key 65 adds nothing, and the later
  // 13 adds " Jogos " as ";jogos".
  dialogo.Text1_KeyDown(13);
  EXPECT_TRUE(janela.log.empty());
  dialogo.Text1.Editado(" Jogos ");
  dialogo.Text1_KeyDown(65);
  EXPECT_TRUE(Entradas().empty());
  dialogo.Text1_KeyDown(13);
  EXPECT_EQ(LA(), ";jogos");
}

// Each row: LA, the ticked entries, LA and the entries afterwards.
struct CasoRemocao {
  const char* nome;
  std::string la;
  Palavras marcadas;
  std::string laDepois;
  Palavras entradas;
};

// Removal goes by whole pieces: ticking "game" in ";game;gamer" leaves ";gamer", not a cut-down
// remainder of the longer word.
TEST_F(AplicativosDialogo, RemovingTickedWords) {
  const CasoRemocao casos[] = {
      {"a word that begins another stays apart", ";game;gamer", {"game"}, ";gamer", {"gamer"}},
      {"the last of three", ";um jogo;dois jogos;tres jogos", {"tres jogos"}, ";um jogo;dois jogos",
       {"um jogo", "dois jogos"}},
      {"two at once", ";aaaa;bbbb;cccc", {"aaaa", "cccc"}, ";bbbb", {"bbbb"}},
      {"the only word", ";jogos", {"jogos"}, "", {}},
      {"an older word with a semicolon goes whole", ";a;bcde", {"a"}, ";bcde", {"bcde"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    list1.Clear();
    Inicia(c.la);
    for (const auto& w : c.marcadas) Marca(w);
    dialogo.Command2_Click();
    EXPECT_EQ(LA(), c.laDepois);
    EXPECT_EQ(Entradas(), c.entradas);
    // The expected engine list is the empty first element followed by the entries left, in order.
    Palavras engine{""};
    for (const auto& w : c.entradas) engine.push_back(w);
    EXPECT_EQ(e.m.ListaAplicativos, engine);
    EXPECT_TRUE(janela.log.empty());
  }
}

// An account that may not write HKLM: LA keeps its old text, and the words in
// effect are the ones the dialog set, in the engine and in the dialog alike.
TEST_F(AplicativosDialogo, WordsChangeInMemoryWhenLACannotBeWritten) {
  Inicia(";jogos");
  // Only SetValueEx returns non-zero, so registry reads still work while every write of LA is
  // refused.
  e.registry.failWith = [](std::string_view call) { return call == "SetValueEx" ? 5L : 0L; };

  Marca("jogos");
  dialogo.Command2_Click();
  EXPECT_EQ(LA(), ";jogos") << "the write was refused";
  // The engine's list and the dialog's sLista follow the edit even though LA still holds the old
  // text.
  EXPECT_EQ(e.m.ListaAplicativos, (Palavras{""})) << "the removed word blocks nothing";
  EXPECT_EQ(dialogo.sLista(), "");
  EXPECT_TRUE(Entradas().empty());

  Adiciona("Paciencia");
  EXPECT_EQ(e.m.ListaAplicativos, (Palavras{"", "paciencia"}));
  EXPECT_EQ(dialogo.sLista(), ";paciencia");
  EXPECT_EQ(LA(), ";jogos");

  // Opened again in the same run, the dialog shows and edits the words in effect.
  dialogo.cmdOk_Click();
  dialogo.Form_Unload();
  list1.Clear();
  // list1 is emptied because the same dialog is loaded again; Form_Load must show the words in
  // effect, not the ";jogos" still in LA.
  dialogo.Form_Load();
  EXPECT_EQ(Entradas(), (Palavras{"paciencia"}));
  EXPECT_EQ(dialogo.sLista(), ";paciencia");
  Adiciona("xadrez");
  EXPECT_EQ(e.m.ListaAplicativos, (Palavras{"", "paciencia", "xadrez"}));
  Marca("paciencia");
  Marca("xadrez");
  dialogo.Command2_Click();
  EXPECT_EQ(e.m.ListaAplicativos, (Palavras{""}));
  EXPECT_EQ(LA(), ";jogos");
}

// With no entry ticked, remove only shows the message and leaves LA as it was.
TEST_F(AplicativosDialogo, RemovingWithNothingTickedSaysSo) {
  Inicia(";jogos");
  dialogo.Command2_Click();
  EXPECT_EQ(janela.log, (std::vector<std::string>{"Mensagem:Primeiro selecione um item na lista"}));
  EXPECT_EQ(LA(), ";jogos");
}

TEST_F(AplicativosDialogo, OkStoresTheSwitchEveryTime) {
  Inicia(";jogos", true);
  // BA is stored as the text "True" or "False" on every OK, and the window is closed; the click
  // before the second OK turns the switch off, so "False" follows.
  dialogo.cmdOk_Click();
  EXPECT_EQ(BA(), "True");
  EXPECT_EQ(janela.log, (std::vector<std::string>{"Fecha"}));
  dialogo.Check1.Clicar();
  dialogo.cmdOk_Click();
  EXPECT_EQ(BA(), "False");
  EXPECT_FALSE(e.m.AplicativosAtivo);
}

}  // namespace
}  // namespace vq
