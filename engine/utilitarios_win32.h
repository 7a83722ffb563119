#pragma once
// The engine's utilities that only make sense on Windows itself. Declared without
// <windows.h>; defined in engine/utilitarios_win32.cpp (Windows build only).
#include <string>

#include "platform/windows_api.h"

namespace vq {

struct Module1;

// Lets the user move a borderless window by dragging it anywhere: called from the
// window's mouse-button-down handler, it hands the drag to Windows as if the
// caption had been grabbed.
void ArrastaForm(platform::Hwnd form);
// The same for a handler that a scan tick may be yielding to: Windows' move loop
// is a modal loop, so it runs after the tick (Module1::ForaDoTick), and only if
// the button is still down by then.
void ArrastaFormForaDoTick(Module1& m, platform::Hwnd form);

// Leaves the process out of the task list on Windows 9x; nothing elsewhere.
void OcultaProcesso();

// Opens the compiled help file at a topic page; a missing file or page shows
// nothing and reports nothing.
void AbreAjuda(const std::string& arquivo, const std::string& topico);

// The Windows version as text, "6.01" for Windows 7, with the user's decimal
// separator.
std::string VersaoWindows();

}  // namespace vq
