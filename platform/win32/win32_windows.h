/*
 * Declares the window and shell back ends; each method forwards to one Windows function, after the
 * implementation file undoes the A/W macros that share these names.
 */
#pragma once
// The real window and shell functions.
#include "platform/windows_api.h"

namespace vq::win32 {

class Win32WindowsApi : public platform::IWindowsApi {
 public:
  platform::Hwnd GetForegroundWindow() override;
  platform::Hwnd GetWindow(platform::Hwnd hwnd, unsigned command) override;
  int GetWindowTextLength(platform::Hwnd hwnd) override;
  using platform::IWindowsApi::GetWindowText;
  int GetWindowText(platform::Hwnd hwnd, char* buffer, int maxCount) override;
  std::string GetClassName(platform::Hwnd hwnd, int maxCount) override;
  bool PostMessage(platform::Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool SendMessageTimeout(platform::Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                          unsigned timeoutMs) override;
  // Overrides the base's version, which only returns false.
  bool SendMessageCallback(platform::Hwnd hwnd, unsigned msg, std::function<void()> respondeu) override;
  platform::Hwnd FindWindowEx(platform::Hwnd parent, platform::Hwnd childAfter, const std::string* className,
                              const std::string* title) override;
  bool IsWindow(platform::Hwnd hwnd) override;
  std::uint32_t GetWindowProcessId(platform::Hwnd hwnd) override;
  std::uint32_t CurrentProcessId() override;
};

class Win32ShellApi : public platform::IShellApi {
 public:
  std::intptr_t ShellExecute(platform::Hwnd owner, const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory, int show) override;
  // Returns as soon as playback starts, since the sound is asynchronous.
  bool PlaySoundFile(const std::string& path) override;
};

}  // namespace vq::win32
