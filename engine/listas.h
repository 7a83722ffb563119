#pragma once
// The administrator's lists as the engine keeps them: the data folder, the
// keyword lists (personal.idx), the page-title lists (personal.ndx), the
// application words (registry value LA) and the one-time import of the older
// list file personal.dat.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Module1.h"

namespace vq {

// The data folder: "Config" under the common application data folder, made hidden
// and system when it is created; the Windows folder when the common folder is
// missing; "" when neither can be had. Never ends in a backslash.
std::string PastaConfig(Module1& m);

// The path of a file in the data folder, or "" when there is no data folder: the
// lists then live in memory only, and readers and writers of data files skip
// their work rather than fall back on the root of a drive.
std::string ArquivoDados(const Module1& m, std::string_view nome);

// The shortest keyword, after trimming its blanks, that the keyword panel takes
// and the load keeps.
inline constexpr std::size_t kTamanhoMinimoPalavra = 4;
// The longest keyword the keyword panel's entry boxes take.
inline constexpr std::size_t kTamanhoMaximoPalavra = 40;

// Both keyword arrays and their list boxes, from personal.idx; keywords shorter
// than kTamanhoMinimoPalavra are passed over.
void CarregaExcecoes(Module1& m);
// Both page-title lists, from personal.ndx (made empty when missing).
void CarregaListas(Module1& m);
// With an empty texto, reads the application words from LA; otherwise stores
// texto there. Either way texto comes back trimmed and ListaAplicativos is rebuilt.
void AtualizaAplicativos(Module1& m, std::string& texto);
// Rebuilds ListaAplicativos from texto (given back trimmed) without reading or
// storing LA, and has every window examined again: the words take effect in
// memory even when LA cannot be written.
void DefineAplicativos(Module1& m, std::string& texto);
// The application words in effect, in the form LA stores them: ListaAplicativos
// joined again at ";".
std::string TextoAplicativos(const Module1& m);
// Moves the titles of personal.dat into the keyword lists as the keyword panel
// would take them (trimmed, lower case, cut at a NUL and at kTamanhoMaximoPalavra,
// 50 a list), saves them, and deletes the file unless a title waits for room in a
// full list; such a title is taken at a later start once there is room. A title
// shorter than kTamanhoMinimoPalavra is dropped. While the file stays (a title
// waits, it cannot be deleted, or the save failed), the keywords taken from it or
// found already listed are recorded in the data folder and never taken again: one
// that the administrator removes stays removed. They are recorded at the first
// save of the keyword lists that succeeds, the import's own or a later one in the
// same run (ExcecoesSalvas), whether they are still listed then or not; until
// then nothing is recorded, so keywords never saved are taken again at the next
// start. The record belongs to the file: it goes when the file is deleted, and
// when a start finds no file. A file that cannot be looked at (access denied)
// is not taken as gone: that start imports nothing and keeps the record.
void ImportaPersonalDat(Module1& m);
// Called after every save of the keyword lists that succeeded: writes the record
// of what this run's import took, when it still waits for such a save.
void ExcecoesSalvas(Module1& m);

}  // namespace vq
