// Runs one WinINet read of the program's HTTP layer and prints what reached the
// listener, for the end-to-end tests against a local server.
//
//   vq_http.exe memoria URL [opções]
//   vq_http.exe arquivo URL DESTINO [opções]
//     --timeout S     the request's time-outs (default 10)
//     --leitor        the relaxed rules of a web-address reader: http too, any 2xx,
//                     no size required
//     --cancela MS    cancels the transfer after MS milliseconds
//
// Prints one line:
//   resultado=NAME status=N lidos=N esperados=N erro=N arquivo=NAME progressos=N ms=N corpo=HEX sobras=N
// where arquivo names the file error of a temporary file that could not be made
// or written (none otherwise).
// A complete file is moved over DESTINO, as the download control does; sobras
// counts the other files left in DESTINO's folder afterwards.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/win32_http.h"
#include "platform/win32/win32_system.h"
#include "tests/tools/ferramenta.h"

namespace {

struct Ouvinte : vq::platform::IHttpListener {
  int progressos = 0;
  bool terminou = false;
  vq::platform::HttpCompletion fim;
  std::string destino;
  void OnHttpProgress(vq::platform::HttpTransfer, std::uint64_t, std::uint64_t) override { ++progressos; }
  void OnHttpComplete(vq::platform::HttpCompletion& c) override {
    terminou = true;
    if (!c.tempFile.empty() && !destino.empty() &&
        MoveFileExA(c.tempFile.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      c.tempFile.clear();
    }
    fim = c;
  }
};

int ArquivosAlemDe(const std::string& destino) {
  const auto barra = destino.find_last_of('\\');
  if (barra == std::string::npos) return -1;
  const std::string pasta = destino.substr(0, barra);
  const std::string nome = destino.substr(barra + 1);
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((pasta + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && lstrcmpiA(fd.cFileName, nome.c_str()) != 0) ++n;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}

const char* NomeErroArquivo(vq::platform::FileError e) {
  switch (e) {
    case vq::platform::FileError::kNone: return "none";
    case vq::platform::FileError::kNotFound: return "not_found";
    case vq::platform::FileError::kPathNotFound: return "path_not_found";
    case vq::platform::FileError::kAccessDenied: return "access_denied";
    case vq::platform::FileError::kDiskFull: return "disk_full";
    case vq::platform::FileError::kOther: return "other";
  }
  return "?";
}

std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string h;
  for (unsigned char c : s.substr(0, 64)) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h.empty() ? "-" : h;
}

int Roda() {
  if (__argc < 3) return ferramenta::kUso;
  const std::string modo = __argv[1];
  const std::string url = __argv[2];
  const bool arquivo = modo == "arquivo";
  if (arquivo && __argc < 4) return ferramenta::kUso;
  Ouvinte ouvinte;
  if (arquivo) ouvinte.destino = __argv[3];
  vq::platform::HttpOptions o;
  o.maxBytes = arquivo ? (1ull << 30) : 64 * 1024;
  o.requireLength = arquivo;
  int cancelaMs = -1;
  for (int i = arquivo ? 4 : 3; i < __argc; ++i) {
    const std::string a = __argv[i];
    if (a == "--timeout" && i + 1 < __argc) {
      o.timeoutSeconds = std::atoi(__argv[++i]);
    } else if (a == "--leitor") {
      o.httpsOnly = false;
      o.anySuccess = true;
      o.requireLength = false;
    } else if (a == "--cancela" && i + 1 < __argc) {
      cancelaMs = std::atoi(__argv[++i]);
    }
  }

  vq::win32::Win32Http http("Varnel Quimbar/teste");
  vq::win32::Win32MessagePump pump;
  const ULONGLONG inicio = GetTickCount64();
  const auto t = arquivo ? http.StartToFile(url, ouvinte.destino, o, &ouvinte) : http.StartToMemory(url, o, &ouvinte);
  if (t == 0) {
    std::printf("resultado=recusado ms=0 sobras=%d\n", arquivo ? ArquivosAlemDe(ouvinte.destino) : 0);
    return 0;
  }
  bool cancelado = false;
  while (!ouvinte.terminou && !cancelado && GetTickCount64() - inicio < 120000) {
    pump.Pump();
    if (cancelaMs >= 0 && GetTickCount64() - inicio >= static_cast<ULONGLONG>(cancelaMs)) {
      http.Cancel(t);
      cancelado = true;
    }
    if (!ouvinte.terminou) pump.WaitForMessage(20);
  }
  const auto ms = GetTickCount64() - inicio;
  if (cancelado) {
    // Whatever the worker still does, it must leave nothing behind: give it the
    // receive time-out to end, then look.
    const ULONGLONG fim = GetTickCount64() + static_cast<ULONGLONG>(o.timeoutSeconds) * 1000 + 2000;
    while (GetTickCount64() < fim) {
      pump.Pump();
      pump.WaitForMessage(50);
    }
    std::printf("resultado=cancelado progressos=%d terminou=%d ms=%llu sobras=%d\n", ouvinte.progressos,
                ouvinte.terminou ? 1 : 0, ms, arquivo ? ArquivosAlemDe(ouvinte.destino) : 0);
    return 0;
  }
  const auto& f = ouvinte.fim;
  std::string nome = ouvinte.terminou ? std::string(vq::platform::HttpResultName(f.result)) : "nenhum";
  for (char& c : nome) {
    if (c == ' ') c = '_';
  }
  std::printf(
      "resultado=%s status=%d lidos=%llu esperados=%llu erro=%lu arquivo=%s progressos=%d ms=%llu corpo=%s sobras=%d\n",
      nome.c_str(), f.status, static_cast<unsigned long long>(f.bytesRead),
      static_cast<unsigned long long>(f.bytesExpected), static_cast<unsigned long>(f.systemError),
      NomeErroArquivo(f.fileError), ouvinte.progressos, ms, Hex(f.body).c_str(),
      arquivo ? ArquivosAlemDe(ouvinte.destino) : 0);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ferramenta::DizQueComecou();
  return ferramenta::SemExcecao("vq_http", Roda);
}
