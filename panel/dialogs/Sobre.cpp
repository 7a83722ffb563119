/*
 * Builds the about box's version text from the numbers in Versao.h.
 */
#include "panel/dialogs/Sobre.h"

#include "engine/Versao.h"

namespace vq {

std::string TextoSoftware(int maior, int menor, int revisao) {
  std::string t = "v ";
  t += std::to_string(maior);
  t += '.';
  t += std::to_string(menor);
  // A revision of 0 is left out: 2, 1, 0 gives "v 2.1", while 2, 1, 3 gives "v 2.1.3".
  if (revisao >= 1) {
    t += '.';
    t += std::to_string(revisao);
  }
  return t;
}

std::string DialogoSobre::lblSoftware() const { return TextoSoftware(kVersaoMaior, kVersaoMenor, kVersaoRevisao); }

}  // namespace vq
