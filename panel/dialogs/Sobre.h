#pragma once
// The about box "Sobre o Varnel": the program's version and the systems it is
// made for. The one window of the program with a title bar.
#include <string>

#include "engine/Module1.h"

namespace vq {

inline constexpr char kTituloSobre[] = "Sobre o Varnel";
inline constexpr char kSobreLblSystem[] = "Para Sistema Windows 98/2000/XP/Vista/7";
inline constexpr char kSobreFabricante[] = "Varnel Quimbar - bloqueio de conteúdo para a família";
inline constexpr char kSobreCmdOk[] = "OK";

// "v " and major.minor, with "." and the revision only when it is 1 or more.
std::string TextoSoftware(int maior, int menor, int revisao);

// The about box's state: SobreAberto is set while it is open (the tray icon
// ignores clicks meanwhile).
class DialogoSobre {
 public:
  explicit DialogoSobre(Module1& m) : m_(m) {}
  // The text of lblSoftware for this program.
  std::string lblSoftware() const;
  void Form_Load() { m_.SobreAberto = true; }
  void Form_Unload() { m_.SobreAberto = false; }

 private:
  Module1& m_;
};

}  // namespace vq
