/*
 * Creates, places, shows and paints the main window's pause controls, and passes their clicks,
 * draw requests and timers to the Pausa model. Cria makes five owner-drawn STATIC children with no
 * size and hooks Pausa's Exibe callbacks. Those callbacks retitle the label, reapply visibility,
 * or start and stop two timers on the owner window. Dispoe must then run to give the controls
 * their places, the DPI and the fonts that the painters use. After creation, visibility is set
 * only in Aplica, which combines Pausa's flags with the covered state from Cobre. The painters
 * read Pausa at draw time, so a change shows once the control is invalidated.
 */
#include "panel/pausa/PausaPrincipal_win32.h"

#include <string>

#include "platform/win32/visual.h"

namespace vq::win32 {
namespace {

namespace v = visual;

// Used for the circle in ImgP while paused, for Image6 and for the LbAtivado text.
constexpr COLORREF kVerde = RGB(0x2E, 0x8B, 0x57);
// Fills both the panel and Image6's own rectangle, so the picture's corners blend into the panel.
constexpr COLORREF kAmbar = RGB(0xFF, 0xF3, 0xD1);
constexpr COLORREF kAmbarBorda = RGB(0xE0, 0xA8, 0x2E);
constexpr COLORREF kAmbarTexto = RGB(0x7A, 0x4B, 0x00);
constexpr char kEmPausa[] = "Em pausa";

// Brush and pen share one colour, so the disc has no contrasting outline. The selectors are
// declared last and destroyed first, so each selection ends before the brush and pen it holds are
// destroyed.
void Circulo(HDC dc, const RECT& r, COLORREF cor) {
  GdiObject<HBRUSH> pincel(CreateSolidBrush(cor));
  GdiObject<HPEN> caneta(CreatePen(PS_SOLID, 1, cor));
  ScopedSelectObject p(dc, pincel.get());
  ScopedSelectObject c(dc, caneta.get());
  Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

// The pause symbol (two bars) or the play symbol (a triangle), white on a circle.
void Simbolo(HDC dc, const RECT& circulo, bool play) {
  // All sizes come from the circle's width, centred on its middle.
  const int w = circulo.right - circulo.left, cx = (circulo.left + circulo.right) / 2,
            cy = (circulo.top + circulo.bottom) / 2;
  GdiObject<HBRUSH> branco(CreateSolidBrush(v::kBranco));
  if (play) {
    GdiObject<HPEN> caneta(CreatePen(PS_SOLID, 1, v::kBranco));
    ScopedSelectObject p(dc, branco.get());
    ScopedSelectObject c(dc, caneta.get());
    // The triangle spans 2a by 2a and is shifted right by a/3. For w = 28: a = 7, and the points
    // are (cx-5, cy-7), (cx-5, cy+7) and (cx+9, cy).
    const int a = w / 4;
    const POINT t[3] = {{cx - a + a / 3, cy - a}, {cx - a + a / 3, cy + a}, {cx + a + a / 3, cy}};
    Polygon(dc, t, 3);
  } else {
    // A bar is at least 1 pixel wide. For w = 28: barra = 3 and altura = 14. The bars are
    // cx-6..cx-1 and cx+1..cx+6, which leaves a 2-pixel gap.
    const int barra = w / 8 > 0 ? w / 8 : 1, altura = w / 2;
    const RECT e{cx - 2 * barra, cy - altura / 2, cx - barra / 2, cy + altura / 2};
    const RECT d{cx + barra / 2, cy - altura / 2, cx + 2 * barra, cy + altura / 2};
    // FillRect takes the brush directly, so no pen or selection is needed for the bars.
    FillRect(dc, &e, branco.get());
    FillRect(dc, &d, branco.get());
  }
}

}  // namespace

// Scales a size given at 96 DPI to dpi_ through v::Escala; dpi_ stays 96 until Dispoe runs.
int PausaPrincipal::S(int px) const { return v::Escala(px, dpi_); }

// The id travels as the HMENU of a child, so notifications and WM_DRAWITEM carry it. Size and
// position are zero until Dispoe.
HWND PausaPrincipal::Filho(DWORD estilo, int id, const char* texto) {
  return CreateWindowExA(0, "STATIC", texto, WS_CHILD | estilo, 0, 0, 0, 0, dono_,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

void PausaPrincipal::Cria(HWND dono) {
  dono_ = dono;
  // Only ImgP starts visible; the others stay hidden until Aplica shows them. SS_NOTIFY makes a
  // static send STN_CLICKED.
  imgP_ = Filho(WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, kIdImgP, kPausaLabel5);
  lbPause_ = Filho(SS_OWNERDRAW, kIdLbPause, pausa_.LbPause().c_str());
  // WS_CLIPSIBLINGS keeps the panel's painting out of the siblings that lie on top of it.
  picPausado_ = Filho(SS_OWNERDRAW | WS_CLIPSIBLINGS, kIdPicPausado);
  image6_ = Filho(SS_OWNERDRAW | SS_NOTIFY, kIdImage6);
  lbAtivado_ = Filho(SS_OWNERDRAW, kIdLbAtivado, kLbAtivado);
  // The picture stands on the panel.
  SetWindowPos(image6_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // DesenhaRotulo reads the text back from the window, so setting it and invalidating is all a
  // repaint needs.
  pausa_.LbPause.Exibe = [this](const std::string& t) {
    SetWindowTextA(lbPause_, t.c_str());
    InvalidateRect(lbPause_, nullptr, FALSE);
  };
  // The value is ignored: Aplica rereads every flag from Pausa.
  pausa_.LbPauseVisivel.Exibe = [this](bool) { Aplica(); };
  pausa_.PicPausadoVisivel.Exibe = [this](bool) {
    Aplica();
    // ImgP shows play while paused.
    InvalidateRect(imgP_, nullptr, FALSE);
  };
  pausa_.LbAtivadoVisivel.Exibe = [this](bool) { Aplica(); };
  pausa_.TimerPauseLigado.Exibe = [this](bool ligado) {
    if (ligado) {
      // The owner window receives WM_TIMER with this id and hands it to Temporizador.
      SetTimer(dono_, kIdTimerPause, kIntervaloTimerPauseMs, nullptr);
    } else {
      KillTimer(dono_, kIdTimerPause);
    }
  };
  pausa_.TimerAtivadoLigado.Exibe = [this](bool ligado) {
    if (ligado) {
      SetTimer(dono_, kIdTimerAtivado, kIntervaloTimerAtivadoMs, nullptr);
    } else {
      KillTimer(dono_, kIdTimerAtivado);
    }
  };
}

// fonte_ is only borrowed, while the bold font is made here for each new DPI.
void PausaPrincipal::Dispoe(const RECT& navegacao, HFONT fonte, int dpi) {
  dpi_ = dpi;
  fonte_ = fonte;
  fonteNegrito_ = v::Fonte(8, dpi, true);
  const auto coloca = [](HWND c, int x, int y, int w, int h) {
    SetWindowPos(c, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(c, nullptr, FALSE);
  };
  // Worked at 96 DPI with navegacao.bottom = 600: topoPainel = 522. ImgP spans 466..498, LbPause
  // 505..521, the panel 522..580, LbAtivado 527..545 and Image6 535..567.
  const int x = navegacao.left + S(8), largura = S(152);
  // The paused panel sits at the column's foot, the remaining time just above it.
  const int topoPainel = navegacao.bottom - S(78);
  coloca(imgP_, x, topoPainel - S(56), largura, S(32));
  coloca(lbPause_, x + S(10), topoPainel - S(17), largura - S(10), S(16));
  coloca(picPausado_, x, topoPainel, largura, S(58));
  coloca(lbAtivado_, x + S(13), topoPainel + S(5), largura - S(26), S(18));
  // No SWP_NOZORDER here: Image6 is moved and also raised again above the panel it lies on.
  SetWindowPos(image6_, HWND_TOP, x + S(10), topoPainel + S(13), S(32), S(32), SWP_NOACTIVATE);
}

void PausaPrincipal::Aplica() {
  // SW_SHOWNA shows a control without activating it; covering hides everything, whatever the flags
  // say.
  const auto mostra = [this](HWND c, bool visivel) { ShowWindow(c, visivel && !coberta_ ? SW_SHOWNA : SW_HIDE); };
  mostra(imgP_, true);
  mostra(lbPause_, pausa_.LbPauseVisivel());
  mostra(picPausado_, pausa_.PicPausadoVisivel());
  // Image6 follows the panel's flag because it is drawn inside the panel.
  mostra(image6_, pausa_.PicPausadoVisivel());
  mostra(lbAtivado_, pausa_.LbAtivadoVisivel());
}

void PausaPrincipal::Cobre(bool coberta) {
  // An unchanged state skips the ShowWindow calls.
  if (coberta == coberta_) return;
  coberta_ = coberta;
  Aplica();
}

bool PausaPrincipal::Comando(int id, int notificacao) {
  if (id == kIdImgP) {
    if (notificacao == STN_CLICKED) pausa_.ImgP_Click();
    return true;
  }
  if (id == kIdImage6) {
    if (notificacao == STN_CLICKED) pausa_.Image6_Click();
    return true;
  }
  // The panel and the two labels take no clicks but are still reported as ours, so the window
  // stops looking for another handler.
  return id == kIdPicPausado || id == kIdLbPause || id == kIdLbAtivado;
}

bool PausaPrincipal::Temporizador(UINT_PTR id) {
  // A timer message posted from outside while the timer is off changes nothing.
  if (id == kIdTimerPause) {
    if (pausa_.TimerPauseLigado()) pausa_.TimerPause_Timer();
    return true;
  }
  if (id == kIdTimerAtivado) {
    if (pausa_.TimerAtivadoLigado()) pausa_.TimerAtivado_Timer();
    return true;
  }
  return false;
}

bool PausaPrincipal::MaoSobre(HWND controle) const { return controle == imgP_ || controle == image6_; }

bool PausaPrincipal::DesenhaItem(const DRAWITEMSTRUCT& item) {
  if (item.hwndItem == imgP_) {
    DesenhaImgP(item);
  } else if (item.hwndItem == picPausado_) {
    DesenhaPainel(item);
  } else if (item.hwndItem == image6_) {
    DesenhaImage6(item);
  } else if (item.hwndItem == lbPause_) {
    DesenhaRotulo(item, kAmbarTexto, fonteNegrito_.get());
  } else if (item.hwndItem == lbAtivado_) {
    DesenhaRotulo(item, kVerde, fonteNegrito_.get());
  } else {
    return false;
  }
  return true;
}

void PausaPrincipal::DesenhaImgP(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  v::Preenche(dc, r, v::kAzulClaro);
  // The play item's flag stands for paused here. When it is set, the circle turns green, shows the
  // play triangle and the text offers to reactivate protection.
  const bool pausado = pausa_.MnPlayVisivel();
  // A square circle with a 2-pixel margin. At 96 DPI with a height of 32: side 28, circle 2..30,
  // and the text starts at 38.
  const int lado = r.bottom - r.top - S(4);
  const RECT circulo{r.left + S(2), r.top + S(2), r.left + S(2) + lado, r.top + S(2) + lado};
  Circulo(dc, circulo, pausado ? kVerde : v::kAzul);
  Simbolo(dc, circulo, pausado);
  RECT texto{circulo.right + S(8), r.top, r.right, r.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, v::kTextoForte);
  ScopedSelectObject f(dc, fonte_);
  const char* rotulo = pausado ? "Ativar proteção" : kPausaLabel5;
  DrawTextA(dc, rotulo, -1, &texto, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void PausaPrincipal::DesenhaPainel(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  // Filling the whole rectangle with the border colour, then the inside inset by 1, leaves a
  // 1-pixel frame.
  v::Preenche(dc, r, kAmbarBorda);
  const RECT dentro{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  v::Preenche(dc, dentro, kAmbar);
  // The text starts 50 px in, clear of Image6, which occupies 10..42 from the panel's left edge.
  RECT texto{r.left + S(50), r.top, r.right - S(4), r.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kAmbarTexto);
  ScopedSelectObject f(dc, fonteNegrito_.get());
  DrawTextA(dc, kEmPausa, -1, &texto, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void PausaPrincipal::DesenhaImage6(const DRAWITEMSTRUCT& item) {
  v::Preenche(item.hDC, item.rcItem, kAmbar);
  Circulo(item.hDC, item.rcItem, kVerde);
  Simbolo(item.hDC, item.rcItem, true);
}

void PausaPrincipal::DesenhaRotulo(const DRAWITEMSTRUCT& item, COLORREF cor, HFONT fonte) {
  v::Preenche(item.hDC, item.rcItem, v::kAzulClaro);
  // Text longer than 63 characters is cut off.
  char texto[64] = {};
  GetWindowTextA(item.hwndItem, texto, sizeof texto);
  RECT r = item.rcItem;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, cor);
  ScopedSelectObject f(item.hDC, fonte);
  DrawTextA(item.hDC, texto, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace vq::win32
