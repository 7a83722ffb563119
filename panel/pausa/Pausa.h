#pragma once
// Pausing protection for a chosen time and resuming it. While the pause flag is
// set the scan does nothing, file downloads are allowed again through the
// Internet zone's download action (when they are blocked), the tray icon shows
// its paused picture with the remaining time in its tip, and the main window
// shows a paused panel with the remaining time.
//
// Pausa holds the pause state of the main window (its pause timer, blink timer,
// the paused panel and its labels, the tray menu's two pause items) and every
// road in and out of a pause; the shared variables ProtecaoPausada, TempoPausa,
// SegundosPausados and PausaAberta live in Module1. DialogoPausa is the pause
// dialog "Pausar proteção". The main window binds its controls to the
// Propriedade objects and runs TimerPause_Timer every second while
// TimerPauseLigado() and TimerAtivado_Timer every 300 ms while TimerAtivadoLigado().
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/Module1.h"
#include "panel/Controles.h"

namespace vq {

inline constexpr char kTituloFrmPause[] = "Pausar proteção";
inline constexpr char kPausaLabel5[] = "Pausar a proteção";
inline constexpr char kPausaLabel1[] = "A proteção será suspensa";
inline constexpr char kPausaLabel2[] = "Habilitar proteção novamente:";
inline constexpr char kPausaLabel4[] = "Pausar pelos próximos ";
inline constexpr char kPausaLabel6[] = "A proteção será reniciada em";
inline constexpr char kPausaLabel3[] = "Senha:";
inline constexpr char kPausaCmdOk[] = "Ok";
inline constexpr char kRestam[] = "Restam ";
inline constexpr char kLbAtivado[] = "Ativado";

inline constexpr char kMsgBalaoPausa[] = "Temporariamente dasativado pelo usuário";
inline constexpr char kMsgBalaoUmMinuto[] = "A proteção será ativada em 1 minuto";
inline constexpr char kMsgBalaoRetomada[] = "A proteção do Varnel Quimbar está habilitada";
inline constexpr char kTituloBalaoPausa[] = "Varnel Quimbar";
inline constexpr char kMsgInformeSenha[] = "Você deve informar sua senha de acesso.";
inline constexpr char kMsgSenhaIncorreta[] = "A senha está incorreta";
inline constexpr char kTituloAvisoPausa[] = "Atenção";

inline constexpr int kIntervaloTimerPauseMs = 1000;
inline constexpr int kIntervaloTimerAtivadoMs = 300;

// The durations of the dialog's list, in its order.
struct DuracaoPausa {
  const char* texto;
  std::int32_t segundos;
};
inline constexpr DuracaoPausa kDuracoesPausa[] = {
    {"1 minuto", 60},    {"3 minutos", 180},  {"5 minutos", 300},
    {"15 minutos", 900}, {"30 minutos", 1800}, {"1 hora", 3600},
};
inline constexpr int kNumeroDuracoes = static_cast<int>(std::size(kDuracoesPausa));

// What the pause needs of the main window and the tray icon.
class IJanelaPausa {
 public:
  virtual ~IJanelaPausa() = default;
  // The main window is shown.
  virtual bool Visivel() = 0;
  // The scan timer.
  virtual void HabilitaTimer1(bool ligado) = 0;
  // The picture that the tray icon's owner holds: paused or protection on. The
  // next tip or balloon shows it, and so does the icon added again when the
  // taskbar comes back.
  virtual void IconePausado(bool pausado) = 0;
  // The icon's tip (and the owner's current picture).
  virtual void AtualizaIconeTray(const std::string& dica) = 0;
  virtual void MostraBalao(const std::string& texto, const std::string& titulo) = 0;
  virtual std::string TituloAplicacao() = 0;
  // The pause dialog, modal over the main window; returns when it has closed.
  virtual void MostraFrmPause() = 0;
};

class Pausa {
 public:
  Pausa(Module1& m, IJanelaPausa& janela) : m_(m), janela_(janela) {}
  Pausa(const Pausa&) = delete;
  Pausa& operator=(const Pausa&) = delete;

  // The main window's controls.
  Propriedade<std::string> LbPause{"Restam 10 minutos"};
  Propriedade<bool> LbPauseVisivel{false};
  Propriedade<bool> PicPausadoVisivel{false};
  Propriedade<bool> LbAtivadoVisivel{false};
  Propriedade<bool> TimerPauseLigado{false};
  Propriedade<bool> TimerAtivadoLigado{false};
  // The tray menu's items "Pausar a proteção" and "Ativar proteção".
  Propriedade<bool> MnPausarVisivel{true};
  Propriedade<bool> MnPlayVisivel{false};

  // Starts a pause of the duration at this index of the list (-1: none chosen,
  // the last length stays). The dialog calls it once the password is settled.
  void Inicia(int indice);
  // Every road out of a pause.
  void Retoma();
  void TimerPause_Timer();
  void TimerAtivado_Timer();
  // The pause/play picture: resumes while paused, else opens the dialog.
  void ImgP_Click();
  // The paused panel's picture: as ImgP, then "Ativado" blinks.
  void Image6_Click();
  // Tray menu items; no password here (the dialog asks for it while the window
  // is hidden).
  void MnPausar_Click();
  void MnPlay_Click();

  const std::string& UltimoMinuto() const { return ultimoMinuto_; }
  std::int16_t ContaPisca() const { return contaPisca_; }

 private:
  // The zone's download action while protection is on.
  void GravaZona(bool pausado);

  Module1& m_;
  IJanelaPausa& janela_;
  std::string ultimoMinuto_;
  std::int16_t contaPisca_ = 0;
};

// The tray tip while paused with `resto` seconds to go.
std::string DicaPausa(const std::string& tituloAplicacao, std::int32_t resto, const std::string& textoVersao);

// What the pause dialog needs of its window.
class IJanelaDialogoPausa {
 public:
  virtual ~IJanelaDialogoPausa() = default;
  // A message box with the information icon, the OK button and the title
  // "Atenção".
  virtual void Aviso(const std::string& texto) = 0;
  // Selects the whole password box and gives it the focus.
  virtual void SelecionaSenha() = 0;
  virtual void FocoSenha() = 0;
  // Closes the dialog; Form_Unload follows.
  virtual void Fecha() = 0;
};

// Places in twips from the dialog's top. The password row (Label3, Text1) lies
// between kTopoLinhaSenha and kFundoLinhaSenha; the bottom bar covers it at
// kTopoBarraSemSenha and leaves it visible at kTopoBarraComSenha.
inline constexpr int kTopoLinhaSenha = 2820;
inline constexpr int kFundoLinhaSenha = 3090;
inline constexpr int kTopoBarraSemSenha = 2565;
inline constexpr int kTopoBarraComSenha = 3615;
inline constexpr int kAlturaBarraPausa = 630;

// The pause dialog "Pausar proteção". The window binds Label4, Combo1 (the list
// of kDuracoesPausa, a drop-down list) and Text1 (the password, masked, at most
// kTamanhoMaximoSenha), places its bottom bar at TopoBarra() and makes itself
// TopoBarra() + kAlturaBarraPausa high.
class DialogoPausa {
 public:
  DialogoPausa(Module1& m, Pausa& pausa, IJanelaPausa& principal, IJanelaDialogoPausa& janela);
  DialogoPausa(const DialogoPausa&) = delete;
  DialogoPausa& operator=(const DialogoPausa&) = delete;

  Propriedade<std::string> Label4{"Pausar pelos próximos 1 minuto"};
  // The chosen entry of Combo1, -1 for none.
  Propriedade<int> Combo1{-1};
  CaixaTexto Text1;

  int TopoBarra() const { return topoBarra_; }
  int Altura() const { return topoBarra_ + kAlturaBarraPausa; }

  void Form_Load();
  // Chooses the first duration.
  void Form_Activate();
  // An entry chosen from the list (the list closed on it): Label4 names it and
  // the password box gets the focus.
  void Combo1_Click(int indice);
  // The list's entry changed while the user is still choosing (arrow keys, or
  // moving through the open list): Label4 alone follows.
  void Combo1_Change(int indice);
  void Text1_KeyDown(int tecla);
  void cmdOk_Click();
  void imgclose_Click();
  void Form_Unload();

 private:
  Module1& m_;
  Pausa& pausa_;
  IJanelaPausa& principal_;
  IJanelaDialogoPausa& janela_;
  int topoBarra_ = kTopoBarraComSenha;
};

}  // namespace vq
