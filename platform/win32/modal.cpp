/*
 * Runs a nested GetMessage loop that ends when the window's handle, reread through the reference
 * on every pass, turns null.
 */
#include "platform/win32/modal.h"

#include "platform/win32/teclado.h"

namespace vq::win32 {

void MostraModal(HWND dono, const HWND& janela) {
  const bool donoDesabilitado = dono && IsWindowVisible(dono) && IsWindowEnabled(dono);
  if (donoDesabilitado) EnableWindow(dono, FALSE);
  ShowWindow(janela, SW_SHOWNORMAL);
  SetForegroundWindow(janela);

  MSG msg;
  while (janela) {
    const BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    // -1, an error, also destroys the window but posts no quit; 0 posts the quit again with its
    // exit code for the outer loop.
    if (r <= 0) {
      // The program is asked to end: leave that to the main loop.
      if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      if (janela) DestroyWindow(janela);
      break;
    }
    teclado::Despacha(msg);
  }
  if (donoDesabilitado) {
    EnableWindow(dono, TRUE);
    SetForegroundWindow(dono);
  }
}

}  // namespace vq::win32
