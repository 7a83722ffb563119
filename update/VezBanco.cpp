/*
 * Gives one step at a time the turn at the site database; a newer turn may take it from the
 * holder.
 */
#include "update/VezBanco.h"

#include <utility>

namespace vq {

VezBanco::Vez::Vez(VezBanco& vez, Modo modo, std::function<void()> cede) : vez_(vez) {
  if (vez_.Ocupada()) {
    if (modo == Modo::kSeLivre) return;
    // The holder's cede is taken out before it runs, so a turn taken inside it finds nothing left
    // to call.
    auto anterior = std::exchange(vez_.cede_, nullptr);
    vez_.dono_ = 0;
    if (anterior) anterior();
  }
  // Numbers only rise, so an interrupted turn never matches dono_ again.
  numero_ = ++vez_.ultimo_;
  vez_.dono_ = numero_;
  vez_.cede_ = std::move(cede);
}

VezBanco::Vez::~Vez() {
  if (!Tem()) return;
  // Only the current holder clears the turn; an interrupted one leaves the newer holder's turn
  // alone.
  vez_.dono_ = 0;
  vez_.cede_ = nullptr;
}

}  // namespace vq
