// The main window's pause controls under an overlay panel: hidden while it is
// open, whatever the pause's timers do meanwhile, and back as the pause state
// says once it has gone.
#include "panel/pausa/PausaPrincipal_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "panel/pausa/Pausa.h"
#include "tests/fake/fake_engine.h"

namespace vq {
namespace {

class JanelaPausaMuda : public IJanelaPausa {
 public:
  bool Visivel() override { return true; }
  void HabilitaTimer1(bool) override {}
  void IconePausado(bool) override {}
  void AtualizaIconeTray(const std::string&) override {}
  void MostraBalao(const std::string&, const std::string&) override {}
  std::string TituloAplicacao() override { return "Varnel Quimbar"; }
  void MostraFrmPause() override {}
};

struct Dono {
  HWND h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
  ~Dono() { DestroyWindow(h); }
};

TEST(PausaPrincipal, AnOpenPanelHidesEveryPauseControlUntilItGoes) {
  fake::FakeEngine e;
  JanelaPausaMuda janela;
  Pausa pausa{e.m, janela};
  win32::PausaPrincipal controles{pausa};
  Dono dono;
  ASSERT_TRUE(dono.h);
  controles.Cria(dono.h);
  const auto visiveis = [&] {
    std::string s;
    for (int id : {win32::kIdImgP, win32::kIdLbPause, win32::kIdPicPausado, win32::kIdImage6,
                   win32::kIdLbAtivado}) {
      s += (GetWindowLongA(GetDlgItem(dono.h, id), GWL_STYLE) & WS_VISIBLE) ? '1' : '0';
    }
    return s;
  };
  // ImgP, LbPause, PicPausado, Image6, LbAtivado.
  EXPECT_EQ(visiveis(), "10000");
  pausa.Inicia(2);
  EXPECT_EQ(visiveis(), "11110");

  controles.Cobre(true);
  EXPECT_EQ(visiveis(), "00000");
  // The countdown goes on under the panel and shows nothing over it.
  pausa.TimerPause_Timer();
  EXPECT_EQ(pausa.LbPause(), "Restam 4:59 minutos");
  EXPECT_EQ(visiveis(), "00000");
  // A resume from the paused panel's picture blinks "Ativado" behind the panel.
  pausa.Image6_Click();
  pausa.TimerAtivado_Timer();
  pausa.TimerAtivado_Timer();
  ASSERT_TRUE(pausa.LbAtivadoVisivel());
  EXPECT_EQ(visiveis(), "00000");

  controles.Cobre(false);
  EXPECT_EQ(visiveis(), "10001");
}

}  // namespace
}  // namespace vq
