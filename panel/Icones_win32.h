#pragma once
// The main window's small pictures, drawn with GDI in the shared look (the
// program has no picture files of its own).
#include <windows.h>

#include <utility>

namespace vq::win32 {

// An icon that we made; destroyed with its owner.
class Icone {
 public:
  Icone() = default;
  explicit Icone(HICON h) : h_(h) {}
  Icone(Icone&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Icone& operator=(Icone&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  ~Icone() { reset(); }
  Icone(const Icone&) = delete;
  Icone& operator=(const Icone&) = delete;
  HICON get() const { return h_; }

 private:
  void reset() {
    if (h_) DestroyIcon(h_);
    h_ = nullptr;
  }
  HICON h_ = nullptr;
};

// The update button's picture: a circular arrow, `lado` pixels square.
Icone IconeAtualizar(int lado);

}  // namespace vq::win32
