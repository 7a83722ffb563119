#pragma once
// What the settings and the password page need of the configuration window
// itself. The window implements it; tests record the calls.
#include <string>

namespace vq {

// Page indexes of the window's page array.
inline constexpr int kPaginaBloqueio = 0;
inline constexpr int kPaginaSenha = 2;
inline constexpr int kPaginaSobre = 3;

class IJanelaConfig {
 public:
  enum class Campo { Text3, Text2 };

  virtual ~IJanelaConfig() = default;
  // A message box with the OK button alone, no icon and the application title;
  // returns when the user has closed it. Line breaks are single CRs.
  virtual void Mensagem(const std::string& texto) = 0;
  // Shows page `pagina` of the window (Menu(2): the password page).
  virtual void Menu(int pagina) = 0;
  // Gives the keyboard focus to a password box.
  virtual void Foco(Campo campo) = 0;
  // Switches the scan timer on or off.
  virtual void HabilitaTimer1(bool ligado) = 0;
  virtual void AdicionaIconeTray(const std::string& dica) = 0;
  virtual void RemoveIconeTray() = 0;
  // The new-password notice, modal, owned by the main window; returns when it
  // has closed.
  virtual void MostraAtencao() = 0;
  // The keyword panel's controls of each list are enabled exactly while its
  // switch is on.
  virtual void HabilitaListaLiberacao(bool habilitada) = 0;
  virtual void HabilitaListaBloqueio(bool habilitada) = 0;
};

}  // namespace vq
