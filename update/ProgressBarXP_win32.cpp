/*
 * Hosts the progress-bar control in a Win32 child window. Cria registers the class, makes the font
 * and the window, then builds the control on this object as its IJanelaProgressBarXP and feeds it
 * the form's properties as a stored design. The control calls back through that interface for the
 * client rectangle, system colours and text sizes. It also hands over lists of drawing operations,
 * which Executa replays on m_hDC. PreparaSuperficie, run on WM_SIZE, points m_hDC at a back buffer
 * that only grows, or at the window's own DC if no buffer can be made; Desenha then copies the
 * buffer to the screen after each list.
 */
#include "update/ProgressBarXP_win32.h"

#include <type_traits>
#include <variant>

namespace vq::win32 {

namespace {

RECT Rect(const RetanguloXP& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

bool ProgressBarXPJanela::RegistraClasse() {
  // The function-local static runs the lambda once per process, so registration is tried only
  // once; a class that is already registered also counts as success.
  static const bool registrada = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // A DC of its own: what the control draws on when it has no back buffer.
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ProcEstatico;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClasseProgressBarXP;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registrada;
}

std::unique_ptr<ProgressBarXPJanela> ProgressBarXPJanela::Cria(HWND pai, int id, const RECT& r,
                                                               const PropriedadesProgressBarXP& p, bool visivel,
                                                               int dpi) {
  if (!RegistraClasse()) return nullptr;
  std::unique_ptr<ProgressBarXPJanela> j(new ProgressBarXPJanela());
  // A negative height asks GDI for a character height in pixels, and MulDiv rounds: 8 points at 96
  // dpi gives -MulDiv(8, 96, 72) = -11 (10.67 rounded).
  j->fonte_.reset(CreateFontA(-MulDiv(p.pontosFonte, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, p.fonte.c_str()));
  // Until the control exists (below) the window only prepares its surface.
  const HWND h = CreateWindowExA(0, kClasseProgressBarXP, "", WS_CHILD | (visivel ? WS_VISIBLE : 0), r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, pai,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                 j->Parametro());
  if (!h) return nullptr;
  // m_hWnd is the handle the control reads and may replace through hWnd(), while sizing and
  // drawing use hwnd_.
  j->m_hWnd = h;
  // The control is built only after the window exists, so a WM_PAINT sent during CreateWindowExA
  // finds controle_ empty and paints nothing.
  j->controle_.emplace(static_cast<IJanelaProgressBarXP&>(*j), reinterpret_cast<FonteXP>(j->fonte_.get()));
  // The instance's stored design, read as any placed control reads its own.
  using Objeto = platform::PropertyBag::ObjectRef;
  platform::PropertyBag design;
  // The font and the bitmap go in as raw handle values; fonte_ and the form keep them alive.
  design.Put("Font", Objeto{reinterpret_cast<std::uintptr_t>(j->fonte_.get())});
  design.Put("BrushStyle", p.BrushStyle);
  design.Put("Color", static_cast<std::int32_t>(p.Color));
  design.Put("Image", Objeto{reinterpret_cast<std::uintptr_t>(p.Image)});
  design.Put("Max", p.Max);
  design.Put("Min", p.Min);
  design.Put("Orientation", p.Orientation);
  design.Put("Scrolling", p.Scrolling);
  design.Put("ShowText", p.ShowText);
  // ReadProperties runs only once every property is in the bag.
  j->controle_->ReadProperties(design);
  return j;
}

ProgressBarXPJanela::~ProgressBarXPJanela() {
  // WM_DESTROY already drops the buffer; the second DestroyBackBuffer then finds null handles and
  // zero sizes and frees nothing twice.
  if (hwnd_) DestroyWindow(hwnd_);
  DestroyBackBuffer();
}

LRESULT ProgressBarXPJanela::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the redraw covers every pixel
    case WM_PAINT: {
      ScopedPaint pintura(hwnd_);
      if (controle_) controle_->DrawProgressBar();
      return 0;
    }
    case WM_SIZE:
      // Each resize re-aims m_hDC, possibly at a larger, rebuilt back buffer.
      PreparaSuperficie();
      return 0;
    case WM_DESTROY:
      DestroyBackBuffer();
      m_hDC = nullptr;
      // m_hWnd is cleared only while it still names this window, since the control may have set
      // another through hWnd().
      if (m_hWnd == hwnd_) m_hWnd = nullptr;
      return 0;
    default:
      return ProcPadrao(msg, wp, lp);
  }
}

RetanguloXP ProgressBarXPJanela::ClientRect() {
  RECT r{};
  GetClientRect(m_hWnd, &r);
  return RetanguloXP{r.left, r.top, r.right, r.bottom};
}

std::uint32_t ProgressBarXPJanela::CorSistema(std::uint32_t indice) {
  return GetSysColor(static_cast<int>(indice));
}

TamanhoTexto ProgressBarXPJanela::MedeTexto(FonteXP fonte, std::string_view texto) {
  // Before the first WM_SIZE there is no surface, and the size comes back as 0 by 0.
  if (!m_hDC) return {};
  // A null font measures with whatever font the DC holds; any font selected here is put back
  // afterwards.
  HGDIOBJ antiga = fonte ? SelectObject(m_hDC, reinterpret_cast<HFONT>(fonte)) : nullptr;
  RECT r{};
  // DT_CALCRECT only fills r and draws nothing; starting from an all-zero r, the width and height
  // are r.right and r.bottom.
  DrawTextA(m_hDC, texto.data(), static_cast<int>(texto.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  if (antiga) SelectObject(m_hDC, antiga);
  return TamanhoTexto{r.right - r.left, r.bottom - r.top};
}

void ProgressBarXPJanela::Desenha(const ListaDesenho& lista) {
  if (!m_hDC) return;
  // Operations run in list order, so later ones paint over earlier ones.
  for (const auto& op : lista) Executa(op);
  // Without a back buffer the operations already went to the window's DC, so there is nothing to
  // copy.
  if (!m_UseBackBuffer || !hwnd_) return;
  RECT r{};
  GetClientRect(hwnd_, &r);
  ScopedGetDC proprio(hwnd_);
  // The client area is copied from the buffer's origin: a 200 by 20 client copies 200 by 20 pixels
  // even from a 300 by 40 buffer.
  pDraw(reinterpret_cast<std::uintptr_t>(static_cast<HDC>(proprio)), 0, 0, r.right, r.bottom, 0, 0);
}

void ProgressBarXPJanela::Executa(const OperacaoDesenho& op) {
  HDC dc = m_hDC;
  std::visit(
      [&](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, desenho::Linha>) {
          // Each pen or brush lives for one operation. The select wrapper, declared later, is
          // destroyed first and restores the old object before the pen or brush is freed.
          GdiObject<HPEN> caneta(CreatePen(PS_SOLID, 1, o.cor));
          ScopedSelectObject s(dc, caneta.get());
          MoveToEx(dc, o.x1, o.y1, nullptr);
          LineTo(dc, o.x2, o.y2);
        } else if constexpr (std::is_same_v<T, desenho::Preenche>) {
          GdiObject<HBRUSH> pincel(CreateSolidBrush(o.cor));
          const RECT r = Rect(o.r);
          FillRect(dc, &r, pincel.get());
        } else if constexpr (std::is_same_v<T, desenho::Moldura>) {
          GdiObject<HBRUSH> pincel(CreateSolidBrush(o.cor));
          const RECT r = Rect(o.r);
          FrameRect(dc, &r, pincel.get());
        } else if constexpr (std::is_same_v<T, desenho::Pixel>) {
          SetPixelV(dc, o.x, o.y, o.cor);
        } else if constexpr (std::is_same_v<T, desenho::Borda>) {
          RECT r = Rect(o.r);
          DrawEdge(dc, &r, o.edge, o.flags);
        } else if constexpr (std::is_same_v<T, desenho::Hachura>) {
          GdiObject<HBRUSH> pincel(CreateHatchBrush(o.estilo, o.cor));
          // The hatch's gaps take this background colour, which stays set on the DC afterwards.
          SetBkColor(dc, o.corFundo);
          const RECT r = Rect(o.r);
          if (pincel.get()) FillRect(dc, &r, pincel.get());
        } else if constexpr (std::is_same_v<T, desenho::Padrao>) {
          GdiObject<HBRUSH> pincel(CreatePatternBrush(reinterpret_cast<HBITMAP>(o.imagem)));
          // An image that yields no pattern brush skips the operation; otherwise PATCOPY tiles the
          // pattern over the rectangle.
          if (!pincel.get()) return;
          ScopedSelectObject s(dc, pincel.get());
          PatBlt(dc, o.x, o.y, o.largura, o.altura, PATCOPY);
        } else if constexpr (std::is_same_v<T, desenho::FundoTransparente>) {
          // The mode stays on the DC for all later text, in this list and in later ones.
          SetBkMode(dc, TRANSPARENT);
        } else if constexpr (std::is_same_v<T, desenho::Texto>) {
          // The previous font is held in m_OldFont only while this text is drawn.
          m_OldFont = o.fonte ? SelectObject(dc, reinterpret_cast<HFONT>(o.fonte)) : nullptr;
          SetTextColor(dc, o.cor);
          RECT r = Rect(o.r);
          DrawTextA(dc, o.texto.data(), static_cast<int>(o.texto.size()), &r, DT_SINGLELINE);
          if (m_OldFont) SelectObject(dc, m_OldFont);
        }
      },
      op);
}

void ProgressBarXPJanela::PreparaSuperficie() {
  // With no window there is no surface, and Desenha and MedeTexto then do nothing.
  if (!hwnd_) {
    m_hDC = nullptr;
    return;
  }
  RECT r{};
  GetClientRect(hwnd_, &r);
  // The result is null for a zero-sized window with no buffer yet, or when GDI refuses to make
  // one.
  if (HDC back = EnsureBackBuffer(r.right, r.bottom)) {
    m_hDC = back;
    m_UseBackBuffer = true;
  } else {
    m_hDC = GetDC(hwnd_);  // the class's own DC: released with the window
  }
}

void ProgressBarXPJanela::pDraw(std::uintptr_t hdc, std::int32_t xSrc, std::int32_t ySrc, std::int32_t WidthSrc,
                                std::int32_t HeightSrc, std::int32_t xDst, std::int32_t yDst) {
  // A zero or negative size means the whole buffer.
  if (WidthSrc <= 0) WidthSrc = m_BackWidth;
  if (HeightSrc <= 0) HeightSrc = m_BackHeight;
  BitBlt(reinterpret_cast<HDC>(hdc), xDst, yDst, WidthSrc, HeightSrc, m_BackDC.get(), xSrc, ySrc, SRCCOPY);
}

// Only a window that grew needs a new back buffer; a smaller one keeps the old.
HDC ProgressBarXPJanela::EnsureBackBuffer(int w, int h) {
  // Growth on either side rebuilds the buffer at exactly the new size. A 300x20 buffer and a
  // 250x40 window give 250x40, so a later 300-wide window rebuilds it again.
  if (m_BackDC.get()) {
    if (w > m_BackWidth || h > m_BackHeight) CreateBackBuffer(w, h);
  } else if (w > 0 && h > 0) {
    // The first buffer needs both sides positive.
    CreateBackBuffer(w, h);
  }
  return m_BackDC.get();
}

void ProgressBarXPJanela::CreateBackBuffer(int w, int h) {
  // The old buffer goes first, so a failure below leaves no buffer rather than a stale one.
  DestroyBackBuffer();
  // The display DC serves only as the model for the compatible DC and bitmap.
  UniqueDC tela(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
  if (!tela.get()) return;
  m_BackDC.reset(CreateCompatibleDC(tela.get()));
  m_BackBitmap.reset(CreateCompatibleBitmap(tela.get(), w, h));
  // The select returns the DC's default bitmap for DestroyBackBuffer to restore. If either
  // creation or the select fails, m_OldBitmap stays null and the pair is discarded.
  if (m_BackDC.get() && m_BackBitmap.get()) m_OldBitmap = SelectObject(m_BackDC.get(), m_BackBitmap.get());
  if (m_OldBitmap) {
    m_BackWidth = w;
    m_BackHeight = h;
  } else {
    DestroyBackBuffer();
  }
}

void ProgressBarXPJanela::DestroyBackBuffer() {
  // The default bitmap goes back in first, so the buffer's bitmap is no longer selected when it is
  // freed.
  if (m_OldBitmap && m_BackDC.get()) SelectObject(m_BackDC.get(), m_OldBitmap);
  m_BackBitmap.reset();
  m_BackDC.reset();
  m_OldBitmap = nullptr;
  // Zero sizes make the next EnsureBackBuffer treat the buffer as absent.
  m_BackWidth = 0;
  m_BackHeight = 0;
}

}  // namespace vq::win32
