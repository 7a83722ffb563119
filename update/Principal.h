#pragma once
// What the updates need of the main window FrmMW: its tray icon, the about
// page's database line, the hourly update's timer and hidden progress bar, the
// turn of the site-database steps, and the program's exit steps with the
// password that guards them.
#include <string>

#include "update/ValorProgresso.h"
#include "update/VezBanco.h"

namespace vq {

class IPrincipalUpdate {
 public:
  virtual ~IPrincipalUpdate() = default;
  // AtualizaIconeTray and MostraBalao with the main window's tray icon.
  virtual void AtualizaIconeTray(const std::string& dica) = 0;
  virtual void MostraBalao(const std::string& texto, const std::string& titulo) = 0;
  // The about page's Label18.
  virtual void Label18(const std::string& texto) = 0;
  // TimerUp, the hourly update's timer.
  virtual void HabilitaTimerUp(bool ligado) = 0;
  // ProgressBarXP1, the hourly download's progress bar (never on screen).
  virtual IValorProgresso& ProgressBarXP1() = 0;
  // Whose turn it is to change the site database (the hourly step's or an
  // update window's).
  virtual VezBanco& VezDoBanco() = 0;
  // The main window is shown: whoever sits there has given the password.
  virtual bool Visivel() = 0;
  // The password prompt that the tray's "Sair" asks; true for the right password.
  virtual bool PedeSenha() = 0;
  // The exit steps (tray icon removed, autostart value, history saved); the
  // process ends with exit code 1.
  virtual void EncerraPrograma() = 0;
};

}  // namespace vq
