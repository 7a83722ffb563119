#include "engine/Verificacoes.h"

namespace vq {

std::string NormalizaTitulo(const std::string& titulo) { return titulo; }
bool EhConteudoAdulto(Module1&, const std::string&) { return false; }
bool VerificaAdulto(Module1&, DadosJanela&) { return false; }
bool VerificaBatePapo(Module1&, DadosJanela&, bool) { return false; }
bool VerificaRedesSociais(Module1&, DadosJanela&, bool) { return false; }

}  // namespace vq
