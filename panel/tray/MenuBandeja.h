#pragma once
// The tray icon's menu: the administrator's way into everything while the main
// window is hidden. LinhasMenu says which items the menu shows, which are
// enabled and which go through the password prompt, for the window's state at
// the pop-up; MenuBandeja runs the chosen item.
#include <string>
#include <vector>

namespace vq {

enum class ItemMenu {
  Separador,
  MnConfigurar,
  MnAplicativos,
  MnEx,
  MnBloc,
  MnLib,
  MnUpdate,
  MnAjuda,
  mnsobre,
  MnPlay,
  MnPausar,
  MsSair,
};

inline constexpr char kTituloFrmMenu[] = "VN-Menu";
inline constexpr char kCaptionMenu[] = "Menu";

// One line of the menu as it pops up.
struct LinhaMenu {
  ItemMenu item;
  const char* caption;  // empty for a separator
  bool habilitado;
  // Choosing it asks for the password first.
  bool senha;
  bool operator==(const LinhaMenu& o) const;
};

// The lines of the menu, in order, for the main window shown or hidden and
// protection paused or not. The update window's item stays greyed until the
// program has an update window (atualizacaoDisponivel).
std::vector<LinhaMenu> LinhasMenu(bool janelaVisivel, bool pausado, bool atualizacaoDisponivel);

// What the items need of the main window and the program.
class IJanelaMenu {
 public:
  virtual ~IJanelaMenu() = default;
  virtual bool Visivel() = 0;
  // The password gate: the prompt, modal; true when the right password was typed.
  virtual bool PedeSenha() = 0;
  // Normal window state, shown.
  virtual void Mostra() = 0;
  // The application list dialog modal over the shown window (its switch box
  // follows the dialog afterwards), or alone and modeless while it is hidden.
  virtual void AbreAplicativos() = 0;
  virtual void MostraAplicativosSemModal() = 0;
  // The keyword panel, and the history panel on its block or release page; botao
  // is the caption of the panel's OK ("&OK " inside the open window, "&OK" when
  // the tray opened the hidden window for it).
  virtual void AbreExcecoes(const std::string& botao) = 0;
  virtual void AbreBloquear(bool modal, const std::string& botao) = 0;
  virtual void AbreLiberar(bool modal, const std::string& botao) = 0;
  virtual void AbreUpdate(bool modal) = 0;
  // Ajuda.chm of the program's folder, by the shell; nothing tested or shown.
  virtual void AbreArquivoAjuda() = 0;
  // The about box, modal.
  virtual void MostraSobre() = 0;
  virtual void MnPausar_Click() = 0;
  virtual void MnPlay_Click() = 0;
  // The main window's life cycle runs these two: "Configurar o Varnel" (the
  // password, then the window) and "Sair" (the password whether the window is
  // shown or not, then the exit steps).
  virtual void MnConfigurar_Click() = 0;
  virtual void MsSair_Click() = 0;
};

class MenuBandeja {
 public:
  explicit MenuBandeja(IJanelaMenu& janela) : janela_(janela) {}

  // Runs the item the user chose.
  void Escolhe(ItemMenu item);

  void MnAplicativos_Click();
  void MnEx_Click();
  void MnBloc_Click();
  void MnLib_Click();
  void MnUpdate_Click() { janela_.AbreUpdate(false); }
  void MnAjuda_Click() { janela_.AbreArquivoAjuda(); }
  void mnsobre_Click() { janela_.MostraSobre(); }

 private:
  // The roads that open the hidden window for a panel: the password, then the
  // panel, then the window.
  template <class Abre>
  void AbreNaJanela(Abre abre);

  IJanelaMenu& janela_;
};

}  // namespace vq
