// The progress bar control without its window: Value and the percentage, which
// setters redraw and which report a change, the stored design, the colour
// helpers, and what the styles draw at a given size, on the list of drawing
// operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/property_bag.h"
#include "update/ProgressBarXP.h"

namespace vq {
namespace {

constexpr std::uint32_t kCor = 0xC56A31;  // the update window's bars
constexpr std::uint32_t kDestaque = 0xD77800;  // the fake system's highlight colour
constexpr FonteXP kFonte = 77;

// A window of a given client size. Text is 6 pixels a character and 13 high.
class JanelaFalsa : public IJanelaProgressBarXP {
 public:
  RetanguloXP cliente{0, 0, 200, 20};
  std::vector<ListaDesenho> desenhos;
  std::vector<std::string> mudancas;  // the properties reported changed
  std::vector<std::string> eventos;   // the reports and "(redraw)", in the order they came
  int preparos = 0;
  std::uint32_t destaque = kDestaque;

  RetanguloXP ClientRect() override { return cliente; }
  std::uint32_t CorSistema(std::uint32_t indice) override { return indice == 13 ? destaque : 0x123456; }
  TamanhoTexto MedeTexto(FonteXP, std::string_view texto) override {
    return {static_cast<std::int32_t>(6 * texto.size()), 13};
  }
  void Desenha(const ListaDesenho& lista) override {
    desenhos.push_back(lista);
    eventos.emplace_back("(redraw)");
  }
  void PreparaSuperficie() override { ++preparos; }
  std::uintptr_t hdc() override { return 0; }
  platform::Hwnd hWnd() override { return 0; }
  void hWnd(platform::Hwnd) override {}
  void PropertyChanged(std::string_view nome) override {
    mudancas.emplace_back(nome);
    eventos.emplace_back(nome);
  }
  void pDraw(std::uintptr_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
             std::int32_t) override {}

  const ListaDesenho& Ultimo() const { return desenhos.back(); }
};

using desenho::Borda;
using desenho::FundoTransparente;
using desenho::Linha;
using desenho::Moldura;
using desenho::Pixel;
using desenho::Preenche;
using desenho::Texto;

template <typename T>
std::vector<T> Apenas(const ListaDesenho& lista) {
  std::vector<T> r;
  for (const auto& op : lista) {
    if (const T* o = std::get_if<T>(&op)) r.push_back(*o);
  }
  return r;
}

std::string Lista(const ListaDesenho& lista) {
  std::string s;
  for (const auto& op : lista) s += "\n  " + Descreve(op);
  return s;
}

// A bar of the given style, colour and client size, at the given value.
struct Barra {
  JanelaFalsa janela;
  ProgressBarXP pb{janela, kFonte};

  Barra(std::int32_t estilo, std::int32_t largura, std::int32_t altura, std::int32_t valor = 0) {
    janela.cliente = {0, 0, largura, altura};
    pb.Color(kCor);
    pb.Scrolling(estilo);
    pb.Value(valor);
  }
  const ListaDesenho& Ultimo() const { return janela.Ultimo(); }
  // The percent text of the last redraw (ShowText on).
  std::string TextoMostrado() {
    pb.ShowText(true);
    const auto textos = Apenas<Texto>(Ultimo());
    pb.ShowText(false);
    return textos.empty() ? "" : textos.front().texto;
  }
};

TEST(ProgressBarXP, ValueMapsToThePercentageOfTheRangeAndBack) {
  constexpr std::int32_t kMaior = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMenor = std::numeric_limits<std::int32_t>::min();
  struct Caso {
    std::int32_t Max, Min, valor;
    std::string texto;  // the percentage as the bar shows it
    std::int32_t lido;  // what Value reads back
  };
  const Caso casos[] = {
      {100, 0, 37, "37 %", 37},
      {100, 0, 0, "0 %", 0},
      {100, 0, 100, "100 %", 100},
      {100, 0, 250, "100 %", 100},  // stored, then lowered by the redraw
      {200, 0, 50, "25 %", 50},
      {200, 0, 51, "26 %", 52},     // 25.5 to the even neighbour
      {100, 0, -5, "-5 %", -5},
      {8, 0, 1, "12 %", 1},         // 12.5 to the even neighbour
      {20, 10, 15, "50 %", 15},     // a range that does not start at 0
      {20, 10, 10, "0 %", 10},
      {20, 10, 5, "-50 %", 5},
      {100, 100, 7, "0 %", 100},    // an empty range stands at 0 %
      {0, 0, 5, "0 %", 0},
      {100, 0, kMaior, "100 %", 100},  // x 100 does not overflow
      {1, 0, kMaior, "100 %", 1},
      {2'000'000'000, -2'000'000'000, 0, "50 %", 0},  // a range wider than 32 bits
      {100, 0, kMenor, "-2147483648 %", kMenor},
      {0, 1, kMaior, "-2147483648 %", 21474837},  // Max below Min: above Min is below 0 %, held at the least
  };
  for (const auto& c : casos) {
    Barra b(4, 200, 20);
    b.pb.Max(c.Max);
    b.pb.Min(c.Min);
    b.pb.Value(c.valor);
    EXPECT_EQ(b.pb.Value(), c.lido) << c.Max << " " << c.Min << " " << c.valor;
    EXPECT_EQ(b.TextoMostrado(), c.texto) << c.Max << " " << c.Min << " " << c.valor;
  }
}

// A stored design may hold any position and any range. However far outside its
// range the position is, and however narrow the control, a redraw takes a few
// dozen drawing steps; the text still shows the percentage the position stands
// at (above 100 lowered to 100, below 0 as it is), and Value reads back a
// position within the range, or one past Min when the percentage is negative.
TEST(ProgressBarXP, PositionOutsideItsRangeRedrawsInFewSteps) {
  constexpr std::int64_t kMaior = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMenor = std::numeric_limits<std::int32_t>::min();
  // At 5 x 20 pixels no style draws more than a few dozen operations.
  constexpr std::size_t kPassosMax = 100;
  struct Faixa {
    std::int32_t Min, Max;
  };
  // (valor - Min) x 100 / (Max - Min), to the nearest (halves to even), held in
  // 32 bits and lowered to 100.
  auto percentual = [&](const Faixa& f, std::int32_t valor) -> std::int64_t {
    const std::int64_t faixa = std::int64_t{f.Max} - f.Min;
    if (faixa == 0) return 0;
    const double p = std::nearbyint(static_cast<double>((std::int64_t{valor} - f.Min) * 100) / faixa);
    return std::min<std::int64_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(p), kMenor, kMaior), 100);
  };
  const Faixa faixas[] = {{0, 1}, {0, 100}, {-7, 3}, {1, 0}, {static_cast<std::int32_t>(kMenor), kMaior}};
  for (const auto& f : faixas) {
    auto limitado = [&](std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kMenor, kMaior)); };
    const std::int32_t valores[] = {static_cast<std::int32_t>(kMenor), limitado(std::int64_t{f.Min} - 1), f.Min,
                                    f.Max, limitado(std::int64_t{f.Max} + 1), static_cast<std::int32_t>(kMaior)};
    for (std::int32_t estilo = 0; estilo <= 9; ++estilo) {
      for (std::int32_t orientacao : {0, 1}) {
        for (std::int32_t largura = 0; largura <= 5; ++largura) {
          for (std::int32_t valor : valores) {
            const std::string caso = "Min " + std::to_string(f.Min) + " Max " + std::to_string(f.Max) + " style " +
                                     std::to_string(estilo) + " orientation " + std::to_string(orientacao) +
                                     " width " + std::to_string(largura) + " value " + std::to_string(valor);
            platform::PropertyBag bag;
            bag.Put("Min", f.Min);
            bag.Put("Max", f.Max);
            bag.Put("Orientation", orientacao);
            bag.Put("Scrolling", estilo);
            bag.Put("ShowText", true);
            bag.Put("Value", valor);
            JanelaFalsa janela;
            janela.cliente = {0, 0, largura, 20};
            ProgressBarXP pb(janela, kFonte);
            pb.ReadProperties(bag);
            for (const auto& d : janela.desenhos) ASSERT_LE(d.size(), kPassosMax) << caso;
            const auto textos = Apenas<Texto>(janela.Ultimo());
            ASSERT_FALSE(textos.empty()) << caso;
            const std::int64_t p = percentual(f, valor);
            if (estilo != 2) {
              EXPECT_EQ(textos.front().texto, std::to_string(p) + " %") << caso;
            }
            const std::int64_t lido = pb.Value();
            if (p >= 0) {
              EXPECT_GE(lido, std::min(f.Min, f.Max)) << caso;
              EXPECT_LE(lido, std::max(f.Min, f.Max)) << caso;
            } else {
              EXPECT_LT((lido - f.Min) * (std::int64_t{f.Max} - f.Min), 0) << caso << ": " << lido;
            }
          }
        }
      }
    }
  }
}

TEST(ProgressBarXP, ANewControlIsDrawnOnceInTheSystemHighlightColour) {
  JanelaFalsa janela;
  ProgressBarXP pb(janela, kFonte);
  EXPECT_EQ(janela.preparos, 1);
  ASSERT_EQ(janela.desenhos.size(), 1u);
  EXPECT_EQ(pb.Color(), kDestaque);
  EXPECT_EQ(pb.Scrolling(), 0);
  EXPECT_EQ(pb.Orientation(), 0);
  EXPECT_FALSE(pb.ShowText());
  EXPECT_EQ(pb.Max(), 100);
  EXPECT_EQ(pb.Min(), 0);
  EXPECT_EQ(pb.Value(), 0);
  EXPECT_EQ(pb.Font(), kFonte);
  EXPECT_EQ(pb.Image(), 0u);

  // A system colour is stored as the colour it has when it is set.
  janela.destaque = 0x00FF00;
  pb.Color(kCorDestaqueSistema);
  EXPECT_EQ(pb.Color(), 0x00FF00u);
  janela.destaque = 0x0000FF;
  EXPECT_EQ(pb.Color(), 0x00FF00u);
}

TEST(ProgressBarXP, WhichSettersRedrawAndWhichReportTheChange) {
  struct Caso {
    const char* nome;
    void (*aplica)(ProgressBarXP&);
    bool redesenha;
    const char* informa;  // the change reported, "" for none
  };
  const Caso casos[] = {
      {"BrushStyle", [](ProgressBarXP& p) { p.BrushStyle(4); }, false, "BrushStyle"},
      {"Color", [](ProgressBarXP& p) { p.Color(kCor); }, true, ""},
      {"Font", [](ProgressBarXP& p) { p.Font(99); }, false, ""},
      {"Image", [](ProgressBarXP& p) { p.Image(5); }, true, "Image"},
      {"Max", [](ProgressBarXP& p) { p.Max(50); }, false, "Max"},
      {"Min", [](ProgressBarXP& p) { p.Min(10); }, false, "Min"},
      {"Orientation", [](ProgressBarXP& p) { p.Orientation(1); }, true, "Orientation"},
      {"Scrolling", [](ProgressBarXP& p) { p.Scrolling(4); }, true, "Scrolling"},
      {"ShowText", [](ProgressBarXP& p) { p.ShowText(true); }, true, "ShowText"},
      // Set to the value it already has: reported all the same.
      {"ShowText as it is", [](ProgressBarXP& p) { p.ShowText(false); }, true, "ShowText"},
      {"Value", [](ProgressBarXP& p) { p.Value(10); }, true, ""},
      {"hdc", [](ProgressBarXP& p) { p.hdc(1234); }, false, ""},
      {"hWnd", [](ProgressBarXP& p) { p.hWnd(7); }, false, ""},
  };
  for (const auto& c : casos) {
    JanelaFalsa janela;
    ProgressBarXP pb(janela, kFonte);
    EXPECT_TRUE(janela.mudancas.empty());  // a new control reports nothing
    const auto antes = janela.desenhos.size();
    c.aplica(pb);
    EXPECT_EQ(janela.desenhos.size() - antes, c.redesenha ? 1u : 0u) << c.nome;
    const std::vector<std::string> esperadas = *c.informa ? std::vector<std::string>{c.informa}
                                                          : std::vector<std::string>{};
    EXPECT_EQ(janela.mudancas, esperadas) << c.nome;
  }
  // The hdc setter prepares the surface again, whatever it is given.
  JanelaFalsa janela;
  ProgressBarXP pb(janela, kFonte);
  pb.hdc(0);
  EXPECT_EQ(janela.preparos, 2);
}

// A control whose every stored property differs from its default.
void PoeForaDoPadrao(ProgressBarXP& pb) {
  pb.Font(99);
  pb.BrushStyle(2);
  pb.Color(kCor);
  pb.Image(5);
  pb.Max(200);
  pb.Min(0);  // the mapping of other minimums is left out of the round trip
  pb.Orientation(1);
  pb.Scrolling(7);
  pb.ShowText(true);
  pb.Value(60);
}

// The hatch style the control holds, as style 7 draws it.
std::int64_t HachuraDesenhada(ProgressBarXP& pb, JanelaFalsa& janela) {
  pb.Orientation(0);
  pb.Scrolling(7);
  const auto h = Apenas<desenho::Hachura>(janela.Ultimo());
  return h.empty() ? -1 : h.front().estilo;
}

struct ChaveGuardada {
  const char* chave;
  std::int64_t (*le)(ProgressBarXP&, JanelaFalsa&);
  std::int64_t padrao;     // what a bag without the key leaves
  std::int64_t guardado;   // what PoeForaDoPadrao's control reads back
};

const ChaveGuardada kChaves[] = {
    {"Font", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Font(); }, 0, 99},
    {"BrushStyle", HachuraDesenhada, 4, 2},
    {"Color", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Color(); }, kDestaque, kCor},
    {"Image", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Image(); }, 0, 5},
    {"Max", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Max(); }, 100, 200},
    {"Min", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Min(); }, 0, 0},
    {"Orientation", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Orientation(); }, 0, 1},
    {"Scrolling", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Scrolling(); }, 0, 7},
    {"ShowText", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.ShowText(); }, 0, 1},
    {"Value", [](ProgressBarXP& p, JanelaFalsa&) -> std::int64_t { return p.Value(); }, 0, 60},
};

TEST(ProgressBarXP, EachKeyMissingFromTheStoredDesignReadsAsItsDefault) {
  const platform::PropertyBag vazio;
  for (const auto& c : kChaves) {
    JanelaFalsa janela;
    ProgressBarXP pb(janela, kFonte);
    PoeForaDoPadrao(pb);
    pb.ReadProperties(vazio);
    EXPECT_EQ(c.le(pb, janela), c.padrao) << c.chave;
  }
  // The hatch style's default belongs to the read: a new control holds 0.
  JanelaFalsa janela;
  ProgressBarXP novo(janela, kFonte);
  EXPECT_EQ(HachuraDesenhada(novo, janela), 0);
}

// What one redraw shows of the silent keys: the pattern of style 8 or the hatch
// of style 7, and the font of the percent text.
std::string Mostra(const ListaDesenho& lista) {
  std::string s;
  for (const auto& p : Apenas<desenho::Padrao>(lista)) s += "pattern " + std::to_string(p.imagem) + ", ";
  for (const auto& h : Apenas<desenho::Hachura>(lista)) s += "hatch " + std::to_string(h.estilo) + ", ";
  for (const auto& t : Apenas<Texto>(lista)) s += "\"" + t.texto + "\" in font " + std::to_string(t.fonte);
  return s;
}

// A bag holding all ten keys, none at its default, read by a control that shows
// style 8 and its text: BrushStyle and Image are taken as they are, silently;
// the others go through their setters in the table's order, so each report and
// redraw comes in its place, each redraw shows the keys read before it, and
// Value is mapped against the range just read.
TEST(ProgressBarXP, StoredDesignIsReadKeyByKeyInItsOrder) {
  platform::PropertyBag bag;
  bag.Put("Font", platform::PropertyBag::ObjectRef{99});
  bag.Put("BrushStyle", 2);
  bag.Put("Color", static_cast<std::int32_t>(kCor));
  bag.Put("Image", platform::PropertyBag::ObjectRef{5});
  bag.Put("Max", 210);
  bag.Put("Min", 10);
  bag.Put("Orientation", 1);
  bag.Put("Scrolling", 7);
  bag.Put("ShowText", true);
  bag.Put("Value", 60);  // 25 % of 10..210

  JanelaFalsa janela;
  ProgressBarXP pb(janela, kFonte);
  pb.Scrolling(8);
  pb.ShowText(true);
  janela.eventos.clear();
  janela.desenhos.clear();
  pb.ReadProperties(bag);

  EXPECT_EQ(janela.eventos, (std::vector<std::string>{"(redraw)",  // Color
                                                      "Max", "Min", "Orientation", "(redraw)", "Scrolling",
                                                      "(redraw)", "ShowText", "(redraw)",
                                                      "(redraw)"}));  // Value
  std::vector<std::string> vistos;
  for (const auto& d : janela.desenhos) vistos.push_back(Mostra(d));
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "\"0 %\" in font 99",             // Color: no picture read yet
                        "pattern 5, \"0 %\" in font 99",  // Orientation
                        "hatch 2, \"0 %\" in font 99",    // Scrolling
                        "hatch 2, \"0 %\" in font 99",    // ShowText
                        "hatch 2, \"25 %\" in font 99",   // Value: the hatch style read stays
                    }));
  EXPECT_EQ(pb.Font(), 99u);
  EXPECT_EQ(pb.Color(), kCor);
  EXPECT_EQ(pb.Image(), 5u);
  EXPECT_EQ(pb.Max(), 210);
  EXPECT_EQ(pb.Min(), 10);
  EXPECT_EQ(pb.Orientation(), 1);
  EXPECT_EQ(pb.Scrolling(), 7);
  EXPECT_TRUE(pb.ShowText());
  EXPECT_EQ(pb.Value(), 60);
}

TEST(ProgressBarXP, StoredDesignRoundTrip) {
  JanelaFalsa janela;
  ProgressBarXP pb(janela, kFonte);
  PoeForaDoPadrao(pb);
  platform::PropertyBag bag;
  pb.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 9u);  // all but "Min", at its default
  EXPECT_EQ(bag.Find("Min"), nullptr);
  EXPECT_EQ(bag.ReadObject("Font", 0), 99u);
  EXPECT_EQ(bag.ReadObject("Image", 0), 5u);
  EXPECT_TRUE(bag.ReadBool("ShowText", false));
  for (const auto& c : kChaves) {
    JanelaFalsa outra;
    ProgressBarXP lido(outra, kFonte);
    lido.ReadProperties(bag);
    EXPECT_EQ(c.le(lido, outra), c.guardado) << c.chave;
  }

  // A new control stores its font, its hatch style 0 (the read's default is 4)
  // and its colour as the plain colour the system gave: the colour it had, not
  // the system colour it came from, comes back.
  JanelaFalsa janela2;
  ProgressBarXP novo(janela2, kFonte);
  platform::PropertyBag deNovo;
  novo.WriteProperties(deNovo);
  EXPECT_EQ(deNovo.Count(), 3u);
  EXPECT_EQ(deNovo.ReadInt("brushstyle", -1), 0);
  EXPECT_EQ(deNovo.ReadInt("Color", 0), static_cast<std::int32_t>(kDestaque));
  EXPECT_EQ(deNovo.ReadObject("Font", 0), kFonte);
  janela2.destaque = 0x0000FF;
  ProgressBarXP relido(janela2, 0);
  relido.ReadProperties(deNovo);
  EXPECT_EQ(relido.Color(), kDestaque);

  // Keys match without regard to case; a stored value of another kind reads as
  // the default; Value is read after the range, against it.
  platform::PropertyBag mao;
  mao.Put("MAX", 200);
  mao.Put("value", 50);
  mao.Put("Scrolling", true);
  mao.Put("Color", static_cast<std::int32_t>(0x80000000u | 13));
  JanelaFalsa janela3;
  janela3.cliente = {0, 0, 100, 20};
  ProgressBarXP p3(janela3, kFonte);
  p3.ReadProperties(mao);
  EXPECT_EQ(p3.Max(), 200);
  EXPECT_EQ(p3.Value(), 50);
  EXPECT_EQ(p3.Scrolling(), 0);
  EXPECT_EQ(p3.Color(), kDestaque);
}

TEST(ProgressBarXP, ColourHelpers) {
  struct Clareia {
    std::uint32_t c;
    std::int32_t a;
    std::uint32_t esperado;
  };
  const Clareia clareados[] = {
      {kCor, 140, 0xE4BBA2},  // red 162, green 187, blue 228
      {kCor, 200, 0xF2DED2},  // red 210, green 222, blue 242
      {kCor, 0, kCor},
      {kCor, 255, 0xFFFFFF},
      {0x000000, 100, 0x646464},
      {0xFFFFFF, 250, 0xFFFFFF},
  };
  for (const auto& c : clareados) EXPECT_EQ(LightenColor(c.c, c.a), c.esperado) << std::hex << c.c << " " << c.a;

  struct Mistura {
    std::uint32_t c1, c2;
    std::int32_t a;
    std::uint32_t esperado;
  };
  const Mistura misturas[] = {
      {kCor, 0x000000, 255, kCor},
      {kCor, 0x000000, 0, 0x000000},
      {kCor, 0x000000, 200, 0x9B5326},  // 38.43, 83.14, 154.51 rounded
      {kCor, 0x000000, 100, 0x4D2A13},  // 19.22, 41.57, 77.25
      {0xC0C0C0, 0x000000, 255, 0xC0C0C0},
      {0xFFFFFF, 0x000000, 128, 0x808080},  // a weights the first colour
      {0x000000, 0xFFFFFF, 128, 0x7F7F7F},
  };
  for (const auto& m : misturas) {
    EXPECT_EQ(MixColors(m.c1, m.c2, m.a), m.esperado) << std::hex << m.c1 << " " << m.c2 << " " << std::dec << m.a;
  }
}

TEST(ProgressBarXP, GradientRunsFromTheEndColourToTheStartColour) {
  JanelaFalsa janela;
  ProgressBarXP pb(janela, kFonte);

  ListaDesenho dc;
  pb.DrawGradient(0x000000, 0x0000FF, 5, 1, 2, 9, dc, true);  // vertical lines: X2 is the number of steps
  EXPECT_EQ(dc, (ListaDesenho{Linha{5, 1, 5, 9, 0x000000}, Linha{6, 1, 6, 9, 0x000080},  // 127.5 to 128
                              Linha{7, 1, 7, 9, 0x0000FF}}))
      << Lista(dc);

  dc.clear();
  pb.DrawGradient(0xFF0000, 0x00FF00, 4, 3, 50, 1, dc, false);  // horizontal lines: Y2 is the number of steps
  EXPECT_EQ(dc, (ListaDesenho{Linha{4, 3, 50, 3, 0xFF0000}, Linha{4, 4, 50, 4, 0x00FF00}})) << Lista(dc);

  dc.clear();
  pb.DrawGradient(0x112233, 0x445566, 2, 2, 0, 17, dc, true);  // no steps: one line, in the end colour
  EXPECT_EQ(dc, (ListaDesenho{Linha{2, 2, 2, 17, 0x112233}})) << Lista(dc);

  dc.clear();
  pb.DrawGradient(0x112233, 0x445566, 2, 2, -3, 17, dc, true);
  EXPECT_TRUE(dc.empty()) << Lista(dc);

  dc.clear();
  pb.DrawGradient(kCorDestaqueSistema, kCorDestaqueSistema, 0, 0, 10, 0, dc, false);  // system colours translated
  EXPECT_EQ(dc, (ListaDesenho{Linha{0, 0, 10, 0, kDestaque}})) << Lista(dc);
}

TEST(ProgressBarXP, Style4IsAGradientBetweenEtchedEdges) {
  const std::uint32_t c1 = LightenColor(kCor, 140), c2 = LightenColor(kCor, 200);

  Barra zero(4, 200, 20, 0);
  EXPECT_EQ(zero.Ultimo(), (ListaDesenho{Preenche{{0, 0, 200, 20}, 0xFFFFFF}, Borda{{0, 0, 200, 20}, 6, 15},
                                         Linha{2, 2, 2, 17, c1}}))
      << Lista(zero.Ultimo());

  Barra cheia(4, 200, 20, 100);
  const auto linhas = Apenas<Linha>(cheia.Ultimo());
  ASSERT_EQ(linhas.size(), 197u);
  EXPECT_EQ(linhas.front(), (Linha{2, 2, 2, 17, c1}));
  EXPECT_EQ(linhas.back(), (Linha{198, 2, 198, 17, c2}));

  Barra metade(4, 101, 20, 50);  // (101 - 4) * 0.5 = 48.5, to the even neighbour
  EXPECT_EQ(Apenas<Linha>(metade.Ultimo()).back().x1, 2 + 48);

  Barra negativa(4, 200, 20, -5);
  EXPECT_TRUE(Apenas<Linha>(negativa.Ultimo()).empty());
}

TEST(ProgressBarXP, BlockFamilyBarEnds) {
  // The bar's end on the grid of 8 (style 0) or 2 (styles 1, 2) counted from
  // column 3, from percent / 98 of the width less 3; the fill rectangle F of
  // styles 0 and 1 stops 4 short of an end that would pass the client right.
  struct Caso {
    std::int32_t estilo, largura, valor;
    std::int32_t fimF;  // right of the filled rectangle F
  };
  const Caso casos[] = {
      {0, 200, 0, 12},     // end 3, raised to 12
      {1, 200, 0, 12},
      {0, 200, 5, 12},     // nearest(13.05) = 13, cut to 11, raised to 12
      {0, 200, 8, 19},     // nearest(19.08) = 19, on the grid
      {0, 200, 30, 59},    // nearest(63.31) = 63, cut to 59
      {1, 200, 5, 12},     // 13, raised to 12
      {1, 200, 6, 15},     // 15 stays
      {1, 200, 37, 77},    // nearest(77.38) = 77
      {0, 200, 98, 195},   // the fraction reaches 1: 200, cut to 195
      {1, 200, 98, 195},   // 200 cut to 199, which passes the right: 199 - 4
      {0, 200, 100, 199},  // nearest(204.02) = 204, cut to 203, then 203 - 4
      {1, 200, 100, 199},
      {0, 200, -20, 12},   // a negative fraction counts as 0
  };
  for (const auto& c : casos) {
    Barra b(c.estilo, c.largura, 20, c.valor);
    const auto fill = Apenas<Preenche>(b.Ultimo());
    ASSERT_GE(fill.size(), 2u) << Lista(b.Ultimo());
    EXPECT_EQ(fill[1].r, (RetanguloXP{4, 8, c.fimF, 12})) << c.estilo << " " << c.valor << Lista(b.Ultimo());
    EXPECT_EQ(fill[1].cor, kCor);
  }
}


std::vector<RetanguloXP> Lacunas(const ListaDesenho& lista) {
  std::vector<RetanguloXP> r;
  const auto fills = Apenas<Preenche>(lista);
  for (size_t i = 2; i < fills.size(); ++i) {
    if (fills[i].cor == 0xFFFFFF) r.push_back(fills[i].r);
  }
  return r;
}

TEST(ProgressBarXP, Style0CutsTheBarIntoBlocksWithWhiteGaps) {
  // The bar's end at 59: blocks at 4-9, 12-17, ..., 52-57, a gap after each.
  Barra b(0, 200, 20, 30);
  std::vector<RetanguloXP> esperadas;
  for (std::int32_t x = 10; x <= 58; x += 8) esperadas.push_back({x, 0, x + 2, 20});
  EXPECT_EQ(Lacunas(b.Ultimo()), esperadas) << Lista(b.Ultimo());

  // At 0 % one block, columns 4 to 9, before the gap at 10-11.
  Barra zero(0, 200, 20, 0);
  EXPECT_EQ(Lacunas(zero.Ultimo()), (std::vector<RetanguloXP>{{10, 0, 12, 20}}));

  // Style 1 is the same bar without gaps.
  Barra um(1, 200, 20, 30);
  EXPECT_TRUE(Lacunas(um.Ultimo()).empty()) << Lista(um.Ultimo());
}

TEST(ProgressBarXP, BlockFamilyShadesTheBarAboveAndBelow) {
  const std::uint32_t claro = LightenColor(kCor, 150);
  Barra b(1, 200, 30, 37);  // end 77
  const auto linhas = Apenas<Linha>(b.Ultimo());
  ASSERT_GE(linhas.size(), 14u);
  // Rows 3 to 9 from the light colour down to the bar colour, then rows B - 10
  // to B - 4 back up, each from column 4 to the end of F.
  EXPECT_EQ(linhas[0], (Linha{4, 3, 77, 3, claro}));
  EXPECT_EQ(linhas[6], (Linha{4, 9, 77, 9, kCor}));
  EXPECT_EQ(linhas[7], (Linha{4, 20, 77, 20, kCor}));
  EXPECT_EQ(linhas[13], (Linha{4, 26, 77, 26, claro}));
  EXPECT_EQ(Apenas<Preenche>(b.Ultimo())[1], (Preenche{{4, 8, 77, 22}, kCor}));
}

TEST(ProgressBarXP, Style2MarqueeTrailsTheBarsEndBy45PixelsAt0Percent) {
  struct Caso {
    std::int32_t valor;
    std::int32_t esquerdas[3];
  };
  const Caso casos[] = {
      {0, {12 - 45, 24 - 45, 36 - 45}},  // the end raised to 12
      {37, {49, 61, 73}},                // end 77, trail nearest(28.35) = 28
      {100, {203, 215, 227}},            // end 203, no trail
  };
  for (const auto& c : casos) {
    Barra b(2, 200, 20, c.valor);
    const auto linhas = Apenas<Linha>(b.Ultimo());
    ASSERT_GE(linhas.size(), 30u) << Lista(b.Ultimo());
    for (int i = 0; i < 3; ++i) {
      // Ten vertical lines per block, rows 3 to B - 3, the first block the lightest.
      EXPECT_EQ(linhas[i * 10], (Linha{c.esquerdas[i], 3, c.esquerdas[i], 18, LightenColor(kCor, 220 - 40 * i)}))
          << c.valor << " " << i;
      EXPECT_EQ(linhas[i * 10 + 9].x1, c.esquerdas[i] + 9);
      EXPECT_EQ(linhas[i * 10 + 9].cor, LightenColor(kCor, 200 - 40 * i));
    }
    EXPECT_EQ(b.TextoMostrado(), "Searching..");
  }
}

TEST(ProgressBarXP, VerticalBlockFamilyGrowsFromTheBottom) {
  // The top of the bar: nearest(B * (1 - percent / 98)), on the grid counted
  // from the bottom and cut toward it. Client 24 x 100.
  struct Caso {
    std::int32_t estilo, valor, topo;
  };
  const Caso casos[] = {
      {0, 50, 52},   // 49, cut to 52
      {0, 37, 68},   // 62, cut to 68
      {0, 0, 100},   // nothing above the bottom
      {0, 100, 4},   // -2, cut to 4
      {1, 50, 50},   // 49, cut to 50 on the grid of 2
      {2, 50, 50},
  };
  for (const auto& c : casos) {
    Barra b(c.estilo, 24, 100);
    b.pb.Orientation(1);
    b.pb.Value(c.valor);
    const auto linhas = Apenas<Linha>(b.Ultimo());
    ASSERT_FALSE(linhas.empty());
    if (c.estilo == 2) {
      // Ten rows per block from x = R - 2 leftward, blocks 12 apart, no trail.
      EXPECT_EQ(linhas[0], (Linha{22, c.topo, 2, c.topo, LightenColor(kCor, 220)})) << c.valor;
      EXPECT_EQ(linhas[29], (Linha{22, c.topo + 33, 2, c.topo + 33, LightenColor(kCor, 120)})) << c.valor;
    } else {
      EXPECT_EQ(linhas[0], (Linha{4, c.topo, 4, 100, LightenColor(kCor, 150)})) << c.estilo << " " << c.valor;
    }
  }

  Barra b(0, 24, 100);
  b.pb.Orientation(1);
  b.pb.Value(50);
  const auto& l = b.Ultimo();
  // Columns 4 to 8 light to the bar colour, F from column 9 to R - 9, then
  // columns R - 8 to R - 4 back to light, all from the bar's top to the bottom.
  const auto linhas = Apenas<Linha>(l);
  ASSERT_GE(linhas.size(), 10u);
  EXPECT_EQ(linhas[4], (Linha{8, 52, 8, 100, kCor}));
  EXPECT_EQ(linhas[5], (Linha{16, 52, 16, 100, kCor}));
  EXPECT_EQ(linhas[9], (Linha{20, 52, 20, 100, LightenColor(kCor, 150)}));
  EXPECT_EQ(Apenas<Preenche>(l)[1], (Preenche{{9, 52, 16, 100}, kCor}));
  std::vector<RetanguloXP> lacunas;
  for (std::int32_t y = 100; y >= 58; y -= 8) lacunas.push_back({3, y - 2, 24, y});
  EXPECT_EQ(Lacunas(l), lacunas) << Lista(l);
}

TEST(ProgressBarXP, ScrollingOutside0To9DrawsLikeStyle1) {
  for (std::int32_t estilo : {10, -1, 1000}) {
    Barra fora(estilo, 200, 20, 37);
    Barra um(1, 200, 20, 37);
    EXPECT_EQ(fora.Ultimo(), um.Ultimo()) << estilo;
  }
}

TEST(ProgressBarXP, XPFrameIsDrawnAroundTheWholeClientArea) {
  Barra b(0, 200, 20, 50);
  const auto& l = b.Ultimo();
  // After the bar: six lines, the dark frame with the left edge moved back to 0,
  // then the corner pixels, the last one at (R - 3, B - 1).
  const auto frame = std::find_if(l.begin(), l.end(), [](const auto& op) { return op.index() == 2; });
  ASSERT_NE(frame, l.end());
  EXPECT_EQ(*frame, OperacaoDesenho(Moldura{{0, 0, 200, 20}, 0x686868}));
  EXPECT_EQ(*(frame - 6), OperacaoDesenho(Linha{2, 1, 198, 1, 0xBEBEBE}));
  EXPECT_EQ(*(frame - 1), OperacaoDesenho(Linha{198, 2, 198, 18, 0xEFEFEF}));
  const auto pixels = Apenas<Pixel>(l);
  ASSERT_EQ(pixels.size(), 24u);
  EXPECT_EQ(pixels.front(), (Pixel{0, 0, 0xFFFFFF}));
  EXPECT_EQ(pixels[17], (Pixel{198, 1, 0x686868}));
  EXPECT_EQ(pixels.back(), (Pixel{197, 19, 0x7D7E7F}));
  EXPECT_EQ(l.back(), OperacaoDesenho(pixels.back()));
}

TEST(ProgressBarXP, PercentTextIsCentredAndDrawnOnlyWithShowText) {
  Barra b(4, 200, 20, 37);
  EXPECT_TRUE(Apenas<Texto>(b.Ultimo()).empty());
  b.pb.ShowText(true);
  // "37 %" is 24 x 13: left 100 - 12, top nearest(10 - 6.5) = 4 (3.5 to the even neighbour).
  const ListaDesenho& l = b.Ultimo();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2], OperacaoDesenho(FundoTransparente{}));
  EXPECT_EQ(l.back(), OperacaoDesenho(Texto{{88, 4, 112, 17}, "37 %", 0x000000, kFonte}));

  b.janela.cliente = {0, 0, 201, 23};
  b.pb.Value(5);  // "5 %" is 18 wide: nearest(100.5 - 9) = 92 (91.5 to even), top nearest(11.5 - 6.5) = 5
  EXPECT_EQ(b.Ultimo().back(), OperacaoDesenho(Texto{{92, 5, 110, 18}, "5 %", 0x000000, kFonte}));
}


using desenho::Hachura;
using desenho::Padrao;

TEST(ProgressBarXPEstilos, Style3FillsAFlatBarInALightFrame) {
  // At 50 % in 200 pixels the bar covers columns 1 to 99.
  Barra b(3, 200, 20, 50);
  EXPECT_EQ(b.Ultimo(), (ListaDesenho{Preenche{{0, 0, 200, 20}, 0xFFFFFF}, Moldura{{0, 0, 200, 20}, LightenColor(kCor, 100)},
                                      Preenche{{1, 1, 100, 19}, LightenColor(kCor, 180)}}))
      << Lista(b.Ultimo());
  Barra cheia(3, 200, 20, 100);
  EXPECT_EQ(Apenas<Preenche>(cheia.Ultimo()).back().r, (RetanguloXP{1, 1, 200, 19}));
  Barra impar(3, 201, 20, 50);  // 100.5 to the even neighbour
  EXPECT_EQ(Apenas<Preenche>(impar.Ultimo()).back().r.Right, 100);
}

TEST(ProgressBarXPEstilos, Style5ShadesTroughAndBarAndMarksTheEnd) {
  // At 100 % in 202 pixels the bar ends at 200 (percent / 101) and the line marks it.
  Barra b(5, 202, 20, 100);
  const auto& l = b.Ultimo();
  EXPECT_EQ(Apenas<Moldura>(l), (std::vector<Moldura>{{{0, 0, 202, 20}, LightenColor(kCor, 10)}}));
  const auto linhas = Apenas<Linha>(l);
  ASSERT_EQ(linhas.size(), 16u + 15u + 1u) << Lista(l);
  // Trough: rows 2 to B - 3 from the bar colour to the light one, columns 2 to R - 3.
  EXPECT_EQ(linhas[0], (Linha{2, 2, 200, 2, kCor}));
  EXPECT_EQ(linhas[15], (Linha{2, 17, 200, 17, LightenColor(kCor, 100)}));
  // Bar: rows 3 to B - 3 from near white down to the bar colour, from column 3 to its end.
  EXPECT_EQ(linhas[16], (Linha{3, 3, 200, 3, LightenColor(kCor, 250)}));
  EXPECT_EQ(linhas[30], (Linha{3, 17, 200, 17, kCor}));
  EXPECT_EQ(linhas[31], (Linha{200, 2, 200, 18, LightenColor(kCor, 25)}));

  Barra metade(5, 200, 20, 50);  // nearest(99.01)
  EXPECT_EQ(Apenas<Linha>(metade.Ultimo()).back(), (Linha{99, 2, 99, 18, LightenColor(kCor, 25)}));
}

TEST(ProgressBarXPEstilos, Style6IsADarkBarOnBlack) {
  const std::uint32_t moldura = MixColors(kCor, 0, 200);
  const std::uint32_t fim = LightenColor(MixColors(kCor, 0, 100), 10);
  // At 0 % one black column at x = 2 inside the dark frame.
  Barra zero(6, 200, 20, 0);
  EXPECT_EQ(zero.Ultimo(), (ListaDesenho{Preenche{{0, 0, 200, 20}, 0x000000}, Moldura{{0, 0, 200, 20}, moldura},
                                         Linha{2, 2, 2, 18, 0x000000}}))
      << Lista(zero.Ultimo());
  // At 100 % the columns run to x = 2 + (R - 5), from black to the dimmed colour.
  Barra cheia(6, 200, 20, 100);
  const auto linhas = Apenas<Linha>(cheia.Ultimo());
  ASSERT_EQ(linhas.size(), 196u);
  EXPECT_EQ(linhas.back(), (Linha{197, 2, 197, 18, fim}));
  Barra metade(6, 200, 20, 50);  // nearest(97.5) = 98 columns after the first
  EXPECT_EQ(Apenas<Linha>(metade.Ultimo()).size(), 99u);
}

TEST(ProgressBarXPEstilos, Style7HatchesTheBarInTheBrushStyle) {
  for (std::int32_t brush : {0, 4, 5}) {
    Barra b(7, 200, 20, 50);
    b.pb.BrushStyle(brush);
    b.pb.Value(50);
    // The bar ends at nearest(200 * 50 / 101) = 99; the spaces take LightenColor 140.
    EXPECT_EQ(b.Ultimo(), (ListaDesenho{Preenche{{0, 0, 200, 20}, 0xFFFFFF}, Borda{{0, 0, 200, 20}, 9, 15},
                                        Hachura{{2, 2, 99, 18}, static_cast<std::int16_t>(brush), kCor,
                                                LightenColor(kCor, 140)}}))
        << brush << Lista(b.Ultimo());
  }
}

TEST(ProgressBarXPEstilos, Style8CopiesThePatternOrShowsOnlyTheEdge) {
  for (std::int32_t valor : {0, 37, 100}) {
    Barra b(8, 200, 20, valor);
    EXPECT_EQ(b.Ultimo(), (ListaDesenho{Preenche{{0, 0, 200, 20}, 0xFFFFFF}, Borda{{0, 0, 200, 20}, 2, 15}}))
        << valor << Lista(b.Ultimo());
  }
  Barra b(8, 200, 20, 100);
  b.pb.Image(5);
  // A rectangle at (2, 2), the bar's end (198) wide and B - 4 high.
  EXPECT_EQ(b.Ultimo().back(), OperacaoDesenho(Padrao{2, 2, 198, 16, 5})) << Lista(b.Ultimo());
  b.pb.Value(37);  // nearest(73.27)
  EXPECT_EQ(b.Ultimo().back(), OperacaoDesenho(Padrao{2, 2, 73, 16, 5}));
}

TEST(ProgressBarXPEstilos, Style9GlossyHalvesInsideTheXPFrame) {
  // In a control 20 pixels high H = nearest(8.5) = 8.
  Barra b(9, 200, 20, 50);
  const auto& l = b.Ultimo();
  const auto linhas = Apenas<Linha>(l);
  ASSERT_EQ(linhas.size(), 4u * 9u + 6u) << Lista(l);
  // Upper trough rows 2 to 10, white to silver, columns 2 to R - 4.
  EXPECT_EQ(linhas[0], (Linha{2, 2, 197, 2, 0xFFFFFF}));
  EXPECT_EQ(linhas[8], (Linha{2, 10, 197, 10, 0xC0C0C0}));
  // Lower trough rows 8 to 16, all silver.
  EXPECT_EQ(linhas[9], (Linha{2, 8, 197, 8, 0xC0C0C0}));
  EXPECT_EQ(linhas[17], (Linha{2, 16, 197, 16, 0xC0C0C0}));
  // The bar to nearest(196 * 0.5) = 98: upper light to darker, lower darker to the colour.
  EXPECT_EQ(linhas[18], (Linha{2, 2, 98, 2, LightenColor(kCor, 150)}));
  EXPECT_EQ(linhas[26], (Linha{2, 10, 98, 10, MixColors(kCor, 0, 180)}));
  EXPECT_EQ(linhas[27], (Linha{2, 8, 98, 8, MixColors(kCor, 0, 190)}));
  EXPECT_EQ(linhas[35], (Linha{2, 16, 98, 16, kCor}));
  // Then the block family's frame, its left edge back at 0.
  EXPECT_EQ(linhas[36], (Linha{2, 1, 198, 1, 0xBEBEBE}));
  EXPECT_EQ(Apenas<Moldura>(l), (std::vector<Moldura>{{{0, 0, 200, 20}, 0x686868}}));
  EXPECT_EQ(Apenas<Pixel>(l).size(), 24u);

  Barra alta(9, 200, 22, 100);  // H = nearest(9.5) = 10, the bar to 196
  const auto la = Apenas<Linha>(alta.Ultimo());
  EXPECT_EQ(la[11], (Linha{2, 10, 197, 10, 0xC0C0C0}));
  EXPECT_EQ(la[22], (Linha{2, 2, 196, 2, LightenColor(kCor, 150)}));
}

TEST(ProgressBarXPEstilos, OverBarStylesDrawTheTextAgainOverTheBar) {
  // "NN %" is 24 x 13 at [88, 112) in a 200 x 20 control; the bar's fill is
  // percent / 100 of the client width.
  struct Caso {
    std::int32_t estilo, valor;
    ListaDesenho fim;  // the operations after the style
  };
  using FT = FundoTransparente;
  const std::uint32_t prata = 0xC0C0C0, clara = LightenColor(kCor, 80);
  const Caso casos[] = {
      // The fill (60) has not reached the text: only the first colour.
      {9, 30, {FT{}, Texto{{88, 4, 112, 17}, "30 %", 0x000000, kFonte}, FT{}}},
      // Fill 100 inside the text: all of it in black, its left part again in white.
      {9, 50, {FT{}, Texto{{88, 4, 112, 17}, "50 %", 0x000000, kFonte}, FT{},
               Texto{{88, 4, 100, 17}, "50 %", 0xFFFFFF, kFonte}}},
      // Fill 120 past the text: only the second colour.
      {9, 60, {FT{}, FT{}, Texto{{88, 4, 120, 17}, "60 %", 0xFFFFFF, kFonte}}},
      {6, 30, {FT{}, Texto{{88, 4, 112, 17}, "30 %", prata, kFonte}, FT{}}},
      {6, 60, {FT{}, FT{}, Texto{{88, 4, 120, 17}, "60 %", clara, kFonte}}},
      // Other styles draw the text once, in black, wherever the bar is.
      {3, 60, {FT{}, Texto{{88, 4, 112, 17}, "60 %", 0x000000, kFonte}}},
  };
  for (const auto& c : casos) {
    Barra b(c.estilo, 200, 20, c.valor);
    b.pb.ShowText(true);
    const auto& l = b.Ultimo();
    ASSERT_GE(l.size(), c.fim.size());
    const ListaDesenho fim(l.end() - static_cast<std::ptrdiff_t>(c.fim.size()), l.end());
    EXPECT_EQ(fim, c.fim) << c.estilo << " " << c.valor << Lista(l);
  }
}

}  // namespace
}  // namespace vq
