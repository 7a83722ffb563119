#pragma once
// The alert pop-up's native window: a borderless tool window that never takes
// the focus, drawn flat with GDI. Its behaviour lives in FrmPopup.
#include <memory>

#include "engine/popup_model.h"

namespace vq::win32 {

// The pop-up service on real windows; the program points Module1::popups at it.
std::unique_ptr<IPopups> CriaPopupsWin32();

// The centre of a pop-up window's close picture, in client pixels (for tests
// that click it from outside).
struct PontoCliente {
  int x;
  int y;
};
PontoCliente CentroDoFechar(platform::Hwnd popup);

}  // namespace vq::win32
