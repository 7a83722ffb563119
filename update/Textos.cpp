/*
 * Builds the numbered error message shown when an update step fails.
 */
#include "update/Textos.h"

namespace vq {

std::string TextoErro(std::int32_t numero) {
  return "Erro número " + std::to_string(numero) +
         ". Por favor tenta mais tarde\rVerifique se está logado como administrador";
}

}  // namespace vq
