#pragma once
// Drives the program's own windows from outside for end-to-end tests, as a user
// or another program would. A window is named by its title, or by "class:NAME".
//
//   type WINDOW ID TEXT     sets the text of control ID (WM_SETTEXT)
//   click WINDOW ID         posts BM_CLICK to control ID
//   clicktext WINDOW TEXT   posts BM_CLICK to the button captioned TEXT
//   press WINDOW ID         posts a left click to control ID (labels that answer
//                           clicks)
//   key WINDOW ID VK        posts the key VK (decimal) going down and up to
//                           control ID
//   state WINDOW ID...      prints "<check> <visible> <enabled>" of each control
//                           ID, a line each (check: 0, 1 or 2 mixed)
//   tray WINDOW MSG         posts the tray callback (WM_APP + 1) with the mouse
//                           message MSG (decimal)
//   trayicon WINDOW         yes when the tray holds an icon of that window (id 1)
//   endsession WINDOW       sends WM_QUERYENDSESSION, prints its answer, then
//                           WM_ENDSESSION when it was yes
//   text WINDOW ID          prints the text of control ID (WM_GETTEXT: an edit
//                           box's current text)
//   style WINDOW            prints the style and extended style in hex
//   point WINDOW ID         prints "x y", the screen point in the middle of
//                           control ID (for real clicks with xdotool); no when it
//                           is hidden
//   itempoint WINDOW ID N   the same for entry N of list box ID
//   keys WINDOW KEY...      makes WINDOW the foreground window and types real keys
//                           (SendInput): each KEY is a decimal virtual-key code,
//                           "+" before it holds Shift; "=TEXT" types TEXT
//   focus WINDOW            prints the id of the control that has the keyboard
//                           focus in WINDOW's thread (0: the window itself; no
//                           when the focus is not inside WINDOW)
//   rect WINDOW [ID]        prints the screen rectangle of the window (or of its
//                           control ID): left top right bottom
//   trayremove WINDOW       removes the tray icon of that window (id 1), as a
//                           restarting shell loses it
//   broadcast NAME          sends the registered message NAME to every top-level
//                           window and waits for them
//   dpichanged WINDOW DPI   sends WM_DPICHANGED as Windows does when the window
//                           moves to a monitor of that DPI (the suggested
//                           rectangle: its own, rescaled)
// The commands that act (type, click, clicktext, press, key, keys, tray,
// endsession, trayremove, dpichanged) wait up to 60 s for their window and
// control to be there (keys: also for the window to come to the front), since the
// program may show it a moment after the test saw what led to it; a machine
// under load makes that moment long. The commands that read answer at once:
// tests poll them. Where a name matches several windows, a shown one is taken.
// "No" (ferramenta::kNao) when the window or control is not there, with the
// reason.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/dpi.h"
#include "tests/tools/controle.h"
#include "tests/tools/resposta.h"

namespace comandos_ui {

constexpr UINT kMsgTrayCallback = WM_APP + 1;
constexpr ULONGLONG kEsperaMs = 60000;

// A button by its caption anywhere below the window.
inline HWND BotaoComTexto(HWND janela, const char* texto) {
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

// The top-level window by its title or "class:NAME"; of several, the first shown
// one (a hidden window of the same class must not hide the one on screen).
inline HWND Janela(const char* nome) {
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

// Control `id` of the window named `nome`, once both are there.
inline HWND EsperaControle(const char* nome, int id) {
  return Espera([nome, id]() -> HWND {
    HWND w = Janela(nome);
    return w ? Controle(w, id) : nullptr;
  });
}

inline POINT Centro(HWND c, RECT r) {
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(c, &p);
  return p;
}

inline void Tecla(WORD vk, bool solta) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = solta ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
  Sleep(20);
}

// One key, with Shift held when asked.
inline void Aperta(WORD vk, bool shift) {
  if (shift) Tecla(VK_SHIFT, false);
  Tecla(vk, false);
  Tecla(vk, true);
  if (shift) Tecla(VK_SHIFT, true);
}

// Makes the window the foreground one and waits until it is (up to kEsperaMs:
// the window's thread must take the activation, which on a loaded machine takes
// a while).
inline bool PoeNaFrente(HWND w) {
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
inline bool Digita(HWND w, const Argumentos& teclas, size_t primeira) {
  for (size_t i = primeira; i < teclas.size(); ++i) {
    if (!PoeNaFrente(w)) return false;
    const std::string& k = teclas[i];
    if (!k.empty() && k[0] == '=') {
      for (size_t c = 1; c < k.size(); ++c) {
        const SHORT vk = VkKeyScanA(k[c]);
        if (vk == -1) return false;
        Aperta(LOBYTE(vk), (HIBYTE(vk) & 1) != 0);
      }
    } else {
      const bool shift = !k.empty() && k[0] == '+';
      Aperta(static_cast<WORD>(std::atoi(k.c_str() + (shift ? 1 : 0))), shift);
    }
  }
  return true;
}

// a: the command and its arguments.
inline int Executa(const Argumentos& a, Resposta& r) {
  using ferramenta::kNao;
  if (a.size() < 2) return r.Falha(ferramenta::kUso, "vq_ui: usage: see tests/tools/comandos_ui.h");
  const std::string& cmd = a[0];
  const char* nome = a[1].c_str();
  const auto n = a.size();
  const auto arg = [&a](size_t i) { return std::atoi(a[i].c_str()); };
  // What an action needs is waited for; a read answers at once.
  const bool controleNecessario = (cmd == "type" || cmd == "click" || cmd == "press" || cmd == "key") && n >= 3;
  const bool age = controleNecessario || cmd == "clicktext" || cmd == "keys" || cmd == "tray" ||
                   cmd == "endsession" || cmd == "trayremove" || cmd == "dpichanged";
  HWND w = cmd == "broadcast" ? HWND_BROADCAST : age ? Espera([nome] { return Janela(nome); }) : Janela(nome);
  if (!w) return r.Falha(kNao, std::string("vq_ui: no window: ") + nome);
  HWND alvo = controleNecessario ? EsperaControle(nome, arg(2)) : nullptr;
  if (controleNecessario) {
    if (!alvo) return r.Falha(kNao, "vq_ui: no such control: " + a[2] + " in " + nome);
    // The window found with the control is the one that counts.
    w = GetAncestor(alvo, GA_ROOT);
  }
  const auto sim = [&r](bool feito, const char* porque) {
    return feito ? ferramenta::kSim : r.Falha(kNao, std::string("vq_ui: ") + porque);
  };
  if (cmd == "type" && n >= 4) {
    return sim(SendMessageA(alvo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a[3].c_str())), "the text was refused");
  }
  if (cmd == "click" && n >= 3) return sim(PostMessageA(alvo, BM_CLICK, 0, 0), "the click could not be posted");
  if (cmd == "press" && n >= 3) {
    return sim(PostMessageA(alvo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)) &&
                   PostMessageA(alvo, WM_LBUTTONUP, 0, MAKELPARAM(1, 1)),
               "the click could not be posted");
  }
  if (cmd == "key" && n >= 4) {
    const WPARAM vk = static_cast<WPARAM>(arg(3));
    return sim(PostMessageA(alvo, WM_KEYDOWN, vk, 1) && PostMessageA(alvo, WM_KEYUP, vk, 0xC0000001),
               "the key could not be posted");
  }
  if (cmd == "state" && n >= 3) {
    for (size_t i = 2; i < n; ++i) {
      HWND c = Controle(w, arg(i));
      if (!c) return r.Falha(kNao, "vq_ui: no such control: " + a[i]);
      r.Imprime("%d %d %d\n", static_cast<int>(SendMessageA(c, BM_GETCHECK, 0, 0)), IsWindowVisible(c) ? 1 : 0,
                IsWindowEnabled(c) ? 1 : 0);
    }
    return ferramenta::kSim;
  }
  if (cmd == "clicktext" && n >= 3) {
    HWND c = Espera([&] {
      HWND j = Janela(nome);
      return j ? BotaoComTexto(j, a[2].c_str()) : nullptr;
    });
    if (!c) return r.Falha(kNao, "vq_ui: no button captioned " + a[2]);
    return sim(PostMessageA(c, BM_CLICK, 0, 0), "the click could not be posted");
  }
  if (cmd == "tray" && n >= 3) {
    return sim(PostMessageA(w, kMsgTrayCallback, 1, arg(2)), "the tray message could not be posted");
  }
  if (cmd == "trayicon" || cmd == "trayremove") {
    NOTIFYICONDATAA d{};
    d.cbSize = sizeof d;
    d.hWnd = w;
    d.uID = 1;
    return sim(Shell_NotifyIconA(cmd == "trayicon" ? NIM_MODIFY : NIM_DELETE, &d), "no tray icon of that window");
  }
  if (cmd == "endsession") {
    const LRESULT aceita = SendMessageA(w, WM_QUERYENDSESSION, 0, 0);
    r.Imprime("%d\n", aceita ? 1 : 0);
    if (aceita) SendMessageTimeoutA(w, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    return ferramenta::kSim;
  }
  if (cmd == "text" && n >= 3) {
    HWND c = Controle(w, arg(2));
    if (!c) return r.Falha(kNao, "vq_ui: no such control: " + a[2]);
    char texto[1024] = {};
    SendMessageA(c, WM_GETTEXT, sizeof texto, reinterpret_cast<LPARAM>(texto));
    r.Imprime("%s\n", texto);
    return ferramenta::kSim;
  }
  if (cmd == "point" && n >= 3) {
    HWND c = Controle(w, arg(2));
    if (!c) return r.Falha(kNao, "vq_ui: no such control: " + a[2]);
    RECT rc{};
    GetClientRect(c, &rc);
    const POINT p = Centro(c, rc);
    r.Imprime("%ld %ld\n", static_cast<long>(p.x), static_cast<long>(p.y));
    return sim(IsWindowVisible(c), "the control is hidden");
  }
  if (cmd == "itempoint" && n >= 4) {
    HWND c = Controle(w, arg(2));
    RECT rc{};
    if (!c || SendMessageA(c, LB_GETITEMRECT, arg(3), reinterpret_cast<LPARAM>(&rc)) == LB_ERR) {
      return r.Falha(kNao, "vq_ui: no such list entry: " + a[2] + " " + a[3]);
    }
    const POINT p = Centro(c, rc);
    r.Imprime("%ld %ld\n", static_cast<long>(p.x), static_cast<long>(p.y));
    return ferramenta::kSim;
  }
  if (cmd == "style") {
    r.Imprime("%08lx %08lx\n", static_cast<unsigned long>(GetWindowLongPtrA(w, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongPtrA(w, GWL_EXSTYLE)));
    return ferramenta::kSim;
  }
  if (cmd == "keys" && n >= 3) return sim(Digita(w, a, 2), "could not bring to the front, or no such key");
  if (cmd == "focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(w, nullptr);
    const bool dentro = GetGUIThreadInfo(thread, &info) && info.hwndFocus &&
                        (info.hwndFocus == w || IsChild(w, info.hwndFocus));
    if (dentro) r.Imprime("%d\n", info.hwndFocus == w ? 0 : GetDlgCtrlID(info.hwndFocus));
    return sim(dentro, "the focus is not inside the window");
  }
  if (cmd == "rect") {
    HWND c = n >= 3 ? Controle(w, arg(2)) : w;
    RECT rc{};
    if (!c || !GetWindowRect(c, &rc)) return r.Falha(kNao, "vq_ui: no such control");
    r.Imprime("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
    return ferramenta::kSim;
  }
  if (cmd == "dpichanged" && n >= 3) {
    const int novo = arg(2);
    const int atual = vq::win32::dpi::DaJanela(w);
    RECT rc{};
    GetWindowRect(w, &rc);
    rc.right = rc.left + MulDiv(rc.right - rc.left, novo, atual);
    rc.bottom = rc.top + MulDiv(rc.bottom - rc.top, novo, atual);
    return sim(SendMessageA(w, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(novo, novo), reinterpret_cast<LPARAM>(&rc)) == 0,
               "WM_DPICHANGED was not handled");
  }
  if (cmd == "broadcast") {
    const UINT msg = RegisterWindowMessageA(nome);
    DWORD_PTR resultado = 0;
    return sim(SendMessageTimeoutA(HWND_BROADCAST, msg, 0, 0, SMTO_ABORTIFHUNG, 5000, &resultado),
               "the broadcast was not answered");
  }
  return r.Falha(ferramenta::kUso, "vq_ui: no such command: " + cmd);
}

}  // namespace comandos_ui
