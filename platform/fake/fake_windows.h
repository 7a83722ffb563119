#pragma once
// A desktop in memory: top-level windows in Z order (first = top), their
// children, and a log of every message sent or posted to them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows_api.h"

namespace vq::fake {

class FakeWindowsApi : public platform::IWindowsApi {
 public:
  struct Window {
    platform::Hwnd hwnd = 0;
    std::string cls;
    std::string title;
    std::uint32_t pid = 1000;
    platform::Hwnd parent = 0;
    bool closesOnRequest = true;  // WM_CLOSE destroys it (and its children)
    bool hung = false;            // a sent message times out; a callback waits
  };
  struct Message {
    platform::Hwnd hwnd;
    unsigned msg;
    bool sent;               // true: SendMessageTimeout, false: PostMessage
    unsigned timeoutMs = 0;  // the limit a sent message was given
  };

  // Adds a top-level window below the others (or a child when parent is set);
  // returns its handle.
  platform::Hwnd Add(const std::string& cls, const std::string& title, std::uint32_t pid = 1000,
                     platform::Hwnd parent = 0);
  Window* Find(platform::Hwnd hwnd);
  void Remove(platform::Hwnd hwnd);
  std::vector<Message> MessagesTo(platform::Hwnd hwnd) const;

  platform::Hwnd foreground = 0;
  std::uint32_t ownPid = 1;
  std::vector<Window> windows;  // Z order, top first (children anywhere)
  std::vector<Message> messages;
  // Counts calls, for checks on what a tick reads.
  int titleReads = 0;
  int titleLengthReads = 0;
  int classReads = 0;
  // Runs on every title read: stands in for the time a read takes.
  std::function<void()> onTitleRead;

  platform::Hwnd GetForegroundWindow() override { return foreground; }
  platform::Hwnd GetWindow(platform::Hwnd hwnd, unsigned command) override;
  int GetWindowTextLength(platform::Hwnd hwnd) override;
  using platform::IWindowsApi::GetWindowText;
  int GetWindowText(platform::Hwnd hwnd, char* buffer, int maxCount) override;
  std::string GetClassName(platform::Hwnd hwnd, int maxCount) override;
  bool PostMessage(platform::Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool SendMessageTimeout(platform::Hwnd hwnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                          unsigned timeoutMs) override;
  // Keeps the callback until Answer() runs it.
  bool SendMessageCallback(platform::Hwnd hwnd, unsigned msg, std::function<void()> respondeu) override;
  platform::Hwnd FindWindowEx(platform::Hwnd parent, platform::Hwnd childAfter, const std::string* className,
                              const std::string* title) override;
  // The window reads its messages again (it is no longer hung): the callbacks of
  // the messages sent to it run, as a later pump would run them.
  void Answer(platform::Hwnd hwnd);
  std::size_t PendingCallbacks() const { return callbacks_.size(); }
  bool IsWindow(platform::Hwnd hwnd) override { return Find(hwnd) != nullptr; }
  std::uint32_t GetWindowProcessId(platform::Hwnd hwnd) override;
  std::uint32_t CurrentProcessId() override { return ownPid; }

 private:
  void Deliver(platform::Hwnd hwnd, unsigned msg);
  platform::Hwnd next_ = 0x100;
  std::vector<std::pair<platform::Hwnd, std::function<void()>>> callbacks_;
};

class FakeShellApi : public platform::IShellApi {
 public:
  struct Call {
    std::string verb, file, parameters, directory;
    int show;
  };
  std::vector<Call> executed;
  std::vector<std::string> sounds;
  std::intptr_t result = 42;
  std::intptr_t ShellExecute(platform::Hwnd, const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory, int show) override {
    executed.push_back({verb, file, parameters, directory, show});
    return result;
  }
  bool PlaySoundFile(const std::string& path) override {
    sounds.push_back(path);
    return true;
  }
};

}  // namespace vq::fake
