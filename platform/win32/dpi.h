#pragma once
// Sizes from the window's own DPI. The program is per-monitor DPI aware (its
// manifest says so): Windows does not stretch its windows, so every window lays
// itself out for the DPI of the monitor it is on.
//
// A new window:
//  - Design its layout in pixels at 96 dpi and scale each number with
//    Escala(px, dpi), where dpi is DaJanela(hwnd) once the window exists, or
//    DoMonitor(MonitorParaJanela(dono)) to size it before it is created.
//  - Fonts from points at that DPI (visual::Fonte(pontos, dpi, ...)).
//  - Size labels, check boxes and option buttons from their text, measured with
//    the font the control uses: LarguraDeTexto / LarguraDeMarcacao. Never guess
//    a width that a longer word or a larger DPI would cut.
//  - Place it with CentradoNaAreaDeTrabalho, and after a move or resize of your
//    own call MantemNaAreaDeTrabalho: no window leaves its monitor's work area.
//  - On kWmDpiChanged (the window went to a monitor of another DPI): new fonts,
//    every control placed again at LOWORD(wParam), the window moved to the
//    rectangle in lParam. DialogoModal does this for the dialogs built on it.
#include <windows.h>

#include <string_view>

#include "platform/area.h"

namespace vq::win32::dpi {

// WM_DPICHANGED, which this build's headers leave out.
inline constexpr UINT kWmDpiChanged = 0x02E0;

// The DPI the window is laid out for (GetDpiForWindow; the screen's on systems
// without it).
int DaJanela(HWND janela);
// The DPI of a monitor (GetDpiForMonitor; the screen's on systems without it).
int DoMonitor(HMONITOR monitor);
// Where a new window goes: the monitor of its owner when the owner is visible,
// otherwise the one under the mouse (a tray click's monitor).
HMONITOR MonitorParaJanela(HWND dono);

// Design pixels at 96 dpi to pixels at dpi.
inline int Escala(int px, int dpi) { return MulDiv(px, dpi, 96); }

// Width and height of one line of text in the font (GetTextExtentPoint32A). With
// `prefixo` an "&" marks the next letter and is not drawn ("&&" draws one).
SIZE MedeTexto(HFONT fonte, std::string_view texto, bool prefixo = false);
// The width a label needs for its text in its font.
int LarguraDeTexto(HFONT fonte, std::string_view texto, bool prefixo = false);
// The width a check box or option button needs: the box, the gap and the text.
int LarguraDeMarcacao(HFONT fonte, std::string_view texto, int dpi);

// The work area of a monitor, and of the monitor that holds most of a window.
RECT AreaDeTrabalho(HMONITOR monitor);
RECT AreaDeTrabalhoDaJanela(HWND janela);
// A window of this size centred on the monitor's work area (and inside it).
RECT CentradoNaAreaDeTrabalho(SIZE tamanho, HMONITOR monitor);
// Moves (and, when larger than the area, shrinks) the window into its monitor's
// work area; nothing happens when it is inside already.
void MantemNaAreaDeTrabalho(HWND janela);

// A new window laid out for `previsto` dpi that landed on a monitor of another
// DPI: true, with the window's real DPI and its rectangle with the size scaled
// to it (for the window's kWmDpiChanged handling); false when the two agree.
bool OutroDpiAoCriar(HWND janela, int previsto, int& real, RECT& novo);

platform::Retangulo Retangulo(const RECT& r);
RECT Rect(const platform::Retangulo& r);

}  // namespace vq::win32::dpi
