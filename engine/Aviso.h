#pragma once
// The alert pop-up that slides up above the taskbar.
#include <string>

#include "engine/Module1.h"

namespace vq {

void MostraAviso(Module1& m, platform::Hwnd hWnd, const std::string& texto, int tempoMs);

}  // namespace vq
