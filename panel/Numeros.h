#pragma once
// Numbers read from stored texts, and the one rounding rule the program uses.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vq {

// The nearest integer, an exact half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -0.5 -> 0), whatever rounding mode the floating-point unit is in.
double ArredondaPar(double x);

// The number a text begins with: leading blanks skipped, then an optional sign,
// digits with an optional decimal point and an optional exponent ("1.5e1").
// Anything after it is ignored; a text that does not begin with a number gives 0.
double NumeroInicial(std::string_view texto);

// The value a stored box state gives: NumeroInicial rounded with ArredondaPar;
// nullopt when it does not fit a 16-bit integer.
std::optional<std::int16_t> NumeroCaixa(std::string_view texto);

// A stored Boolean: "True" or "False" in any letter case, or a number (0 is
// false, any other number true), blanks around it allowed; nullopt for any other
// text, the empty one included.
std::optional<bool> LeBooleano(std::string_view texto);

}  // namespace vq
