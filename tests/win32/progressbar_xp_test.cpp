// The progress bar through its real window: pixels of the back buffer at the
// places the drawing rules fix, the buffer's growth, the copy onto the screen,
// and the whole set of styles against the reviewed reference image
// tests/win32/progressbar_xp_referencia.bmp. To make that image again after a
// deliberate change to the drawing, run
//   scripts/wine-session.sh wine build/windows/testtools/vq_progressdemo.exe save 'Z:\<checkout>\tests\win32\progressbar_xp_referencia.bmp'
// and look at it before committing it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/conjunto_progresso.h"
#include "update/ProgressBarXP_win32.h"

namespace vq {
namespace {

using win32::ProgressBarXPJanela;

constexpr COLORREF kCor = 0xC56A31;
constexpr COLORREF kBranco = 0xFFFFFF;

class Pai {
 public:
  explicit Pai(bool visivel = false) {
    hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "STATIC", "", WS_POPUP | (visivel ? WS_VISIBLE : 0), 0,
                            0, 700, 600, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~Pai() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

std::unique_ptr<ProgressBarXPJanela> Barra(HWND pai, std::int32_t estilo, std::int32_t valor, int largura = 200,
                                           int altura = 20, std::int32_t orientacao = 0, bool visivel = false) {
  win32::PropriedadesProgressBarXP p;
  p.Scrolling = estilo;
  p.Color = kCor;
  p.Orientation = orientacao;
  auto pb = ProgressBarXPJanela::Cria(pai, 1, RECT{0, 0, largura, altura}, p, visivel, 96);
  if (pb) (*pb)->Value(valor);
  return pb;
}

COLORREF Px(ProgressBarXPJanela& pb, int x, int y) {
  return GetPixel(reinterpret_cast<HDC>(pb->hdc()), x, y);
}

struct Sonda {
  int x, y;
  COLORREF cor;
};

void ConfereSondas(ProgressBarXPJanela& pb, const std::vector<Sonda>& sondas, const std::string& nome) {
  for (const auto& s : sondas) {
    EXPECT_EQ(Px(pb, s.x, s.y), s.cor) << nome << " at (" << s.x << "," << s.y << ")" << std::hex << " got "
                                       << Px(pb, s.x, s.y) << " want " << s.cor;
  }
}

TEST(ProgressBarXPJanela, BlockStyleFrameCornersAndGaps) {
  Pai pai;
  auto pb = Barra(pai.hwnd(), 0, 50);
  ASSERT_TRUE(pb);
  const int R = 200, B = 20;
  // The frame's corner pixels, set last.
  ConfereSondas(*pb,
                {{0, 0, 0xFFFFFF},         {0, 1, 0xA6ABAC},         {0, 2, 0x7D7E7F},         {1, 0, 0xA7ABAC},
                 {1, 1, 0x777777},         {2, 0, 0x7D7E7F},         {2, 2, 0xBEBEBE},         {0, B - 1, 0xFFFFFF},
                 {1, B - 1, 0xA6ABAC},     {2, B - 1, 0x7D7E7F},     {0, B - 3, 0x7D7E7F},     {0, B - 2, 0xA7ABAC},
                 {1, B - 2, 0x777777},     {R - 1, 0, 0xFFFFFF},     {R - 1, 1, 0xBEBEBE},     {R - 1, 2, 0x7D7E7F},
                 {R - 2, 2, 0xBEBEBE},     {R - 2, 1, 0x686868},     {R - 1, B - 1, 0xFFFFFF}, {R - 1, B - 2, 0xBEBEBE},
                 {R - 1, B - 3, 0x7D7E7F}, {R - 2, B - 2, 0x777777}, {R - 2, B - 1, 0xBEBEBE}, {R - 3, B - 1, 0x7D7E7F}},
                "corners");
  // The frame's edges and lines between the corners.
  ConfereSondas(*pb, {{100, 0, 0x686868}, {0, 10, 0x686868}, {100, 1, 0xBEBEBE}, {1, 10, 0xBEBEBE}, {R - 1, 10, 0x686868}},
                "edges");
  // Blocks of six from column 4, white two-column gaps at 10-11, 18-19, ...
  ConfereSondas(*pb,
                {{4, 10, kCor}, {9, 10, kCor}, {10, 10, kBranco}, {11, 10, kBranco}, {12, 10, kCor}, {17, 10, kCor},
                 {18, 10, kBranco}, {19, 10, kBranco}, {20, 10, kCor}, {3, 10, kBranco}},
                "blocks");
}

TEST(ProgressBarXPJanela, Style4GradientColumns) {
  Pai pai;
  const COLORREF c1 = LightenColor(kCor, 140), c2 = LightenColor(kCor, 200);
  auto zero = Barra(pai.hwnd(), 4, 0);
  ASSERT_TRUE(zero);
  // One column in c1 at x = 2, rows 2 to B - 4, inside the etched edges.
  ConfereSondas(*zero, {{2, 2, c1}, {2, 10, c1}, {2, 16, c1}, {2, 17, kBranco}, {3, 10, kBranco}}, "0 %");
  auto cheia = Barra(pai.hwnd(), 4, 100);
  ConfereSondas(*cheia, {{2, 10, c1}, {198, 10, c2}, {198, 2, c2}, {198, 16, c2}}, "100 %");
  EXPECT_NE(Px(*cheia, 199, 10), c2);
  auto negativa = Barra(pai.hwnd(), 4, -5);
  ConfereSondas(*negativa, {{2, 10, kBranco}}, "-5 %");
}

TEST(ProgressBarXPJanela, VerticalBlocksFromTheBottom) {
  Pai pai;
  auto pb = Barra(pai.hwnd(), 0, 50, 24, 100, 1);
  ASSERT_TRUE(pb);
  // The bar's top at 52; gaps at rows 90-91, 82-83, ... (98-99 lie under the frame).
  ConfereSondas(*pb, {{12, 52, kCor}, {12, 51, kBranco}, {12, 97, kCor}, {12, 90, kBranco}, {12, 91, kBranco},
                      {12, 89, kCor}, {12, 92, kCor}, {12, 82, kBranco}, {12, 84, kCor}},
                "vertical");
}

TEST(ProgressBarXPJanela, StylesThreeToNineAtTheirWorkedPixels) {
  Pai pai;
  auto tres = Barra(pai.hwnd(), 3, 50);
  ASSERT_TRUE(tres);
  // At 50 % in 200 pixels the flat bar fills through column 99.
  ConfereSondas(*tres, {{0, 10, LightenColor(kCor, 100)}, {0, 0, LightenColor(kCor, 100)}, {1, 1, LightenColor(kCor, 180)},
                        {99, 10, LightenColor(kCor, 180)}, {99, 18, LightenColor(kCor, 180)}, {100, 10, kBranco}},
                "style 3");
  auto cinco = Barra(pai.hwnd(), 5, 100, 202);
  // At 100 % in 202 pixels the marking line stands at column 200.
  ConfereSondas(*cinco, {{200, 10, LightenColor(kCor, 25)}, {201, 10, LightenColor(kCor, 10)}, {2, 2, kCor},
                         {3, 3, LightenColor(kCor, 250)}, {199, 17, kCor}},
                "style 5");
  auto seis = Barra(pai.hwnd(), 6, 0);
  // At 0 % one black column at x = 2, on black, inside the dark frame.
  ConfereSondas(*seis, {{0, 10, MixColors(kCor, 0, 200)}, {2, 10, 0}, {100, 10, 0}}, "style 6");
  auto nove = Barra(pai.hwnd(), 9, 100);
  // The frame's light line runs over row 2; the lower bar starts at row H = 8 and ends in the bar colour.
  ConfereSondas(*nove, {{10, 2, 0xEFEFEF}, {10, 8, MixColors(kCor, 0, 190)}, {10, 16, kCor}, {0, 0, 0xFFFFFF},
                        {1, 1, 0x777777}, {198, 1, 0x686868}},
                "style 9");
}

TEST(ProgressBarXPJanela, Style8PatternAndStyle8WithoutPicture) {
  Pai pai;
  auto sem = Barra(pai.hwnd(), 8, 100);
  ASSERT_TRUE(sem);
  ConfereSondas(*sem, {{10, 10, kBranco}, {100, 10, kBranco}}, "no picture");

  auto padrao = teste::PadraoListras();
  win32::PropriedadesProgressBarXP p;
  p.Scrolling = 8;
  p.Color = kCor;
  p.Image = padrao.get();
  auto pb = ProgressBarXPJanela::Cria(pai.hwnd(), 2, RECT{0, 0, 200, 20}, p, false, 96);
  ASSERT_TRUE(pb);
  (*pb)->Value(37);
  // The stripes repeat every 8 pixels from the context's origin: (x + y) mod 4 < 2 is the bar colour.
  const COLORREF claro = LightenColor(kCor, 200);
  ConfereSondas(*pb, {{2, 2, kCor}, {3, 2, kCor}, {4, 2, claro}, {5, 2, claro}, {6, 2, kCor}, {10, 9, claro},
                      {74, 10, kCor}, {75, 10, kBranco}},
                "pattern");
}

// How many pixels of the rectangle have this colour.
int Conta(ProgressBarXPJanela& pb, const RECT& r, COLORREF cor) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += Px(pb, x, y) == cor;
  }
  return n;
}

TEST(ProgressBarXPJanela, Style7HatchSpacesTurnWhiteOnceATextLeftTheContextTransparent) {
  Pai pai;
  win32::PropriedadesProgressBarXP p;
  p.Scrolling = 7;
  p.Color = kCor;
  p.BrushStyle = 4;
  auto pb = ProgressBarXPJanela::Cria(pai.hwnd(), 1, RECT{0, 0, 200, 20}, p, false, 96);
  ASSERT_TRUE(pb);
  (*pb)->Value(100);
  const RECT barra{2, 2, 198, 18};
  const COLORREF fundo = LightenColor(kCor, 140);
  EXPECT_GT(Conta(*pb, barra, kCor), 0);
  EXPECT_GT(Conta(*pb, barra, fundo), 1000);
  EXPECT_EQ(Conta(*pb, barra, kBranco), 0);
  (*pb)->ShowText(true);
  (*pb)->ShowText(false);
  EXPECT_GT(Conta(*pb, barra, kCor), 0);
  EXPECT_EQ(Conta(*pb, barra, fundo), 0);
  EXPECT_GT(Conta(*pb, barra, kBranco), 1000);
}

bool Escuro(COLORREF c) { return GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40; }

TEST(ProgressBarXPJanela, Style9TextIsBlackBeforeTheBarAndWhiteOverIt) {
  Pai pai;
  for (std::int32_t valor : {30, 60}) {
    win32::PropriedadesProgressBarXP p;
    p.Scrolling = 9;
    p.Color = kCor;
    p.ShowText = true;
    auto pb = ProgressBarXPJanela::Cria(pai.hwnd(), 1, RECT{0, 0, 200, 20}, p, false, 96);
    ASSERT_TRUE(pb);
    (*pb)->Value(valor);
    int escuros = 0, brancos = 0;
    for (int y = 3; y < 17; ++y) {
      for (int x = 80; x < 120; ++x) {
        escuros += Escuro(Px(*pb, x, y));
        brancos += Px(*pb, x, y) == kBranco;
      }
    }
    if (valor == 30) {
      EXPECT_GT(escuros, 5) << "the text in black beside the bar";
      EXPECT_EQ(brancos, 0);
    } else {
      EXPECT_EQ(escuros, 0);
      EXPECT_GT(brancos, 5) << "the text in white over the bar";
    }
  }
}

// The size of the bitmap behind the drawing context.
SIZE TamanhoBuffer(ProgressBarXPJanela& pb) {
  BITMAP bm{};
  GetObjectA(GetCurrentObject(reinterpret_cast<HDC>(pb->hdc()), OBJ_BITMAP), sizeof bm, &bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

TEST(ProgressBarXPJanela, BackBufferGrowsWithTheWindowAndNeverShrinks) {
  Pai pai;
  auto pb = Barra(pai.hwnd(), 4, 50);
  ASSERT_TRUE(pb);
  struct Passo {
    int largura, altura;
    LONG bufferLargura, bufferAltura;
  };
  const Passo passos[] = {
      // A window that grows in one direction gets a buffer of exactly its new size.
      {200, 20, 200, 20}, {100, 10, 200, 20}, {300, 10, 300, 10}, {300, 30, 300, 30}, {50, 50, 50, 50},
  };
  for (const auto& p : passos) {
    SetWindowPos(pb->Janela(), nullptr, 0, 0, p.largura, p.altura, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE s = TamanhoBuffer(*pb);
    EXPECT_EQ(s.cx, p.bufferLargura) << p.largura << "x" << p.altura;
    EXPECT_EQ(s.cy, p.bufferAltura) << p.largura << "x" << p.altura;
  }
  // The setter hdc changes nothing but the preparation.
  const auto dc = (*pb)->hdc();
  (*pb)->hdc(12345);
  EXPECT_EQ((*pb)->hdc(), dc);
}

TEST(ProgressBarXPJanela, RedrawReachesTheWindowAndPaintRedraws) {
  Pai pai(true);
  auto pb = Barra(pai.hwnd(), 0, 50, 200, 20, 0, true);
  ASSERT_TRUE(pb);
  UpdateWindow(pai.hwnd());
  win32::ScopedGetDC dc(pb->Janela());
  EXPECT_EQ(GetPixel(dc, 5, 10), kCor);
  EXPECT_EQ(GetPixel(dc, 10, 10), kBranco);

  // Something paints over the control; the next paint puts the bar back.
  RECT r{0, 0, 200, 20};
  win32::GdiObject<HBRUSH> vermelho(CreateSolidBrush(RGB(255, 0, 0)));
  FillRect(dc, &r, vermelho.get());
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
  InvalidateRect(pb->Janela(), nullptr, FALSE);
  UpdateWindow(pb->Janela());
  EXPECT_EQ(GetPixel(dc, 10, 10), kBranco);
  EXPECT_EQ(GetPixel(dc, 5, 10), kCor);

  // pDraw copies the buffer anywhere.
  win32::UniqueDC mem(CreateCompatibleDC(dc));
  win32::GdiObject<HBITMAP> bmp(CreateCompatibleBitmap(dc, 50, 50));
  win32::ScopedSelectObject s(mem.get(), bmp.get());
  (*pb)->pDraw(reinterpret_cast<std::uintptr_t>(mem.get()), 4, 0, 10, 20, 30, 5);
  EXPECT_EQ(GetPixel(mem.get(), 30, 15), kCor);   // source column 4
  EXPECT_EQ(GetPixel(mem.get(), 36, 15), kBranco);  // source column 10
}

TEST(ProgressBarXPJanela, ValueAfterTheWindowIsGoneDoesNothing) {
  auto pai = std::make_unique<Pai>();
  auto pb = Barra(pai->hwnd(), 4, 10);
  ASSERT_TRUE(pb);
  pai.reset();  // destroys the control's window with its parent
  EXPECT_EQ(pb->Janela(), nullptr);
  (*pb)->Value(60);
  EXPECT_EQ((*pb)->Value(), 60);
  EXPECT_EQ((*pb)->hdc(), 0u);
}

std::string Caminho(const char* relativo) { return std::string("Z:") + VQ_SOURCE_DIR + "/" + relativo; }

TEST(ProgressBarXPJanela, TheSetMatchesTheReviewedReferenceImage) {
  Pai pai;
  teste::ControlesConjunto controles(pai.hwnd(), 0, 0, false);
  ASSERT_TRUE(controles.Completo());
  const teste::Imagem atual = teste::ComporConjunto(controles);
  const auto referencia = teste::LeBmp(Caminho("tests/win32/progressbar_xp_referencia.bmp"));
  ASSERT_TRUE(referencia) << "reference image missing";
  ASSERT_EQ(referencia->largura, atual.largura);
  ASSERT_EQ(referencia->altura, atual.altura);
  int diferentes = 0;
  std::string primeiros;
  for (int y = 0; y < atual.altura; ++y) {
    for (int x = 0; x < atual.largura; ++x) {
      if (atual.Em(x, y) == referencia->Em(x, y)) continue;
      if (++diferentes <= 10) primeiros += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  if (diferentes) teste::SalvaBmp("progressbar_xp_atual.bmp", atual);
  EXPECT_EQ(diferentes, 0) << "pixels differ from the reference, first at" << primeiros
                           << "; the set drawn now is in progressbar_xp_atual.bmp";

  // Probes of the set itself, at the places the drawing rules fix.
  const auto& itens = controles.conjunto().itens;
  auto sonda = [&](std::int32_t estilo, std::int32_t valor, int x, int y) -> COLORREF {
    for (const auto& i : itens) {
      if (i.Scrolling == estilo && i.Value == valor && i.Orientation == 0 && i.BrushStyle == 0 && !i.ShowText &&
          !i.padrao) {
        return atual.Em(i.r.left + x, i.r.top + y);
      }
    }
    ADD_FAILURE() << "no bar of style " << estilo << " at " << valor;
    return COLORREF{0};
  };
  EXPECT_EQ(sonda(0, 37, 10, 10), kBranco);
  EXPECT_EQ(sonda(0, 37, 18, 10), kBranco);
  EXPECT_EQ(sonda(0, 37, 9, 10), kCor);
  EXPECT_EQ(sonda(0, 0, 1, 1), 0x777777u);
  EXPECT_EQ(sonda(4, 100, 198, 10), LightenColor(kCor, 200));
  EXPECT_EQ(sonda(3, 37, 73, 10), LightenColor(kCor, 180));  // nearest(74.0) = 74: columns 1 to 73
  EXPECT_EQ(sonda(3, 37, 74, 10), kBranco);
  EXPECT_EQ(sonda(6, 0, 2, 10), 0u);
}

}  // namespace
}  // namespace vq
