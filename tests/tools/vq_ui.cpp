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
//   vq_ui.exe keys WINDOW KEY...      makes WINDOW the foreground window and
//                                     types real keys (SendInput): each KEY is
//                                     a decimal virtual-key code, "+" before it
//                                     holds Shift; "=TEXT" types TEXT
//   vq_ui.exe focus WINDOW            prints the id of the control that has the
//                                     keyboard focus in WINDOW's thread (0: the
//                                     window itself; exit 1 when the focus is
//                                     not inside WINDOW)
//   vq_ui.exe rect WINDOW [ID]        prints the screen rectangle of the window
//                                     (or of its control ID): left top right
//                                     bottom
//   vq_ui.exe trayremove WINDOW       removes the tray icon of that window (id 1),
//                                     as a restarting shell loses it
//   vq_ui.exe broadcast NAME          sends the registered message NAME to every
//                                     top-level window and waits for them
//   vq_ui.exe dpichanged WINDOW DPI   sends WM_DPICHANGED as Windows does when the
//                                     window moves to a monitor of that DPI (the
//                                     suggested rectangle: its own, rescaled)
// The commands that act (type, click, clicktext, press, key, keys, tray,
// endsession, trayremove, dpichanged) wait up to 60 s for their window and
// control to be there (keys: also for the window to come to the front), since the
// program may show it a moment after the test saw what led to it; a machine
// under load makes that moment long. The commands that read answer at once:
// tests poll them. Where a name matches several windows, a shown one is taken.
// Exit 1 when the window or control is not there, with the reason on stderr.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/dpi.h"
#include "tests/tools/controle.h"

namespace {

constexpr UINT kMsgTrayCallback = WM_APP + 1;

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

constexpr ULONGLONG kEsperaMs = 60000;

// The top-level window by its title or "class:NAME"; of several, the first shown
// one (a hidden window of the same class must not hide the one on screen).
HWND Janela(const char* nome) {
  struct Busca {
    const char* classe;
    const char* titulo;
    HWND primeira, mostrada;
  } busca{nullptr, nullptr, nullptr, nullptr};
  if (std::strncmp(nome, "class:", 6) == 0) {
    busca.classe = nome + 6;
  } else {
    busca.titulo = nome;
  }
  EnumWindows(
      [](HWND w, LPARAM lp) -> BOOL {
        auto* b = reinterpret_cast<Busca*>(lp);
        char texto[512] = {};
        if (b->classe) {
          GetClassNameA(w, texto, sizeof texto);
          if (lstrcmpiA(texto, b->classe) != 0) return TRUE;
        } else {
          GetWindowTextA(w, texto, sizeof texto);
          if (std::strcmp(texto, b->titulo) != 0) return TRUE;
        }
        if (!b->primeira) b->primeira = w;
        if (!IsWindowVisible(w)) return TRUE;
        b->mostrada = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&busca));
  return busca.mostrada ? busca.mostrada : busca.primeira;
}

// Asks `achado` until it gives a window or kEsperaMs have passed.
template <typename F>
HWND Espera(F achado) {
  const ULONGLONG fim = GetTickCount64() + kEsperaMs;
  for (;;) {
    if (HWND w = achado()) return w;
    if (GetTickCount64() >= fim) return nullptr;
    Sleep(50);
  }
}

HWND EsperaJanela(const char* nome) {
  return Espera([nome] { return Janela(nome); });
}

// Control `id` of the window named `nome`, once both are there.
HWND EsperaControle(const char* nome, int id) {
  return Espera([nome, id]() -> HWND {
    HWND w = Janela(nome);
    return w ? Controle(w, id) : nullptr;
  });
}

int Falha(const char* porque, const char* nome) {
  std::fprintf(stderr, "vq_ui: %s: %s\n", porque, nome);
  return 1;
}

POINT Centro(HWND c, RECT r) {
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(c, &p);
  return p;
}

void Tecla(WORD vk, bool solta) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = solta ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
  Sleep(20);
}

// One key, with Shift held when asked.
void Aperta(WORD vk, bool shift) {
  if (shift) Tecla(VK_SHIFT, false);
  Tecla(vk, false);
  Tecla(vk, true);
  if (shift) Tecla(VK_SHIFT, true);
}

// Makes the window the foreground one and waits until it is (up to kEsperaMs:
// the window's thread must take the activation, which on a loaded machine takes
// a while).
bool PoeNaFrente(HWND w) {
  const ULONGLONG fim = GetTickCount64() + kEsperaMs;
  while (IsWindow(w)) {
    if (GetForegroundWindow() == w) return true;
    if (GetTickCount64() >= fim) return false;
    SetForegroundWindow(w);
    Sleep(20);
  }
  return false;
}

// Each key goes to the window in front: it is brought back first if something
// else came forward meanwhile.
bool Digita(HWND w, int primeiro, int ultimo) {
  for (int i = primeiro; i < ultimo; ++i) {
    if (!PoeNaFrente(w)) return false;
    const char* k = __argv[i];
    if (k[0] == '=') {
      for (const char* c = k + 1; *c; ++c) {
        const SHORT vk = VkKeyScanA(*c);
        if (vk == -1) return false;
        Aperta(LOBYTE(vk), (HIBYTE(vk) & 1) != 0);
      }
    } else {
      const bool shift = k[0] == '+';
      Aperta(static_cast<WORD>(std::atoi(shift ? k + 1 : k)), shift);
    }
  }
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  // Texts go out byte for byte: a CR LF inside a caption stays one.
  _setmode(_fileno(stdout), _O_BINARY);
  const std::string cmd = __argv[1];
  const char* nome = __argv[2];
  // What an action needs is waited for; a read answers at once.
  const bool controleNecessario = (cmd == "type" || cmd == "click" || cmd == "press" || cmd == "key") && __argc >= 4;
  const bool age = controleNecessario || cmd == "clicktext" || cmd == "keys" || cmd == "tray" ||
                   cmd == "endsession" || cmd == "trayremove" || cmd == "dpichanged";
  HWND w = cmd == "broadcast" ? HWND_BROADCAST : age ? EsperaJanela(nome) : Janela(nome);
  if (!w) return Falha("no window", nome);
  HWND alvo = controleNecessario ? EsperaControle(nome, std::atoi(__argv[3])) : nullptr;
  if (controleNecessario) {
    if (!alvo) return Falha("no such control", __argv[3]);
    // The window found with the control is the one that counts.
    w = GetAncestor(alvo, GA_ROOT);
  }
  int rc = 0;
  if (cmd == "type" && __argc >= 5) {
    rc = SendMessageA(alvo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(__argv[4])) ? 0 : 1;
  } else if (cmd == "click" && __argc >= 4) {
    rc = PostMessageA(alvo, BM_CLICK, 0, 0) ? 0 : 1;
  } else if (cmd == "press" && __argc >= 4) {
    rc = PostMessageA(alvo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)) &&
                 PostMessageA(alvo, WM_LBUTTONUP, 0, MAKELPARAM(1, 1))
             ? 0
             : 1;
  } else if (cmd == "key" && __argc >= 5) {
    const WPARAM vk = static_cast<WPARAM>(std::atoi(__argv[4]));
    rc = PostMessageA(alvo, WM_KEYDOWN, vk, 1) && PostMessageA(alvo, WM_KEYUP, vk, 0xC0000001) ? 0 : 1;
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
    HWND c = Espera([&] {
      HWND j = Janela(nome);
      return j ? BotaoComTexto(j, __argv[3]) : nullptr;
    });
    if (!c) return Falha("no button captioned", __argv[3]);
    rc = PostMessageA(c, BM_CLICK, 0, 0) ? 0 : 1;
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
  } else if (cmd == "keys" && __argc >= 4) {
    rc = Digita(w, 3, __argc) ? 0 : Falha("could not bring to the front, or no such key", nome);
  } else if (cmd == "focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(w, nullptr);
    const bool dentro = GetGUIThreadInfo(thread, &info) && info.hwndFocus &&
                        (info.hwndFocus == w || IsChild(w, info.hwndFocus));
    if (dentro) std::printf("%d\n", info.hwndFocus == w ? 0 : GetDlgCtrlID(info.hwndFocus));
    rc = dentro ? 0 : 1;
  } else if (cmd == "rect") {
    HWND alvo = __argc >= 4 ? Controle(w, std::atoi(__argv[3])) : w;
    RECT r{};
    rc = alvo && GetWindowRect(alvo, &r) ? 0 : 1;
    if (rc == 0) std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  } else if (cmd == "trayremove") {
    NOTIFYICONDATAA d{};
    d.cbSize = sizeof d;
    d.hWnd = w;
    d.uID = 1;
    rc = Shell_NotifyIconA(NIM_DELETE, &d) ? 0 : 1;
  } else if (cmd == "dpichanged" && __argc >= 4) {
    const int novo = std::atoi(__argv[3]);
    const int atual = vq::win32::dpi::DaJanela(w);
    RECT r{};
    GetWindowRect(w, &r);
    r.right = r.left + MulDiv(r.right - r.left, novo, atual);
    r.bottom = r.top + MulDiv(r.bottom - r.top, novo, atual);
    rc = SendMessageA(w, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(novo, novo), reinterpret_cast<LPARAM>(&r)) == 0 ? 0 : 1;
  } else if (cmd == "broadcast" && __argc >= 3) {
    const UINT msg = RegisterWindowMessageA(__argv[2]);
    DWORD_PTR r = 0;
    rc = SendMessageTimeoutA(HWND_BROADCAST, msg, 0, 0, SMTO_ABORTIFHUNG, 5000, &r) ? 0 : 1;
  } else {
    rc = 2;
  }
  std::fflush(stdout);
  return rc;
}
