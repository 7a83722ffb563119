#include "engine/Aviso.h"

namespace vq {

void MostraAviso(Module1&, platform::Hwnd, const std::string&, int) {}

}  // namespace vq
