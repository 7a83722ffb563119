#pragma once
// Anything that shows how far a transfer has come: the download control sets its
// Value to the percentage done while it waits. The progress bar is one.
#include <cstdint>

namespace vq {

class IValorProgresso {
 public:
  virtual ~IValorProgresso() = default;
  virtual void Value(std::int32_t valor) = 0;
};

// Where a progress bar could not be made: the transfer goes on, unseen.
class SemProgresso : public IValorProgresso {
 public:
  void Value(std::int32_t) override {}
};

}  // namespace vq
