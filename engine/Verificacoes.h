#pragma once
// The checks that the scan runs on a window record. Each returns true when it
// acted on the window (blocked, closed or released it): the scan's work on that
// window then ends.
#include <cstddef>
#include <string>

#include "engine/DadosJanela.h"
#include "engine/Module1.h"

namespace vq {

// Content categories (classificador.cpp).
std::string NormalizaTitulo(const std::string& titulo);
bool EhConteudoAdulto(Module1& m, const std::string& titulo);
bool VerificaAdulto(Module1& m, DadosJanela& j);
bool VerificaBatePapo(Module1& m, DadosJanela& j, bool SomenteTeste);
bool VerificaRedesSociais(Module1& m, DadosJanela& j, bool SomenteTeste);

// The administrator's release and block rules (liberacao.cpp).
bool VerificaListaLiberacao(Module1& m, DadosJanela& j);
bool VerificaPalavraLiberacao(Module1& m, DadosJanela& j);
bool VerificaListaBloqueio(Module1& m, DadosJanela& j);
bool VerificaPalavraBloqueio(Module1& m, DadosJanela& j);
// True when a release alert was already due for this window and title; otherwise
// remembers them and returns false.
bool JaAvisado(Module1& m, DadosJanela& j);
// The page title as a release alert shows it: whole up to maximo characters, else
// its first corte characters and "...".
std::string TituloAviso(const std::string& titulo, std::size_t maximo, std::size_t corte);

// Applications, downloads, messengers and system windows (aplicativos.cpp).
bool VerificaAplicativos(Module1& m, DadosJanela& j);
bool VerificaDownload(Module1& m, DadosJanela& j);
bool VerificaPainel(Module1& m, DadosJanela& j);
bool VerificaRegedit(Module1& m, DadosJanela& j);
bool VerificaGerenciador(Module1& m, DadosJanela& j);
bool VerificaMessenger(Module1& m, DadosJanela& j);
bool VerificaMessengerApp(Module1& m, DadosJanela& j);
bool VerificaRedesSociaisApp(Module1& m, DadosJanela& j);

}  // namespace vq
