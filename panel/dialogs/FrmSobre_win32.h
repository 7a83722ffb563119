#pragma once
// The about box "Sobre o Varnel": small, modal, with a title bar of the system's.
#include <windows.h>

#include "engine/Module1.h"

namespace vq::win32 {

// Control ids (the end-to-end tests read the texts by them).
inline constexpr int kIdSobreLblSoftware = 401;
inline constexpr int kIdSobreLblSystem = 402;
inline constexpr int kIdSobreCmdOk = IDOK;

// Shows the about box modally over `dono` and returns when it has closed;
// SobreAberto is set meanwhile.
void MostraFrmSobre(Module1& m, HWND dono);

}  // namespace vq::win32
