/*
 * Holds the address and reply rules both HTTP implementations share, plus SemConexao, a shared
 * IHttp whose every start returns 0 (refused). HttpCheckHeaders judges a reply before its body is
 * read and HttpCheckBody judges it once the body ends. Both read the same options, so the size
 * limit agrees. HttpIsRedirect recognises a redirect and HttpResolveLocation resolves its target.
 */
#include "platform/http.h"

namespace vq::platform {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSchemeChar(char c) { return IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// Length of a leading "scheme:" (without the colon), or 0.
std::size_t SchemeLength(std::string_view url) {
  if (url.empty() || !IsAlpha(url[0])) return 0;
  std::size_t i = 1;
  while (i < url.size() && IsSchemeChar(url[i])) ++i;
  return i < url.size() && url[i] == ':' ? i : 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view HttpResultName(HttpResult r) {
  switch (r) {
    case HttpResult::kOk: return "ok";
    case HttpResult::kRefusedAddress: return "refused address";
    case HttpResult::kBadStatus: return "bad status";
    case HttpResult::kNoLength: return "no length";
    case HttpResult::kTooLarge: return "too large";
    case HttpResult::kShortBody: return "short body";
    case HttpResult::kTooManyRedirects: return "too many redirects";
    case HttpResult::kNetwork: return "network";
    case HttpResult::kCancelled: return "cancelled";
    case HttpResult::kLocalFile: return "local file";
  }
  return "?";
}

std::string HttpScheme(std::string_view url) {
  const std::size_t n = SchemeLength(url);
  if (n == 0 || url.substr(n, 3) != "://") return {};
  std::string scheme(url.substr(0, n));
  for (char& c : scheme) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return scheme;
}

bool HttpAddressAllowed(std::string_view url, const HttpOptions& options) {
  const std::string scheme = HttpScheme(url);
  // A scheme with nothing after it names no host.
  if (url.size() <= scheme.size() + 3) return false;
  return scheme == "https" || (scheme == "http" && !options.httpsOnly);
}

IHttp& SemConexao() {
  // One static instance serves every caller; since each start returns 0, no listener is ever
  // called.
  class Nenhuma : public IHttp {
   public:
    HttpTransfer StartToMemory(const std::string&, const HttpOptions&, IHttpListener*) override { return 0; }
    HttpTransfer StartToFile(const std::string&, const std::string&, const HttpOptions&, IHttpListener*) override {
      return 0;
    }
    void Cancel(HttpTransfer) override {}
  };
  static Nenhuma nenhuma;
  return nenhuma;
}

bool HttpIsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string HttpResolveLocation(std::string_view base, std::string_view location) {
  location = Trim(location);
  const std::string scheme = HttpScheme(base);
  if (scheme.empty()) return {};
  // "scheme:..." stands on its own; whether it may be followed is the caller's test.
  if (SchemeLength(location) > 0) return std::string(location);

  const std::size_t authorityStart = scheme.size() + 3;
  const std::size_t authorityEnd = base.find_first_of("/?#", authorityStart);
  const std::string_view origin = base.substr(0, authorityEnd);  // scheme://host[:port]
  std::string_view rest = authorityEnd == std::string_view::npos ? std::string_view() : base.substr(authorityEnd);
  rest = rest.substr(0, rest.find('#'));

  if (location.substr(0, 2) == "//") return std::string(base.substr(0, scheme.size() + 1)) + std::string(location);
  if (!location.empty() && location[0] == '/') return std::string(origin) + std::string(location);
  const std::string_view path = rest.substr(0, rest.find('?'));
  if (location.empty()) return std::string(origin) + std::string(rest);
  if (location[0] == '?') return std::string(origin) + std::string(path) + std::string(location);
  if (location[0] == '#') return std::string(origin) + std::string(rest) + std::string(location);
  const std::size_t slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view("/") : path.substr(0, slash + 1);
  return std::string(origin) + std::string(folder) + std::string(location);
}

HttpResult HttpCheckHeaders(int status, std::optional<std::uint64_t> contentLength, const HttpOptions& options) {
  // Status is tested before length, so a 404 without Content-Length reports kBadStatus; a 204
  // passes only with anySuccess.
  const bool accepted = options.anySuccess ? (status >= 200 && status <= 299) : status == 200;
  if (!accepted) return HttpResult::kBadStatus;
  if (!contentLength) return options.requireLength ? HttpResult::kNoLength : HttpResult::kOk;
  // The limit is inclusive: with 64 * 1024, an announced 65536 passes and 65537 fails.
  if (*contentLength > options.maxBytes) return HttpResult::kTooLarge;
  return HttpResult::kOk;
}

HttpResult HttpCheckBody(std::uint64_t bytesRead, std::optional<std::uint64_t> contentLength,
                         const HttpOptions& options) {
  // Size comes first, so a body past both maxBytes and its announced length reports kTooLarge;
  // kShortBody covers more bytes as well as fewer.
  if (bytesRead > options.maxBytes) return HttpResult::kTooLarge;
  if (contentLength && bytesRead != *contentLength) return HttpResult::kShortBody;
  return HttpResult::kOk;
}

}  // namespace vq::platform
