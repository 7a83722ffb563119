#include "engine/Bloqueio.h"

namespace vq {

void BloqueiaJanela(Module1&, DadosJanela&) {}
void AdicionaBloqueado(Module1&, DadosJanela&) {}
void AdicionaVisitado(Module1&, DadosJanela&) {}
bool ExisteNaLista(Module1&, IListBox&, DadosJanela&) { return false; }
bool AbasIEAtivas(Module1&, const std::string&) { return false; }
void TocaSom(Module1&, const std::string&) {}

}  // namespace vq
