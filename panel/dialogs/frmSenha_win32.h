#pragma once
// The password prompt "VN - Senha": every road from the tray into the
// configuration goes through it.
#include <windows.h>

#include "engine/Module1.h"

namespace vq::win32 {

// Control ids, for the end-to-end tests that type into the prompt.
inline constexpr int kIdSenhaTexto = 101;
inline constexpr int kIdSenhaEntrar = IDOK;
inline constexpr int kIdSenhaTeclado = 102;
inline constexpr int kIdSenhaX = 103;
inline constexpr int kIdSenhaSegundos = 104;

// Shows the prompt modally over `dono` and returns when it has closed; SenhaOk
// tells whether the right password was typed. SenhaAberta is set meanwhile. After
// the third attempt a countdown closes it.
void MostraFrmSenha(Module1& m, HWND dono);

}  // namespace vq::win32
