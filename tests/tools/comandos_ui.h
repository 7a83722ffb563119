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
// reason; "could not" (ferramenta::kFalhou) when the system refused an action, or
// a read got no answer (the window went after it was found, or hangs).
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
// How long the tray window has to answer that it is there.
constexpr UINT kEsperaBandejaMs = 10000;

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

// A message to a window of another program; false when it could not be delivered
// or got no answer within kEsperaMs (the window went, or hangs).
inline bool Envia(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& resposta) {
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutA(w, msg, wp, lp, SMTO_NORMAL, static_cast<UINT>(kEsperaMs), &r)) return false;
  resposta = static_cast<LRESULT>(r);
  return true;
}

// False when the system did not take the key.
inline bool Tecla(WORD vk, bool solta) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = solta ? KEYEVENTF_KEYUP : 0;
  const bool tomada = SendInput(1, &in, sizeof in) == 1;
  Sleep(20);
  return tomada;
}

// One key, with Shift held when asked. A key that went down goes up again even
// when another was refused.
inline bool Aperta(WORD vk, bool shift) {
  const bool desceu = (!shift || Tecla(VK_SHIFT, false)) && Tecla(vk, false);
  const bool subiu = !desceu || Tecla(vk, true);
  const bool shiftSubiu = !shift || Tecla(VK_SHIFT, true);
  return desceu && subiu && shiftSubiu;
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
// else came forward meanwhile. Every character of a text is checked before the
// first key goes: one that no key types is a usage error, with nothing typed.
inline int Digita(HWND w, const Argumentos& teclas, size_t primeira, Resposta& r) {
  for (size_t i = primeira; i < teclas.size(); ++i) {
    const std::string& k = teclas[i];
    if (k.empty() || k[0] != '=') continue;
    for (size_t c = 1; c < k.size(); ++c) {
      if (VkKeyScanA(k[c]) == -1) return r.Falha(ferramenta::kUso, "vq_ui: no key types the character of " + k);
    }
  }
  for (size_t i = primeira; i < teclas.size(); ++i) {
    if (!PoeNaFrente(w)) return r.Falha(ferramenta::kFalhou, "vq_ui: could not bring the window to the front");
    const std::string& k = teclas[i];
    bool tomadas = true;
    if (!k.empty() && k[0] == '=') {
      for (size_t c = 1; c < k.size() && tomadas; ++c) {
        const SHORT vk = VkKeyScanA(k[c]);
        tomadas = Aperta(LOBYTE(vk), (HIBYTE(vk) & 1) != 0);
      }
    } else {
      const bool shift = !k.empty() && k[0] == '+';
      tomadas = Aperta(static_cast<WORD>(std::atoi(k.c_str() + (shift ? 1 : 0))), shift);
    }
    if (!tomadas) return r.Falha(ferramenta::kFalhou, "vq_ui: the system did not take the key " + k);
  }
  return ferramenta::kSim;
}

// Asks the tray about the icon of window w with id 1 (NIM_MODIFY changing
// nothing), or removes it (NIM_DELETE). The tray refuses both alike when the icon
// is not there and when it could not be asked, so the tray window is looked at
// around the call: only a refusal from the same tray window, answering before and
// after, says that the icon is not there.
inline int Bandeja(DWORD pedido, HWND w, Resposta& r) {
  const auto responde = [](HWND t) {
    DWORD_PTR x = 0;
    return SendMessageTimeoutA(t, WM_NULL, 0, 0, SMTO_NORMAL, kEsperaBandejaMs, &x) != 0;
  };
  HWND bandeja = FindWindowA("Shell_TrayWnd", nullptr);
  if (!bandeja) return r.Falha(ferramenta::kFalhou, "vq_ui: there is no tray window (Shell_TrayWnd)");
  if (!responde(bandeja)) return r.Falha(ferramenta::kFalhou, "vq_ui: the tray window does not answer");
  NOTIFYICONDATAA d{};
  d.cbSize = sizeof d;
  d.hWnd = w;
  d.uID = 1;
  if (Shell_NotifyIconA(pedido, &d)) return ferramenta::kSim;
  if (FindWindowA("Shell_TrayWnd", nullptr) != bandeja || !responde(bandeja)) {
    return r.Falha(ferramenta::kFalhou, "vq_ui: the tray window went or stopped answering while it was asked");
  }
  return r.Falha(ferramenta::kNao, "vq_ui: no tray icon of that window");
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
  // A real "no" about what is there.
  const auto sim = [&r](bool feito, const char* porque) {
    return feito ? ferramenta::kSim : r.Falha(kNao, std::string("vq_ui: ") + porque);
  };
  // An action the system refused, or a read that got no answer; with the
  // system's error.
  const auto falhou = [&r](const char* porque) {
    const DWORD erro = GetLastError();
    return r.Falha(ferramenta::kFalhou, std::string("vq_ui: ") + porque + " (error " + std::to_string(erro) + ")");
  };
  const auto feito = [&falhou](bool ok, const char* porque) { return ok ? ferramenta::kSim : falhou(porque); };
  LRESULT resposta = 0;
  if (cmd == "type" && n >= 4) {
    if (!Envia(alvo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a[3].c_str()), resposta)) {
      return falhou("the text could not be sent");
    }
    return resposta ? ferramenta::kSim : r.Falha(ferramenta::kFalhou, "vq_ui: the control refused the text");
  }
  if (cmd == "click" && n >= 3) return feito(PostMessageA(alvo, BM_CLICK, 0, 0), "the click could not be posted");
  if (cmd == "press" && n >= 3) {
    return feito(PostMessageA(alvo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)) &&
                     PostMessageA(alvo, WM_LBUTTONUP, 0, MAKELPARAM(1, 1)),
                 "the click could not be posted");
  }
  if (cmd == "key" && n >= 4) {
    const WPARAM vk = static_cast<WPARAM>(arg(3));
    return feito(PostMessageA(alvo, WM_KEYDOWN, vk, 1) && PostMessageA(alvo, WM_KEYUP, vk, 0xC0000001),
                 "the key could not be posted");
  }
  if (cmd == "state" && n >= 3) {
    for (size_t i = 2; i < n; ++i) {
      HWND c = Controle(w, arg(i));
      if (!c) return r.Falha(kNao, "vq_ui: no such control: " + a[i]);
      if (!Envia(c, BM_GETCHECK, 0, 0, resposta)) return falhou("the control did not answer");
      r.Imprime("%d %d %d\n", static_cast<int>(resposta), IsWindowVisible(c) ? 1 : 0, IsWindowEnabled(c) ? 1 : 0);
    }
    return ferramenta::kSim;
  }
  if (cmd == "clicktext" && n >= 3) {
    HWND c = Espera([&] {
      HWND j = Janela(nome);
      return j ? BotaoComTexto(j, a[2].c_str()) : nullptr;
    });
    if (!c) return r.Falha(kNao, "vq_ui: no button captioned " + a[2]);
    return feito(PostMessageA(c, BM_CLICK, 0, 0), "the click could not be posted");
  }
  if (cmd == "tray" && n >= 3) {
    return feito(PostMessageA(w, kMsgTrayCallback, 1, arg(2)), "the tray message could not be posted");
  }
  if (cmd == "trayicon") return Bandeja(NIM_MODIFY, w, r);
  if (cmd == "trayremove") return Bandeja(NIM_DELETE, w, r);
  if (cmd == "endsession") {
    if (!Envia(w, WM_QUERYENDSESSION, 0, 0, resposta)) return falhou("WM_QUERYENDSESSION was not answered");
    r.Imprime("%d\n", resposta ? 1 : 0);
    // No answer to WM_ENDSESSION is no failure: a program may end while it
    // handles it.
    if (resposta) SendMessageTimeoutA(w, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    return ferramenta::kSim;
  }
  if (cmd == "text" && n >= 3) {
    HWND c = Controle(w, arg(2));
    if (!c) return r.Falha(kNao, "vq_ui: no such control: " + a[2]);
    char texto[1024] = {};
    if (!Envia(c, WM_GETTEXT, sizeof texto, reinterpret_cast<LPARAM>(texto), resposta)) {
      return falhou("the control did not answer");
    }
    r.Imprime("%s\n", texto);
    return ferramenta::kSim;
  }
  if (cmd == "point" && n >= 3) {
    HWND c = Controle(w, arg(2));
    if (!c) return r.Falha(kNao, "vq_ui: no such control: " + a[2]);
    RECT rc{};
    if (!GetClientRect(c, &rc)) return falhou("the control could not be measured");
    const POINT p = Centro(c, rc);
    r.Imprime("%ld %ld\n", static_cast<long>(p.x), static_cast<long>(p.y));
    return sim(IsWindowVisible(c), "the control is hidden");
  }
  if (cmd == "itempoint" && n >= 4) {
    HWND c = Controle(w, arg(2));
    RECT rc{};
    if (c && !Envia(c, LB_GETITEMRECT, arg(3), reinterpret_cast<LPARAM>(&rc), resposta)) {
      return falhou("the list did not answer");
    }
    if (!c || resposta == LB_ERR) return r.Falha(kNao, "vq_ui: no such list entry: " + a[2] + " " + a[3]);
    const POINT p = Centro(c, rc);
    r.Imprime("%ld %ld\n", static_cast<long>(p.x), static_cast<long>(p.y));
    return ferramenta::kSim;
  }
  if (cmd == "style") {
    // Either may be 0: only the error set tells a failure.
    SetLastError(0);
    const LONG_PTR estilo = GetWindowLongPtrA(w, GWL_STYLE);
    if (estilo == 0 && GetLastError() != 0) return falhou("the style could not be read");
    const LONG_PTR estendido = GetWindowLongPtrA(w, GWL_EXSTYLE);
    if (estendido == 0 && GetLastError() != 0) return falhou("the style could not be read");
    r.Imprime("%08lx %08lx\n", static_cast<unsigned long>(estilo), static_cast<unsigned long>(estendido));
    return ferramenta::kSim;
  }
  if (cmd == "keys" && n >= 3) return Digita(w, a, 2, r);
  if (cmd == "focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(w, nullptr);
    if (thread == 0 || !GetGUIThreadInfo(thread, &info)) return falhou("the window's thread could not be asked");
    const bool dentro = info.hwndFocus && (info.hwndFocus == w || IsChild(w, info.hwndFocus));
    if (dentro) r.Imprime("%d\n", info.hwndFocus == w ? 0 : GetDlgCtrlID(info.hwndFocus));
    return sim(dentro, "the focus is not inside the window");
  }
  if (cmd == "rect") {
    HWND c = n >= 3 ? Controle(w, arg(2)) : w;
    RECT rc{};
    if (!c) return r.Falha(kNao, "vq_ui: no such control");
    if (!GetWindowRect(c, &rc)) return falhou("the rectangle could not be read");
    r.Imprime("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
    return ferramenta::kSim;
  }
  if (cmd == "dpichanged" && n >= 3) {
    const int novo = arg(2);
    const int atual = vq::win32::dpi::DaJanela(w);
    RECT rc{};
    if (!GetWindowRect(w, &rc)) return falhou("the window's rectangle could not be read");
    rc.right = rc.left + MulDiv(rc.right - rc.left, novo, atual);
    rc.bottom = rc.top + MulDiv(rc.bottom - rc.top, novo, atual);
    if (!Envia(w, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(novo, novo), reinterpret_cast<LPARAM>(&rc), resposta)) {
      return falhou("WM_DPICHANGED was not answered");
    }
    return resposta == 0 ? ferramenta::kSim : r.Falha(ferramenta::kFalhou, "vq_ui: WM_DPICHANGED was not handled");
  }
  if (cmd == "broadcast") {
    const UINT msg = RegisterWindowMessageA(nome);
    DWORD_PTR resultado = 0;
    return feito(msg != 0 && SendMessageTimeoutA(HWND_BROADCAST, msg, 0, 0, SMTO_ABORTIFHUNG, 5000, &resultado),
                 "the broadcast was not answered");
  }
  return r.Falha(ferramenta::kUso, "vq_ui: no such command: " + cmd);
}

}  // namespace comandos_ui
