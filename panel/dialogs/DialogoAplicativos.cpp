/*
 * Implements the application list dialog's model. Two helpers work on words: one normalizes a
 * typed word, and one strips a word from the list kept as ";" + word per entry. The handlers keep
 * sLista_, the list box and the engine in step. Form_Load fills the list box from the words in
 * effect. Each add or removal rewrites sLista_ and hands it on at once. The switch reaches the
 * registry only through cmdOk_Click.
 */
#include "panel/dialogs/DialogoAplicativos.h"

#include <algorithm>

#include "engine/listas.h"
#include "panel/pages/Configuracoes.h"
#include "panel/pages/SenhaRegras.h"
#include "platform/text.h"

namespace vq {
namespace {

// Trims only the space character; tabs and other blanks at the ends stay.
std::string_view SemBrancosNasPontas(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string PalavraAplicativo(std::string_view texto) {
  std::string t(texto);
  // Example: " Jogo;X " becomes " Jogo X ", then is trimmed to "Jogo X" and lowered to "jogo x".
  std::replace(t.begin(), t.end(), ';', ' ');
  return Minusculas(SemBrancosNasPontas(t));
}

std::string RemovePalavra(std::string_view lista, std::string_view palavra) {
  // The search looks for ";" + palavra, so a hit always starts at a word boundary; the test on fim
  // then requires the word to end there too.
  std::string alvo(1, ';');
  alvo += palavra;
  std::string resto(lista);
  std::size_t de = 0;
  for (;;) {
    const auto p = resto.find(alvo, de);
    if (p == std::string::npos) return resto;
    const auto fim = p + alvo.size();
    // Trace: removing "jogo" from ";jogos;jogo" finds p=0 but resto[5] is 's', so de becomes 1; it
    // then finds p=6 with fim at the end, erases it and returns ";jogos".
    if (fim == resto.size() || resto[fim] == ';') {
      resto.erase(p, alvo.size());
      // After an erase the next word now starts at p, so the search resumes there and every copy
      // of the word goes.
      de = p;
    } else {
      de = p + 1;
    }
  }
}

DialogoAplicativos::DialogoAplicativos(Module1& m, IJanelaAplicativos& janela, IListBox& list1)
    : m_(m), janela_(janela), list1_(list1) {
  Check1.Click = [this](Origem) { Check1_Click(); };
}

void DialogoAplicativos::Form_Load() {
  m_.DialogoAberto = true;
  Check1.SetValue(m_.AplicativosAtivo ? 1 : 0);
  ControlesHabilitados.Set(m_.AplicativosAtivo);
  // The words in effect rather than LA read again: when LA could not be written
  // (an account without the right to), the engine's list is what blocks.
  sLista_ = std::string(SemBrancosNasPontas(TextoAplicativos(m_)));
  // With no words in effect the list box stays empty, whatever ListaAplicativos holds.
  if (sLista_.empty()) return;
  // Starts at index 1, so element 0 of ListaAplicativos never enters the list box.
  for (std::size_t i = 1; i < m_.ListaAplicativos.size(); ++i) {
    list1_.AddItem(m_.ListaAplicativos[i], list1_.ListCount());
  }
}

void DialogoAplicativos::Form_Unload() { m_.DialogoAberto = false; }

void DialogoAplicativos::Check1_Click() {
  m_.AplicativosAtivo = Check1.Marcada();
  ControlesHabilitados.Set(m_.AplicativosAtivo);
}

void DialogoAplicativos::Command1_Click() {
  const std::string w = PalavraAplicativo(Text1.Text());
  // The minimum length is checked on the trimmed, lowered word and counts bytes.
  if (w.size() < kTamanhoMinimoPalavra) {
    janela_.Mensagem(kMsgPalavraCurta);
    return;
  }
  // While sLista_ is empty the repeat check is skipped, so a first word that is long enough is
  // always taken.
  if (!sLista_.empty() && std::find(m_.ListaAplicativos.begin(), m_.ListaAplicativos.end(), w) !=
                              m_.ListaAplicativos.end()) {
    janela_.Mensagem(kMsgPalavraRepetida);
    return;
  }
  list1_.AddItem(w, list1_.ListCount());
  // Appended in LA's form and handed to the engine in full each time.
  sLista_ += ";" + w;
  AtualizaAplicativos(m_, sLista_);
  Text1.SetText("");
  janela_.FocoText1();
}

void DialogoAplicativos::Text1_KeyDown(int tecla) {
  if (tecla == kTeclaEnter && !SemBrancosNasPontas(Text1.Text()).empty()) Command1_Click();
}

void DialogoAplicativos::Command2_Click() {
  auto primeiraMarcada = [this] {
    for (int i = 0; i < list1_.ListCount(); ++i) {
      if (list1_.Selected(i)) return i;
    }
    return -1;
  };
  int i = primeiraMarcada();
  if (i < 0) {
    janela_.Mensagem(kMsgNadaSelecionado);
    return;
  }
  // Removes every ticked entry one by one, searching from the start again after each removal
  // because the indexes shift.
  for (; i >= 0; i = primeiraMarcada()) {
    const std::string w = list1_.List(i);
    list1_.RemoveItem(i);
    // Drops every copy of the word from sLista_, although only this entry leaves the list box.
    sLista_ = RemovePalavra(sLista_, w);
    if (sLista_.empty()) {
      // AtualizaAplicativos takes an empty text as "read LA", which would bring
      // the old words back when this write fails: the engine empties its list
      // whatever the registry did.
      m_.RegistroWindows.WriteString(chaves::kConfig, kValorListaAplicativos, "");
      DefineAplicativos(m_, sLista_);
    } else {
      AtualizaAplicativos(m_, sLista_);
    }
  }
}

void DialogoAplicativos::cmdOk_Click() {
  // Only the switch is written here; the words were stored as they changed.
  m_.RegistroWindows.WriteString(chaves::kConfig, kValorAplicativosAtivo, Check1.Marcada() ? "True" : "False");
  janela_.Fecha();
}

}  // namespace vq
