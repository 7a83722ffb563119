#pragma once
// The password prompt "VN - Senha": every road from the tray into the
// configuration goes through it.
#include <windows.h>

#include "engine/Module1.h"

namespace vq::win32 {

// Control ids, for the end-to-end tests that type into the prompt.
inline constexpr int kIdSenhaTexto = 101;
inline constexpr int kIdSenhaEntrar = IDOK;
inline constexpr int kIdSenhaCancelar = IDCANCEL;

// Shows the prompt modally over `dono` and returns when it has closed; SenhaOk
// tells whether the right password was typed. SenhaAberta is set meanwhile. The
// prompt closes by itself after the third wrong password.
void MostraFrmSenha(Module1& m, HWND dono);

}  // namespace vq::win32
