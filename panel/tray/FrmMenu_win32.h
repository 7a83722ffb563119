#pragma once
// The window "VN-Menu" that owns the tray icon's pop-up menu: never shown, made
// the first time the menu is needed, destroyed by "Sair" just before the main
// window. Each item but the separators carries a small picture of ours, drawn by
// this window when the menu asks (HBMMENU_CALLBACK), so that it sits on whatever
// background the menu paints, highlighted or not.
#include <windows.h>

#include <map>
#include <vector>

#include "panel/tray/MenuBandeja.h"
#include "platform/win32/janela.h"
#include "platform/win32/scoped.h"

namespace vq::win32 {

class FrmMenu : private JanelaObjeto {
 public:
  FrmMenu() = default;
  ~FrmMenu();

  bool Cria();
  HWND hWnd() const { return hwnd_; }
  // Pops the menu up at the pointer with these lines and returns the item chosen
  // (Separador when the menu was closed without a choice).
  ItemMenu Mostra(const std::vector<LinhaMenu>& linhas);

 private:
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  HBITMAP Figura(ItemMenu item);
  int Lado() const;

  // The menu bar "Menu" whose one pop-up is the tray menu.
  UniqueMenu menu_;
  int dpi_ = 96;
  std::map<ItemMenu, GdiObject<HBITMAP>> figuras_;
};

// The colour around the drawing in a picture: it stands for "transparent".
inline constexpr COLORREF kFundoFigura = RGB(0xFF, 0x00, 0xFF);

// A picture of the item, `lado` pixels square, drawn on kFundoFigura. Null for a
// separator.
GdiObject<HBITMAP> FiguraItemMenu(ItemMenu item, int lado);

}  // namespace vq::win32
