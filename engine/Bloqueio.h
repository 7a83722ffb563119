#pragma once
// The block action and the history entries.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/DadosJanela.h"
#include "engine/ListBox.h"
#include "engine/Module1.h"

namespace vq {

// Copies of titles kept for display or storage (the history lists and file, the
// alert memories) are cut to this many characters; the checks always read the
// whole title. Windows' list boxes fail on very long entries, and memory stays
// bounded whatever a page calls itself.
inline constexpr std::size_t kTamanhoTituloGuardado = 1024;
// Entries each history list keeps in memory; the oldest drop off (the history
// file keeps the newest 101).
inline constexpr int kMaximoEntradasHistorico = 1000;

std::string TituloGuardado(std::string_view titulo);

void BloqueiaJanela(Module1& m, DadosJanela& j);
// Sends WM_CLOSE and waits for it at most a second; a hung window must never
// freeze the blocker. A window that let it time out is not waited on again: the
// next closes are posted to it until it has answered an empty message sent
// without waiting.
void EnviaFechamento(Module1& m, platform::Hwnd hWnd);
void AdicionaBloqueado(Module1& m, DadosJanela& j);
void AdicionaVisitado(Module1& m, DadosJanela& j);
bool ExisteNaLista(Module1& m, IListBox& lista, DadosJanela& j);
bool AbasIEAtivas(Module1& m, const std::string& navegador);
void TocaSom(Module1& m, const std::string& arquivo);

}  // namespace vq
