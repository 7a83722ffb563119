#pragma once
// What the progress bar draws, as a list of drawing operations in client pixels.
// The control computes the list from its state and its size; the window replays
// it with GDI into its back buffer, in order, onto one device context whose
// state (the background mode above all) lasts from one redraw to the next.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vq {

// Handles the control holds for its host without owning them: a bitmap (the
// pattern picture) and a font. 0 is "none".
using ImagemXP = std::uintptr_t;
using FonteXP = std::uintptr_t;

// Left and top inside, right and bottom just outside, as Windows counts.
struct RetanguloXP {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const RetanguloXP&) const = default;
};

struct TamanhoTexto {
  std::int32_t largura = 0;
  std::int32_t altura = 0;
};

// DrawEdge's edge kinds and sides, with Windows' numbers.
inline constexpr std::uint32_t kBdrSunkenOuter = 2;
inline constexpr std::uint32_t kEdgeEtched = 6;
inline constexpr std::uint32_t kEdgeBump = 9;
inline constexpr std::uint32_t kBfRect = 15;

namespace desenho {

// A line with a one-pixel solid pen from (x1, y1) to (x2, y2), the end point not drawn.
struct Linha {
  std::int32_t x1, y1, x2, y2;
  std::uint32_t cor;
  bool operator==(const Linha&) const = default;
};
// A rectangle filled with a solid brush.
struct Preenche {
  RetanguloXP r;
  std::uint32_t cor;
  bool operator==(const Preenche&) const = default;
};
// A one-pixel border just inside the rectangle, drawn with a solid brush.
struct Moldura {
  RetanguloXP r;
  std::uint32_t cor;
  bool operator==(const Moldura&) const = default;
};
struct Pixel {
  std::int32_t x, y;
  std::uint32_t cor;
  bool operator==(const Pixel&) const = default;
};
// DrawEdge of the rectangle.
struct Borda {
  RetanguloXP r;
  std::uint32_t edge;
  std::uint32_t flags;
  bool operator==(const Borda&) const = default;
};
// A rectangle filled with a hatch brush of that style in cor; the spaces
// between the lines take corFundo while the background mode is opaque.
struct Hachura {
  RetanguloXP r;
  std::int16_t estilo;
  std::uint32_t cor;
  std::uint32_t corFundo;
  bool operator==(const Hachura&) const = default;
};
// A pattern brush made from the bitmap, copied (PATCOPY) over the rectangle at
// (x, y) of that width and height.
struct Padrao {
  std::int32_t x, y, largura, altura;
  ImagemXP imagem;
  bool operator==(const Padrao&) const = default;
};
// The background mode turns transparent and stays so for later drawing.
struct FundoTransparente {
  bool operator==(const FundoTransparente&) const = default;
};
// The text in one line at the rectangle's top left, clipped to it, in that font
// and colour (the font selected for the text and put back after).
struct Texto {
  RetanguloXP r;
  std::string texto;
  std::uint32_t cor;
  FonteXP fonte;
  bool operator==(const Texto&) const = default;
};

}  // namespace desenho

using OperacaoDesenho = std::variant<desenho::Linha, desenho::Preenche, desenho::Moldura, desenho::Pixel,
                                     desenho::Borda, desenho::Hachura, desenho::Padrao,
                                     desenho::FundoTransparente, desenho::Texto>;
using ListaDesenho = std::vector<OperacaoDesenho>;

// Appends one operation, built in place: Acrescenta<desenho::Pixel>(lista, x, y, cor).
template <typename T, typename... A>
void Acrescenta(ListaDesenho& lista, A&&... a) {
  lista.emplace_back(std::in_place_type<T>, std::forward<A>(a)...);
}

// One line of text per operation, for test messages: "linha (2,1)-(198,1) BEBEBE".
std::string Descreve(const OperacaoDesenho& op);
std::ostream& operator<<(std::ostream& os, const OperacaoDesenho& op);
std::ostream& operator<<(std::ostream& os, const RetanguloXP& r);

}  // namespace vq
