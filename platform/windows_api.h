#pragma once
// The window functions that the engine uses on other programs' windows.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vq::platform {

using Hwnd = std::uintptr_t;  // a window handle; 0 is "no window"

inline constexpr unsigned kWmNull = 0x0000;
inline constexpr unsigned kWmClose = 0x0010;
inline constexpr unsigned kWmQuit = 0x0012;
inline constexpr unsigned kGwHwndFirst = 0;
inline constexpr unsigned kGwHwndNext = 2;

class IWindowsApi {
 public:
  virtual ~IWindowsApi() = default;
  virtual Hwnd GetForegroundWindow() = 0;
  // GetWindow with GW_HWNDFIRST / GW_HWNDNEXT.
  virtual Hwnd GetWindow(Hwnd hwnd, unsigned command) = 0;
  virtual int GetWindowTextLength(Hwnd hwnd) = 0;
  // GetWindowTextA into `buffer`, which holds maxCount characters with the
  // closing NUL: the number of characters copied (0 for none or no window).
  virtual int GetWindowText(Hwnd hwnd, char* buffer, int maxCount) = 0;
  // The same into a text of its own.
  std::string GetWindowText(Hwnd hwnd, int maxCount) {
    if (maxCount <= 0) return {};
    std::string texto(static_cast<std::size_t>(maxCount), '\0');
    const int n = GetWindowText(hwnd, texto.data(), maxCount);
    texto.resize(n > 0 && n < maxCount ? static_cast<std::size_t>(n) : 0);
    return texto;
  }
  // GetClassNameA into a buffer of maxCount characters: what it copied.
  virtual std::string GetClassName(Hwnd hwnd, int maxCount) = 0;
  virtual bool PostMessage(Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  // SendMessageTimeoutA with SMTO_ABORTIFHUNG: false when it failed or timed out.
  virtual bool SendMessageTimeout(Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                                  unsigned timeoutMs) = 0;
  // SendMessageCallbackA without waiting: `respondeu` runs on this thread, in a
  // later pump, once the window has handled the message. False when the message
  // could not be sent; then `respondeu` never runs. (Helpers that send nothing
  // may leave it as it is.)
  virtual bool SendMessageCallback(Hwnd hwnd, unsigned msg, std::function<void()> respondeu) { return false; }
  // FindWindowExA; a null class or title means "any".
  virtual Hwnd FindWindowEx(Hwnd parent, Hwnd childAfter, const std::string* className,
                            const std::string* title) = 0;
  virtual bool IsWindow(Hwnd hwnd) = 0;
  virtual std::uint32_t GetWindowProcessId(Hwnd hwnd) = 0;
  virtual std::uint32_t CurrentProcessId() = 0;
};

class IShellApi {
 public:
  virtual ~IShellApi() = default;
  // ShellExecuteA: the value it returns (above 32 means success).
  virtual std::intptr_t ShellExecute(Hwnd owner, const std::string& verb, const std::string& file,
                                     const std::string& parameters, const std::string& directory, int show) = 0;
  // PlaySoundA of a wave file, asynchronous and silent when the file is missing.
  virtual bool PlaySoundFile(const std::string& path) = 0;
};

}  // namespace vq::platform
