#pragma once
// The history of blocked and visited pages as the main window keeps it between
// runs: mw_historico.dat in the data folder, one entry a line, "B:" and the title
// for a blocked page, "L:" and the title for a visited one, newest first, at most
// kMaximoHistorico of each. The file is hidden.
#include <string>

#include "engine/ListBox.h"
#include "engine/Module1.h"

namespace vq {

inline constexpr char kArquivoHistorico[] = "mw_historico.dat";
inline constexpr int kMaximoHistorico = 101;

// The file's full path; "" without a data folder (the history then lives in
// memory only).
std::string CaminhoHistorico(const Module1& m);

// Appends the file's entries to the two lists in the file's order, with item data
// 0. Lines that are neither "B:" nor "L:" are passed over; a missing or unreadable
// file loads nothing and makes no file. A file written by hand cannot overfill
// the lists: entries are cut as the engine cuts titles (TituloGuardado) and each
// list takes at most kMaximoEntradasHistorico of them.
void CarregaHistorico(Module1& m, IListBox& bloqueados, IListBox& visitados);

// The file's text for the two lists as they stand.
std::string TextoHistorico(const IListBox& bloqueados, const IListBox& visitados);

// Writes the newest kMaximoHistorico entries of each list. The file is replaced
// whole, so a failed write leaves the old one as it was. False when it could not
// be written.
bool SalvaHistorico(Module1& m, const IListBox& bloqueados, const IListBox& visitados);

}  // namespace vq
