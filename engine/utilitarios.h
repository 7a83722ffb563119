#pragma once
// Small procedures that the windows and the updater share: version texts, the
// pause's remaining-time text, a field reader, a wait that keeps the windows
// responsive and the temporary folder. The Windows-only ones (dragging a window,
// help topics, the Windows version, hiding the process) are in
// engine/utilitarios_win32.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Module1.h"

namespace vq {

// True when the offered version a.b.c is greater than the current one. Each is
// weighed a x 100 + b x 10 + c, so 1.10.0 counts as much as 2.0.0; the updater's
// versions are written for those weights.
bool VersaoMaior(std::string_view atual, std::string_view oferecida);

// The pause's remaining time: "59 segundos", "1:05 minutos", or with whole minutes
// asked for the started minutes rounded up ("2 minutos" for 65 seconds).
std::string FormataTempo(std::int32_t segundos, bool minutosInteiros);

// Field n (from 1) of a text whose fields stand between separators; a separator
// is assumed at each end. Empty for n below 1, for a field beyond the last and
// for an empty separator.
std::string PegaCampo(std::string_view texto, std::string_view separador, std::int16_t n);

// Waits the given seconds while the message loop runs, so timers, tray clicks and
// other window events are handled in the meantime (and may wait in turn).
void Espera(Module1& m, double segundos);

// The folder for downloads, ending with a backslash: TEMP when it exists, else
// the shell's cache folder, else the system's temporary folder.
std::string PastaTemp(Module1& m);

// The Windows version as major + minor / 100 with two decimals and the given
// decimal separator: 4.10 for Windows 98, 5.01 for XP, 6.01 for Windows 7.
std::string TextoVersaoWindows(unsigned maior, unsigned menor, std::string_view separadorDecimal);

}  // namespace vq
