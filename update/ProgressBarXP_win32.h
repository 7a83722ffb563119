#pragma once
// The progress bar's window: a child window that replays what the control draws
// into a back buffer of its own (a memory DC with a bitmap, made once and grown
// with the window, never shrunk) and copies it onto the screen in one BitBlt.
//
// A form places one with Cria and the properties its instance stores (the
// control reads them as its stored design), then drives it through the control:
//
//   auto pb = win32::ProgressBarXPJanela::Cria(form, kIdPB1, r, {.Scrolling = 4, .Color = 0xC56A31}, false, dpi);
//   (*pb)->Value(37);            // or pass **pb to the download control as its IValorProgresso
//   ShowWindow(pb->Janela(), SW_SHOW);
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/janela.h"
#include "platform/win32/scoped.h"
#include "update/ProgressBarXP.h"

namespace vq::win32 {

inline constexpr char kClasseProgressBarXP[] = "VarnelQuimbar.ProgressBarXP";

// What a form sets when it places the control.
struct PropriedadesProgressBarXP {
  std::int32_t Scrolling = 0;
  std::uint32_t Color = kCorDestaqueSistema;
  std::int32_t BrushStyle = 0;
  std::string fonte = "MS Sans Serif";
  int pontosFonte = 8;
  std::int32_t Max = 100;
  std::int32_t Min = 0;
  std::int32_t Orientation = 0;
  bool ShowText = false;
  // The pattern of style 8; the form keeps it alive while the control lives.
  HBITMAP Image = nullptr;
};

class ProgressBarXPJanela final : public JanelaObjeto, private IJanelaProgressBarXP {
 public:
  // Creates the control as a child of pai at r (pai's client pixels), shown or
  // hidden, its font sized for dpi. Null when the window could not be made.
  static std::unique_ptr<ProgressBarXPJanela> Cria(HWND pai, int id, const RECT& r,
                                                   const PropriedadesProgressBarXP& p, bool visivel, int dpi);
  ~ProgressBarXPJanela();

  ProgressBarXP& operator*() { return *controle_; }
  ProgressBarXP* operator->() { return &*controle_; }
  HWND Janela() const { return hwnd_; }

 private:
  ProgressBarXPJanela() = default;
  static bool RegistraClasse();
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;

  RetanguloXP ClientRect() override;
  std::uint32_t CorSistema(std::uint32_t indice) override;
  TamanhoTexto MedeTexto(FonteXP fonte, std::string_view texto) override;
  void Desenha(const ListaDesenho& lista) override;
  void PreparaSuperficie() override;
  std::uintptr_t hdc() override { return reinterpret_cast<std::uintptr_t>(m_hDC); }
  platform::Hwnd hWnd() override { return reinterpret_cast<platform::Hwnd>(m_hWnd); }
  void hWnd(platform::Hwnd chWnd) override { m_hWnd = reinterpret_cast<HWND>(chWnd); }
  // No form edits its design while the program runs: there is nothing to mark.
  void PropertyChanged(std::string_view) override {}
  void pDraw(std::uintptr_t hdc, std::int32_t xSrc, std::int32_t ySrc, std::int32_t WidthSrc,
             std::int32_t HeightSrc, std::int32_t xDst, std::int32_t yDst) override;

  HDC EnsureBackBuffer(int w, int h);
  void CreateBackBuffer(int w, int h);
  void DestroyBackBuffer();
  void Executa(const OperacaoDesenho& op);

  // The context every drawing step writes to: the back buffer's, or the
  // window's own (the class keeps one per window) when none could be made.
  HDC m_hDC = nullptr;
  HWND m_hWnd = nullptr;
  bool m_UseBackBuffer = false;
  UniqueDC m_BackDC;
  GdiObject<HBITMAP> m_BackBitmap;
  HGDIOBJ m_OldBitmap = nullptr;
  HGDIOBJ m_OldFont = nullptr;
  std::int32_t m_BackWidth = 0;
  std::int32_t m_BackHeight = 0;
  GdiObject<HFONT> fonte_;
  std::optional<ProgressBarXP> controle_;
};

}  // namespace vq::win32
