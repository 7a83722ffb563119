// The hour rule of the hourly update, on a fake clock: when TimerUp's ticks
// check for a new site database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/atualizacao_ambiente.h"

namespace vq::testing {
namespace {

using fake::FakeHttp;
using platform::HttpResult;

const std::string kOrigem = std::string(AmbienteAtualizacao::kServidor) + "/downloads/up.dat";

struct Horas {
  Horas() {
    a.Instala(Banco("10", "6"));
    a.http.Serve(kOrigem, FakeHttp::Fails(HttpResult::kNetwork, 0, 0));
  }
  // Ticks TimerUp from hh:mm (day 14) for the given minutes, as long as the main
  // window keeps the timer on; returns "hh:mm" of every check.
  std::vector<std::string> Corre(int hh, int mm, int minutos, std::function<void()> antesDoTick = nullptr) {
    a.clock.local = {2026, 12, 14, hh, mm, 0, 0};
    const int intervalo = AtualizacaoHoraria::IntervaloTimerUp(MinutosHora(a.m));
    std::vector<std::string> checagens;
    const std::int64_t fim = a.clock.nowMs + static_cast<std::int64_t>(minutos) * 60000;
    while (a.clock.nowMs < fim) {
      a.clock.Advance(intervalo);
      if (!a.principal.timerUp.empty() && !a.principal.timerUp.back()) break;
      if (antesDoTick) antesDoTick();
      const auto pedidos = a.http.requests.size();
      horaria.TimerUp_Timer();
      if (a.http.requests.size() > pedidos) {
        char t[8];
        std::snprintf(t, sizeof t, "%02d:%02d", a.clock.local.hour, a.clock.local.minute);
        checagens.push_back(t);
      }
    }
    return checagens;
  }
  AmbienteAtualizacao a;
  AtualizacaoHoraria horaria{a.m, a.principal};
};

class HoraTest : public ::testing::Test, protected Horas {};

TEST_F(HoraTest, FailingDownloadsAreTriedOnceEveryHourThroughMidnight) {
  const auto c = Corre(14, 20, 12 * 60);
  const std::vector<std::string> esperado = {"15:00", "16:00", "17:00", "18:00", "19:00", "20:00", "21:00",
                                             "22:00", "23:00", "00:00", "01:00", "02:00"};
  EXPECT_EQ(c, esperado);
  EXPECT_FALSE(a.m.AtualizacaoAutomatica);
  EXPECT_EQ(a.User01(), Banco("10", "6"));
  EXPECT_TRUE(a.principal.timerUp.empty());
  EXPECT_TRUE(a.principal.baloes.empty());
}

TEST_F(HoraTest, AStartAtHalfPastMidnightChecksFirstAtOne) {
  const auto c = Corre(0, 30, 100);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c[0], "01:00");
}

TEST_F(HoraTest, AnHourWithTheUpdateWindowOpenIsSkipped) {
  const auto c = Corre(14, 20, 130, [&] {
    const auto& t = a.clock.local;
    a.m.UpdateAberto = t.hour == 15 && t.minute < 5;
  });
  EXPECT_EQ(c, (std::vector<std::string>{"16:00"}));
}

TEST_F(HoraTest, NoCheckAfterASuccessfulDownload) {
  a.http.Serve(kOrigem, FakeHttp::Done(Banco("11", "6")));
  const auto c = Corre(14, 20, 5 * 60);
  EXPECT_EQ(c, (std::vector<std::string>{"15:00"}));
  EXPECT_EQ(a.principal.timerUp, std::vector<bool>{false});
  EXPECT_EQ(a.User01(), Banco("11", "6"));
  // Even when the download is then refused (a newer program needed).
  Horas outro;
  outro.a.http.Serve(kOrigem, FakeHttp::Done(Banco("11", "7")));
  EXPECT_EQ(outro.Corre(14, 20, 5 * 60), (std::vector<std::string>{"15:00"}));
}

TEST_F(HoraTest, TheAdministratorsTestHourIsMinutesLong) {
  a.m.RegistroWindows.WriteDWORD(kChaveConfigAtualizacao, kValorMinutosHoraTeste, 1);
  EXPECT_EQ(AtualizacaoHoraria::IntervaloTimerUp(MinutosHora(a.m)), 916);
  const auto c = Corre(14, 20, 4);
  EXPECT_EQ(c, (std::vector<std::string>{"14:21", "14:22", "14:23", "14:24"}));
  // Out of range, or in HKCU: an hour.
  for (const auto& [chave, valor] : {std::pair{"HKLM", 0}, {"HKLM", 61}, {"HKLM", -5}, {"HKCU", 1}}) {
    a.registry.DeleteKey(platform::kHKLM, "Software\\Microsoft\\Internet Explorer\\Config");
    a.m.RegistroWindows.WriteDWORD(std::string(chave) + "\\Software\\Microsoft\\Internet Explorer\\Config",
                                   kValorMinutosHoraTeste, valor);
    EXPECT_EQ(MinutosHora(a.m), 60) << chave << " " << valor;
  }
}

TEST_F(HoraTest, TheCheckKeepsTheScanRunningAndMarksItselfForTheUpdateWindow) {
  // The check downloads while the message loop runs; meanwhile the flag tells the
  // update window to wait longer.
  a.http.Serve(kOrigem, FakeHttp::Stalls(10, 100, 1000));
  bool vistoDurante = false;
  int bombeados = 0;
  a.pump.onPump = [&] {
    ++bombeados;
    vistoDurante |= a.m.AtualizacaoAutomatica;
  };
  a.http.Attach(a.pump);
  Corre(14, 59, 2);
  EXPECT_TRUE(vistoDurante);
  EXPECT_GE(bombeados, 2);
  EXPECT_FALSE(a.m.AtualizacaoAutomatica);
  EXPECT_FALSE(a.UpDatExiste());
  EXPECT_TRUE(a.principal.timerUp.empty());
}

}  // namespace
}  // namespace vq::testing
