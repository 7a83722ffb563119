#pragma once
// The tray icon. One record describes it; each call fills only its own fields and
// hands the whole record to the shell, so the owner and icon of the last call are
// what RemoveIconeTray removes. Results of the shell are not looked at: a failed
// call leaves the icon as it was.
#include <windows.h>

#include <string_view>

namespace vq::win32 {

// The message the icon's owner window receives; lParam carries the mouse message
// that happened on the icon (WM_LBUTTONDBLCLK, WM_RBUTTONUP...).
inline constexpr UINT kMsgTrayCallback = WM_APP + 1;

// The window that receives the icon's callback and the icon it shows now.
struct DonoIconeTray {
  HWND janela = nullptr;
  HICON icone = nullptr;
};

void AdicionaIconeTray(const DonoIconeTray& dono, std::string_view dica);
// Shows the owner's current icon and the tip.
void AtualizaIconeTray(const DonoIconeTray& dono, std::string_view dica);
// A balloon with the information icon; the one before is cleared first.
void MostraBalao(const DonoIconeTray& dono, std::string_view texto, std::string_view titulo);
void LimpaBalao(const DonoIconeTray& dono);
void RemoveIconeTray();
// The shell's taskbar was created again (Explorer restarted, or started after the
// program): adds the icon again, as last shown, when the program had it in the
// tray.
void ReadicionaIconeTray();

}  // namespace vq::win32
