#pragma once
// The look that every window of the program shares: a flat header band in the
// product colour with a white title, a light content area, a 1-pixel border, one
// UI font. Sizes are designed at 96 dpi and scaled with Escala.
#include <windows.h>

#include <string_view>

#include "platform/win32/scoped.h"

namespace vq::win32::visual {

inline constexpr COLORREF kAzul = RGB(0x1F, 0x5F, 0xA8);  // the product colour
inline constexpr COLORREF kAzulBorda = RGB(0x16, 0x45, 0x7C);
inline constexpr COLORREF kAzulFechar = RGB(0x2B, 0x6D, 0xB9);
inline constexpr COLORREF kAzulSobre = RGB(0x45, 0x86, 0xD2);
inline constexpr COLORREF kAzulPremido = RGB(0x12, 0x3A, 0x68);
inline constexpr COLORREF kAzulClaro = RGB(0xE4, 0xEC, 0xF6);
inline constexpr COLORREF kFundo = RGB(0xF7, 0xF9, 0xFC);
inline constexpr COLORREF kLinha = RGB(0xD5, 0xDC, 0xE5);
inline constexpr COLORREF kTextoForte = RGB(0x1B, 0x1F, 0x24);
inline constexpr COLORREF kTextoNormal = RGB(0x4A, 0x50, 0x58);
inline constexpr COLORREF kBranco = RGB(0xFF, 0xFF, 0xFF);

// The screen's dots per inch (96 when it cannot be read).
int DpiDaTela();
inline int Escala(int px, int dpi) { return MulDiv(px, dpi, 96); }

// Tahoma at the given size in points.
GdiObject<HFONT> Fonte(int pontos, int dpi, bool negrito);

void Preenche(HDC dc, const RECT& r, COLORREF cor);

// The close button's white cross on its square, lit while the mouse is over it
// and darker while pressed.
void DesenhaFechar(HDC dc, const RECT& r, int dpi, bool sobre, bool premido);
// A white cross on a square of the given colour.
void DesenhaCruz(HDC dc, const RECT& r, int dpi, COLORREF fundo);

// For WM_SETCURSOR: shows the hand while the mouse is over the client area
// `area` of the window; false leaves the cursor to the default handling.
bool MaoSobre(HWND janela, const RECT& area, LPARAM lp);

// The border, the header band with its title at tituloX and the content area.
void DesenhaMoldura(HDC dc, const RECT& cliente, const RECT& cabecalho, int tituloX, HFONT fonteTitulo,
                    std::string_view titulo);

}  // namespace vq::win32::visual
