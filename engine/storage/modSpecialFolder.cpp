#include "engine/storage/modSpecialFolder.h"

namespace vq {

std::string PastaEspecial(platform::IShellFolders& pastas, std::int32_t csidl) {
  std::string caminho = pastas.SpecialFolder(csidl).value_or("");
  // Callers append file names: "" must stay "" rather than become a bare "\".
  if (caminho.empty()) return {};
  // A drive root already ends in its backslash.
  if (caminho.back() != '\\') caminho += '\\';
  return caminho;
}

bool PastaExiste(platform::IFileSystem& arquivos, const std::string& caminho) {
  const auto atributos = arquivos.Attributes(caminho);
  return atributos && (*atributos & platform::kAttrDirectory);
}

}  // namespace vq
