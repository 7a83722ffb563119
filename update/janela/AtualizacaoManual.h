#pragma once
// The update window FrmUpdate without its window: one update pass per showing.
// First the program step (AtualizaPrograma) asks the update server whether a
// newer program exists and, if so, downloads its installer into the temporary
// folder and checks its SHA-256; then, only when no installer is ready, the
// site-database step (AtualizaBancoDados). With an installer ready, "&Finalizar"
// starts the checked file, and the program ends.
//
// The installer goes into a folder of this pass's own (InstaladorBaixado) and is
// held from its check on; on every road out where it is not started, the file and
// the folder go. The program's exit steps end the process without unloading the
// window or returning to a waiting pass, so they ask for that with
// RemoveInstaladorAoEncerrar; what a program killed outright left, the next pass
// removes before it asks the server.
//
// The window (update/janela/FrmUpdate_win32.h) shows Controles() after every
// change and calls the handlers by the events they are named after. The pass
// waits and downloads while the message loop runs, so the window can be closed
// in the middle of it: Form_Unload cancels the running transfer, and the pass
// ends at its next step without touching the window again.
#include <cstdint>
#include <string>

#include "engine/Module1.h"
#include "update/DL.h"
#include "update/Instalador.h"
#include "update/Principal.h"
#include "update/Textos.h"
#include "update/ValorProgresso.h"

namespace vq {

// The controls' state, as the window's layout places them (tops in twips).
struct ControlesUpdate {
  std::string Label1;
  bool Label1Visible = false;
  std::string Label2 = kMsgEstabelecendo;
  bool Label2Visible = false;
  std::string Label3 = kMsgLabel3;
  std::string Label4 = kMsgLabel4;
  bool PB1Visible = false;
  bool PB2Visible = false;
  // Image2 shows the activity frame Image1(Image2Quadro): 1 or 2 (the resting one).
  std::int32_t Image2Top = 1515;
  bool Image2Visible = true;
  std::int32_t Image2Quadro = 2;
  std::int32_t Image3Top = 1275;
  bool Image3Visible = false;
  bool Image4Visible = false;
  std::string cmdOkCaption = kCaptionOkInicial;
  bool cmdOkVisible = true;
  bool cmdOkEnabled = true;
  bool cmdCancelarVisible = true;
  // Timer1: the activity animation, every 400 ms while on.
  bool Timer1Enabled = false;
};

// What the pass needs of its window.
class IJanelaUpdate {
 public:
  virtual ~IJanelaUpdate() = default;
  // Shows the controls as the state says.
  virtual void Mostra(const ControlesUpdate& c) = 0;
  virtual IValorProgresso& PB1() = 0;
  virtual IValorProgresso& PB2() = 0;
  // A Yes/No question with the question icon, titled with the product title.
  virtual bool Pergunta(const std::string& texto) = 0;
  // Closes the window (its Form_Unload runs).
  virtual void Fecha() = 0;
};

class AtualizacaoManual {
 public:
  AtualizacaoManual(Module1& m, IJanelaUpdate& janela, IPrincipalUpdate& principal, IInstalador& instalador);

  const ControlesUpdate& Controles() const { return c_; }

  void Form_Load();
  // The pass; acts once per showing (at the first activation).
  void Form_Activate();
  void Form_Unload();
  void Timer1_Timer();
  void cmdOk_Click();
  void cmdCancelar_Click();

  // "!*!Link" and the reply when a newer program is offered; otherwise the text
  // to show.
  std::string Get_Update();

  // The program ends now: an installer of this pass that was not started goes
  // (the held file let go first), whatever the pass is doing. No yield.
  void RemoveInstaladorAoEncerrar();

  bool Iniciado() const { return Iniciado_; }
  std::uint8_t Quadro() const { return Quadro_; }
  // The installer's file name: the title without blanks, and ".exe".
  static std::string NomeInstalador();

  DL DL1, DL2, DL3;

 private:
  bool AtualizaPrograma();
  void AtualizaBancoDados();
  // Shows the state; nothing once the window is gone.
  void Aplica();
  // Espera, then true when the window has been closed meanwhile.
  bool EsperaFechada(double segundos);
  void QuadroDeRepouso();
  void FalhaConexaoBanco();
  // "&Finalizar": ends protection, so with the main window hidden only after the
  // password.
  void Finaliza();
  // Removes the downloaded installer, which will not be started, and its folder;
  // a cancelled transfer may still hold its file in the folder for a moment.
  void Descarta();

  Module1& m_;
  IJanelaUpdate& janela_;
  IPrincipalUpdate& principal_;
  IInstalador& instalador_;
  ControlesUpdate c_;
  bool Iniciado_ = false;
  std::uint8_t Quadro_ = 0;
  bool fechada_ = false;
  // The installer of this pass, from the making of its folder until it has been
  // removed: downloading, ready, or waiting to go.
  std::unique_ptr<InstaladorBaixado> baixado_;
  // It passed its check and "&Finalizar" offers it.
  bool pronto_ = false;
  // "&Finalizar" is under way (the prompt, the start, the exit steps).
  bool finalizando_ = false;
};

}  // namespace vq
