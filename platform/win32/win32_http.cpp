/*
 * Runs HTTP GET transfers with WinINet on detached worker threads and reports their progress and
 * their end to listeners on the thread that owns Win32Http. Start numbers a transfer, gives a
 * Trabalhador everything it needs by value, and records the listener in running_. The worker posts
 * heap-allocated Progresso and HttpCompletion objects to a message-only window. Proc takes
 * ownership of each one, looks the number up in running_ and calls the listener. Cancel and the
 * destructor set the shared flag and drop the entry, so later reports are freed without reaching
 * anyone. A completion's temporary file is deleted if tempFile is still set after the listener
 * returns.
 */
#include "platform/win32/win32_http.h"

#include <wininet.h>

#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/scoped.h"
#include "platform/win32/win32_system.h"

namespace vq::win32 {
namespace {

using platform::HttpCompletion;
using platform::HttpOptions;
using platform::HttpResult;
using platform::HttpTransfer;

constexpr char kClasse[] = "VarnelQuimbarHttp";
constexpr UINT kMsgProgresso = WM_APP + 40;  // wParam: transfer, lParam: Progresso*
constexpr UINT kMsgConcluido = WM_APP + 41;  // wParam: transfer, lParam: HttpCompletion*
// Progress reports while the body arrives: at most this often, so that a fast
// transfer does not flood the queue, and often enough to show life.
constexpr DWORD kIntervaloProgressoMs = 100;

// Posted by the worker and freed by Proc, or by the worker if the post fails; esperados is 0 when
// there was no usable Content-Length.
struct Progresso {
  std::uint64_t lidos;
  std::uint64_t esperados;
};

// Owns one WinINet handle. Move assignment closes the handle it held before taking the other one,
// and this is how Pede hands the connection and request handles back to Transfere.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET h = nullptr) : h_(h) {}
  ~InternetHandle() {
    if (h_) InternetCloseHandle(h_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  InternetHandle& operator=(InternetHandle&& o) noexcept {
    if (this != &o) {
      if (h_) InternetCloseHandle(h_);
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  HINTERNET get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }

 private:
  HINTERNET h_;
};

// The worker's whole job; it shares only the cancel flag with the UI thread.
struct Trabalho {
  HttpTransfer numero;
  std::string url;
  bool paraArquivo;
  std::string pasta;  // file reads: the destination's folder
  HttpOptions opcoes;
  std::string agente;
  HWND janela;
  // The worker only reads this flag; Cancel and the destructor set it to stop the transfer at the
  // worker's next check.
  std::shared_ptr<std::atomic<bool>> cancelado;
};

// Parses Content-Length by hand and skips spaces, so " 512" gives 512; a non-digit such as "12a",
// an empty value or a missing header gives nullopt, which means the size is unknown.
std::optional<std::uint64_t> LeTamanho(HINTERNET request) {
  char texto[32] = {};
  // One byte is held back for the terminator.
  DWORD tamanho = sizeof texto - 1;
  DWORD indice = 0;
  if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, texto, &tamanho, &indice)) return std::nullopt;
  std::uint64_t n = 0;
  bool algum = false;
  for (DWORD i = 0; i < tamanho && texto[i]; ++i) {
    const char c = texto[i];
    if (c == ' ') continue;
    // The bound is checked before multiplying, so n * 10 + 9 can never wrap.
    if (c < '0' || c > '9' || n > (UINT64_MAX - 9) / 10) return std::nullopt;  // not a size we can trust
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    algum = true;
  }
  if (!algum) return std::nullopt;
  return n;
}

std::string LeLocation(HINTERNET request) {
  DWORD tamanho = 0;
  DWORD indice = 0;
  // This first call, with no buffer, only asks for the size. A missing, empty or over-16384-byte
  // Location header gives an empty string.
  HttpQueryInfoA(request, HTTP_QUERY_LOCATION, nullptr, &tamanho, &indice);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || tamanho == 0 || tamanho > 16384) return {};
  std::vector<char> texto(tamanho + 1);
  indice = 0;
  if (!HttpQueryInfoA(request, HTTP_QUERY_LOCATION, texto.data(), &tamanho, &indice)) return {};
  // On success tamanho holds the length without the terminator.
  return std::string(texto.data(), tamanho);
}

class Trabalhador {
 public:
  // The completion carries the transfer number from the start, so Proc can match every outcome,
  // failures included.
  explicit Trabalhador(Trabalho t) : t_(std::move(t)) { fim_.transfer = t_.numero; }

  void Executa() {
    fim_.result = Transfere();
    // The file handle is closed first, so the temporary file can be deleted or handed on.
    arquivo_.reset();
    if (fim_.result != HttpResult::kOk) {
      fim_.body.clear();
      ApagaTemporario();
    } else if (t_.paraArquivo) {
      fim_.tempFile = temporario_;
    }
    // After a cancel nothing is posted, because the entry is already gone from running_; the file
    // is removed here, even after a successful transfer.
    if (Cancelado()) {
      ApagaTemporario();
      return;
    }
    // The completion moves to the heap, and ownership goes with the message; Proc takes it back in
    // a unique_ptr.
    auto* envio = new HttpCompletion(std::move(fim_));
    if (!PostMessageA(t_.janela, kMsgConcluido, envio->transfer, reinterpret_cast<LPARAM>(envio))) {
      // Nobody is left to receive it: the file is ours to remove.
      if (!envio->tempFile.empty()) DeleteFileA(envio->tempFile.c_str());
      delete envio;
    }
  }

 private:
  bool Cancelado() const { return t_.cancelado->load(); }

  HttpResult Falha(HttpResult r) {
    // GetLastError is read at once, before another call can overwrite it; only kLocalFile failures
    // also fill fileError.
    fim_.systemError = GetLastError();
    if (r == HttpResult::kLocalFile) fim_.fileError = ErroDeArquivo(fim_.systemError);
    return r;
  }

  void ApagaTemporario() {
    if (temporario_.empty()) return;
    // The file is opened with no sharing, so its handle is closed before the delete; clearing the
    // name makes later calls do nothing.
    arquivo_.reset();
    DeleteFileA(temporario_.c_str());
    temporario_.clear();
  }

  void Progride(bool forcado) {
    const DWORD agora = GetTickCount();
    // The unsigned subtraction still works when GetTickCount wraps: with ultimoProgresso_ at
    // 0xFFFFFFF0 and agora at 5, 21 ms have passed. Forced reports are always sent.
    if (!forcado && agora - ultimoProgresso_ < kIntervaloProgressoMs) return;
    ultimoProgresso_ = agora;
    auto* p = new Progresso{fim_.bytesRead, fim_.bytesExpected};
    // If the post fails, nobody will free the report, so it is freed here.
    if (!PostMessageA(t_.janela, kMsgProgresso, t_.numero, reinterpret_cast<LPARAM>(p))) delete p;
  }

  HttpResult Transfere() {
    InternetHandle sessao(InternetOpenA(t_.agente.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!sessao) return Falha(HttpResult::kNetwork);
    std::string url = t_.url;
    // Each pass connects again for the current URL, and one hop's handles close at the end of the
    // pass. With maxRedirects set to 2, two redirects are followed, and a third ends the transfer
    // with kTooManyRedirects.
    for (int redirecionamentos = 0;; ++redirecionamentos) {
      if (Cancelado()) return HttpResult::kCancelled;
      InternetHandle conexao;
      InternetHandle pedido;
      const HttpResult r = Pede(sessao.get(), url, conexao, pedido);
      if (r != HttpResult::kOk) return r;
      if (platform::HttpIsRedirect(fim_.status)) {
        if (redirecionamentos >= t_.opcoes.maxRedirects) return HttpResult::kTooManyRedirects;
        // A relative Location is resolved against the URL just requested, and each hop is checked
        // against the same address rules that Start applies to the first URL.
        const std::string proximo = platform::HttpResolveLocation(url, LeLocation(pedido.get()));
        if (!platform::HttpAddressAllowed(proximo, t_.opcoes)) return HttpResult::kRefusedAddress;
        url = proximo;
        continue;
      }
      return LeCorpo(pedido.get());
    }
  }

  // One request: connect, send, read the status.
  HttpResult Pede(HINTERNET sessao, const std::string& url, InternetHandle& conexao, InternetHandle& pedido) {
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    std::vector<char> caminho(INTERNET_MAX_PATH_LENGTH + 1);
    std::vector<char> extra(INTERNET_MAX_PATH_LENGTH + 1);
    URL_COMPONENTSA partes{};
    partes.dwStructSize = sizeof partes;
    partes.lpszHostName = host;
    partes.dwHostNameLength = sizeof host;
    partes.lpszUrlPath = caminho.data();
    partes.dwUrlPathLength = static_cast<DWORD>(caminho.size());
    partes.lpszExtraInfo = extra.data();
    partes.dwExtraInfoLength = static_cast<DWORD>(extra.size());
    // A URL that does not parse, or that has no host name, is refused.
    if (!InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &partes) || host[0] == 0) {
      return Falha(HttpResult::kRefusedAddress);
    }
    const bool seguro = partes.nScheme == INTERNET_SCHEME_HTTPS;
    // Only http and https are fetched, and plain http only when httpsOnly is off.
    if (!seguro && (t_.opcoes.httpsOnly || partes.nScheme != INTERNET_SCHEME_HTTP)) return HttpResult::kRefusedAddress;

    conexao = InternetHandle(
        InternetConnectA(sessao, host, partes.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!conexao) return Falha(HttpResult::kNetwork);

    // Certificate errors are never ignored (no SECURITY_FLAG_IGNORE_*), and
    // redirects are ours to judge.
    DWORD flags = INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (seguro) flags |= INTERNET_FLAG_SECURE;
    if (t_.opcoes.forceReload) flags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
    if (t_.opcoes.cacheIfNetFail) flags |= INTERNET_FLAG_CACHE_IF_NET_FAIL;
    // The path and the extra info (query) are joined into the object name; when both are empty,
    // "/" is requested.
    const std::string objeto = caminho[0] || extra[0] ? std::string(caminho.data()) + extra.data() : std::string(1, '/');
    const char* tipos[] = {"*/*", nullptr};
    pedido = InternetHandle(HttpOpenRequestA(conexao.get(), "GET", objeto.c_str(), nullptr, nullptr, tipos, flags, 0));
    if (!pedido) return Falha(HttpResult::kNetwork);

    // Set on the request handle, the time-outs hold for this request (on the
    // session handle WinINet ignores them).
    DWORD ms = static_cast<DWORD>(t_.opcoes.timeoutSeconds > 0 ? t_.opcoes.timeoutSeconds : 1) * 1000;
    // A timeoutSeconds of zero or less becomes one second; 30 becomes 30000 ms for each of the
    // five time-outs.
    for (DWORD opcao : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                        INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
      InternetSetOptionA(pedido.get(), opcao, &ms, sizeof ms);
    }
    if (!HttpSendRequestA(pedido.get(), nullptr, 0, nullptr, 0)) return Falha(HttpResult::kNetwork);

    DWORD status = 0;
    DWORD tamanho = sizeof status;
    DWORD indice = 0;
    if (!HttpQueryInfoA(pedido.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &tamanho, &indice)) {
      return Falha(HttpResult::kNetwork);
    }
    // Transfere uses this status to decide whether to follow a redirect.
    fim_.status = static_cast<int>(status);
    return HttpResult::kOk;
  }

  HttpResult LeCorpo(HINTERNET pedido) {
    const std::optional<std::uint64_t> anunciado = LeTamanho(pedido);
    // The announced length feeds the header check and later bounds the body; without it,
    // bytesExpected is 0.
    fim_.bytesExpected = anunciado.value_or(0);
    const HttpResult cabecalho = platform::HttpCheckHeaders(fim_.status, anunciado, t_.opcoes);
    if (cabecalho != HttpResult::kOk) return cabecalho;
    if (t_.paraArquivo) {
      char nome[MAX_PATH + 1] = {};
      // With 0 as the unique number, GetTempFileNameA creates the file itself. That is why the
      // name is stored before CreateFileA: ApagaTemporario removes the file even if the open
      // fails.
      if (!GetTempFileNameA(t_.pasta.c_str(), "vq", 0, nome)) return Falha(HttpResult::kLocalFile);
      temporario_ = nome;
      arquivo_.reset(CreateFileA(nome, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!arquivo_.valid()) return Falha(HttpResult::kLocalFile);
    }
    // This forced report, sent before the first read, gives the listener the expected size at
    // once.
    Progride(true);

    std::vector<char> bloco(16 * 1024);
    for (;;) {
      if (Cancelado()) return HttpResult::kCancelled;
      DWORD lidos = 0;
      if (!InternetReadFile(pedido, bloco.data(), static_cast<DWORD>(bloco.size()), &lidos)) {
        return Falha(HttpResult::kNetwork);
      }
      // A successful read of zero bytes is the end of the body.
      if (lidos == 0) break;
      fim_.bytesRead += lidos;
      // Stop at the first byte too many rather than store it.
      if (fim_.bytesRead > t_.opcoes.maxBytes) return HttpResult::kTooLarge;
      // More bytes than announced also ends the transfer: if the header says 1000 and the count
      // reaches 1200, the result is kShortBody.
      if (anunciado && fim_.bytesRead > *anunciado) return HttpResult::kShortBody;
      if (t_.paraArquivo) {
        DWORD escritos = 0;
        if (!WriteFile(arquivo_.get(), bloco.data(), lidos, &escritos, nullptr) || escritos != lidos) {
          return Falha(HttpResult::kLocalFile);
        }
      } else {
        fim_.body.append(bloco.data(), lidos);
      }
      Progride(false);
    }
    Progride(true);
    // The final count is judged by HttpCheckBody against the announced length and the options.
    const HttpResult corpo = platform::HttpCheckBody(fim_.bytesRead, anunciado, t_.opcoes);
    if (corpo != HttpResult::kOk) return corpo;
    // The data is flushed to disk before the file is reported as complete.
    if (t_.paraArquivo && !FlushFileBuffers(arquivo_.get())) return Falha(HttpResult::kLocalFile);
    return HttpResult::kOk;
  }

  Trabalho t_;
  HttpCompletion fim_;
  std::string temporario_;
  UniqueHandle arquivo_;
  DWORD ultimoProgresso_ = 0;
};

// Returns the folder of a path: "C:\a\b.txt" gives "C:\a", "C:\b.txt" keeps the root "C:\", and a
// bare name gives ".".
std::string PastaDe(const std::string& caminho) {
  const auto barra = caminho.find_last_of("\\/");
  if (barra == std::string::npos) return ".";
  if (barra == 2 && caminho[1] == ':') return caminho.substr(0, 3);
  return caminho.substr(0, barra);
}

}  // namespace

Win32Http::Win32Http(std::string agent) : agent_(std::move(agent)) {}

Win32Http::~Win32Http() {
  // Every running transfer is flagged, so its worker stops at its next check.
  for (auto& [numero, r] : running_) r.cancelled->store(true);
  running_.clear();
  if (!hwnd_) return;
  // Reports already queued are dropped as any other of a cancelled transfer,
  // which frees them and removes their files.
  MSG msg;
  while (PeekMessageA(&msg, hwnd_, kMsgProgresso, kMsgConcluido, PM_REMOVE)) Proc(msg.message, msg.wParam, msg.lParam);
  DestroyWindow(hwnd_);
}

bool Win32Http::EnsureWindow() {
  if (hwnd_) return true;
  const HINSTANCE instancia = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  // The class is registered once per process; a second Win32Http finds it already there and reuses
  // it.
  if (!GetClassInfoA(instancia, kClasse, &wc)) {
    wc.lpfnWndProc = &JanelaObjeto::ProcEstatico;
    wc.hInstance = instancia;
    wc.lpszClassName = kClasse;
    if (!RegisterClassA(&wc)) return false;
  }
  // HWND_MESSAGE makes a message-only window that is never shown and only receives the workers'
  // posts. Success is judged by hwnd_ after the call, not by the returned handle.
  CreateWindowExA(0, kClasse, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instancia, Parametro());
  return hwnd_ != nullptr;
}

platform::HttpTransfer Win32Http::StartToMemory(const std::string& url, const platform::HttpOptions& options,
                                                platform::IHttpListener* listener) {
  return Start(url, nullptr, options, listener);
}

platform::HttpTransfer Win32Http::StartToFile(const std::string& url, const std::string& destination,
                                              const platform::HttpOptions& options,
                                              platform::IHttpListener* listener) {
  return Start(url, &destination, options, listener);
}

platform::HttpTransfer Win32Http::Start(const std::string& url, const std::string* destination,
                                        const platform::HttpOptions& options, platform::IHttpListener* listener) {
  // Returns 0 and starts nothing when there is no listener, when the first URL is refused or when
  // the window cannot be made.
  if (!listener || !platform::HttpAddressAllowed(url, options) || !EnsureWindow()) return 0;
  // The counter skips 0 when it wraps, so 0 always means failure.
  if (++last_ == 0) ++last_;
  const HttpTransfer numero = last_;
  auto cancelado = std::make_shared<std::atomic<bool>>(false);
  Trabalho t{numero, url, destination != nullptr, destination ? PastaDe(*destination) : std::string(),
             options, agent_, hwnd_, cancelado};
  try {
    // The detached thread owns its Trabalhador. If the thread cannot be created, std::thread
    // throws system_error and no entry is recorded.
    std::thread([t = std::move(t)]() mutable { Trabalhador(std::move(t)).Executa(); }).detach();
  } catch (const std::system_error&) {
    return 0;
  }
  // Proc runs on this thread, so no report can be handled before the entry exists.
  running_[numero] = Entry{listener, std::move(cancelado)};
  return numero;
}

void Win32Http::Cancel(platform::HttpTransfer transfer) {
  const auto it = running_.find(transfer);
  if (it == running_.end()) return;
  // An unknown or finished number does nothing. For a listed one, the worker removes its own file,
  // and any reports already queued are freed in Proc.
  it->second.cancelled->store(true);
  running_.erase(it);
}

LRESULT Win32Http::Proc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kMsgProgresso) {
    // The report is owned here whether or not the transfer is still listed.
    const std::unique_ptr<Progresso> p(reinterpret_cast<Progresso*>(lp));
    const auto it = running_.find(static_cast<HttpTransfer>(wp));
    if (it != running_.end()) it->second.listener->OnHttpProgress(it->first, p->lidos, p->esperados);
    return 0;
  }
  if (msg == kMsgConcluido) {
    const std::unique_ptr<HttpCompletion> c(reinterpret_cast<HttpCompletion*>(lp));
    const auto it = running_.find(static_cast<HttpTransfer>(wp));
    if (it != running_.end()) {
      platform::IHttpListener* ouvinte = it->second.listener;
      // The entry is erased before the listener runs, so the listener may start or cancel
      // transfers during the callback without using a dead iterator.
      running_.erase(it);
      ouvinte->OnHttpComplete(*c);
    }
    // Whatever the listener did not take (or a dropped transfer's file) goes.
    if (!c->tempFile.empty()) DeleteFileA(c->tempFile.c_str());
    return 0;
  }
  return ProcPadrao(msg, wp, lp);
}

}  // namespace vq::win32
