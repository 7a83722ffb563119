// The update window when its progress bars cannot be made: the pass runs both
// downloads all the same, unseen.
#include "update/janela/FrmUpdate_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sha256.h"
#include "unit/atualizacao_ambiente.h"

namespace vq {
namespace {

using testing::AmbienteAtualizacao;

// Refuses to be made, as a window that the system cannot create.
LRESULT CALLBACK Recusa(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return FALSE;
  return DefWindowProcA(h, msg, wp, lp);
}

// The progress bar's window class replaced by one whose windows are never made,
// and put back at the end.
class SemBarras {
 public:
  SemBarras() {
    // Registers the real class first, so that it can be put back.
    const RECT r{0, 0, 10, 10};
    const HWND pai = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    win32::ProgressBarXPJanela::Cria(pai, 1, r, {}, false, 96);
    DestroyWindow(pai);
    real_.cbSize = sizeof real_;
    ok_ = GetClassInfoExA(GetModuleHandleA(nullptr), win32::kClasseProgressBarXP, &real_) &&
          UnregisterClassA(win32::kClasseProgressBarXP, GetModuleHandleA(nullptr));
    WNDCLASSEXA recusa = real_;
    recusa.lpfnWndProc = Recusa;
    ok_ = ok_ && RegisterClassExA(&recusa);
  }
  ~SemBarras() {
    UnregisterClassA(win32::kClasseProgressBarXP, GetModuleHandleA(nullptr));
    RegisterClassExA(&real_);
  }
  bool ok() const { return ok_; }

 private:
  WNDCLASSEXA real_{};
  bool ok_ = false;
};

std::string Texto(HWND janela, int id) {
  char texto[256] = {};
  GetDlgItemTextA(janela, id, texto, sizeof texto);
  return texto;
}

TEST(FrmUpdate, WithoutItsProgressBarsThePassStillDownloads) {
  AmbienteAtualizacao a;
  a.Instala(testing::Banco("10"));
  const std::string corpo = "MZ instalador";
  const auto d = platform::Sha256::Hash(corpo);
  const std::string remoto = "https://downloads.exemplo.invalid/vnsetup.exe";
  a.http.Serve(std::string(AmbienteAtualizacao::kServidor) + "/update.php?prog=Varnel%20Quimbar",
               fake::FakeHttp::Done("!*!V!*!9.9.9!*!" + remoto + "!*!" +
                                    Hexadecimal(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()))));
  a.http.Serve(remoto, fake::FakeHttp::Drip(corpo, 4, 300));
  a.http.Serve(std::string(AmbienteAtualizacao::kServidor) + "/downloads/up.dat",
               fake::FakeHttp::Drip(testing::Banco("9"), 4, 300));

  SemBarras semBarras;
  ASSERT_TRUE(semBarras.ok());
  win32::FrmUpdate janela(a.m, a.principal);
  janela.Mostra(nullptr, false);
  const HWND h = janela.hWnd();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetDlgItem(h, win32::kIdPB1), nullptr);
  // The pass starts from the first activation and ends with "&OK": the installer
  // that the fake file system holds is not on the real disk to be checked, so the
  // database step follows.
  const DWORD fim = GetTickCount() + 10000;
  MSG msg;
  while (GetTickCount() < fim && Texto(h, win32::kIdCmdOk) != kCaptionOk) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(1);
  }
  EXPECT_EQ(Texto(h, win32::kIdCmdOk), kCaptionOk);
  EXPECT_EQ(Texto(h, win32::kIdLabel2), kMsgVersaoMaisRecente);
  EXPECT_EQ(a.Pedidos("/downloads/up.dat"), 1);
  int downloads = 0;
  for (const auto& r : a.http.requests) downloads += r.url == remoto;
  EXPECT_EQ(downloads, 1);
  DestroyWindow(h);
}

}  // namespace
}  // namespace vq
