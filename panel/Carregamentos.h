#pragma once
// The engine's start-up loads as the program runs them.
#include <string>

#include "engine/Module1.h"
#include "panel/CicloVida.h"

namespace vq {

class CarregamentosMotor : public ICarregamentos {
 public:
  explicit CarregamentosMotor(Module1& m) : m_(m) {}

  std::string PastaConfig() override;
  void CarregaDefinicoes() override;
  void CarregaListas() override;
  void CarregaExcecoes() override;
  void AtualizaAplicativos() override;
  void ImportaPersonalDat() override;
  std::string TextoVersao(bool curto) override;

 private:
  Module1& m_;
};

}  // namespace vq
