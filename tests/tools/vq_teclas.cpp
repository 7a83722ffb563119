// Presses real keys (SendInput) for end-to-end tests, into whatever has the
// keyboard now: an open pop-up menu, which another process can neither read nor
// focus, answers them as it would the user's.
//
//   vq_teclas.exe KEY...   each KEY a decimal virtual-key code, pressed and
//                          released in turn
#include <windows.h>

#include <cstdlib>
#include <initializer_list>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  for (int i = 1; i < __argc; ++i) {
    const WORD vk = static_cast<WORD>(std::atoi(__argv[i]));
    for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = vk;
      in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
      in.ki.dwFlags = flags;
      if (SendInput(1, &in, sizeof in) != 1) return 1;
      Sleep(30);
    }
  }
  return 0;
}
