#pragma once
// The alert pop-up that slides up above the taskbar.
#include <memory>
#include <string>

#include "engine/Module1.h"

namespace vq {

// True when a pop-up was put up for this alert; false when the alert was left out
// (the same window as before, or no pop-up could be made).
bool MostraAviso(Module1& m, platform::Hwnd hWnd, const std::string& texto, int tempoMs);
// The same, giving the pop-up put up; null when the alert was left out.
std::shared_ptr<FrmPopup> PoeAviso(Module1& m, platform::Hwnd hWnd, const std::string& texto, int tempoMs);

}  // namespace vq
