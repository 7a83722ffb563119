#include "panel/Carregamentos.h"

#include "engine/definicoes.h"
#include "engine/listas.h"

namespace vq {

std::string CarregamentosMotor::PastaConfig() { return vq::PastaConfig(m_); }

void CarregamentosMotor::CarregaDefinicoes() { vq::CarregaDefinicoes(m_); }

void CarregamentosMotor::CarregaListas() { vq::CarregaListas(m_); }

void CarregamentosMotor::CarregaExcecoes() { vq::CarregaExcecoes(m_); }

void CarregamentosMotor::AtualizaAplicativos() {
  std::string texto;  // empty: read the words from the registry
  vq::AtualizaAplicativos(m_, texto);
}

void CarregamentosMotor::ImportaPersonalDat() { vq::ImportaPersonalDat(m_); }

std::string CarregamentosMotor::TextoVersao(bool curto) { return vq::TextoVersao(m_, curto); }

}  // namespace vq
