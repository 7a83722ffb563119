#pragma once
// The window record that the scan fills for each top-level window and hands to
// every check and to the block action.
#include <string>

#include "platform/windows_api.h"

namespace vq {

struct DadosJanela {
  std::string Classe;       // class name
  std::string Titulo;       // title, lower case
  platform::Hwnd hWnd = 0;  // window handle
  bool Navegador = false;   // a browser's main window
  std::string TituloLimpo;  // Titulo without the browser's name; browser windows only
};

}  // namespace vq
