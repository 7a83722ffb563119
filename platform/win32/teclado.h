#pragma once
// The keyboard in the program's windows: Tab and Shift+Tab move between the
// controls, the arrows between the option buttons of a group, Alt with an
// underlined letter presses that control, Enter presses the default button and
// Esc cancels.
//
// A new window (DialogoModal does steps 3 and 4 for the dialogs built on it):
//  1. Create the controls in the order Tab visits them (the order of creation is
//     the tab order; SetWindowPos with an insert-after handle reorders one).
//     Give WS_TABSTOP to every control the user works with; the first option
//     button of a group and the first control after the group get WS_GROUP.
//  2. The default button is a BS_DEFPUSHBUTTON. Esc arrives as WM_COMMAND with
//     IDCANCEL: a window with a cancel or a close answers it; a window without
//     one ignores it. Enter arrives as the default button's BN_CLICKED (IDOK when
//     the window has no default button); a disabled default button does nothing.
//  3. Once the controls exist call PreparaControles(janela); call it again for
//     controls added later.
//  4. First thing in the window procedure:
//         if (const auto r = teclado::Trata(hwnd, msg, wp, lp)) return *r;
//     It names the default button (DM_GETDEFID), gives the focus back to the
//     control that had it when the window is activated again (the first tab stop
//     the first time), and takes Enter and Esc sent to the window itself.
// Every message loop of the program passes its messages through Despacha: the
// main loop, the modal loops and the scan tick's pump do. A loop of your own
// must do it too, or Tab would type into the text boxes.
//
// Enter and Esc are handled in the controls' own procedures (that is what
// PreparaControles installs), so they work whichever loop delivers the key,
// including loops that never call IsDialogMessage. A control that needs Enter
// or Esc for itself says so as Windows controls do: it answers WM_GETDLGCODE with
// DLGC_WANTMESSAGE (or DLGC_WANTALLKEYS) for that key, and keeps it.
//
// A window that must see Enter and Esc before its controls (a form with its own
// key handler) answers MsgTeclaAntes(): wParam is the key; a non-zero answer
// means the window used the key up.
#include <windows.h>

#include <functional>
#include <optional>

namespace vq::win32::teclado {

// Translates and dispatches one message the program's way: keys meant for one of
// this thread's top-level windows go through IsDialogMessage first.
void Despacha(MSG& msg);

// Makes Enter and Esc reach the window from every child control of `janela`.
void PreparaControles(HWND janela);

// The window procedure's share of the keyboard (see above); nullopt leaves the
// message to the window.
std::optional<LRESULT> Trata(HWND janela, UINT msg, WPARAM wp, LPARAM lp);

// The message a window receives before its controls act on Enter or Esc.
UINT MsgTeclaAntes();

// The visible BS_DEFPUSHBUTTON among the window's descendants, or null.
HWND BotaoPadrao(HWND janela);

// Enter in the one-line text box `caixa` runs `aoEnter` instead of pressing the
// default button, whichever loop delivers the key; the key's character, which
// would only beep, is dropped. The box owns the action until it is destroyed.
void EnterNaCaixa(HWND caixa, std::function<void()> aoEnter);

}  // namespace vq::win32::teclado
