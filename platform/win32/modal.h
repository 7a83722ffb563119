#pragma once
// A window shown modal over its owner, with the program's own message loop.
#include <windows.h>

namespace vq::win32 {

// Shows `janela` and runs its modal loop until the window has gone: `janela` is
// the owner object's handle member, which the window procedure sets to null at
// WM_NCDESTROY. The owner, when visible, is disabled meanwhile and brought back
// to the front afterwards (a hidden owner has no input to lose, and disabling it
// would only stop the activation from going back to it). A quit that reaches
// the loop destroys the window and is left to the main loop. Every message goes
// through teclado::Despacha.
void MostraModal(HWND dono, const HWND& janela);

}  // namespace vq::win32
