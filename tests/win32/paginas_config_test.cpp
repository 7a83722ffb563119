// The configuration pages' real controls bound to the settings: what the settings
// hold shows on the controls, and what the user does to a control reaches the
// settings through the owner window's notifications.
#include <gtest/gtest.h>

#include <string>

#include "panel/pages/PaginasConfig_win32.h"
#include "unit/configuracoes_ambiente.h"

namespace vq {
namespace {

// A hidden owner that passes its children's notifications to the pages, as the
// main window does.
class Dono {
 public:
  explicit Dono(win32::PaginasConfig& paginas) : paginas_(paginas) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VqTestePaginas";
    RegisterClassExA(&wc);
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 705, 450, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&paginas_));
    paginas_.Cria(hwnd_, RECT{1, 49, 169, 449}, RECT{170, 109, 704, 403}, RECT{170, 403, 704, 449},
                  static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), 96);
  }
  ~Dono() { DestroyWindow(hwnd_); }

  HWND Controle(int id) const { return GetDlgItem(hwnd_, id); }
  // The user's click on a button or box, as the control reports it.
  void Clica(int id) const {
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Controle(id)));
  }
  void Digita(int id, const char* texto) const { SetWindowTextA(Controle(id), texto); }
  std::string Texto(int id) const {
    char t[256] = {};
    GetWindowTextA(Controle(id), t, sizeof t);
    return t;
  }
  int Marca(int id) const { return static_cast<int>(SendMessageA(Controle(id), BM_GETCHECK, 0, 0)); }
  // Shown on its page (the owner itself stays hidden).
  bool Exibido(int id) const { return (GetWindowLongPtrA(Controle(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  char Mascara(int id) const { return static_cast<char>(SendMessageA(Controle(id), EM_GETPASSWORDCHAR, 0, 0)); }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* p = reinterpret_cast<win32::PaginasConfig*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (p && msg == WM_COMMAND) {
      p->Comando(LOWORD(wp), HIWORD(wp));
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  }

  win32::PaginasConfig& paginas_;
  HWND hwnd_ = nullptr;
};

struct Paginas : ::testing::Test {
  teste::Ambiente a;
  Configuracoes config{a.m, a.janela};
  win32::PaginasConfig paginas{config};
  Dono dono{paginas};
};

TEST_F(Paginas, TheLoadShowsOnTheBoxesAndClicksReachTheSettings) {
  a.Guarda(chaves::kConfig, "MSNM", "2");
  config.config();
  EXPECT_EQ(dono.Marca(win32::kIdCheck1), BST_CHECKED);
  EXPECT_EQ(dono.Marca(win32::kIdCheck5), BST_INDETERMINATE);
  EXPECT_EQ(dono.Marca(win32::kIdChkDown), BST_UNCHECKED);
  EXPECT_EQ(dono.Marca(win32::kIdOption1 + 1), BST_CHECKED);
  EXPECT_EQ(dono.Texto(win32::kIdText1), kPaginaBloqueioPadrao);
  EXPECT_TRUE(IsWindowEnabled(dono.Controle(win32::kIdCommand13)));
  EXPECT_TRUE(dono.Exibido(win32::kIdCheck1));
  EXPECT_FALSE(dono.Exibido(win32::kIdCheck3)) << "the options page is not the one shown";

  dono.Clica(win32::kIdCheck5);
  EXPECT_EQ(config.Check5.Value(), 1);
  EXPECT_EQ(dono.Marca(win32::kIdCheck5), BST_CHECKED);
  dono.Clica(win32::kIdCheck5);
  EXPECT_EQ(dono.Marca(win32::kIdCheck5), BST_UNCHECKED);

  // The address box shows only on the options page, and only while redirecting.
  dono.Clica(win32::kIdMenu0 + win32::kPaginaOpcoes);
  EXPECT_TRUE(dono.Exibido(win32::kIdCheck3));
  EXPECT_FALSE(dono.Exibido(win32::kIdCheck1));
  EXPECT_FALSE(dono.Exibido(win32::kIdText1));
  dono.Clica(win32::kIdOption1 + 2);
  EXPECT_EQ(config.Option1.Escolhida(), 2);
  EXPECT_EQ(dono.Marca(win32::kIdOption1 + 1), BST_UNCHECKED);
  EXPECT_TRUE(dono.Exibido(win32::kIdText1));
  dono.Digita(win32::kIdText1, " http://x.invalid/ ");
  EXPECT_EQ(config.Text1.Text(), " http://x.invalid/ ");
  paginas.Menu(kPaginaBloqueio);
  EXPECT_FALSE(dono.Exibido(win32::kIdText1));
  EXPECT_TRUE(dono.Exibido(win32::kIdCommand13)) << "Apply and OK are on every page";
}

TEST_F(Paginas, PasswordBoxesFollowTheTypingTheMaskAndTheEmptying) {
  config.config();
  dono.Digita(win32::kIdText3, "Segredo#12");
  dono.Digita(win32::kIdText2, "Segredo#12");
  EXPECT_EQ(config.Senha.Text3.Text(), "Segredo#12");
  EXPECT_EQ(config.Senha.Text2.Text(), "Segredo#12");
  EXPECT_EQ(config.Senha.Nivel(), 5);
  EXPECT_EQ(dono.Mascara(win32::kIdText3), '*');

  dono.Clica(win32::kIdCheck8);
  EXPECT_EQ(dono.Mascara(win32::kIdText3), '\0');
  EXPECT_EQ(dono.Mascara(win32::kIdText2), '\0');
  dono.Clica(win32::kIdCheck8);
  EXPECT_EQ(dono.Mascara(win32::kIdText2), '*');

  // The page empties both boxes when it refuses them.
  config.Senha.Text3.SetText("");
  config.Senha.Text2.SetText("");
  EXPECT_EQ(dono.Texto(win32::kIdText3), "");
  EXPECT_EQ(dono.Texto(win32::kIdText2), "");
  EXPECT_EQ(config.Senha.Nivel(), 0);

  // Enter in the password box moves on to the confirmation.
  SendMessageA(dono.Controle(win32::kIdText3), WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_FALSE(a.janela.log.empty());
  EXPECT_EQ(a.janela.log.back(), "Foco:Text2");
  EXPECT_EQ(SendMessageA(dono.Controle(win32::kIdText3), EM_GETLIMITTEXT, 0, 0), kTamanhoMaximoSenha);
}

}  // namespace
}  // namespace vq
