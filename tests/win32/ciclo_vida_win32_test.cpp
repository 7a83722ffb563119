#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "panel/CicloVida.h"
#include "panel/JanelaAplicacao_win32.h"
#include "panel/Processo_win32.h"
#include "panel/tray/modTray_win32.h"
#include "platform/win32/win32_system.h"

namespace {

TEST(Win32Processo, KnowsItsOwnExecutableAndIsNoOtherCopyOfItself) {
  vq::win32::Win32Processo processo;
  const std::string& exe = processo.Executavel();
  ASSERT_GT(exe.size(), 4u);
  EXPECT_EQ(_stricmp(exe.substr(exe.size() - 4).c_str(), ".exe"), 0) << exe;
  EXPECT_EQ(vq::win32::ExecutavelDoProcesso(GetCurrentProcessId()), exe);
  // The short form, when the volume keeps one, names the same file.
  if (const std::string& curto = processo.ExecutavelCurto(); !curto.empty()) {
    char longo[MAX_PATH * 2] = {};
    ASSERT_GT(GetLongPathNameA(curto.c_str(), longo, sizeof longo), 0u) << curto;
    EXPECT_EQ(_stricmp(longo, exe.c_str()), 0) << curto;
  }
  EXPECT_FALSE(processo.OutraCopia(GetCurrentProcessId()));
  EXPECT_FALSE(processo.OutraCopia(0));
  EXPECT_FALSE(processo.OutraCopiaRodando());
}

TEST(Win32Processo, TheHandOverWindowIsAHiddenTopLevelWindowTitledVN) {
  vq::win32::Win32Processo processo;
  EXPECT_EQ(FindWindowA(nullptr, "VN"), nullptr);
  processo.CriaJanelaSegundaCopia();
  HWND vn = FindWindowA(nullptr, "VN");
  ASSERT_NE(vn, nullptr);
  EXPECT_FALSE(IsWindowVisible(vn));
  DWORD pid = 0;
  GetWindowThreadProcessId(vn, &pid);
  EXPECT_EQ(pid, GetCurrentProcessId());
}

// The running copy answers a second copy by posting WM_QUIT to its "VN" window;
// the second copy waits for that answer through its message pump.
TEST(Win32Processo, AQuitPostedToTheHandOverWindowReachesThePump) {
  vq::win32::Win32Processo processo;
  processo.CriaJanelaSegundaCopia();
  HWND vn = FindWindowA(nullptr, "VN");
  ASSERT_NE(vn, nullptr);
  vq::win32::Win32MessagePump pump;
  pump.Pump();
  EXPECT_FALSE(pump.QuitPosted());
  ASSERT_TRUE(PostMessageA(vn, WM_QUIT, 0, 0));
  pump.Pump();
  EXPECT_TRUE(pump.QuitPosted());
  // The pump keeps the quit for the main loop; take it away for the tests that follow.
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

class DestinoGravado : public vq::win32::JanelaAplicacao::Destino {
 public:
  std::vector<int> motivos;
  int fechamentos = 0;
  bool permite = false;
  bool PedidoDeFechamento(int motivo) override {
    motivos.push_back(motivo);
    return permite;
  }
  void Fecha() override { ++fechamentos; }
};

TEST(JanelaAplicacao, OutsideCloseRequestsArriveByTheirReason) {
  vq::win32::JanelaAplicacao app;
  DestinoGravado destino;
  ASSERT_TRUE(app.Cria(GetModuleHandleA(nullptr), nullptr));
  app.DefineDestino(&destino);
  // No title until the start-up gives it one: no copy can take it for the program yet.
  EXPECT_EQ(GetWindowTextLengthA(app.hWnd()), 0);
  app.DefineTitulo("Varnel Quimbar");
  EXPECT_EQ(FindWindowA(nullptr, "Varnel Quimbar"), app.hWnd());
  EXPECT_FALSE(IsWindowVisible(app.hWnd()));
  EXPECT_TRUE(GetWindowLongPtrA(app.hWnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

  SendMessageA(app.hWnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(SendMessageA(app.hWnd(), WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_EQ(destino.motivos, (std::vector<int>{vq::kFechaGerenciador, vq::kFechaWindows}));
  EXPECT_EQ(destino.fechamentos, 0);
  EXPECT_TRUE(IsWindow(app.hWnd()));

  destino.permite = true;
  SendMessageA(app.hWnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(destino.fechamentos, 1);
  EXPECT_EQ(SendMessageA(app.hWnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageA(app.hWnd(), WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(destino.fechamentos, 1) << "a session that goes on does not end the program";
  SendMessageA(app.hWnd(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(destino.fechamentos, 2);
}

// Whether the shell holds an icon of this window: changing nothing in it
// succeeds only then.
bool TemIcone(HWND dono) {
  NOTIFYICONDATAA d{};
  d.cbSize = sizeof d;
  d.hWnd = dono;
  d.uID = 1;
  return Shell_NotifyIconA(NIM_MODIFY, &d) != FALSE;
}

TEST(modTray, AddsChangesAndRemovesTheIcon) {
  HWND dono = CreateWindowExA(0, "STATIC", "dono", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dono, nullptr);
  const vq::win32::DonoIconeTray picTray{dono, LoadIconA(nullptr, MAKEINTRESOURCEA(32512))};
  // Nothing added yet: removing removes nothing and does no harm.
  vq::win32::RemoveIconeTray();
  EXPECT_FALSE(TemIcone(dono));

  vq::win32::AdicionaIconeTray(picTray, std::string(300, 'x'));
  EXPECT_TRUE(TemIcone(dono));
  vq::win32::AtualizaIconeTray(picTray, "Varnel Quimbar");
  vq::win32::MostraBalao(picTray, std::string(400, 'y'), "Varnel Quimbar");
  vq::win32::LimpaBalao(picTray);
  EXPECT_TRUE(TemIcone(dono));

  vq::win32::RemoveIconeTray();
  EXPECT_FALSE(TemIcone(dono));
  DestroyWindow(dono);
}

}  // namespace
