// Where a window goes so that it stays inside its monitor's work area.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/area.h"

namespace vq::platform {

std::ostream& operator<<(std::ostream& o, const Retangulo& r) {
  return o << "{" << r.esquerda << ", " << r.topo << ", " << r.direita << ", " << r.base << "}";
}

namespace {

// A 1024x768 screen whose taskbar takes the bottom 30 pixels, and a second
// monitor to its left.
constexpr Retangulo kArea{0, 0, 1024, 738};
constexpr Retangulo kAreaEsquerda{-1280, 0, 0, 994};

TEST(Area, WindowsAreMovedTheLeastIntoTheWorkArea) {
  const struct {
    Retangulo janela, area, esperado;
    const char* caso;
  } kCasos[] = {
      {{100, 100, 806, 550}, kArea, {100, 100, 806, 550}, "inside: stays"},
      {{-40, 100, 666, 550}, kArea, {0, 100, 706, 550}, "over the left edge"},
      {{500, 100, 1206, 550}, kArea, {318, 100, 1024, 550}, "over the right edge"},
      {{100, 500, 806, 950}, kArea, {100, 288, 806, 738}, "under the taskbar"},
      {{100, -30, 806, 420}, kArea, {100, 0, 806, 450}, "above the top"},
      {{-6, 46, 1052, 721}, kArea, {0, 46, 1024, 721}, "wider than the area: cut to it"},
      {{10, 10, 300, 900}, kArea, {10, 0, 300, 738}, "taller than the area: cut to it"},
      {{-1300, 50, -600, 500}, kAreaEsquerda, {-1280, 50, -580, 500}, "a monitor left of the primary"},
  };
  for (const auto& c : kCasos) EXPECT_EQ(DentroDaArea(c.janela, c.area), c.esperado) << c.caso;
}

TEST(Area, CentredOnTheAreaAndInsideIt) {
  EXPECT_EQ(CentradoNaArea(320, 156, kArea), (Retangulo{352, 291, 672, 447}));
  EXPECT_EQ(CentradoNaArea(320, 156, kAreaEsquerda), (Retangulo{-800, 419, -480, 575}));
  // Larger than the area: its top left corner stays on the screen.
  EXPECT_EQ(CentradoNaArea(1058, 675, kArea), (Retangulo{0, 31, 1024, 706}));
}

}  // namespace
}  // namespace vq::platform
