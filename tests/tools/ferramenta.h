#pragma once
// What every test tool shares with the harness that starts it
// (tests/e2e/vqlaunch.py): the line it says first, and its exit codes.
//
// Wine, rarely and under load, never gets a program going, or ends it before it
// runs with exit code 1. A tool therefore says kComecou on stderr before anything
// else: a run without that line never happened and may be started again, a run
// with it gave a real answer. A tool ends with one of the codes below and no
// other, never 1, so its "no" is never Wine's; what a program it started ended
// with, it prints. "No" is only ever a real answer: a question the tool could not
// put, or an action the system refused, is kFalhou; so is a C++ exception that
// leaves a tool's work (SemExcecao), which would otherwise end it with the
// runtime's 3.
#include <cstdio>
#include <exception>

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

// What the C++ exception being handled says; only inside a catch. No allocation:
// the text belongs to the exception, which lives until its handler ends.
inline const char* Excecao() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of no known type";
  }
}

// Runs a tool's work (its whole run, or one command of the agent) and gives its
// code. A C++ exception that leaves the work gives `falha(what it said)`.
template <typename Trabalho, typename Falha>
int SemExcecao(Trabalho&& trabalho, Falha&& falha) {
  try {
    return trabalho();
  } catch (...) {
    return falha(Excecao());
  }
}

// The same for a whole run: the exception ends the tool with kFalhou, its text on
// stderr.
template <typename Trabalho>
int SemExcecao(const char* ferramenta, Trabalho&& trabalho) {
  return SemExcecao(trabalho, [ferramenta](const char* porque) {
    std::fprintf(stderr, "%s: stopped by an exception: %s\n", ferramenta, porque);
    std::fflush(stderr);
    return kFalhou;
  });
}

}  // namespace ferramenta
