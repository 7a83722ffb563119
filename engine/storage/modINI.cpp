/*
 * Reads and writes single INI keys through the profile functions, and lets ArquivoINI read a whole
 * file once so later lookups are answered from memory. Both read paths use the same 255-character
 * buffer and treat an empty value as missing, so they agree.
 */
#include "engine/storage/modINI.h"

#include "engine/storage/modSpecialFolder.h"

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
  // An empty default is passed on purpose, so a missing key and an empty value both come back
  // empty and get `padrao` below.
  std::string valor = ini.GetString(secao, chave, "", kTamanhoBuffer, arquivo);
  return valor.empty() ? padrao : valor;
}

ArquivoINI::ArquivoINI(platform::IFileSystem& arquivos, platform::IShellFolders& pastas, const std::string& arquivo) {
  std::string caminho = arquivo;
  // Only a name with no slash or backslash goes to the Windows folder; if that folder is unknown,
  // `perfil_` stays empty and every `Le` gives its default.
  if (arquivo.find_first_of("\\/") == std::string::npos) {
    const auto windows = PastaEspecial(pastas, kCsidlWindows);
    if (windows.empty()) return;
    caminho = windows + arquivo;
  }
  if (const auto texto = arquivos.ReadWhole(caminho)) perfil_.emplace(*texto);
}

std::string ArquivoINI::Le(const std::string& secao, const std::string& chave, const std::string& padrao) const {
  if (!perfil_) return padrao;
  const auto valor = perfil_->Get(secao, chave, kTamanhoBuffer);
  return valor && !valor->empty() ? *valor : padrao;
}

}  // namespace vq
