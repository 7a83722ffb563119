#pragma once
// The process around the program, on the Windows functions.
#include <windows.h>

#include <string>

#include "panel/CicloVida.h"

namespace vq::win32 {

class Win32Processo : public IProcesso {
 public:
  Win32Processo();
  ~Win32Processo() override;
  Win32Processo(const Win32Processo&) = delete;
  Win32Processo& operator=(const Win32Processo&) = delete;

  std::string Argumentos() override;
  bool OutraCopiaRodando() override;
  bool OutraCopia(std::uint32_t pid) override;
  void CriaJanelaSegundaCopia() override;
  void OcultaProcesso() override;
  [[noreturn]] void Encerra(int codigo) override;

  // This executable's full path, and its short form ("" when there is none).
  const std::string& Executavel() const { return executavel_; }
  const std::string& ExecutavelCurto() const { return executavelCurto_; }

 private:
  std::string executavel_;
  std::string executavelCurto_;
  HWND janelaSegundaCopia_ = nullptr;
};

// The full path of a process's executable; "" when it cannot be had.
std::string ExecutavelDoProcesso(DWORD pid);

}  // namespace vq::win32
