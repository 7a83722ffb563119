// Drives the program's own windows from outside for end-to-end tests, as a user
// or another program would. A window is named by its title, or by "class:NAME".
//
//   vq_ui.exe type WINDOW ID TEXT     sets the text of control ID (WM_SETTEXT)
//   vq_ui.exe click WINDOW ID         posts BM_CLICK to control ID
//   vq_ui.exe clicktext WINDOW TEXT   posts BM_CLICK to the button captioned TEXT
//   vq_ui.exe press WINDOW ID         posts a left click to control ID (labels
//                                     that answer clicks)
//   vq_ui.exe key WINDOW ID VK        posts the key VK (decimal) going down and
//                                     up to control ID
//   vq_ui.exe state WINDOW ID...      prints "<check> <visible> <enabled>" of
//                                     each control ID, a line each (check: 0,
//                                     1 or 2 mixed)
//   vq_ui.exe tray WINDOW MSG         posts the tray callback (WM_APP + 1) with
//                                     the mouse message MSG (decimal)
//   vq_ui.exe trayicon WINDOW         exit 0 when the tray holds an icon of that
//                                     window (id 1)
//   vq_ui.exe endsession WINDOW       sends WM_QUERYENDSESSION, prints its answer,
//                                     then WM_ENDSESSION when it was yes
//   vq_ui.exe text WINDOW ID          prints the text of control ID
//                                     (WM_GETTEXT: an edit box's current text)
//   vq_ui.exe style WINDOW            prints the style and extended style in hex
//   vq_ui.exe point WINDOW ID         prints "x y", the screen point in the middle
//                                     of control ID (for real clicks with
//                                     xdotool); exit 1 when it is hidden
//   vq_ui.exe itempoint WINDOW ID N   the same for entry N of list box ID
// Exit 1 when the window or control is not there.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT kMsgTrayCallback = WM_APP + 1;

// A control by its id anywhere below the window (the overlay panels hold their
// controls as their own children).
HWND Controle(HWND janela, int id) {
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

// A button by its caption anywhere below the window.
HWND BotaoComTexto(HWND janela, const char* texto) {
  struct Busca {
    const char* texto;
    HWND achado;
  } busca{texto, nullptr};
  EnumChildWindows(
      janela,
      [](HWND c, LPARAM lp) -> BOOL {
        auto* b = reinterpret_cast<Busca*>(lp);
        char classe[32] = {}, t[256] = {};
        GetClassNameA(c, classe, sizeof classe);
        GetWindowTextA(c, t, sizeof t);
        if (lstrcmpiA(classe, "Button") != 0 || std::strcmp(t, b->texto) != 0) return TRUE;
        b->achado = c;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&busca));
  return busca.achado;
}

HWND Janela(const char* nome) {
  if (std::strncmp(nome, "class:", 6) == 0) return FindWindowA(nome + 6, nullptr);
  return FindWindowA(nullptr, nome);
}

POINT Centro(HWND c, RECT r) {
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(c, &p);
  return p;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  // Texts go out byte for byte: a CR LF inside a caption stays one.
  _setmode(_fileno(stdout), _O_BINARY);
  const std::string cmd = __argv[1];
  HWND w = Janela(__argv[2]);
  if (!w) return 1;
  int rc = 0;
  if (cmd == "type" && __argc >= 5) {
    HWND c = Controle(w, std::atoi(__argv[3]));
    rc = c && SendMessageA(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(__argv[4])) ? 0 : 1;
  } else if (cmd == "click" && __argc >= 4) {
    HWND c = Controle(w, std::atoi(__argv[3]));
    rc = c && PostMessageA(c, BM_CLICK, 0, 0) ? 0 : 1;
  } else if (cmd == "press" && __argc >= 4) {
    HWND c = Controle(w, std::atoi(__argv[3]));
    rc = c && PostMessageA(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)) &&
                 PostMessageA(c, WM_LBUTTONUP, 0, MAKELPARAM(1, 1))
             ? 0
             : 1;
  } else if (cmd == "key" && __argc >= 5) {
    HWND c = Controle(w, std::atoi(__argv[3]));
    const WPARAM vk = static_cast<WPARAM>(std::atoi(__argv[4]));
    rc = c && PostMessageA(c, WM_KEYDOWN, vk, 1) && PostMessageA(c, WM_KEYUP, vk, 0xC0000001) ? 0 : 1;
  } else if (cmd == "state" && __argc >= 4) {
    for (int i = 3; i < __argc && rc == 0; ++i) {
      HWND c = Controle(w, std::atoi(__argv[i]));
      if (!c) rc = 1;
      if (c) {
        std::printf("%d %d %d\n", static_cast<int>(SendMessageA(c, BM_GETCHECK, 0, 0)), IsWindowVisible(c) ? 1 : 0,
                    IsWindowEnabled(c) ? 1 : 0);
      }
    }
  } else if (cmd == "clicktext" && __argc >= 4) {
    HWND c = BotaoComTexto(w, __argv[3]);
    rc = c && PostMessageA(c, BM_CLICK, 0, 0) ? 0 : 1;
  } else if (cmd == "tray" && __argc >= 4) {
    rc = PostMessageA(w, kMsgTrayCallback, 1, std::atoi(__argv[3])) ? 0 : 1;
  } else if (cmd == "trayicon") {
    NOTIFYICONDATAA d{};
    d.cbSize = sizeof d;
    d.hWnd = w;
    d.uID = 1;
    rc = Shell_NotifyIconA(NIM_MODIFY, &d) ? 0 : 1;
  } else if (cmd == "endsession") {
    const LRESULT sim = SendMessageA(w, WM_QUERYENDSESSION, 0, 0);
    std::printf("%d\n", sim ? 1 : 0);
    std::fflush(stdout);
    if (sim) SendMessageTimeoutA(w, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  } else if (cmd == "text" && __argc >= 4) {
    HWND c = Controle(w, std::atoi(__argv[3]));
    char texto[1024] = {};
    if (c) SendMessageA(c, WM_GETTEXT, sizeof texto, reinterpret_cast<LPARAM>(texto));
    std::printf("%s\n", texto);
    rc = c ? 0 : 1;
  } else if (cmd == "point" && __argc >= 4) {
    HWND c = Controle(w, std::atoi(__argv[3]));
    RECT r{};
    if (c) GetClientRect(c, &r);
    const POINT p = c ? Centro(c, r) : POINT{};
    if (c) std::printf("%ld %ld\n", static_cast<long>(p.x), static_cast<long>(p.y));
    rc = c && IsWindowVisible(c) ? 0 : 1;
  } else if (cmd == "itempoint" && __argc >= 5) {
    HWND c = Controle(w, std::atoi(__argv[3]));
    RECT r{};
    rc = c && SendMessageA(c, LB_GETITEMRECT, std::atoi(__argv[4]), reinterpret_cast<LPARAM>(&r)) != LB_ERR ? 0 : 1;
    if (rc == 0) {
      const POINT p = Centro(c, r);
      std::printf("%ld %ld\n", static_cast<long>(p.x), static_cast<long>(p.y));
    }
  } else if (cmd == "style") {
    std::printf("%08lx %08lx\n", static_cast<unsigned long>(GetWindowLongPtrA(w, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongPtrA(w, GWL_EXSTYLE)));
  } else {
    rc = 2;
  }
  std::fflush(stdout);
  return rc;
}
