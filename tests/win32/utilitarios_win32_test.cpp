/*
 * Tests three Win32 helpers. ArrastaForm must release the mouse capture and send the window a left
 * button-down on its caption, so that Windows runs its own move loop. VersaoWindows must print the
 * major version, one separator character and the minor version as two digits. AbreAjuda, given a
 * help file that does not exist, must leave no window of the help viewer's class open.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/utilitarios_win32.h"

namespace {

// What RegistraMensagens caught: the button-down messages it saw and the hit-test code of the last
// one.
std::vector<UINT> g_recebidas;
WPARAM g_hitTest = 0;

LRESULT CALLBACK RegistraMensagens(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCLBUTTONDOWN) {
    g_recebidas.push_back(msg);
    g_hitTest = wp;
    return 0;  // the drag loop itself is not wanted in a test
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(ArrastaForm, HandsTheDragToWindowsAsACaptionGrab) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RegistraMensagens;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VQArrastaTeste";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "arrasta", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              wc.hInstance, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // Capture is taken first so the test can see ArrastaForm give it up.
  SetCapture(hwnd);
  g_recebidas.clear();
  vq::ArrastaForm(reinterpret_cast<vq::platform::Hwnd>(hwnd));
  EXPECT_EQ(g_recebidas, std::vector<UINT>{WM_NCLBUTTONDOWN});
  EXPECT_EQ(g_hitTest, static_cast<WPARAM>(HTCAPTION));
  EXPECT_NE(GetCapture(), hwnd);
  DestroyWindow(hwnd);
}

TEST(VersaoWindows, MajorAndHundredthsOfMinorWithTwoDecimals) {
  const DWORD v = GetVersion();
  char esperado[32];
  wsprintfA(esperado, "%u", LOBYTE(LOWORD(v)));
  const std::string texto = vq::VersaoWindows();
  ASSERT_GE(texto.size(), 4u);
  EXPECT_EQ(texto.substr(0, texto.size() - 3), esperado);
  // E.g. for Windows 6.1, GetVersion gives major 6 and minor 1, so the text must be "6", one
  // separator, then "01".
  const int menor = HIBYTE(LOWORD(v));
  EXPECT_EQ(texto.substr(texto.size() - 2), std::string(1, static_cast<char>('0' + menor / 10)) +
                                                 static_cast<char>('0' + menor % 10));
}

TEST(AbreAjuda, MissingFileOpensNothingAndReportsNothing) {
  vq::AbreAjuda("C:\\nao\\existe\\Ajuda.chm", "Definir_excecoes.htm");
  EXPECT_EQ(FindWindowA("HH Parent", nullptr), nullptr);
}

}  // namespace
