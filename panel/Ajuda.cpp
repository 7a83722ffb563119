/*
 * Builds the help path from the program folder and checks that it names a file rather than a
 * folder.
 */
#include "panel/Ajuda.h"

namespace vq {

std::string CaminhoAjuda(const Module1& m) { return m.PastaAplicativo + "\\" + kArquivoAjuda; }

bool AjudaExiste(Module1& m) {
  const auto atributos = m.sys.files.Attributes(CaminhoAjuda(m));
  return atributos && !(*atributos & platform::kAttrDirectory);
}

}  // namespace vq
