// Runs the password record procedures and the factory reset on the real registry
// and files, one command a run (the commands are listed in
// tests/tools/comandos_senha.h; the tests ask them of vq_agente).
//
//   vq_senha.exe COMMAND [ARGS...]
#include <windows.h>

#include "tests/tools/comandos_senha.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  Resposta r;
  comandos_senha::Executa(ArgumentosDaLinha(__argc, __argv), r);
  return Entrega(r);
}
