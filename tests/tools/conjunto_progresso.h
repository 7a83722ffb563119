#pragma once
// The set of progress bars that the screenshots show and the reviewed reference
// image holds: every style at 0, 37 and 100 %, the block family also vertical,
// style 7 with a cross hatch, style 8 with a small pattern, styles 6 and 9 with
// their text at 30 and 60 %. Horizontal bars are 200 x 20 pixels, the size the
// worked examples of the drawing are given for.
//
// Used by tests/win32/progressbar_xp_test.cpp and tests/tools/vq_progressdemo.cpp.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/scoped.h"
#include "update/ProgressBarXP_win32.h"

namespace vq::teste {

using win32::GdiObject;
using win32::ScopedGetDC;
using win32::ScopedSelectObject;
using win32::UniqueDC;

inline constexpr std::uint32_t kCorConjunto = 0xC56A31;  // the update window's bars
inline constexpr int kLarguraBarra = 200;
inline constexpr int kAlturaBarra = 20;
inline constexpr int kMargem = 10;
inline constexpr int kPassoColuna = kLarguraBarra + 10;
inline constexpr int kPassoLinha = kAlturaBarra + 8;
inline constexpr int kAlturaVertical = 100;
inline constexpr int kLarguraConjunto = kMargem + 3 * kPassoColuna;
inline constexpr COLORREF kFundoConjunto = RGB(0xF0, 0xF0, 0xF0);

struct ItemConjunto {
  std::string linha;  // what the row shows, for the screenshot's labels
  std::int32_t Scrolling = 0;
  std::int32_t Value = 0;
  std::int32_t Orientation = 0;
  std::int32_t BrushStyle = 0;
  bool ShowText = false;
  bool padrao = false;  // style 8's picture
  RECT r{};             // where it stands in the set's picture
};

struct Conjunto {
  std::vector<ItemConjunto> itens;
  int largura = kLarguraConjunto;
  int altura = 0;
};

inline Conjunto MontaConjunto() {
  Conjunto c;
  int y = kMargem;
  auto linha = [&](const std::string& nome, std::int32_t estilo, std::vector<std::int32_t> valores,
                   std::int32_t brush, bool texto, bool padrao) {
    int x = kMargem;
    for (std::int32_t v : valores) {
      c.itens.push_back({nome, estilo, v, 0, brush, texto, padrao, RECT{x, y, x + kLarguraBarra, y + kAlturaBarra}});
      x += kPassoColuna;
    }
    y += kPassoLinha;
  };
  for (std::int32_t estilo = 0; estilo <= 9; ++estilo) {
    linha("estilo " + std::to_string(estilo), estilo, {0, 37, 100}, 0, false, false);
  }
  linha("estilo 7, BrushStyle 4", 7, {0, 37, 100}, 4, false, false);
  linha("estilo 8, padrão", 8, {0, 37, 100}, 0, false, true);
  linha("estilo 6, ShowText", 6, {30, 60}, 0, true, false);
  linha("estilo 9, ShowText", 9, {30, 60}, 0, true, false);
  int x = kMargem;
  for (std::int32_t estilo = 0; estilo <= 2; ++estilo) {
    for (std::int32_t v : {0, 37, 100}) {
      c.itens.push_back({"verticais 0, 1, 2", estilo, v, 1, 0, false, false,
                         RECT{x, y, x + kAlturaBarra, y + kAlturaVertical}});
      x += kAlturaBarra + 8;
    }
  }
  c.altura = y + kAlturaVertical + kMargem;
  return c;
}

// An 8 x 8 pattern of diagonal stripes in the bar colour and a light tone of it.
inline GdiObject<HBITMAP> PadraoListras() {
  std::uint32_t bits[8 * 8];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // 0x00RRGGBB in memory order B, G, R for a 32-bit bitmap.
      bits[y * 8 + x] = (x + y) % 4 < 2 ? 0x316AC5 : 0xD2DEF2;
    }
  }
  return GdiObject<HBITMAP>(CreateBitmap(8, 8, 1, 32, bits));
}

// The set's controls, children of one window, each placed at its spot plus
// (dx, dy).
class ControlesConjunto {
 public:
  ControlesConjunto(HWND pai, int dx, int dy, bool visiveis) : conjunto_(MontaConjunto()), padrao_(PadraoListras()) {
    int id = 100;
    for (const auto& item : conjunto_.itens) {
      win32::PropriedadesProgressBarXP p;
      p.Scrolling = item.Scrolling;
      p.Color = kCorConjunto;
      p.BrushStyle = item.BrushStyle;
      p.Orientation = item.Orientation;
      p.ShowText = item.ShowText;
      if (item.padrao) p.Image = padrao_.get();
      const RECT r{item.r.left + dx, item.r.top + dy, item.r.right + dx, item.r.bottom + dy};
      auto pb = win32::ProgressBarXPJanela::Cria(pai, id++, r, p, visiveis, 96);
      if (pb) (*pb)->Value(item.Value);
      barras_.push_back(std::move(pb));
    }
  }
  const Conjunto& conjunto() const { return conjunto_; }
  std::vector<std::unique_ptr<win32::ProgressBarXPJanela>>& barras() { return barras_; }
  bool Completo() const {
    for (const auto& b : barras_) {
      if (!b) return false;
    }
    return true;
  }

 private:
  Conjunto conjunto_;
  GdiObject<HBITMAP> padrao_;
  std::vector<std::unique_ptr<win32::ProgressBarXPJanela>> barras_;
};

// A picture, rows from the top, one COLORREF (0x00BBGGRR) per pixel.
struct Imagem {
  int largura = 0;
  int altura = 0;
  std::vector<std::uint32_t> px;
  std::uint32_t Em(int x, int y) const { return px[static_cast<size_t>(y) * largura + x]; }
};

// The pixels of a DC's area.
inline Imagem LeImagem(HDC origem, int largura, int altura) {
  Imagem img{largura, altura, std::vector<std::uint32_t>(static_cast<size_t>(largura) * altura)};
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = largura;
  bi.bmiHeader.biHeight = -altura;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> dib(CreateDIBSection(origem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueDC mem(CreateCompatibleDC(origem));
  if (!dib.get() || !mem.get()) return img;
  {
    ScopedSelectObject s(mem.get(), dib.get());
    BitBlt(mem.get(), 0, 0, largura, altura, origem, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    for (size_t i = 0; i < img.px.size(); ++i) {
      img.px[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    }
  }
  return img;
}

// The whole set drawn through each control's pDraw onto one picture.
inline Imagem ComporConjunto(ControlesConjunto& controles) {
  const Conjunto& c = controles.conjunto();
  ScopedGetDC tela(nullptr);
  UniqueDC mem(CreateCompatibleDC(tela));
  GdiObject<HBITMAP> bmp(CreateCompatibleBitmap(tela, c.largura, c.altura));
  ScopedSelectObject s(mem.get(), bmp.get());
  const RECT tudo{0, 0, c.largura, c.altura};
  GdiObject<HBRUSH> fundo(CreateSolidBrush(kFundoConjunto));
  FillRect(mem.get(), &tudo, fundo.get());
  for (size_t i = 0; i < c.itens.size(); ++i) {
    const RECT& r = c.itens[i].r;
    auto& pb = controles.barras()[i];
    if (pb) (*pb)->pDraw(reinterpret_cast<std::uintptr_t>(mem.get()), 0, 0, r.right - r.left, r.bottom - r.top,
                         r.left, r.top);
  }
  return LeImagem(mem.get(), c.largura, c.altura);
}

// 24-bit BMP files, bottom-up rows padded to 4 bytes.
inline bool SalvaBmp(const std::string& caminho, const Imagem& img) {
  const int passo = (img.largura * 3 + 3) & ~3;
  BITMAPFILEHEADER bf{};
  BITMAPINFOHEADER bh{};
  bh.biSize = sizeof bh;
  bh.biWidth = img.largura;
  bh.biHeight = img.altura;
  bh.biPlanes = 1;
  bh.biBitCount = 24;
  bh.biCompression = BI_RGB;
  bh.biSizeImage = static_cast<DWORD>(passo) * img.altura;
  bf.bfType = 0x4D42;
  bf.bfOffBits = sizeof bf + sizeof bh;
  bf.bfSize = bf.bfOffBits + bh.biSizeImage;
  std::vector<std::uint8_t> dados(bh.biSizeImage);
  for (int y = 0; y < img.altura; ++y) {
    std::uint8_t* linha = &dados[static_cast<size_t>(img.altura - 1 - y) * passo];
    for (int x = 0; x < img.largura; ++x) {
      const std::uint32_t c = img.Em(x, y);
      linha[x * 3] = GetBValue(c);
      linha[x * 3 + 1] = GetGValue(c);
      linha[x * 3 + 2] = GetRValue(c);
    }
  }
  FILE* f = std::fopen(caminho.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(&bf, sizeof bf, 1, f) == 1 && std::fwrite(&bh, sizeof bh, 1, f) == 1 &&
                  std::fwrite(dados.data(), 1, dados.size(), f) == dados.size();
  return std::fclose(f) == 0 && ok;
}

inline std::optional<Imagem> LeBmp(const std::string& caminho) {
  FILE* f = std::fopen(caminho.c_str(), "rb");
  if (!f) return std::nullopt;
  BITMAPFILEHEADER bf{};
  BITMAPINFOHEADER bh{};
  bool ok = std::fread(&bf, sizeof bf, 1, f) == 1 && std::fread(&bh, sizeof bh, 1, f) == 1 && bf.bfType == 0x4D42 &&
            bh.biBitCount == 24 && bh.biCompression == BI_RGB && bh.biWidth > 0 && bh.biHeight > 0 &&
            bh.biWidth <= 4096 && bh.biHeight <= 4096;
  Imagem img;
  if (ok) {
    img.largura = bh.biWidth;
    img.altura = bh.biHeight;
    const int passo = (img.largura * 3 + 3) & ~3;
    std::vector<std::uint8_t> dados(static_cast<size_t>(passo) * img.altura);
    ok = std::fseek(f, static_cast<long>(bf.bfOffBits), SEEK_SET) == 0 &&
         std::fread(dados.data(), 1, dados.size(), f) == dados.size();
    img.px.resize(static_cast<size_t>(img.largura) * img.altura);
    for (int y = 0; ok && y < img.altura; ++y) {
      const std::uint8_t* linha = &dados[static_cast<size_t>(img.altura - 1 - y) * passo];
      for (int x = 0; x < img.largura; ++x) {
        img.px[static_cast<size_t>(y) * img.largura + x] = RGB(linha[x * 3 + 2], linha[x * 3 + 1], linha[x * 3]);
      }
    }
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  return img;
}

}  // namespace vq::teste
