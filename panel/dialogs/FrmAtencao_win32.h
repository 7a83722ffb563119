#pragma once
// The notice shown after a new password was stored: it closes only once the user
// has ticked that the password was written down.
#include <windows.h>

#include "engine/Module1.h"

namespace vq::win32 {

// Control ids, for the end-to-end tests.
inline constexpr int kIdAtencaoAviso = 101;
inline constexpr int kIdAtencaoHabilitar = 102;
inline constexpr int kIdAtencaoLblHabilitar = 103;
inline constexpr int kIdAtencaoOk = IDOK;

// Shows the notice modally over `dono`; returns when it has closed.
void MostraFrmAtencao(Module1& m, HWND dono);

}  // namespace vq::win32
