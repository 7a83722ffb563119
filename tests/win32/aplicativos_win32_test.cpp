// The application list dialog as a window over the main window: its controls
// show the stored words and the switch, and when it closes the main window's
// application box follows the switch on either road.
// <windows.h> first: its A/W macros must rename the engine's interfaces and
// their fakes alike.
#include "panel/FrmMW_win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/listas.h"
#include "panel/dialogs/DialogoAplicativos.h"
#include "panel/dialogs/FrmAPlicativos_win32.h"
#include "panel/pages/Configuracoes.h"
#include "win32/frmmw_sozinha.h"

namespace vq {
namespace {

struct Janela : testing::FrmMWSozinha {
  Janela() {
    EXPECT_TRUE(frm.Cria(GetModuleHandleA(nullptr)));
    e.m.frmMW = &frm;
    frm.config();
  }
  ~Janela() { e.m.frmMW = nullptr; }
  HWND Principal() const { return reinterpret_cast<HWND>(frm.hWnd()); }
  int CheckApp() const {
    return static_cast<int>(SendDlgItemMessageA(Principal(), win32::kIdCheckApp, BM_GETCHECK, 0, 0));
  }
};

HWND Dialogo() { return FindWindowA(nullptr, kTituloDialogoAplicativos); }

// Runs `passo` from a timer once the dialog stands (inside its modal loop).
std::function<void(HWND)> g_passo;
void CALLBACK QuandoAberto(HWND, UINT, UINT_PTR id, DWORD) {
  const HWND d = Dialogo();
  if (!d || !IsWindowVisible(d)) return;
  KillTimer(nullptr, id);
  g_passo(d);
}

void Bombeia(const std::function<bool()>& ate, DWORD ms = 5000) {
  const DWORD fim = GetTickCount() + ms;
  MSG msg;
  while (!ate() && GetTickCount() < fim) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(1);
  }
}

TEST(FrmAPlicativos, ModalOverTheWindowThenTheBoxFollowsTheSwitch) {
  Janela j;
  j.e.m.RegistroWindows.WriteString(chaves::kConfig, "LA", ";jogos;paciencia");
  std::string texto;
  AtualizaAplicativos(j.e.m, texto);
  ASSERT_TRUE(j.e.m.AplicativosAtivo);
  ASSERT_EQ(j.CheckApp(), 1);

  int entradas = -1, marcada = -1;
  bool aberto = false;
  g_passo = [&](HWND d) {
    aberto = j.e.m.DialogoAberto;
    entradas = static_cast<int>(SendDlgItemMessageA(d, win32::kIdAplList1, LB_GETCOUNT, 0, 0));
    marcada = static_cast<int>(SendDlgItemMessageA(d, win32::kIdAplCheck1, BM_GETCHECK, 0, 0));
    SendDlgItemMessageA(d, win32::kIdAplCheck1, BM_CLICK, 0, 0);
    SendDlgItemMessageA(d, win32::kIdAplCmdOk, BM_CLICK, 0, 0);
  };
  SetTimer(nullptr, 0, 20, QuandoAberto);
  j.frm.AbreAplicativos();

  EXPECT_TRUE(aberto);
  EXPECT_EQ(entradas, 2);
  EXPECT_EQ(marcada, 1);
  EXPECT_FALSE(j.e.m.DialogoAberto);
  EXPECT_FALSE(Dialogo());
  EXPECT_FALSE(j.e.m.AplicativosAtivo);
  EXPECT_EQ(j.e.m.RegistroWindows.ReadString(chaves::kConfig, "BA", ""), "False");
  EXPECT_EQ(j.CheckApp(), 0);
}

TEST(FrmAPlicativos, ModelessFromTheHiddenWindowAlsoUpdatesTheBox) {
  Janela j;
  ASSERT_EQ(j.CheckApp(), 1);
  j.frm.MostraAplicativosSemModal();
  const HWND d = Dialogo();
  ASSERT_TRUE(d);
  EXPECT_TRUE(IsWindowVisible(d));
  EXPECT_FALSE(IsWindowVisible(j.Principal())) << "the main window stays hidden";
  // Enter in the entry box adds the word.
  SetDlgItemTextA(d, win32::kIdAplText1, " Jogos ");
  SendDlgItemMessageA(d, win32::kIdAplText1, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(j.e.m.RegistroWindows.ReadString(chaves::kConfig, "LA", ""), ";jogos");
  SendDlgItemMessageA(d, win32::kIdAplCheck1, BM_CLICK, 0, 0);
  PostMessageA(GetDlgItem(d, win32::kIdAplCmdOk), BM_CLICK, 0, 0);
  Bombeia([] { return !Dialogo(); });
  EXPECT_FALSE(Dialogo());
  EXPECT_EQ(j.CheckApp(), 0);
  EXPECT_EQ(j.e.m.RegistroWindows.ReadString(chaves::kConfig, "BA", ""), "False");
}

}  // namespace
}  // namespace vq
