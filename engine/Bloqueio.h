#pragma once
// The block action and the history entries.
#include <string>

#include "engine/DadosJanela.h"
#include "engine/ListBox.h"
#include "engine/Module1.h"

namespace vq {

void BloqueiaJanela(Module1& m, DadosJanela& j);
void AdicionaBloqueado(Module1& m, DadosJanela& j);
void AdicionaVisitado(Module1& m, DadosJanela& j);
bool ExisteNaLista(Module1& m, IListBox& lista, DadosJanela& j);
bool AbasIEAtivas(Module1& m, const std::string& navegador);
void TocaSom(Module1& m, const std::string& arquivo);

}  // namespace vq
