#pragma once
// The main window FrmMW: hidden, it owns the scan timer and the list boxes the
// engine writes (the blocked and visited histories, the keyword lists).
#include <windows.h>

#include "engine/Module1.h"
#include "panel/ListBox_win32.h"

namespace vq::win32 {

class FrmMW : public IFrmMW {
 public:
  explicit FrmMW(Module1& m) : m_(m) {}
  ~FrmMW() override;
  FrmMW(const FrmMW&) = delete;
  FrmMW& operator=(const FrmMW&) = delete;

  // Creates the hidden window and its controls; the scan timer starts off.
  bool Cria(HINSTANCE instance);

  platform::Hwnd hWnd() const override { return reinterpret_cast<platform::Hwnd>(hwnd_); }
  IListBox& ListLogBloqueados() override { return listLogBloqueados_; }
  IListBox& ListLogVisitados() override { return listLogVisitados_; }
  IListBox& List1() override { return list1_; }
  IListBox& List3() override { return list3_; }
  void DefineIntervaloTimer1(int ms) override;
  void HabilitaTimer1(bool ligado) override;
  std::string SalvaExcecoes() override;
  bool ExisteItem(const std::string& texto, IListBox& lista) override;

 private:
  static constexpr UINT_PTR kIdTimer1 = 1;

  static LRESULT CALLBACK ProcEstatico(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp);
  void Form_Load();
  ListBoxWin32* ListaDoControle(UINT id);

  Module1& m_;
  HWND hwnd_ = nullptr;
  ListBoxWin32 listLogBloqueados_, listLogVisitados_, list1_, list3_;
  bool timer1Ligado_ = false;
  UINT intervaloTimer1_ = 10;
};

}  // namespace vq::win32
