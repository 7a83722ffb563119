// Looks at and pokes other programs' windows for end-to-end tests and the
// measuring scripts, one command a run (the commands are listed in
// tests/tools/comandos_sonda.h; the tests ask them of vq_agente). Prints to
// stdout: a GUI program's output reaches the Unix side under Wine.
//
//   vq_probe.exe COMMAND [ARGS...]
#include <windows.h>

#include "tests/tools/comandos_sonda.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_probe", [] {
    Resposta r;
    comandos_sonda::Executa(ArgumentosDaLinha(__argc, __argv), r);
    return Entrega(r);
  });
}
