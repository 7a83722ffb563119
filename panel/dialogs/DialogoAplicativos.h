#pragma once
// The application list dialog "VN - Bloqueio de Aplicativos": the words that,
// found in a program's window title, make the engine close that program, and the
// switch that turns application blocking on and off.
//
// Each added or removed word is stored at once in LA and handed to the engine
// (AtualizaAplicativos); the switch acts at once and is stored in BA only by the
// dialog's OK. A window binds its controls to the public objects: Check1
// "Ativar bloqueio de Aplicativos" (Clicar on a click), Text1 (Editado), the
// enabled state of Command1, Command2, List1 and Text1 to ControlesHabilitados,
// and List1 is the window's list box with a tick box before each entry (ticked
// entries count as selected).
#include <string>

#include "engine/ListBox.h"
#include "engine/Module1.h"
#include "panel/Controles.h"

namespace vq {

inline constexpr char kTituloDialogoAplicativos[] = "VN - Bloqueio de Aplicativos";
inline constexpr char kAplicativosLabel1[] =
    "Para bloquear um aplicatico, basta adicionar, na lista ao lado, o título ou parte do título do Aplicativo.";
inline constexpr char kAplicativosLabel2[] =
    "Você pode verificar o título na barra de título (veja a figura abaixo) , ou na barra de tarefas.";
inline constexpr char kAplicativosLabel3[] = "Utilize este recurso com atenção";
inline constexpr char kAplicativosLabel4[] = "Bloqueio de Aplicativos e jogos";
inline constexpr char kAplicativosCheck1[] = "Ativar bloqueio de Aplicativos";
inline constexpr char kAplicativosFrame2[] = "Adicionar programa ";
inline constexpr char kAplicativosCommand1[] = "Adicionar";
inline constexpr char kAplicativosCommand2[] = "Remover item selecionado";
inline constexpr char kMsgPalavraCurta[] = "Informe uma palavra com no mínimo 4 dígitos";
inline constexpr char kMsgPalavraRepetida[] = "Esta palavra já consta na lista";
inline constexpr char kMsgNadaSelecionado[] = "Primeiro selecione um item na lista";

// The value that stores the switch: "True" or "False".
inline constexpr char kValorAplicativosAtivo[] = "BA";
inline constexpr char kValorListaAplicativos[] = "LA";

// What the model needs of its window.
class IJanelaAplicativos {
 public:
  virtual ~IJanelaAplicativos() = default;
  // A message box with the OK button alone, no icon and the application title.
  virtual void Mensagem(const std::string& texto) = 0;
  virtual void FocoText1() = 0;
  // Closes the dialog; Form_Unload follows.
  virtual void Fecha() = 0;
};

class DialogoAplicativos {
 public:
  DialogoAplicativos(Module1& m, IJanelaAplicativos& janela, IListBox& list1);
  DialogoAplicativos(const DialogoAplicativos&) = delete;
  DialogoAplicativos& operator=(const DialogoAplicativos&) = delete;

  CaixaMarcacao Check1;
  CaixaTexto Text1;
  // Command1, Command2, List1 and Text1 are enabled exactly while the switch is on.
  Propriedade<bool> ControlesHabilitados{false};
  // The stored list as LA holds it: each word preceded by ";".
  const std::string& sLista() const { return sLista_; }

  void Form_Load();
  void Form_Unload();
  void Command1_Click();
  // Enter in Text1 adds the word when the box holds more than blanks.
  void Text1_KeyDown(int tecla);
  void Command2_Click();
  // "&OK" and the close picture imgOk: store BA and close.
  void cmdOk_Click();

 private:
  void Check1_Click();

  Module1& m_;
  IJanelaAplicativos& janela_;
  IListBox& list1_;
  std::string sLista_;
};

// The word that Text1 holds as the dialog stores it: a ";" becomes a blank (LA
// splits at ";", so one would smuggle in a second, shorter word), blanks are cut
// off both ends, and the text is lowered.
std::string PalavraAplicativo(std::string_view texto);

// sLista without every ";" + palavra that is followed by ";" or the end (a longer
// word that begins with palavra stays).
std::string RemovePalavra(std::string_view lista, std::string_view palavra);

}  // namespace vq
