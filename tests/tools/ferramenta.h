#pragma once
// What every test tool shares with the harness that starts it
// (tests/e2e/vqlaunch.py): the line it says first, and its exit codes.
//
// Wine, rarely and under load, never gets a program going, or ends it before it
// runs with exit code 1. A tool therefore says kComecou on stderr before anything
// else: a run without that line never happened and may be started again, a run
// with it gave a real answer. A tool ends with one of the codes below and no
// other, never 1, so its "no" is never Wine's; what a program it started ended
// with, it prints.
#include <cstdio>

namespace ferramenta {

constexpr const char* kComecou = "vq-tool: started";

enum Codigo : int {
  kSim = 0,      // done, or yes
  kNao = 10,     // no, or not there (the reason on stderr)
  kUso = 11,     // a command line the tool does not know
  kFalhou = 12,  // could not do it (the reason on stderr)
};

inline void DizQueComecou() {
  std::fprintf(stderr, "%s\n", kComecou);
  std::fflush(stderr);
}

// kFalhou, once the reason is on stderr.
inline int Falhou(const char* porque) {
  std::fprintf(stderr, "%s\n", porque);
  std::fflush(stderr);
  return kFalhou;
}

}  // namespace ferramenta
