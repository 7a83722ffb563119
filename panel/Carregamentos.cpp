#include "panel/Carregamentos.h"

#include "engine/storage/modSpecialFolder.h"

namespace vq {

std::string CarregamentosMotor::PastaConfig() {
  const std::string comum = PastaEspecial(m_.sys.folders, kCsidlCommonAppData);
  if (comum.empty()) return {};
  const std::string pasta = comum + "Config";
  if (!PastaExiste(m_.sys.files, pasta) && !m_.sys.files.CreateFolder(pasta)) return {};
  return pasta;
}

}  // namespace vq
