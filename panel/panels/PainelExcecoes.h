#pragma once
// The keyword panel PicExcecoes: the release keywords (List1, tab "Liberar") and
// the block keywords (List3, tab "Bloquear"), their list switches (CheckLB,
// CheckBL, kept in Configuracoes), adding and removing keywords, and saving both
// lists to personal.idx and the engine's keyword arrays.
//
// The panel's OK button Command15 carries the panel's mode in its caption: "&OK "
// (one trailing blank) when it was opened inside the open window, so that its OK
// only hides the panel; "&OK" when the tray menu opened it while the window was
// hidden, so that its OK runs the window's own OK.
//
// The window binds its controls to the public control objects (Controles.h) and
// calls the handlers by the events they are named after.
#include <string>

#include "engine/ListBox.h"
#include "engine/Module1.h"
#include "engine/listas.h"
#include "panel/Controles.h"
#include "panel/pages/Configuracoes.h"

namespace vq {

// A keyword list holds at most this many entries: the engine's arrays hold
// indexes 1 to kMaximoPalavras.
inline constexpr int kMaximoPalavras = 50;
inline constexpr int kMaximoPalavra = static_cast<int>(kTamanhoMaximoPalavra);

inline constexpr char kArquivoExcecoes[] = "personal.idx";
inline constexpr char kOkNaJanela[] = "&OK ";
inline constexpr char kOkDaBandeja[] = "&OK";
inline constexpr char kRemoverSelecionados[] = "Remover da lista os itens selecionados";
inline constexpr char kMsgFalhaExcecoes[] =
    "Não foi possível gravar as informações no arquivo de configuração do Varnel Quimbar";
inline constexpr char kMsgPalavraMinima[] = "Informe uma palavra ou frase que contenha no mínimo 4 caracteres";
inline constexpr char kMsgListaCheia[] = "No máximo 50 itens nesta lista";
inline constexpr char kMsgJaConsta[] = "Este item já consta na lista";
inline constexpr char kMsgSelecioneItem[] = "Primeiro selecione um item na lista";

// Saves both lists: personal.idx in the data folder, written whole (sections LB
// and BL, keys "1" to "n" from the top of each list and "qt"; hidden), and the
// keyword arrays, which are filled from the lists even when the file could not be
// written. Every window is examined again afterwards. "" on success, else
// kMsgFalhaExcecoes. At most kMaximoPalavras entries of a list are kept. A save
// that succeeds also records what the start's import of personal.dat took, when
// that waits for one (ExcecoesSalvas, engine/listas.h).
std::string SalvaExcecoes(Module1& m, const IListBox& list1, const IListBox& list3);

// What the panel needs of its window.
class IJanelaExcecoes {
 public:
  enum class Controle { Text8, Text7, List1, List3 };
  virtual ~IJanelaExcecoes() = default;
  // Message boxes with the application title: OK alone, and a Yes/No question
  // (true for Yes). Line breaks are single CRs.
  virtual void Mensagem(const std::string& texto) = 0;
  virtual bool Pergunta(const std::string& texto) = 0;
  virtual void Foco(Controle controle) = 0;
  // Selects the whole text of an entry box.
  virtual void SelecionaTudo(Controle caixa) = 0;
  // The window's OK: saves every setting and hides the window when that succeeds.
  virtual void Command14_Click() = 0;
};

class PainelExcecoes {
 public:
  PainelExcecoes(Module1& m, Configuracoes& config, IListBox& list1, IListBox& list3, IJanelaExcecoes& janela)
      : m_(m), config_(config), list1_(list1), list3_(list3), janela_(janela) {}
  PainelExcecoes(const PainelExcecoes&) = delete;
  PainelExcecoes& operator=(const PainelExcecoes&) = delete;

  Propriedade<bool> Visivel{false};  // PicExcecoes shown
  // The tab shown: 1 release (PicEx(1)), 2 block (PicEx(2), the first time).
  Propriedade<int> Aba{2};
  CaixaTexto Text8;  // release entry box
  CaixaTexto Text7;  // block entry box
  Propriedade<std::string> Command1Caption{kRemoverSelecionados};
  Propriedade<std::string> Command15Caption{kOkDaBandeja};
  Propriedade<bool> Command18Habilitado{false};  // "A&plicar"
  // The lists changed since their last save that succeeded.
  bool ExcecoesAlteradas = false;

  // AbreExceções: shows the panel on the tab shown last; `botao` is Command15's
  // caption. The window hides the history panel.
  void AbreExcecoes(const std::string& botao = kOkNaJanela);
  void labelEx_Click(int indice);

  void Command2_Click();  // add the text of Text8 to List1
  void Command4_Click();  // add the text of Text7 to List3
  // Enter (key code 13) adds whatever the box holds; other keys are the box's.
  void Text8_KeyDown(int tecla);
  void Text7_KeyDown(int tecla);
  void Command1_Click();  // remove the selected entries of List1
  void Command3_Click();  // the same on List3
  // A click in List1; `atual` is its current entry.
  void List1_Click(int atual);
  void Command18_Click();  // the panel's Apply
  void Command15_Click();  // the panel's OK and its close picture Image7

 private:
  struct Lado {
    CaixaTexto& texto;
    IListBox& lista;
    IListBox& outra;
    IJanelaExcecoes::Controle caixa;
    IJanelaExcecoes::Controle controleLista;
  };
  Lado Liberacao();
  Lado Bloqueio();
  void Adiciona(Lado lado);
  void Remove(Lado lado);
  void Alterou();
  // Saves the lists and shows a failure; true when they were saved.
  bool SalvaAlteradas();
  std::string Salva() { return SalvaExcecoes(m_, list1_, list3_); }

  Module1& m_;
  Configuracoes& config_;
  IListBox& list1_;
  IListBox& list3_;
  IJanelaExcecoes& janela_;
};

}  // namespace vq
