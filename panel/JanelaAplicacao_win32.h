#pragma once
// The hidden application window that stands for the running program: it carries
// the application title, by which other copies find the running one, stays out of
// the task list, and turns close requests from outside into the main window's
// close requests (a close message posted to it: reason 3; Windows shutting down
// or the user logging off: reason 2).
#include <windows.h>

#include <string>

#include "platform/win32/janela.h"

namespace vq::win32 {

class JanelaAplicacao : private JanelaObjeto {
 public:
  // What the main window does with a close request that reached this window.
  class Destino {
   public:
    virtual ~Destino() = default;
    // True allows the close.
    virtual bool PedidoDeFechamento(int motivo) = 0;
    // The close was allowed: the exit steps (they end the process).
    virtual void Fecha() = 0;
  };

  JanelaAplicacao() = default;
  ~JanelaAplicacao();

  // Created without a title, so that no search for the running copy finds this
  // one before the start-up names it.
  bool Cria(HINSTANCE instance, HICON icone);
  void DefineDestino(Destino* destino) { destino_ = destino; }
  void DefineTitulo(const std::string& titulo);
  const std::string& Titulo() const { return titulo_; }
  HWND hWnd() const { return hwnd_; }

 private:
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;

  Destino* destino_ = nullptr;
  std::string titulo_;
};

}  // namespace vq::win32
