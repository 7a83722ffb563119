// Program entry: wires the real Windows services to the core and runs the loop.
#include <windows.h>

#include "app/resource.h"
#include "platform/win32/names.h"

namespace {

LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(1);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = AppWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
  wc.lpszClassName = vq::names::kAppWindowClass;
  if (!RegisterClassExA(&wc)) return 1;

  // The hidden application window: other copies find the running one by its title.
  HWND app = CreateWindowExA(WS_EX_TOOLWINDOW, vq::names::kAppWindowClass, vq::names::kAppTitle, WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, instance, nullptr);
  if (!app) return 1;

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 1;
}
