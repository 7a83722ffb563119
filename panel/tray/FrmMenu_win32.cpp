/*
 * Builds the tray's pop-up menu on a hidden tool window and paints each item's small picture.
 * FiguraItemMenu draws an item's shapes through Pincel onto a square bitmap first filled with the
 * key colour. FrmMenu caches one bitmap per item in figuras_, at a size from the screen DPI read
 * in Cria. Mostra calls Cria, refills the single popup from the given lines, tracks it and maps
 * the returned command back to an ItemMenu. While the menu is up, its HBMMENU_CALLBACK pictures
 * send WM_MEASUREITEM and WM_DRAWITEM to Proc, which sizes them and blits the cached bitmap with
 * the key colour left out.
 */
#include "panel/tray/FrmMenu_win32.h"


#include "platform/win32/names.h"
#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

constexpr int kLadoFigura = 16;
// Painting in this colour cuts a hole, as with the gear's centre, because the blit in Proc skips
// it.
constexpr COLORREF kChave = kFundoFigura;
constexpr COLORREF kVermelho = RGB(0xC8, 0x2A, 0x2A);
constexpr COLORREF kVerde = RGB(0x2E, 0x8B, 0x57);
constexpr COLORREF kAmbar = RGB(0xE0, 0x98, 0x1E);
constexpr COLORREF kCinza = RGB(0x6A, 0x72, 0x7C);

// The command id is the enum's value, so Separador is 0, the same value TrackPopupMenu returns
// when nothing is chosen.
UINT IdDoItem(ItemMenu item) { return static_cast<UINT>(item); }

// Draws on a 16-unit grid scaled to `lado` pixels.
class Pincel {
 public:
  Pincel(HDC dc, int lado) : dc_(dc), lado_(lado) {}
  // Maps a grid unit to pixels, rounded by MulDiv. For lado = 20: P(8) = 10 and P(3) = 4.
  int P(int u) const { return MulDiv(u, lado_, kLadoFigura); }

  void Retangulo(int l, int t, int r, int b, COLORREF cor) const {
    const RECT x{P(l), P(t), P(r), P(b)};
    v::Preenche(dc_, x, cor);
  }
  void Elipse(int l, int t, int r, int b, COLORREF cor) const {
    GdiObject<HBRUSH> pincel(CreateSolidBrush(cor));
    GdiObject<HPEN> caneta(CreatePen(PS_SOLID, 1, cor));
    ScopedSelectObject p(dc_, pincel.get());
    ScopedSelectObject c(dc_, caneta.get());
    Ellipse(dc_, P(l), P(t), P(r), P(b));
  }
  void Poligono(std::initializer_list<POINT> pontos, COLORREF cor) const {
    // Holds up to eight points; each polygon drawn below has three.
    POINT escalados[8];
    int n = 0;
    for (const POINT& p : pontos) escalados[n++] = {P(p.x), P(p.y)};
    GdiObject<HBRUSH> pincel(CreateSolidBrush(cor));
    GdiObject<HPEN> caneta(CreatePen(PS_SOLID, 1, cor));
    ScopedSelectObject p(dc_, pincel.get());
    ScopedSelectObject c(dc_, caneta.get());
    Polygon(dc_, escalados, n);
  }
  void Linhas(std::initializer_list<POINT> pontos, int espessura, COLORREF cor) const {
    // A geometric pen scales its width with the grid, and flat caps with miter joins stop strokes
    // at their points and keep the tick's corner sharp.
    GdiObject<HPEN> caneta(ExtCreatePenCor(espessura, cor));
    ScopedSelectObject c(dc_, caneta.get());
    bool primeiro = true;
    for (const POINT& p : pontos) {
      // The first point only moves the pen; each later point draws a line to it.
      if (primeiro) {
        MoveToEx(dc_, P(p.x), P(p.y), nullptr);
      } else {
        LineTo(dc_, P(p.x), P(p.y));
      }
      primeiro = false;
    }
  }
  // GDI draws the arc counter-clockwise from `de` to `ate`. For the power symbol, (5,2) to (12,2)
  // runs round the bottom and leaves the top open for the bar.
  void Arco(int l, int t, int r, int b, POINT de, POINT ate, int espessura, COLORREF cor) const {
    GdiObject<HPEN> caneta(ExtCreatePenCor(espessura, cor));
    ScopedSelectObject c(dc_, caneta.get());
    Arc(dc_, P(l), P(t), P(r), P(b), P(de.x), P(de.y), P(ate.x), P(ate.y));
  }
  void Letra(const char* texto, COLORREF cor) const {
    // Without smoothing: blended edges would carry the transparent colour.
    GdiObject<HFONT> fonte(CreateFontA(-P(12), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                       "Tahoma"));
    ScopedSelectObject f(dc_, fonte.get());
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, cor);
    // The letter is centred in the whole picture, not in a grid cell.
    RECT r{0, 0, lado_, lado_};
    DrawTextA(dc_, texto, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }

 private:
  HPEN ExtCreatePenCor(int espessura, COLORREF cor) const {
    LOGBRUSH lb{BS_SOLID, cor, 0};
    // Thin pens at small sizes never drop below 1 pixel.
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, P(espessura) > 0 ? P(espessura) : 1,
                        &lb, 0, nullptr);
  }

  HDC dc_;
  int lado_;
};

// Shapes are drawn in order, so later ones cover earlier ones. The gear's four thick strokes end
// up as teeth around a disc, and a small key-coloured disc makes its hole. Separador draws
// nothing.
void Desenha(const Pincel& p, ItemMenu item) {
  switch (item) {
    case ItemMenu::MnConfigurar:  // a gear
      p.Linhas({{8, 0}, {8, 16}}, 3, v::kAzul);
      p.Linhas({{0, 8}, {16, 8}}, 3, v::kAzul);
      p.Linhas({{2, 2}, {14, 14}}, 3, v::kAzul);
      p.Linhas({{14, 2}, {2, 14}}, 3, v::kAzul);
      p.Elipse(2, 2, 14, 14, v::kAzul);
      p.Elipse(6, 6, 10, 10, kChave);
      break;
    case ItemMenu::MnAplicativos:  // a program's window
      p.Retangulo(1, 2, 15, 14, v::kAzul);
      p.Retangulo(2, 5, 14, 13, v::kBranco);
      p.Retangulo(11, 3, 14, 4, v::kBranco);
      break;
    case ItemMenu::MnEx:  // a list of words
      // Three rows at y = 2, 7 and 12, each a 3-unit square followed by a thin grey bar.
      for (int y : {2, 7, 12}) {
        p.Retangulo(1, y, 4, y + 3, v::kAzul);
        p.Retangulo(6, y + 1, 15, y + 2, kCinza);
      }
      break;
    case ItemMenu::MnBloc:  // no entry
      p.Elipse(0, 0, 16, 16, kVermelho);
      p.Retangulo(3, 7, 13, 10, v::kBranco);
      break;
    case ItemMenu::MnLib:  // a tick
      p.Linhas({{2, 8}, {6, 12}, {14, 3}}, 3, kVerde);
      break;
    case ItemMenu::MnUpdate:  // a download into a tray
      p.Retangulo(7, 1, 10, 8, v::kAzul);
      p.Poligono({{3, 7}, {14, 7}, {8, 13}}, v::kAzul);
      p.Retangulo(2, 14, 15, 16, kCinza);
      break;
    case ItemMenu::MnAjuda:
      p.Elipse(0, 0, 16, 16, v::kAzul);
      p.Letra("?", v::kBranco);
      break;
    case ItemMenu::mnsobre:
      p.Elipse(0, 0, 16, 16, v::kAzul);
      p.Letra("i", v::kBranco);
      break;
    case ItemMenu::MnPlay:
      p.Poligono({{3, 1}, {3, 15}, {15, 8}}, kVerde);
      break;
    case ItemMenu::MnPausar:
      p.Retangulo(3, 2, 7, 14, kAmbar);
      p.Retangulo(9, 2, 13, 14, kAmbar);
      break;
    case ItemMenu::MsSair:  // the power symbol
      p.Arco(2, 3, 15, 16, {5, 2}, {12, 2}, 2, kVermelho);
      p.Linhas({{8, 0}, {8, 8}}, 2, kVermelho);
      break;
    case ItemMenu::Separador:
      break;
  }
}

}  // namespace

GdiObject<HBITMAP> FiguraItemMenu(ItemMenu item, int lado) {
  // An empty object means no picture: Figura caches it and Proc then paints nothing.
  if (item == ItemMenu::Separador || lado <= 0) return GdiObject<HBITMAP>();
  // The bitmap is made compatible with the screen DC, not the memory DC, because a fresh memory DC
  // holds a monochrome bitmap and would give a monochrome picture.
  ScopedGetDC tela(nullptr);
  GdiObject<HBITMAP> figura(CreateCompatibleBitmap(tela, lado, lado));
  if (!figura.get()) return GdiObject<HBITMAP>();
  ScopedMemDC dc(tela);
  ScopedSelectObject s(dc, figura.get());
  const RECT tudo{0, 0, lado, lado};
  // Every pixel left unpainted by Desenha keeps the key colour and stays transparent when shown.
  v::Preenche(dc, tudo, kChave);
  Desenha(Pincel(dc, lado), item);
  return figura;
}

FrmMenu::~FrmMenu() {
  if (hwnd_) DestroyWindow(hwnd_);
}

// Returns at once once the window exists.
bool FrmMenu::Cria() {
  if (hwnd_) return true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ProcEstatico;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = names::kMenuWindowClass;
  // A second registration fails; the window is created with the existing class either way.
  RegisterClassExA(&wc);  // already registered: fine
  if (!CreateWindowExA(WS_EX_TOOLWINDOW, names::kMenuWindowClass, kTituloFrmMenu, WS_POPUP, 0, 0, 0, 0, nullptr,
                       nullptr, GetModuleHandleA(nullptr), Parametro())) {
    return false;
  }
  // Read once, so every cached picture keeps this size for the window's life.
  dpi_ = v::DpiDaTela();
  // The bar holds the single popup at position 0, which Mostra fetches with GetSubMenu.
  menu_.reset(CreateMenu());
  HMENU popup = CreatePopupMenu();
  if (menu_.get() && popup) AppendMenuA(menu_.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), kCaptionMenu);
  return menu_.get() != nullptr;
}

int FrmMenu::Lado() const { return v::Escala(kLadoFigura, dpi_); }

HBITMAP FrmMenu::Figura(ItemMenu item) {
  auto it = figuras_.find(item);
  // Pictures are drawn on first request and kept, empty results included.
  if (it == figuras_.end()) it = figuras_.emplace(item, FiguraItemMenu(item, Lado())).first;
  return it->second.get();
}

LRESULT FrmMenu::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MEASUREITEM) {
    auto& mi = *reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    if (mi.CtlType != ODT_MENU) return ProcPadrao(msg, wp, lp);
    // Each callback picture asks for a square exactly as large as the cached bitmap.
    mi.itemWidth = static_cast<UINT>(Lado());
    mi.itemHeight = static_cast<UINT>(Lado());
    return TRUE;
  }
  if (msg == WM_DRAWITEM) {
    const auto& di = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    if (di.CtlType != ODT_MENU) return ProcPadrao(msg, wp, lp);
    // itemID is the command id set in Mostra, that is, the ItemMenu value.
    const HBITMAP figura = Figura(static_cast<ItemMenu>(di.itemID));
    if (!figura) return TRUE;
    const int lado = Lado();
    // Centres the picture. With a 24-pixel-wide item and lado = 20: x = left + 2.
    const int x = di.rcItem.left + (di.rcItem.right - di.rcItem.left - lado) / 2;
    const int y = di.rcItem.top + (di.rcItem.bottom - di.rcItem.top - lado) / 2;
    ScopedMemDC origem(di.hDC);
    ScopedSelectObject s(origem, figura);
    // Pixels in kFundoFigura are skipped, so the menu's own background, highlighted or not, shows
    // around the drawing.
    GdiTransparentBlt(di.hDC, x, y, lado, lado, origem, 0, 0, lado, lado, kFundoFigura);
    return TRUE;
  }
  return ProcPadrao(msg, wp, lp);
}

ItemMenu FrmMenu::Mostra(const std::vector<LinhaMenu>& linhas) {
  if (!Cria()) return ItemMenu::Separador;
  HMENU popup = GetSubMenu(menu_.get(), 0);
  if (!popup) return ItemMenu::Separador;
  while (GetMenuItemCount(popup) > 0) DeleteMenu(popup, 0, MF_BYPOSITION);
  UINT posicao = 0;
  for (const auto& l : linhas) {
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    if (l.item == ItemMenu::Separador) {
      mii.fMask = MIIM_FTYPE;
      mii.fType = MFT_SEPARATOR;
    } else {
      mii.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_BITMAP;
      mii.wID = IdDoItem(l.item);
      mii.dwTypeData = const_cast<char*>(l.caption);
      // A disabled line is greyed and cannot be chosen.
      mii.fState = l.habilitado ? MFS_ENABLED : MFS_GRAYED;
      // Makes the menu ask the owner window for the picture through WM_MEASUREITEM and
      // WM_DRAWITEM.
      mii.hbmpItem = HBMMENU_CALLBACK;
    }
    InsertMenuItemA(popup, posicao++, TRUE, &mii);
  }
  POINT p{};
  GetCursorPos(&p);
  // Without the foreground the menu would not close when the user clicks away.
  SetForegroundWindow(hwnd_);
  // TPM_RETURNCMD returns the chosen id, or 0 on cancel, instead of posting WM_COMMAND.
  // TPM_NONOTIFY keeps the menu's notifications away from the window.
  const UINT escolha =
      static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, p.x, p.y, 0, hwnd_,
                                       nullptr));
  // Pairs with SetForegroundWindow above, so the next pop-up also closes when the user clicks
  // away.
  PostMessageA(hwnd_, WM_NULL, 0, 0);
  for (const auto& l : linhas) {
    // Separators are skipped, so a cancel (0) falls through to Separador.
    if (l.item != ItemMenu::Separador && IdDoItem(l.item) == escolha) return l.item;
  }
  return ItemMenu::Separador;
}

}  // namespace vq::win32
