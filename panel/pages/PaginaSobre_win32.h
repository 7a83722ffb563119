#pragma once
// The about page "Sobre" (page 3 of the main window): the program's version, the
// site database's version and date, the automatic-update line, and the support
// text with its mail link. The controls are the main window's children, shown
// with the page by PaginasConfig.
#include <windows.h>

#include <functional>

#include "engine/Module1.h"
#include "panel/LinkAjuda_win32.h"
#include "panel/pages/PaginasConfig_win32.h"
#include "platform/win32/scoped.h"

namespace vq::win32 {

// Control ids (the end-to-end tests read the texts through them).
inline constexpr int kIdLabel13 = 1301;
inline constexpr int kIdLabel18 = 1302;
inline constexpr int kIdLabel7 = 1303;
inline constexpr int kIdLabel14 = 1304;
inline constexpr int kIdLabel22 = 1305;
inline constexpr int kIdLblSuporte = 1306;
inline constexpr int kIdImgSupport = 1307;

class PaginaSobre {
 public:
  // Creates the controls in `dono` and puts them on the about page; Dispoe
  // places them.
  void Cria(HWND dono, PaginasConfig& paginas);
  // Places them in the page area, with the font and at the DPI given.
  void Dispoe(const RECT& area, HFONT fonte, int dpi);

  // Every text that changes: shown each time the page is (Menu(3)).
  void Preenche(Module1& m);
  // The site database's line alone (after an update replaced the database).
  void PreencheLabel18(Module1& m);

  // The mail link's click; the window decides whether it may act.
  std::function<void()> Label22_Click;

  // The main window passes these on: false when the control is not ours.
  bool DesenhaItem(const DRAWITEMSTRUCT& item);
  bool CorTexto(HWND controle, COLORREF& cor) const;

 private:
  HWND dono_ = nullptr;
  HWND label13_ = nullptr, label18_ = nullptr, label7_ = nullptr, label14_ = nullptr, imgSupport_ = nullptr,
       lblSuporte_ = nullptr;
  LinkAjuda label22_;
  GdiObject<HFONT> fonteTitulo_;
  int dpi_ = 96;
};

}  // namespace vq::win32
