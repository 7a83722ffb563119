#pragma once
// The site-database update every hour: the main window's TimerUp ticks every
// 55 s; at the first tick in a new hour (local time) UpAuto downloads the site
// database (into upauto.dat, its own file) through the main window's download
// control DL1 and, when it is compatible and newer than the database installed
// at that moment, puts it in place of user_01.dat and has the engine reload it.
// It speaks only in tray balloons. After one successful download the timer stops
// for the rest of the run. It gives way to an update window's database step
// (update/VezBanco.h): it does not start while one runs, and one that begins
// during its download cancels it.
//
// The hour: the local hour 0 to 23; the first tick only notes it; a tick in
// another hour checks once, unless the update window is open (that hour is
// skipped). An administrator's MinutosHoraTeste makes an hour that many minutes
// long, for tests.
#include <cstdint>
#include <optional>

#include "engine/Module1.h"
#include "update/DL.h"
#include "update/Principal.h"

namespace vq {

// TimerUp's interval.
inline constexpr int kIntervaloTimerUpMs = 55000;

class AtualizacaoHoraria {
 public:
  AtualizacaoHoraria(Module1& m, IPrincipalUpdate& principal);

  // TimerUp's interval for an hour of the given minutes: 55 s of a 60-minute
  // hour, in proportion to a shorter one.
  static int IntervaloTimerUp(int minutosHora);

  void TimerUp_Timer();
  void UpAuto();

  DL& DL1() { return DL1_; }
  // The hour number of the last check (none before the first tick).
  std::optional<std::int64_t> UltimaHora() const { return UltimaHora_; }

 private:
  // The current hour number: hours since midnight, or periods of MinutosHora.
  std::int64_t HoraAtual();

  Module1& m_;
  IPrincipalUpdate& principal_;
  DL DL1_;
  std::optional<std::int64_t> UltimaHora_;
  bool emCurso_ = false;
};

}  // namespace vq
