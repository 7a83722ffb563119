#include "panel/JanelaAplicacao_win32.h"

#include "panel/CicloVida.h"
#include "platform/win32/names.h"

namespace vq::win32 {

JanelaAplicacao::~JanelaAplicacao() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool JanelaAplicacao::Cria(HINSTANCE instance, HICON icone) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = instance;
  wc.hIcon = icone;
  wc.lpszClassName = names::kAppWindowClass;
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  // A tool window never shows in the task list.
  hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, names::kAppWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          instance, Parametro());
  return hwnd_ != nullptr;
}

void JanelaAplicacao::DefineTitulo(const std::string& titulo) {
  titulo_ = titulo;
  if (hwnd_) SetWindowTextA(hwnd_, titulo.c_str());
}

LRESULT JanelaAplicacao::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      if (destino_ && destino_->PedidoDeFechamento(kFechaGerenciador)) destino_->Fecha();
      return 0;
    case WM_QUERYENDSESSION:
      return !destino_ || destino_->PedidoDeFechamento(kFechaWindows) ? TRUE : FALSE;
    case WM_ENDSESSION:
      // The session ends for real only when every program agreed.
      if (wp && destino_) destino_->Fecha();
      return 0;
    default:
      return ProcPadrao(msg, wp, lp);
  }
}

}  // namespace vq::win32
