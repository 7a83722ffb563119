#pragma once
// A tooltip over one area of a window (the close spot's "Fechar"). The tooltip is
// owned by the window and goes with it.
#include <windows.h>

#include <commctrl.h>

namespace vq::win32::dica {

// The tooltip, or null when it could not be made (the window works without it).
inline HWND Cria(HWND janela, const RECT& area, const char* texto) {
  HWND dica = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, janela, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  if (!dica) return nullptr;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = janela;
  ti.uId = 1;
  ti.rect = area;
  ti.lpszText = const_cast<char*>(texto);
  SendMessageA(dica, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  return dica;
}

// After a layout: the area the tooltip answers for.
inline void MoveArea(HWND dica, HWND janela, const RECT& area) {
  if (!dica) return;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = janela;
  ti.uId = 1;
  ti.rect = area;
  SendMessageA(dica, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace vq::win32::dica
