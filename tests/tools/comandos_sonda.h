#pragma once
// Looks at and pokes other programs' windows and files for end-to-end tests.
//
//   find TITLE [CLASS]    prints the window's list line; no if none
//   close TITLE           posts WM_CLOSE to it; no if none, could not if the post
//                         was refused
//   list                  one line per top-level window:
//                         "<hwnd> <pid> <visible> <class>|<title>"; could not if
//                         the windows cannot be walked
//   foreground            the foreground window, as a list line
//   items CLASS ID        the entries of list box ID in the first window of class
//                         CLASS, top first: "<itemdata> <ticked> <text>"; no if
//                         none, could not if the window went or the list did not
//                         answer while it was read
//   attrib PATH           the file's attributes in hex; no if nothing is there,
//                         could not if it cannot be looked at
//   scans [CLASS]         the scans run so far by the first window of class CLASS
//                         (the program's main window by default); no if there
//                         is none, could not if it does not answer
//   launch COMMAND        starts COMMAND as Windows runs an uninstall entry
//                         (CreateProcess without an application name), waits for
//                         its end and prints its exit code; could not when it did
//                         not start
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/win32/scoped.h"
#include "tests/tools/controle.h"
#include "tests/tools/resposta.h"

namespace comandos_sonda {

inline void Linha(Resposta& r, HWND w) {
  char cls[256] = {}, title[512] = {};
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, title, sizeof title);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  r.Imprime("%p %lu %d %s|%s\n", static_cast<void*>(w), pid, IsWindowVisible(w) ? 1 : 0, cls, title);
}

// The program of an unquoted command line as Windows finds it when it is given no
// application name: the longest leading run of words that names a file.
inline std::string ProgramaDaLinha(const std::string& linha) {
  for (size_t fim = linha.size(); fim != std::string::npos && fim > 0; fim = linha.rfind(' ', fim - 1)) {
    const std::string programa = linha.substr(0, fim);
    const DWORD a = GetFileAttributesA(programa.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) return programa;
  }
  return {};
}

// Wine's CreateProcess without an application name quotes a path with blanks in
// the new process's command line; Windows hands the text over unchanged. Naming
// the program found as Windows finds it keeps the text as it is.
inline int Lanca(const std::string& comando, Resposta& r) {
  const std::string programa = ProgramaDaLinha(comando);
  if (programa.empty()) return r.Falha(ferramenta::kFalhou, "vq_probe: no program in: " + comando);
  std::string linha = comando;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return r.Falha(ferramenta::kFalhou, "vq_probe: could not start " + programa);
  }
  vq::win32::UniqueHandle processo(pi.hProcess), linhaDeExecucao(pi.hThread);
  if (WaitForSingleObject(processo.get(), INFINITE) != WAIT_OBJECT_0) {
    return r.Falha(ferramenta::kFalhou, "vq_probe: could not wait for the end of " + programa);
  }
  DWORD codigo = 0;
  if (!GetExitCodeProcess(processo.get(), &codigo)) return r.Falha(ferramenta::kFalhou, "vq_probe: no exit code");
  // Printed, not passed on: the program's 1 would read as Wine's start that
  // never ran, and its 10 as the probe's "no".
  r.Imprime("%lu\n", static_cast<unsigned long>(codigo));
  return ferramenta::kSim;
}

// How long a window of another program has to answer one question.
constexpr UINT kEsperaMs = 10000;

// A question to a window of another program; false when it could not be
// delivered or got no answer (the window went, or hangs).
inline bool Pergunta(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& resposta) {
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutW(w, msg, wp, lp, SMTO_NORMAL, kEsperaMs, &r)) return false;
  resposta = static_cast<LRESULT>(r);
  return true;
}

// The list is read whole or not at all: a list that went, did not answer or lost
// entries while it was read gives no answer, never a shorter list.
inline int Itens(HWND list, Resposta& r) {
  const auto falhou = [&r](const char* porque) {
    return r.Falha(ferramenta::kFalhou, std::string("vq_probe: ") + porque);
  };
  LRESULT n = 0;
  if (!Pergunta(list, LB_GETCOUNT, 0, 0, n)) return falhou("the list did not answer");
  if (n == LB_ERR) return falhou("the list did not give its count");
  std::string linhas;
  for (LRESULT i = 0; i < n; ++i) {
    // Wide text: Wine hands an ANSI list box's text to another process as
    // UTF-16 whichever form is asked for.
    LRESULT len = 0, got = 0, dados = 0, marcado = 0;
    if (!Pergunta(list, LB_GETTEXTLEN, i, 0, len)) return falhou("the list did not answer");
    if (len == LB_ERR) return falhou("the list lost entries while it was read");
    std::wstring wide(static_cast<size_t>(len) + 1, L'\0');
    if (!Pergunta(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()), got) ||
        !Pergunta(list, LB_GETITEMDATA, i, 0, dados) || !Pergunta(list, LB_GETSEL, i, 0, marcado)) {
      return falhou("the list did not answer");
    }
    // An entry's data may be LB_ERR itself; its text and mark may not.
    if (got == LB_ERR || marcado == LB_ERR) return falhou("the list lost entries while it was read");
    wide.resize(static_cast<size_t>(got));
    std::string text(wide.size() * 2 + 1, '\0');
    const int m = WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                      static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(m > 0 ? static_cast<size_t>(m) : 0);
    linhas += std::to_string(static_cast<long long>(dados)) + (marcado > 0 ? " 1 " : " 0 ") + text + "\n";
  }
  r.saida += linhas;
  return ferramenta::kSim;
}

// The top-level windows from the top, one list line each. A window that goes
// while the list is walked cuts the walk short (the next window of one that
// is gone cannot be had): the walk then starts again, so that no window after it
// is left out.
inline int Lista(Resposta& r) {
  constexpr int kTentativas = 20;
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    Resposta parcial;
    SetLastError(0);
    HWND w = GetTopWindow(nullptr);
    if (!w) {
      return r.Falha(ferramenta::kFalhou,
                     "vq_probe: the top window could not be had (error " + std::to_string(GetLastError()) + ")");
    }
    while (w) {
      Linha(parcial, w);
      SetLastError(0);
      w = GetWindow(w, GW_HWNDNEXT);
    }
    if (GetLastError() == 0) {
      r.saida += parcial.saida;
      return ferramenta::kSim;
    }
  }
  return r.Falha(ferramenta::kFalhou, "vq_probe: windows kept going while the list was walked");
}

// a: the command and its arguments.
inline int Executa(const Argumentos& a, Resposta& r) {
  using ferramenta::kNao;
  if (a.empty()) return r.Falha(ferramenta::kUso, "vq_probe: usage: see tests/tools/comandos_sonda.h");
  const std::string& cmd = a[0];
  const auto n = a.size();
  if (cmd == "find" && n >= 2) {
    HWND w = FindWindowA(n >= 3 ? a[2].c_str() : nullptr, a[1].c_str());
    if (!w) return r.Falha(kNao, "vq_probe: no window " + a[1]);
    Linha(r, w);
    return ferramenta::kSim;
  }
  if (cmd == "close" && n >= 2) {
    HWND w = FindWindowA(nullptr, a[1].c_str());
    if (!w) return r.Falha(kNao, "vq_probe: no window " + a[1]);
    if (PostMessageA(w, WM_CLOSE, 0, 0)) return ferramenta::kSim;
    const DWORD erro = GetLastError();
    // Gone since it was found: not there.
    if (erro == ERROR_INVALID_WINDOW_HANDLE) return r.Falha(kNao, "vq_probe: no window " + a[1]);
    return r.Falha(ferramenta::kFalhou, "vq_probe: WM_CLOSE could not be posted (error " + std::to_string(erro) + ")");
  }
  if (cmd == "list") return Lista(r);
  if (cmd == "foreground") {
    HWND w = GetForegroundWindow();
    if (!w) return r.Falha(kNao, "vq_probe: no foreground window");
    Linha(r, w);
    return ferramenta::kSim;
  }
  if (cmd == "items" && n >= 3) {
    HWND parent = FindWindowA(a[1].c_str(), nullptr);
    HWND list = parent ? Controle(parent, std::atoi(a[2].c_str())) : nullptr;
    if (parent && !list && !IsWindow(parent)) {
      return r.Falha(ferramenta::kFalhou, "vq_probe: the window of class " + a[1] + " went while it was read");
    }
    if (!list) return r.Falha(kNao, "vq_probe: no list " + a[2] + " in a window of class " + a[1]);
    return Itens(list, r);
  }
  if (cmd == "attrib" && n >= 2) {
    const DWORD at = GetFileAttributesA(a[1].c_str());
    if (at == INVALID_FILE_ATTRIBUTES) {
      const DWORD erro = GetLastError();
      if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND) {
        return r.Falha(kNao, "vq_probe: nothing at " + a[1]);
      }
      return r.Falha(ferramenta::kFalhou,
                     "vq_probe: could not look at " + a[1] + " (error " + std::to_string(erro) + ")");
    }
    r.Imprime("%lx\n", static_cast<unsigned long>(at));
    return ferramenta::kSim;
  }
  if (cmd == "scans") {
    HWND w = FindWindowA(n >= 2 ? a[1].c_str() : "VarnelQuimbarMW", nullptr);
    DWORD_PTR contagem = 0;
    const UINT msg = RegisterWindowMessageA("VarnelQuimbarVarreduras");
    if (!w) return r.Falha(kNao, "vq_probe: no main window");
    if (!SendMessageTimeoutA(w, msg, 0, 0, SMTO_ABORTIFHUNG, 10000, &contagem)) {
      return r.Falha(ferramenta::kFalhou, "vq_probe: the main window did not answer");
    }
    r.Imprime("%llu\n", static_cast<unsigned long long>(contagem));
    return ferramenta::kSim;
  }
  if (cmd == "launch" && n >= 2) return Lanca(a[1], r);
  return r.Falha(ferramenta::kUso, "vq_probe: no such command: " + cmd);
}

}  // namespace comandos_sonda
