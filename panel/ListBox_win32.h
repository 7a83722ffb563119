#pragma once
// A Windows list box as the engine's IListBox. With tick boxes, every entry is
// drawn with a box that is ticked while the entry is selected, and a click
// toggles it (the history lists); without, it is a plain list box, where shift
// and control clicks select several entries when the selection is extended (the
// keyword lists).
#include <windows.h>

#include <string>

#include "engine/ListBox.h"

namespace vq::win32 {

class ListBoxWin32 : public IListBox {
 public:
  ListBoxWin32() = default;
  ListBoxWin32(const ListBoxWin32&) = delete;
  ListBoxWin32& operator=(const ListBoxWin32&) = delete;

  // Creates the control as a child of `parent`; it shows when the parent does.
  bool Cria(HWND parent, int id, bool comMarcas, RECT area, bool selecaoEstendida = false);
  HWND hWnd() const { return hwnd_; }

  // The parent forwards its WM_MEASUREITEM and WM_DRAWITEM for this control.
  void MedeItem(MEASUREITEMSTRUCT& mis) const;
  void DesenhaItem(const DRAWITEMSTRUCT& dis) const;

  int ListCount() const override;
  std::string List(int index) const override;
  std::intptr_t ItemData(int index) const override;
  bool Selected(int index) const override;
  void SetSelected(int index, bool selected) override;
  void AddItem(const std::string& text, int index, std::intptr_t itemData = 0) override;
  void RemoveItem(int index) override;
  void Clear() override;

 private:
  bool NoIntervalo(int index) const { return index >= 0 && index < ListCount(); }
  std::wstring TextoLargo(int index) const;
  LRESULT Envia(UINT msg, WPARAM wp, LPARAM lp) const { return SendMessageA(hwnd_, msg, wp, lp); }

  HWND hwnd_ = nullptr;
  bool comMarcas_ = false;
  bool estendida_ = false;
};

}  // namespace vq::win32
