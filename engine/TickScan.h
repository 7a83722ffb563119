#pragma once
// Modal windows and message boxes never run inside a scan tick.
//
// The scan tick switches its timer off and yields to the message loop while it
// runs, so any handler can be reached in the middle of a tick: a tray click, a
// button, a close request from outside, a key in a dialog. A modal window or a
// message box opened there would keep the tick (and with it the timer, so every
// blocking) waiting until the user closed it. So every road that opens one goes
// through Module1::ForaDoTick, whole:
//
//   void FrmFoo::Command3_Click() {
//     m_.ForaDoTick([this] {
//       if (!hWnd()) return;  // it may run a little later: look again
//       if (Pergunta("...")) ...;
//     });
//   }
//
// Outside a tick the work runs at once, exactly as a direct call. Inside one it
// is kept until the tick has switched its timer back on; the tick then runs it,
// in the order it was asked for, outside its yields. The dialog's own message
// loop then dispatches the timer, and those nested ticks run in full while the
// dialog is open. A tick reached from inside another tick's yields (a handler
// switched the timer on meanwhile) is skipped.
//
// Rules for the work:
//   - Wrap the whole handler (the question and what follows from its answer),
//     not the MessageBox call alone: a caller cannot wait for a result.
//   - It may run some milliseconds after the event: check again what it relies
//     on (the window still exists, a dialog's open flag is still clear).
//   - Windows built on DialogoModal and the main window's commands and clicks
//     already go through here; their handlers need nothing more.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vq {

class TickScan {
 public:
  using Trabalho = std::function<void()>;

  // A tick begins. False when another one is under way: the new one is skipped.
  bool Comeca() {
    if (emCurso_) return false;
    emCurso_ = true;
    return true;
  }

  // The tick has switched its timer on again: runs the work it kept, oldest
  // first. Work kept by a tick nested inside that work runs at the end of the
  // nested tick, so one dialog never opens inside another that waited with it.
  void Termina() {
    emCurso_ = false;
    ++ticks_;
    std::vector<Trabalho> fila = std::exchange(fila_, {});
    for (auto& trabalho : fila) trabalho();
  }

  void ForaDoTick(Trabalho trabalho) {
    if (emCurso_) {
      fila_.push_back(std::move(trabalho));
    } else {
      trabalho();
    }
  }

  bool EmCurso() const { return emCurso_; }
  std::size_t Pendentes() const { return fila_.size(); }
  // Ticks run to their end since the start.
  std::uint64_t Ticks() const { return ticks_; }

 private:
  bool emCurso_ = false;
  std::uint64_t ticks_ = 0;
  std::vector<Trabalho> fila_;
};

}  // namespace vq
