#pragma once
// The main window's pause controls, at the foot of its navigation column: the
// pause/play picture ImgP, the paused panel PicPausado with its picture Image6,
// the remaining time LbPause above it, the blinking "Ativado" LbAtivado, and the
// two timers TimerPause (1 s) and TimerAtivado (300 ms). The controls are the
// main window's own children; this class makes them, binds them to Pausa and
// answers the notifications, draw requests and timers that the window passes on.
#include <windows.h>

#include "panel/pausa/Pausa.h"
#include "platform/win32/scoped.h"

namespace vq::win32 {

// Control ids (the end-to-end tests find the controls by them).
inline constexpr int kIdImgP = 1601;
inline constexpr int kIdPicPausado = 1602;
inline constexpr int kIdImage6 = 1603;
inline constexpr int kIdLbPause = 1604;
inline constexpr int kIdLbAtivado = 1605;

// Timer ids on the main window (its scan timer is 1).
inline constexpr UINT_PTR kIdTimerPause = 2;
inline constexpr UINT_PTR kIdTimerAtivado = 3;

class PausaPrincipal {
 public:
  explicit PausaPrincipal(Pausa& pausa) : pausa_(pausa) {}
  PausaPrincipal(const PausaPrincipal&) = delete;
  PausaPrincipal& operator=(const PausaPrincipal&) = delete;

  // Makes the controls in `dono`; Dispoe places them.
  void Cria(HWND dono);
  // Places the controls at the foot of the navigation column `navegacao` for the
  // window's DPI (again whenever it changes).
  void Dispoe(const RECT& navegacao, HFONT fonte, int dpi);

  // An overlay panel stands in front of everything in the window: while one is
  // open (coberta) every pause control is hidden, and the timers' updates show
  // nothing; afterwards each shows again as the pause state says.
  void Cobre(bool coberta);

  // A click notification of one of the controls; false when the id is not ours.
  // The window checks its lock first.
  bool Comando(int id, int notificacao);
  // WM_DRAWITEM of our controls; false when the item is not ours.
  bool DesenhaItem(const DRAWITEMSTRUCT& item);
  // WM_TIMER; false when the timer is not ours.
  bool Temporizador(UINT_PTR id);
  // The pictures that answer clicks show the hand pointer.
  bool MaoSobre(HWND controle) const;

 private:
  HWND Filho(DWORD estilo, int id, const char* texto = "");
  // Shows each control as the pause state says, unless a panel covers them.
  void Aplica();
  int S(int px) const;
  void DesenhaImgP(const DRAWITEMSTRUCT& item);
  void DesenhaPainel(const DRAWITEMSTRUCT& item);
  void DesenhaImage6(const DRAWITEMSTRUCT& item);
  void DesenhaRotulo(const DRAWITEMSTRUCT& item, COLORREF cor, HFONT fonte);

  Pausa& pausa_;
  HWND dono_ = nullptr;
  int dpi_ = 96;
  HFONT fonte_ = nullptr;
  GdiObject<HFONT> fonteNegrito_;
  HWND imgP_ = nullptr, picPausado_ = nullptr, image6_ = nullptr, lbPause_ = nullptr, lbAtivado_ = nullptr;
  bool coberta_ = false;
};

}  // namespace vq::win32
