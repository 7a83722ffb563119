// Drives the program's own windows from outside for end-to-end tests, one
// command a run (the commands are listed in tests/tools/comandos_ui.h; the
// tests ask them of vq_agente, which answers many without a start each).
//
//   vq_ui.exe COMMAND WINDOW [ARGS...]
#include <windows.h>

#include "tests/tools/comandos_ui.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_ui", [] {
    Resposta r;
    comandos_ui::Executa(ArgumentosDaLinha(__argc, __argv), r);
    return Entrega(r);
  });
}
