#pragma once
// Asynchronous HTTP reads: a GET into memory or into a file beside a destination.
//
// A transfer runs in the background; its progress reports and its one completion
// reach the listener on the thread that started it, from inside that thread's
// message pump (IMessagePump::Pump). Nothing is ever delivered from inside Start
// or Cancel, so a caller can start a transfer, note its number and then wait in a
// pump loop.
//
// Every transfer has a number. Once Cancel(number) has returned, nothing more of
// that transfer reaches its listener; a listener that goes away must cancel its
// transfers first.
//
// A file read writes a temporary file in the destination's folder. Its completion
// names that file only when the whole body arrived; the listener may move it over
// the destination during OnHttpComplete. Whatever it leaves there is deleted when
// OnHttpComplete returns, and a failed, cancelled or dropped transfer deletes its
// own file: the destination is never touched by this interface.
//
// Usage (the program's own requests keep the defaults):
//
//   HttpOptions o;                        // https only, only a 200, size required
//   o.timeoutSeconds = 8;
//   HttpTransfer t = http.StartToFile(url, "C:\\app\\up.dat", o, this);
//   if (t == 0) ...                       // refused before any request
//   while (!done) { pump.Pump(); ... }    // OnHttpProgress / OnHttpComplete arrive here
//
// A reader of any web address (the GIF control's) relaxes the rules:
//
//   HttpOptions o;
//   o.httpsOnly = false; o.anySuccess = true; o.requireLength = false;
//   o.forceReload = false; o.cacheIfNetFail = true; o.maxBytes = 64 << 20;
//   http.StartToMemory(url, o, this);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vq::platform {

// A transfer's number; 0 is never one.
using HttpTransfer = std::uint32_t;

struct HttpOptions {
  // Only "https://" addresses, for the first request and for every redirect;
  // otherwise "http://" as well. Any other scheme is always refused.
  bool httpsOnly = true;
  // Only a 200 counts; with this set, any 2xx.
  bool anySuccess = false;
  // The reply must announce its size (Content-Length). Whether it is required or
  // not, an announced size must be met exactly.
  bool requireLength = true;
  // Ask the server, never a cache, and keep nothing in the cache.
  bool forceReload = true;
  // When the network fails, a copy from the system's cache may answer.
  bool cacheIfNetFail = false;
  // The largest body accepted; a larger one fails the transfer.
  std::uint64_t maxBytes = 64 * 1024;
  // Connect, send and receive time-outs of each request, in seconds.
  int timeoutSeconds = 10;
  // Redirects (301, 302, 303, 307, 308) followed by hand; one more fails.
  int maxRedirects = 5;
};

enum class HttpResult {
  kOk,               // the accepted status and the whole body
  kRefusedAddress,   // an address or a redirect target with a scheme not allowed, or unreadable
  kBadStatus,        // a status that does not count (404, 500, a 1xx, ...)
  kNoLength,         // no Content-Length where it is required
  kTooLarge,         // more than maxBytes announced or received
  kShortBody,        // fewer or more bytes than announced
  kTooManyRedirects,
  kNetwork,          // no connection, a certificate error, a time-out, a read error
  kCancelled,
  kLocalFile,        // the temporary file could not be made or written
};

// A short English name of the result, for logs of tests.
std::string_view HttpResultName(HttpResult r);

struct HttpCompletion {
  HttpTransfer transfer = 0;
  HttpResult result = HttpResult::kNetwork;
  // The last status the server gave (0 when none came).
  int status = 0;
  std::uint64_t bytesRead = 0;
  // The announced size; 0 when the server gave none.
  std::uint64_t bytesExpected = 0;
  // The system's error code for kNetwork and kLocalFile (WinINet's 12xxx codes).
  std::uint32_t systemError = 0;
  // kLocalFile: why the temporary file could not be made or written (a folder
  // that a standard account may not write gives kAccessDenied).
  FileError fileError = FileError::kNone;
  // A memory read's body (only with kOk).
  std::string body;
  // A file read's complete temporary file (only with kOk), in the destination's folder.
  std::string tempFile;
};

class IHttpListener {
 public:
  virtual ~IHttpListener() = default;
  // Bytes read so far and the announced size (0 when unknown). Comes at least
  // once when the reply's headers have been read, then as the body arrives.
  virtual void OnHttpProgress(HttpTransfer transfer, std::uint64_t bytesRead, std::uint64_t bytesExpected) = 0;
  // The one completion of a transfer that was not cancelled.
  virtual void OnHttpComplete(HttpCompletion& completion) = 0;
};

class IHttp {
 public:
  virtual ~IHttp() = default;
  // Starts a GET of the address into memory. 0 when the address is refused (no
  // request is made and no completion comes).
  virtual HttpTransfer StartToMemory(const std::string& url, const HttpOptions& options, IHttpListener* listener) = 0;
  // Starts a GET of the address into a temporary file in the folder of
  // `destination` (which itself is never written). 0 when refused.
  virtual HttpTransfer StartToFile(const std::string& url, const std::string& destination, const HttpOptions& options,
                                   IHttpListener* listener) = 0;
  // Stops the transfer (the background work ends at its next read, within the
  // receive time-out) and drops whatever it still reports. Unknown or finished
  // numbers are ignored.
  virtual void Cancel(HttpTransfer transfer) = 0;
};

// An IHttp that refuses every address: for programs and tests that make no
// requests.
IHttp& SemConexao();

// The rules both implementations share.

// The address's scheme in lower case ("https", "http", "ftp"), or empty when the
// text does not begin with a scheme followed by "://".
std::string HttpScheme(std::string_view url);

// True when the options allow the address's scheme.
bool HttpAddressAllowed(std::string_view url, const HttpOptions& options);

// True for the statuses that are followed by hand.
bool HttpIsRedirect(int status);

// A redirect's Location resolved against the address that answered with it:
// absolute addresses stay, "//host/path" takes the scheme, "/path" the scheme and
// host, anything else replaces the last path segment. Empty when the base is not
// an absolute address.
std::string HttpResolveLocation(std::string_view base, std::string_view location);

// The outcome of a reply's headers before its body is read: kOk to go on reading,
// else the failure. `contentLength` is empty when the reply announced no size.
HttpResult HttpCheckHeaders(int status, std::optional<std::uint64_t> contentLength, const HttpOptions& options);

// The outcome once the body has ended after `bytesRead` bytes.
HttpResult HttpCheckBody(std::uint64_t bytesRead, std::optional<std::uint64_t> contentLength, const HttpOptions& options);

}  // namespace vq::platform
