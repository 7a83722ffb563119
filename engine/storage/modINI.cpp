#include "engine/storage/modINI.h"

namespace vq {
namespace {

// Every reader of our INI files counts on values of up to 254 characters.
constexpr std::uint32_t kTamanhoBuffer = 255;

}  // namespace

bool GravaINI(platform::IProfileApi& ini, const std::string& secao, const std::string& chave, const std::string& valor,
              const std::string& arquivo) {
  return ini.WriteString(secao, chave, valor, arquivo);
}

std::string LeINI(platform::IProfileApi& ini, const std::string& secao, const std::string& chave,
                  const std::string& arquivo, const std::string& padrao) {
  std::string valor = ini.GetString(secao, chave, "", kTamanhoBuffer, arquivo);
  return valor.empty() ? padrao : valor;
}

}  // namespace vq
