/*
 * Carries out the platform window and shell interfaces on the ANSI Windows functions. Window
 * handles cross the interface as integers, turned into HWNDs by H and back by P. Text results are
 * clamped so that a failed or overlong copy reads as empty. SendMessageCallback hands a heap-held
 * function to Respondeu, which Windows calls later on this thread.
 */
#include "platform/win32/win32_windows.h"

#include <windows.h>
// After <windows.h>, which they need.
#include <mmsystem.h>
#include <shellapi.h>

#include <memory>
#include <vector>

// The interface's method names are also the names of <windows.h>'s A/W macros.
#undef GetWindowText
#undef GetWindowTextLength
#undef GetClassName
#undef PostMessage
#undef SendMessageTimeout
#undef SendMessageCallback
#undef FindWindowEx
#undef ShellExecute

namespace vq::win32 {

namespace {

HWND H(platform::Hwnd h) { return reinterpret_cast<HWND>(h); }
platform::Hwnd P(HWND h) { return reinterpret_cast<platform::Hwnd>(h); }
// Empty text becomes null so ShellExecuteA falls back to its defaults, such as the default verb.
const char* TextoOuNulo(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

void CALLBACK Respondeu(HWND, UINT, ULONG_PTR dados, LRESULT) {
  // Taking ownership here deletes the function once it has run, so each answered message frees its
  // own copy.
  const std::unique_ptr<std::function<void()>> respondeu(reinterpret_cast<std::function<void()>*>(dados));
  if (*respondeu) (*respondeu)();
}

}  // namespace

platform::Hwnd Win32WindowsApi::GetForegroundWindow() { return P(::GetForegroundWindow()); }

platform::Hwnd Win32WindowsApi::GetWindow(platform::Hwnd hwnd, unsigned command) {
  return P(::GetWindow(H(hwnd), command));
}

int Win32WindowsApi::GetWindowTextLength(platform::Hwnd hwnd) { return ::GetWindowTextLengthA(H(hwnd)); }

int Win32WindowsApi::GetWindowText(platform::Hwnd hwnd, char* buffer, int maxCount) {
  if (maxCount <= 0) return 0;
  const int n = ::GetWindowTextA(H(hwnd), buffer, maxCount);
  // A count of 0, or one that would leave no room for the NUL, yields 0; with maxCount 5 a return
  // of 4 is kept.
  return n > 0 && n < maxCount ? n : 0;
}

std::string Win32WindowsApi::GetClassName(platform::Hwnd hwnd, int maxCount) {
  if (maxCount <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(maxCount), '\0');
  const int n = ::GetClassNameA(H(hwnd), buffer.data(), maxCount);
  return std::string(buffer.data(), n > 0 && n < maxCount ? static_cast<size_t>(n) : 0);
}

bool Win32WindowsApi::PostMessage(platform::Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
  return ::PostMessageA(H(hwnd), msg, wParam, lParam) != 0;
}

bool Win32WindowsApi::SendMessageTimeout(platform::Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                                         unsigned timeoutMs) {
  DWORD_PTR result = 0;
  // The window's own result is dropped; true means only that the message was handled in time, and
  // a hung window gives false at once.
  return ::SendMessageTimeoutA(H(hwnd), msg, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

bool Win32WindowsApi::SendMessageCallback(platform::Hwnd hwnd, unsigned msg, std::function<void()> respondeu) {
  // The callback owns the function once the message is on its way; a window that
  // never answers keeps that small object for good.
  auto dados = std::make_unique<std::function<void()>>(std::move(respondeu));
  if (!::SendMessageCallbackA(H(hwnd), msg, 0, 0, Respondeu, reinterpret_cast<ULONG_PTR>(dados.get()))) return false;
  // Ownership passes to Windows only after a successful send; on failure dados still deletes the
  // function.
  dados.release();
  return true;
}

platform::Hwnd Win32WindowsApi::FindWindowEx(platform::Hwnd parent, platform::Hwnd childAfter,
                                             const std::string* className, const std::string* title) {
  return P(::FindWindowExA(H(parent), H(childAfter), className ? className->c_str() : nullptr,
                           title ? title->c_str() : nullptr));
}

// 0 is "no window" and answers false without asking Windows.
bool Win32WindowsApi::IsWindow(platform::Hwnd hwnd) { return hwnd != 0 && ::IsWindow(H(hwnd)) != 0; }

std::uint32_t Win32WindowsApi::GetWindowProcessId(platform::Hwnd hwnd) {
  DWORD pid = 0;
  // A window that Windows does not know gives 0 instead of a process id.
  return ::GetWindowThreadProcessId(H(hwnd), &pid) != 0 ? pid : 0;
}

std::uint32_t Win32WindowsApi::CurrentProcessId() { return ::GetCurrentProcessId(); }

std::intptr_t Win32ShellApi::ShellExecute(platform::Hwnd owner, const std::string& verb, const std::string& file,
                                          const std::string& parameters, const std::string& directory, int show) {
  // The HINSTANCE result is returned as a number for the caller to compare with 32.
  return reinterpret_cast<std::intptr_t>(::ShellExecuteA(H(owner), TextoOuNulo(verb), file.c_str(),
                                                         TextoOuNulo(parameters), TextoOuNulo(directory), show));
}

bool Win32ShellApi::PlaySoundFile(const std::string& path) {
  // No default sound in place of a missing file: a missing file plays nothing.
  return ::PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT) != 0;
}

}  // namespace vq::win32
