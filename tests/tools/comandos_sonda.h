#pragma once
// Looks at and pokes other programs' windows and files for end-to-end tests.
//
//   find TITLE [CLASS]    prints the window's list line; no if none
//   close TITLE           posts WM_CLOSE to it; no if none
//   list                  one line per top-level window:
//                         "<hwnd> <pid> <visible> <class>|<title>"
//   foreground            the foreground window, as a list line
//   items CLASS ID        the entries of list box ID in the first window of class
//                         CLASS, top first: "<itemdata> <ticked> <text>"; no if
//                         none
//   attrib PATH           the file's attributes in hex; no if nothing is there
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
  WaitForSingleObject(processo.get(), INFINITE);
  DWORD codigo = 0;
  if (!GetExitCodeProcess(processo.get(), &codigo)) return r.Falha(ferramenta::kFalhou, "vq_probe: no exit code");
  // Printed, not passed on: the program's 1 would read as Wine's start that
  // never ran, and its 10 as the probe's "no".
  r.Imprime("%lu\n", static_cast<unsigned long>(codigo));
  return ferramenta::kSim;
}

inline int Itens(HWND list, Resposta& r) {
  const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // Wide text: Wine hands an ANSI list box's text to another process as
    // UTF-16 whichever form is asked for.
    const LRESULT len = SendMessageW(list, LB_GETTEXTLEN, i, 0);
    std::wstring wide(len > 0 ? static_cast<size_t>(len) + 1 : 1, L'\0');
    const LRESULT got = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
    std::string text(wide.size() * 2 + 1, '\0');
    const int m = WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                      static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(m > 0 ? static_cast<size_t>(m) : 0);
    r.Imprime("%lld %d %s\n", static_cast<long long>(SendMessageA(list, LB_GETITEMDATA, i, 0)),
              SendMessageA(list, LB_GETSEL, i, 0) > 0 ? 1 : 0, text.c_str());
  }
  return ferramenta::kSim;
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
    if (!w || !PostMessageA(w, WM_CLOSE, 0, 0)) return r.Falha(kNao, "vq_probe: no window " + a[1]);
    return ferramenta::kSim;
  }
  if (cmd == "list") {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) Linha(r, w);
    return ferramenta::kSim;
  }
  if (cmd == "foreground") {
    HWND w = GetForegroundWindow();
    if (!w) return r.Falha(kNao, "vq_probe: no foreground window");
    Linha(r, w);
    return ferramenta::kSim;
  }
  if (cmd == "items" && n >= 3) {
    HWND parent = FindWindowA(a[1].c_str(), nullptr);
    HWND list = parent ? Controle(parent, std::atoi(a[2].c_str())) : nullptr;
    if (!list) return r.Falha(kNao, "vq_probe: no list " + a[2] + " in a window of class " + a[1]);
    return Itens(list, r);
  }
  if (cmd == "attrib" && n >= 2) {
    const DWORD at = GetFileAttributesA(a[1].c_str());
    if (at == INVALID_FILE_ATTRIBUTES) return r.Falha(kNao, "vq_probe: nothing at " + a[1]);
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
