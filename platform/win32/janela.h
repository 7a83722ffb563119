#pragma once
// A window whose messages an object handles. The class registers ProcEstatico as
// its window procedure and creates the window with the object as the last
// argument of CreateWindowEx (as a JanelaObjeto*): the object is kept with the
// window from WM_NCCREATE and forgotten at WM_NCDESTROY, after which hwnd_ is
// null.
#include <windows.h>

namespace vq::win32 {

class JanelaObjeto {
 public:
  JanelaObjeto() = default;
  JanelaObjeto(const JanelaObjeto&) = delete;
  JanelaObjeto& operator=(const JanelaObjeto&) = delete;

 protected:
  ~JanelaObjeto() = default;
  static LRESULT CALLBACK ProcEstatico(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  virtual LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) = 0;
  LRESULT ProcPadrao(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd_, msg, wp, lp); }
  // The argument for CreateWindowEx.
  void* Parametro() { return this; }

  HWND hwnd_ = nullptr;
};

inline LRESULT CALLBACK JanelaObjeto::ProcEstatico(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<JanelaObjeto*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<JanelaObjeto*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  return self->Proc(msg, wp, lp);
}

}  // namespace vq::win32
