#pragma once
// What the two overlay panels of the main window share: a child window that
// covers the window's whole client area when shown, with its own header band
// (a title and the close picture, tooltip "Fechar"), dragged by its background as
// the window is, and whose controls answer nothing while the hidden window is
// locked. The panel's controls are its children; their notifications go to the
// panel's window class through Eventos.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/janela.h"
#include "platform/win32/scoped.h"

namespace vq::win32 {

// What an overlay panel needs of the main window.
class DonoPainel {
 public:
  virtual HWND JanelaPrincipal() const = 0;
  // The hidden window's lock: while it holds, the panel's controls answer nothing.
  virtual bool Trancada() = 0;
  // Runs a handler that may open a message box outside any scan tick
  // (engine/TickScan.h).
  virtual void ForaDoTick(std::function<void()> trabalho) = 0;
  // Drags the whole window (after the tick, if the button is still down).
  virtual void Arrasta() = 0;
  // The two together: `trabalho` runs outside any tick and only if the window is
  // not locked by then.
  void Age(std::function<void()> trabalho) {
    ForaDoTick([this, t = std::move(trabalho)] {
      if (!Trancada()) t();
    });
  }
  // Message boxes with the application title (OK alone; Yes/No, true for Yes).
  virtual void Mensagem(const std::string& texto) = 0;
  virtual bool Pergunta(const std::string& texto) = 0;
  // The window's OK: saves every setting, hides the window when that succeeds.
  virtual void Command14_Click() = 0;

 protected:
  ~DonoPainel() = default;
};

class PainelSobreposto : private JanelaObjeto {
 public:
  class Eventos {
   public:
    virtual void Comando(int id, int notificacao) = 0;
    // The close picture of the header band.
    virtual void Fechar() = 0;
    virtual bool DesenhaItem(const DRAWITEMSTRUCT&) { return false; }
    virtual bool MedeItem(MEASUREITEMSTRUCT&) { return false; }
    virtual bool CorTexto(HWND, COLORREF&) { return false; }

   protected:
    ~Eventos() = default;
  };

  PainelSobreposto() = default;
  ~PainelSobreposto();

  // Creates the panel hidden over the main window's client area.
  bool Cria(DonoPainel& dono, Eventos& eventos, int id, const std::string& titulo, int dpi);
  HWND hWnd() const { return hwnd_; }
  // The main window's new size and DPI: new fonts, the whole client area again.
  // The panel's window class then places its controls again.
  void Dispoe(int dpi);
  // Shown at the window's top left corner in front of everything, or hidden.
  void Mostra(bool visivel);
  bool Visivel() const { return hwnd_ && IsWindowVisible(hwnd_); }

  int S(int px) const;
  int Dpi() const { return dpi_; }
  HFONT Fonte() const { return fonte_.get(); }
  // The client area under the header band.
  RECT Corpo() const;
  // A child control with the panel's font; r in the panel's client pixels.
  HWND Controle(const char* classe, const char* texto, DWORD estilo, int id, const RECT& r);

 private:
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;
  RECT Cabecalho() const;
  RECT AreaFechar() const;
  void Fontes(int dpi);
  void OnPaint();

  DonoPainel* dono_ = nullptr;
  Eventos* eventos_ = nullptr;
  std::string titulo_;
  int dpi_ = 96;
  GdiObject<HFONT> fonte_, fonteTitulo_, fonteAnterior_;
  GdiObject<HBRUSH> fundo_;
  HWND dica_ = nullptr;
};

}  // namespace vq::win32
