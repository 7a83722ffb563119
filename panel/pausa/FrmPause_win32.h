#pragma once
// The pause dialog "Pausar proteção" as a window, modal over the main window. Its
// rules are DialogoPausa's; it asks for the password only while the main window
// is hidden.
#include <windows.h>

#include "engine/Module1.h"
#include "panel/pausa/Pausa.h"

namespace vq::win32 {

// Control ids (the end-to-end tests find the controls by them).
inline constexpr int kIdPausaCombo1 = 301;
inline constexpr int kIdPausaText1 = 302;
inline constexpr int kIdPausaCmdOk = IDOK;
inline constexpr int kIdPausaLabel4 = 303;
inline constexpr int kIdPausaLabel3 = 304;
inline constexpr int kIdPausaAjuda = 305;
inline constexpr int kIdPausaPicture1 = 306;

// Shows the dialog modally over `dono` and returns when it has closed.
void MostraFrmPause(Module1& m, Pausa& pausa, IJanelaPausa& principal, HWND dono);

}  // namespace vq::win32
