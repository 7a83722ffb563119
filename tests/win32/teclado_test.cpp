// The keyboard in a window of the program's: Enter and Esc reach the window once,
// whichever loop delivers them (ours, with IsDialogMessage, or one that only
// dispatches, as a scan tick's yield or a foreign modal loop may), a control that
// keeps Enter for itself gets it alone, and Tab walks the tab stops.
#include "platform/win32/teclado.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

constexpr int kEdit1 = 101, kEdit2 = 102, kOculto = 103, kDesabilitado = 104, kSemTab = 105, kBotao = 106;

struct Janela {
  HWND hwnd = nullptr;
  std::vector<int> comandos;  // ids of the BN_CLICKED commands received
  int enterDoEdit2 = 0;       // Enter handled by edit 2's own procedure
  bool consomeTeclaAntes = false;

  Janela() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VqTesteTeclado";
    RegisterClassExA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "teclado", WS_POPUP, 10, 10, 300, 200, nullptr, nullptr,
                           wc.hInstance, this);
    Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kEdit1);
    HWND edit2 = Controle("EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kEdit2);
    SetWindowSubclass(edit2, EnterProprio, 0, reinterpret_cast<DWORD_PTR>(this));
    ShowWindow(Controle("EDIT", "", WS_TABSTOP, kOculto), SW_HIDE);
    EnableWindow(Controle("BUTTON", "x", WS_TABSTOP | BS_PUSHBUTTON, kDesabilitado), FALSE);
    Controle("EDIT", "", WS_BORDER, kSemTab);
    Controle("BUTTON", "Outro", WS_TABSTOP | BS_PUSHBUTTON, kBotao);
    Controle("BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    win32::teclado::PreparaControles(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
  }
  ~Janela() { DestroyWindow(hwnd); }

  HWND Controle(const char* classe, const char* texto, DWORD estilo, int id) {
    const int y = 4 + 22 * (id % 10);
    return CreateWindowExA(0, classe, texto, WS_CHILD | WS_VISIBLE | estilo, 4, y, 120, 20, hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  }
  HWND Item(int id) const { return GetDlgItem(hwnd, id); }
  int Foco() const { return GetDlgCtrlID(GetFocus()); }

  // The key pressed in a control, delivered by the program's loop or by one
  // that only translates and dispatches.
  void Aperta(int id, WPARAM tecla, bool peloNossoLaco) {
    SetFocus(Item(id));
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(tecla), MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(Item(id), WM_KEYDOWN, tecla, scan | 1);
    PostMessageA(Item(id), WM_KEYUP, tecla, scan | 0xC0000001);
    MSG msg;
    // The keys and whatever they post (the characters, a key posted on).
    for (int voltas = 0; voltas < 3; ++voltas) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (peloNossoLaco) {
          win32::teclado::Despacha(msg);
        } else {
          TranslateMessage(&msg);
          DispatchMessageA(&msg);
        }
      }
      Sleep(10);
    }
  }

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      SetWindowLongPtrA(h, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    }
    auto* self = reinterpret_cast<Janela*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self) {
      if (const auto r = win32::teclado::Trata(h, msg, wp, lp)) return *r;
      if (msg == win32::teclado::MsgTeclaAntes()) return self->consomeTeclaAntes ? 1 : 0;
      if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) self->comandos.push_back(LOWORD(wp));
    }
    return DefWindowProcA(h, msg, wp, lp);
  }

  // Edit 2 keeps Enter, as the settings' password boxes do.
  static LRESULT CALLBACK EnterProprio(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR dados) {
    if (msg == WM_GETDLGCODE) {
      const auto* m = reinterpret_cast<const MSG*>(lp);
      const LRESULT codigo = DefSubclassProc(h, msg, wp, lp);
      return m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN ? codigo | DLGC_WANTMESSAGE : codigo;
    }
    if (msg == WM_KEYDOWN && wp == VK_RETURN) {
      ++reinterpret_cast<Janela*>(dados)->enterDoEdit2;
      return 0;
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(h, EnterProprio, 0);
    return DefSubclassProc(h, msg, wp, lp);
  }
};

TEST(Teclado, EnterAndEscReachTheWindowOnceWhicheverLoopDeliversThem) {
  const struct {
    int foco;
    WPARAM tecla;
    bool peloNossoLaco;
    std::vector<int> comandos;
    int enterDoEdit2;
    const char* caso;
  } kCasos[] = {
      {kEdit1, VK_RETURN, true, {IDOK}, 0, "Enter in a box: the default button"},
      {kEdit1, VK_RETURN, false, {IDOK}, 0, "Enter in a box, a loop without IsDialogMessage"},
      {kEdit1, VK_ESCAPE, true, {IDCANCEL}, 0, "Esc: the cancel"},
      {kEdit1, VK_ESCAPE, false, {IDCANCEL}, 0, "Esc, a loop without IsDialogMessage"},
      {kEdit2, VK_RETURN, true, {}, 1, "a box that keeps Enter gets it alone"},
      {kEdit2, VK_RETURN, false, {}, 1, "a box that keeps Enter, a loop without IsDialogMessage"},
      {kEdit2, VK_ESCAPE, true, {IDCANCEL}, 0, "a box that keeps Enter leaves Esc to the window"},
      {kBotao, VK_RETURN, true, {kBotao}, 0, "Enter on a push button presses it"},
      {kBotao, VK_RETURN, false, {kBotao}, 0, "Enter on a push button, a loop without IsDialogMessage"},
  };
  for (const auto& c : kCasos) {
    Janela j;
    j.Aperta(c.foco, c.tecla, c.peloNossoLaco);
    EXPECT_EQ(j.comandos, c.comandos) << c.caso;
    EXPECT_EQ(j.enterDoEdit2, c.enterDoEdit2) << c.caso;
  }
}

TEST(Teclado, AGreyedDefaultButtonOrAWindowThatTakesTheKeyFirstStopsIt) {
  {
    Janela j;
    EnableWindow(j.Item(IDOK), FALSE);
    j.Aperta(kEdit1, VK_RETURN, true);
    EXPECT_TRUE(j.comandos.empty()) << "Enter pressed a greyed default button";
  }
  {
    Janela j;
    j.consomeTeclaAntes = true;
    j.Aperta(kEdit1, VK_RETURN, false);
    j.Aperta(kEdit1, VK_ESCAPE, true);
    EXPECT_TRUE(j.comandos.empty()) << "the window used the keys up before the controls";
  }
}

TEST(Teclado, TabWalksTheTabStopsAndTypesNothing) {
  Janela j;
  SetWindowTextA(j.Item(kEdit1), "abc");
  j.Aperta(kEdit1, VK_TAB, true);
  EXPECT_EQ(j.Foco(), kEdit2);
  // Past the hidden box, the greyed button and the box without a tab stop.
  SetFocus(j.Item(kEdit2));
  j.Aperta(kEdit2, VK_TAB, true);
  EXPECT_EQ(j.Foco(), kBotao);
  char texto[16] = {};
  GetWindowTextA(j.Item(kEdit1), texto, sizeof texto);
  EXPECT_EQ(std::string(texto), "abc");
  EXPECT_TRUE(j.comandos.empty());
}

TEST(Teclado, TheFocusComesBackToTheControlThatHadIt) {
  Janela j;
  SetFocus(j.Item(kBotao));
  SendMessageA(j.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(j.hwnd);  // what the window's activation does
  EXPECT_EQ(j.Foco(), kBotao);
  ShowWindow(j.Item(kBotao), SW_HIDE);
  SetFocus(j.hwnd);
  EXPECT_EQ(j.Foco(), kEdit1) << "a control that went away: the first tab stop";
  EXPECT_EQ(SendMessageA(j.hwnd, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

}  // namespace
}  // namespace vq
