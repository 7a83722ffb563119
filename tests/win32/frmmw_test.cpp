// The main window as far as the engine uses it: hidden, its scan timer runs the
// tick, its history lists are found by their ids and draw their tick boxes.
#include "panel/FrmMW_win32.h"

#include <gtest/gtest.h>

#include "panel/pausa/PausaPrincipal_win32.h"
#include "platform/win32/names.h"
#include "win32/frmmw_sozinha.h"

namespace vq {
namespace {

using Janela = testing::FrmMWSozinha;

void BombeiaPor(DWORD ms) {
  const DWORD fim = GetTickCount() + ms;
  MSG msg;
  while (GetTickCount() < fim) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(1);
  }
}

TEST(FrmMW, HiddenWindowWhoseTimerRunsTheScan) {
  Janela j;
  auto& e = j.e;
  auto& frm = j.frm;
  ASSERT_TRUE(frm.Cria(GetModuleHandleA(nullptr)));
  e.m.frmMW = &frm;
  const HWND h = reinterpret_cast<HWND>(frm.hWnd());
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_EQ(GetWindowTextLengthA(h), 0);
  // The history lists live in the history panel, a child of the window.
  const HWND lista = reinterpret_cast<HWND>(
      static_cast<win32::ListBoxWin32&>(frm.ListLogBloqueados()).hWnd());
  EXPECT_EQ(GetDlgCtrlID(lista), names::kIdListLogBloqueados);
  EXPECT_TRUE(IsChild(h, lista));
  EXPECT_EQ(GetDlgCtrlID(static_cast<win32::ListBoxWin32&>(frm.ListLogVisitados()).hWnd()),
            names::kIdListLogVisitados);

  e.windows.Add("Notepad", "nota");
  BombeiaPor(60);
  EXPECT_EQ(e.windows.titleReads, 0) << "the timer starts off";

  frm.HabilitaTimer1(true);
  BombeiaPor(200);
  EXPECT_GT(e.pump.pumps, 10) << "ticks ran";
  EXPECT_GT(e.windows.titleReads, 0);

  frm.HabilitaTimer1(false);
  BombeiaPor(30);
  const int depois = e.pump.pumps;
  BombeiaPor(100);
  EXPECT_EQ(e.pump.pumps, depois) << "no tick while the timer is off";
  e.m.frmMW = nullptr;
}

TEST(FrmMW, HistoryListDrawsItsEntriesWhenShown) {
  Janela j;
  auto& frm = j.frm;
  ASSERT_TRUE(frm.Cria(GetModuleHandleA(nullptr)));
  auto& l = frm.ListLogBloqueados();
  l.AddItem("fotos da praia - notícias", 0, 10);
  l.AddItem("outra página", 0, 20);
  l.SetSelected(1, true);
  const HWND h = reinterpret_cast<HWND>(frm.hWnd());
  // The list belongs to the history panel, hidden at start.
  frm.AbreLiberar(true);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  UpdateWindow(h);
  BombeiaPor(30);
  EXPECT_TRUE(l.Selected(1));
  EXPECT_FALSE(l.Selected(0));
  ShowWindow(h, SW_HIDE);
}

// An overlay panel stands in front of everything in the window, the pause
// picture at the foot of the navigation column too.
TEST(FrmMW, AnOpenPanelHidesThePausePicture) {
  Janela j;
  auto& frm = j.frm;
  ASSERT_TRUE(frm.Cria(GetModuleHandleA(nullptr)));
  const HWND imgP = GetDlgItem(reinterpret_cast<HWND>(frm.hWnd()), win32::kIdImgP);
  ASSERT_TRUE(imgP);
  const auto visivel = [imgP] { return (GetWindowLongA(imgP, GWL_STYLE) & WS_VISIBLE) != 0; };
  EXPECT_TRUE(visivel());
  frm.AbreExcecoes();
  EXPECT_FALSE(visivel()) << "keyword panel";
  frm.AbreLiberar(true);
  EXPECT_FALSE(visivel()) << "history panel";
  frm.OcultaPaineis();
  EXPECT_TRUE(visivel());
}

}  // namespace
}  // namespace vq
