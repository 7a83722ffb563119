// The help link's looks and click as the mouse reaches it: hover and leave, a
// click that restores the normal look before the topic opens, the keyboard, and
// the application list's colour after a click.
#include "panel/LinkAjuda_win32.h"

#include <gtest/gtest.h>

#include <vector>


namespace vq::win32 {
namespace {

constexpr COLORREF kNormal = RGB(4, 68, 136);   // 8930308
constexpr COLORREF kSobre = RGB(31, 164, 222);  // 14591007
constexpr COLORREF kDepoisDoClique = RGB(0, 102, 192);  // 12609024

class Pai {
 public:
  Pai() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VqTesteLinkPai";
    RegisterClassExA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 200, 80, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~Pai() { DestroyWindow(hwnd); }
  HWND hwnd;
};

struct Visto {
  COLORREF cor;
  bool sublinhado;
  bool sobre;
};

TEST(LinkAjuda, LightsUnderThePointerAndRestoresTheNormalLookBeforeItsClick) {
  Pai pai;
  LinkAjuda link;
  ASSERT_TRUE(link.Cria(pai.hwnd, 77, "&Ajuda", 10, 10, nullptr, RGB(255, 255, 255)));
  EXPECT_EQ(GetDlgItem(pai.hwnd, 77), link.hWnd());
  char texto[16] = {};
  GetWindowTextA(link.hWnd(), texto, sizeof texto);
  EXPECT_STREQ(texto, "&Ajuda");
  RECT r{};
  GetClientRect(link.hWnd(), &r);
  EXPECT_GT(r.right, 20) << "sized from its text";

  std::vector<Visto> aoClicar;
  link.Click = [&] { aoClicar.push_back({link.Cor(), link.Sublinhado(), link.Sobre()}); };

  EXPECT_EQ(link.Cor(), kNormal);
  EXPECT_FALSE(link.Sublinhado());
  SendMessageA(link.hWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  EXPECT_TRUE(link.Sobre());
  EXPECT_EQ(link.Cor(), kSobre);
  EXPECT_TRUE(link.Sublinhado());
  SendMessageA(link.hWnd(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(link.Cor(), kNormal);
  EXPECT_FALSE(link.Sublinhado());
  EXPECT_TRUE(aoClicar.empty()) << "passing over it opens nothing";

  SendMessageA(link.hWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  SendMessageA(link.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(link.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  ASSERT_EQ(aoClicar.size(), 1u) << "one click opens the topic once";
  EXPECT_EQ(aoClicar[0].cor, kNormal);
  EXPECT_FALSE(aoClicar[0].sublinhado);
  EXPECT_FALSE(aoClicar[0].sobre);

  // A button released over it after being pressed elsewhere is no click.
  SendMessageA(link.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(aoClicar.size(), 1u);
  // Nor is one pressed on it and released after the pointer left.
  SendMessageA(link.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(link.hWnd(), WM_MOUSELEAVE, 0, 0);
  SendMessageA(link.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(aoClicar.size(), 1u);

  // The keyboard: Space and Enter on the focused link.
  SendMessageA(link.hWnd(), WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(link.hWnd(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(aoClicar.size(), 3u);
}

TEST(LinkAjuda, KeepsItsColourAfterAClickUntilThePointerLeaves) {
  Pai pai;
  LinkAjuda link;
  ASSERT_TRUE(link.Cria(pai.hwnd, 78, "Ajuda", 10, 10, nullptr, RGB(255, 255, 255)));
  link.DefineCorAposClique(kDepoisDoClique);
  SendMessageA(link.hWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  SendMessageA(link.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(link.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(link.Cor(), kDepoisDoClique);
  EXPECT_FALSE(link.Sublinhado());
  SendMessageA(link.hWnd(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(link.Cor(), kNormal);
}

}  // namespace
}  // namespace vq::win32
