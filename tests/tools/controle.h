#pragma once
// What the test tools share: a control found by its id anywhere below a window
// (the overlay panels hold their controls as their own children).
#include <windows.h>

inline HWND Controle(HWND janela, int id) {
  if (HWND c = GetDlgItem(janela, id)) return c;
  struct Busca {
    int id;
    HWND achado;
  } busca{id, nullptr};
  EnumChildWindows(
      janela,
      [](HWND c, LPARAM lp) -> BOOL {
        auto* b = reinterpret_cast<Busca*>(lp);
        if (GetDlgCtrlID(c) != b->id) return TRUE;
        b->achado = c;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&busca));
  return busca.achado;
}
