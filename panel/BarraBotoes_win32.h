#pragma once
// The row of four buttons above the pages, ImgBarra(1) to ImgBarra(4): the
// keyword panel, blocking pages from the history, releasing pages from the
// history, the application list. Each is an owner-drawn button captioned as the
// tray menu's item for the same action, with a small picture; it looks pressed
// while the mouse button (or Space) holds it down and released again after.
#include <windows.h>

#include "platform/win32/scoped.h"

namespace vq::win32 {

// ImgBarra(i) has the id kIdImgBarra0 + i, i from 1 to 4.
inline constexpr int kIdImgBarra0 = 1200;
inline constexpr int kBotoesBarra = 4;

class BarraBotoes {
 public:
  // Creates the buttons in `dono`, in the Tab order right after `depoisDe`;
  // Dispoe places them.
  void Cria(HWND dono, HWND depoisDe);
  // Places them in the row `barra`, each as wide as its text needs in `fonte`.
  void Dispoe(const RECT& barra, HFONT fonte, int dpi);
  // Hidden while an overlay panel covers the window.
  void Cobre(bool coberta);
  // The index (1 to 4) of a control id, 0 when it is not one of the buttons.
  static int Indice(int id);
  // WM_DRAWITEM of a button; false when the item is not ours.
  bool DesenhaItem(const DRAWITEMSTRUCT& item) const;

 private:
  HWND botoes_[kBotoesBarra + 1] = {};
  HFONT fonte_ = nullptr;
  int dpi_ = 96;
};

}  // namespace vq::win32
