#include "engine/Verificacoes.h"

namespace vq {

bool VerificaListaLiberacao(Module1&, DadosJanela&) { return false; }
bool VerificaPalavraLiberacao(Module1&, DadosJanela&) { return false; }
bool VerificaListaBloqueio(Module1&, DadosJanela&) { return false; }
bool VerificaPalavraBloqueio(Module1&, DadosJanela&) { return false; }

}  // namespace vq
