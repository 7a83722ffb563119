// The history panel over the in-memory engine: personal.ndx as our own line
// writer keeps it and the engine reads it back, release and block from the
// history all or nothing, "Limpar lista", and the panel's OK.
#include "panel/panels/PainelHistorico.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/listas.h"
#include "panel/panels/Historico.h"
#include "unit/listas_ambiente.h"

namespace vq {
namespace {

using Textos = std::vector<std::string>;
using testing::Itens;
using testing::Lista;

// The fixture creates this folder and points PastaDados at it. The ndx and history paths are built
// inside it, so every read back in these tests uses these exact strings.
constexpr char kDados[] = "C:\\ProgramData\\Config";
constexpr char kNdx[] = "C:\\ProgramData\\Config\\personal.ndx";
constexpr char kHistorico[] = "C:\\ProgramData\\Config\\mw_historico.dat";

// Each call is recorded in log with a prefix naming the call. Pergunta answers from the front of
// respostas, using up one answer per question, and answers false once the queue is empty, so a
// test that sets no answers gets "No".
class JanelaHistoricoFalsa : public IJanelaHistorico {
 public:
  Textos log;
  std::deque<bool> respostas;
  void Mensagem(const std::string& texto) override { log.push_back("Mensagem:" + texto); }
  bool Pergunta(const std::string& texto) override {
    log.push_back("Pergunta:" + texto);
    // An empty queue gives false, and then nothing is popped.
    const bool r = !respostas.empty() && respostas.front();
    if (!respostas.empty()) respostas.pop_front();
    return r;
  }
  void Command14_Click() override { log.push_back("Command14_Click"); }
};

// The constructor adds the data folder to the fake file system and stores its path, so
// GravaPaginas has somewhere to write unless a test clears PastaDados.
struct Painel : testing::AmbienteListas {
  Painel() {
    files.AddFolder(kDados);
    m.PastaDados = kDados;
  }
  JanelaHistoricoFalsa janela;
  // p holds references to the engine module, the fake frame's two list boxes and janela; janela is
  // declared above p so it is built first.
  PainelHistorico p{m, frm.bloqueados, frm.visitados, janela};

  // Entries top first; a leading "x " ticks one.
  static void Enche(MemoryListBox& l, const Textos& entradas) {
    for (const auto& e : entradas) {
      // rfind at position 0 is a prefix test, so "x foo" becomes a ticked "foo", while "xfoo" or
      // "foo" are added as written.
      const bool marcada = e.rfind("x ", 0) == 0;
      // The index passed is the current count, so each entry goes to the end and the list keeps
      // the order given, top first.
      l.AddItem(marcada ? e.substr(2) : e, l.ListCount(), 7);
      // ListCount() - 1 is the entry just appended.
      if (marcada) l.SetSelected(l.ListCount() - 1, true);
    }
  }
  // Returns the calls made so far and empties the log, so each check sees only the calls since the
  // last one.
  Textos Log() {
    Textos l = janela.log;
    janela.log.clear();
    return l;
  }
};

// For each case the titles are written with one value, the file is compared byte for byte, and
// then the engine reloads it: every S title must come back in ListaLiberacao and every N title in
// ListaBloqueio.
TEST(GravaPaginas, EveryTitleLandsInExactlyOneOfTheEnginesLists) {
  struct Caso {
    const char* nome;
    const char* antes;  // nullptr: no file
    Textos titulos;
    char valor;
    std::string depois;
    Textos liberadas, bloqueadas;
  };
  // In "duplicate lines collapse", foo appears three times and writing foo=N leaves one foo line
  // in the place of the first. In "a=b", the title read back is the text before the last '='. In
  // "a line break becomes a blank", both \r and \n turn into blanks, giving "abc  def=S", and then
  // "=N" is appended.
  const Caso casos[] = {
      {"a new file", nullptr, {"fotos da praia"}, 'S', "[persona]\r\nfotos da praia=S\r\n", {"fotos da praia"}, {}},
      {"appended after the others", "[persona]\r\nabc=N\r\n", {"def"}, 'S', "[persona]\r\nabc=N\r\ndef=S\r\n",
       {"def"}, {"abc"}},
      {"S turned into N in place", "[persona]\r\nfoo=S\r\nbar=N\r\n", {"foo"}, 'N',
       "[persona]\r\nfoo=N\r\nbar=N\r\n", {}, {"foo", "bar"}},
      {"duplicate lines collapse", "[persona]\r\nfoo=S\r\nbar=N\r\nfoo=N\r\nfoo=S\r\n", {"foo"}, 'N',
       "[persona]\r\nfoo=N\r\nbar=N\r\n", {}, {"foo", "bar"}},
      {"a title holding =", "[persona]\r\na=b=S\r\n", {"a=b"}, 'N', "[persona]\r\na=b=N\r\n", {}, {"a=b"}},
      {"a title beginning with [", "[persona]\r\n[resolvido] problema x=S\r\n", {"[resolvido] problema x"}, 'N',
       "[persona]\r\n[resolvido] problema x=N\r\n", {}, {"[resolvido] problema x"}},
      {"a title with ; and a trailing blank", nullptr, {";comentario ", "fim "}, 'S',
       "[persona]\r\n;comentario =S\r\nfim =S\r\n", {";comentario ", "fim "}, {}},
      {"a line break becomes a blank", nullptr, {"abc\r\ndef=S"}, 'N', "[persona]\r\nabc  def=S=N\r\n", {},
       {"abc  def=S"}},
      {"the same title twice in one write", nullptr, {"foo", "foo"}, 'N', "[persona]\r\nfoo=N\r\n", {}, {"foo"}},
      {"an empty title is no page", "[persona]\r\n", {"", "x1"}, 'S', "[persona]\r\nx1=S\r\n", {"x1"}, {}},
      {"a file without its section gets one", "old=N\r\n", {"new"}, 'S', "[persona]\r\nold=N\r\nnew=S\r\n",
       {"new"}, {"old"}},
  };
  // A fresh Painel for each case, so no file or list carries over from the case before.
  for (const auto& c : casos) {
    Painel t;
    if (c.antes) t.files.AddFile(kNdx, c.antes);
    ASSERT_TRUE(GravaPaginas(t.m, c.titulos, c.valor)) << c.nome;
    EXPECT_EQ(t.files.ReadWhole(kNdx).value_or("<none>"), c.depois) << c.nome;
    // A missing file reads as attributes 0 and passes; whenever the file exists, the hidden bit
    // must be clear.
    EXPECT_EQ(t.files.Attributes(kNdx).value_or(0) & platform::kAttrHidden, 0u) << c.nome << ": never hidden";
    // CarregaListas reads personal.ndx back, so the two lists show what the engine makes of the
    // written bytes.
    CarregaListas(t.m);
    EXPECT_EQ(t.m.ListaLiberacao, Lista(c.liberadas)) << c.nome;
    EXPECT_EQ(t.m.ListaBloqueio, Lista(c.bloqueadas)) << c.nome;
  }
}

// While writes fail, GravaPaginas returns false and the earlier content stays unchanged; an empty
// data folder path also gives false.
TEST(GravaPaginas, ARefusedWriteKeepsTheFile) {
  Painel t;
  t.files.AddFile(kNdx, "[persona]\r\nfoo=S\r\n");
  t.files.failWrites = true;
  EXPECT_FALSE(GravaPaginas(t.m, {"foo"}, 'N'));
  t.files.failWrites = false;
  EXPECT_EQ(t.files.ReadWhole(kNdx), "[persona]\r\nfoo=S\r\n");

  // A second fixture whose data folder path is emptied after construction.
  Painel semPasta;
  semPasta.m.PastaDados.clear();
  EXPECT_FALSE(GravaPaginas(semPasta.m, {"foo"}, 'N'));
}

// Command8 writes the ticked entries of the blocked list as S, and Command6 writes the ticked
// visited entries as N. The browser suffix after " - " is cut from each title. Entries leave the
// list only when the write succeeded; with nothing ticked there is only a message.
TEST(PainelHistorico, ReleaseAndBlockFromTheHistory) {
  struct Caso {
    const char* nome;
    bool libera;  // Command8 on the blocked list, else Command6 on the visited list
    Textos lista;
    bool falha;
    Textos listaDepois;
    const char* arquivo;  // nullptr: no file
    Textos log;
  };
  const Caso casos[] = {
      {"release two, the browser's name stripped", true,
       {"nova", "x foo - google chrome", "outra", "x bar - opera"}, false, {"nova", "outra"},
       "[persona]\r\nfoo=S\r\nbar=S\r\n", {}},
      {"block one", false, {"x [resolvido] fotos - google chrome", "outra"}, false, {"outra"},
       "[persona]\r\n[resolvido] fotos=N\r\n", {}},
      {"nothing ticked to release", true, {"foo"}, false, {"foo"}, nullptr, {"Mensagem:" + std::string(kMsgSelecioneLiberar)}},
      {"nothing ticked to block", false, {"foo"}, false, {"foo"}, nullptr, {"Mensagem:" + std::string(kMsgSelecioneBloquear)}},
      {"a refused write removes nothing", true, {"x foo", "x bar"}, true, {"foo", "bar"}, nullptr,
       {"Mensagem:" + std::string(kMsgFalhaPaginas)}},
  };
  for (const auto& c : casos) {
    Painel t;
    // The list the chosen button works on: Command8 reads the blocked list and Command6 the
    // visited list.
    auto& lista = c.libera ? t.frm.bloqueados : t.frm.visitados;
    Painel::Enche(lista, c.lista);
    // "antiga" is in no file, so it disappears only if the panel makes the engine reread
    // personal.ndx; the check after the click uses this to tell whether a reload happened.
    t.m.ListaBloqueio = Lista({"antiga"});
    // Writes fail only during the click; they are allowed again before the checks.
    t.files.failWrites = c.falha;
    if (c.libera) {
      t.p.Command8_Click();
    } else {
      t.p.Command6_Click();
    }
    t.files.failWrites = false;
    EXPECT_EQ(Itens(lista), c.listaDepois) << c.nome;
    EXPECT_EQ(t.files.ReadWhole(kNdx).value_or("<none>"), c.arquivo ? c.arquivo : "<none>") << c.nome;
    EXPECT_EQ(t.Log(), c.log) << c.nome;
    // Written titles act at once: the engine's lists were read again.
    EXPECT_EQ(t.m.ListaBloqueio == Lista({"antiga"}), c.arquivo == nullptr) << c.nome;
    // Removing entries must not create the history file.
    EXPECT_FALSE(t.files.Attributes(kHistorico)) << c.nome << ": removing entries does not save the history";
  }
}

// Command7 empties the visited list and saves what remains of both lists. Command9 then empties
// the blocked list and saves again.
TEST(PainelHistorico, ClearingAListSavesBothLists) {
  Painel t;
  Painel::Enche(t.frm.bloqueados, {"b1", "b2"});
  Painel::Enche(t.frm.visitados, {"v1"});
  t.p.Command7_Click();
  EXPECT_EQ(t.frm.visitados.ListCount(), 0);
  // Only the blocked entries remain; each becomes a line "B:" plus its text, ending in CRLF.
  EXPECT_EQ(t.files.ReadWhole(kHistorico), "B:b1\r\nB:b2\r\n");
  t.p.Command9_Click();
  // An empty string, not a missing file: the history is rewritten with no lines.
  EXPECT_EQ(t.files.ReadWhole(kHistorico), "");
}

// Before any opener the panel shows page 1, the blocked pages. AbreBloquear(true, caption)
// switches to page 2 with its heading, picture and help topic. AbreLiberar(true) switches back.
TEST(PainelHistorico, OpenersChooseThePageTheHeadingAndTheCaption) {
  Painel t;
  EXPECT_EQ(t.p.Pagina(), 1);
  EXPECT_EQ(t.p.Label11(), "Abaixo são listadas as páginas que foram bloqueadas.");
  EXPECT_STREQ(t.p.TopicoAjuda(), "Liberar_sites.htm");

  t.p.AbreBloquear(true, "&OK");
  EXPECT_TRUE(t.p.Visivel());
  EXPECT_EQ(t.p.Pagina(), 2);
  EXPECT_EQ(t.p.Command12Caption(), "&OK");
  EXPECT_EQ(t.p.Label11(), "Abaixo são listadas as páginas que foram liberadas.");
  EXPECT_TRUE(t.p.ImgBloquearSitesVisivel());
  EXPECT_FALSE(t.p.ImgLiberarSitesVisivel());
  EXPECT_STREQ(t.p.TopicoAjuda(), "Bloquear_sites.htm");

  t.p.AbreLiberar(true);
  EXPECT_EQ(t.p.Pagina(), 1);
  // Without a caption argument AbreLiberar sets "&OK " with a trailing blank; the OK test uses
  // this difference from "&OK" to choose what happens on close.
  EXPECT_EQ(t.p.Command12Caption(), "&OK ");
  EXPECT_EQ(t.p.Label11(), "Abaixo são listadas as páginas que foram bloqueadas.");
  EXPECT_FALSE(t.p.ImgBloquearSitesVisivel());
  EXPECT_TRUE(t.p.ImgLiberarSitesVisivel());

  // With no arguments both pictures are hidden and the heading AbreLiberar set stays as it was.
  t.p.AbreBloquear();
  EXPECT_FALSE(t.p.ImgBloquearSitesVisivel());
  EXPECT_FALSE(t.p.ImgLiberarSitesVisivel());
  EXPECT_EQ(t.p.Label11(), "Abaixo são listadas as páginas que foram bloqueadas.") << "kept when not modal";
}

// With entries ticked, OK asks a question. Yes releases or blocks the ticked entries, and No
// unticks them all. Then a caption of "&OK" hands over to the window's Command14_Click and the
// panel stays visible, while "&OK " only hides the panel.
TEST(PainelHistorico, OkAsksAboutTickedEntriesThenClosesByItsCaption) {
  struct Caso {
    const char* nome;
    bool liberar;  // opened on the blocked pages
    std::string botao;
    bool marcada, resposta;
    Textos lista;  // after, with "x " for a ticked entry
    Textos log;
    bool visivel;
  };
  // "No unticks them all" keeps foo in the list but unticked. "nothing ticked" asks nothing, so
  // its queued answer is never used.
  const Caso casos[] = {
      {"Yes releases, then only the panel closes", true, "&OK ", true, true, {"outra"},
       {"Pergunta:Deseja liberar os itens que estão marcados?"}, false},
      {"No unticks them all", true, "&OK ", true, false, {"foo", "outra"},
       {"Pergunta:Deseja liberar os itens que estão marcados?"}, false},
      {"from the tray the window's OK runs", false, "&OK", true, true, {"outra"},
       {"Pergunta:Deseja bloquear os itens que estão marcados?", "Command14_Click"}, true},
      {"nothing ticked: no question", false, "&OK ", false, true, {"foo", "outra"}, {}, false},
  };
  for (const auto& c : casos) {
    Painel t;
    auto& lista = c.liberar ? t.frm.bloqueados : t.frm.visitados;
    Painel::Enche(lista, {c.marcada ? "x foo" : "foo", "outra"});
    if (c.liberar) {
      t.p.AbreLiberar(true, c.botao);
    } else {
      t.p.AbreBloquear(true, c.botao);
    }
    // Exactly one answer is queued for each case.
    t.janela.respostas = {c.resposta};
    t.p.Command12_Click();
    Textos depois;
    // The list is rebuilt in Enche's notation, "x " for a ticked entry, so the expected state
    // reads like the input.
    for (const auto& i : lista.items) depois.push_back((i.selected ? "x " : "") + i.text);
    EXPECT_EQ(depois, c.lista) << c.nome;
    EXPECT_EQ(t.Log(), c.log) << c.nome;
    EXPECT_EQ(t.p.Visivel(), c.visivel) << c.nome;
  }
}

}  // namespace
}  // namespace vq
