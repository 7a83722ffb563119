#pragma once
// One site-database step at a time.
//
// Both steps (the hourly one and the update window's) download while the message
// loop runs, so one can begin inside the other's wait: the update window opened
// while the hourly step downloads, or a new update window opened while a closed
// one's step still unwinds. The step that began later cannot wait for the one it
// interrupted, which goes on only after the later one has returned (one thread,
// one stack). So:
// - the update window's step, which the user asked for and is watching, always
//   runs; a step still running gives way: its download is cancelled and it
//   changes nothing more (the hourly one tries again the next hour);
// - the hourly step, which nobody watches, does not start while another step
//   runs; it tries again the next hour.
//
//   VezBanco::Vez vez(principal.VezDoBanco(), VezBanco::Modo::kSeLivre,
//                     [this] { DL1.CancelDownload("Id"); });
//   if (!vez.Tem()) return;
//   ... download (yields) ...
//   if (!vez.Tem()) return;   // a later step took over meanwhile
//   ... read, compare, replace: no yield in between ...
#include <cstdint>
#include <functional>

namespace vq {

class VezBanco {
 public:
  enum class Modo {
    kSeLivre,  // only when no step runs
    kSempre,   // always; a running step gives way
  };

  // A step's turn, held while the object lives.
  class Vez {
   public:
    // `cede` stops the step's download when a later step takes its turn.
    Vez(VezBanco& vez, Modo modo, std::function<void()> cede);
    ~Vez();
    Vez(const Vez&) = delete;
    Vez& operator=(const Vez&) = delete;

    // The step may change the database: it got its turn and kept it.
    bool Tem() const { return numero_ != 0 && vez_.dono_ == numero_; }

   private:
    VezBanco& vez_;
    std::uint64_t numero_ = 0;
  };

  VezBanco() = default;
  VezBanco(const VezBanco&) = delete;
  VezBanco& operator=(const VezBanco&) = delete;

  // A step holds the turn.
  bool Ocupada() const { return dono_ != 0; }

 private:
  std::uint64_t dono_ = 0;
  std::uint64_t ultimo_ = 0;
  std::function<void()> cede_;
};

}  // namespace vq
