#pragma once
// Small services of the operating system: special folders, the environment, the
// clock and the message loop.
#include <cstdint>
#include <optional>
#include <string>

namespace vq::platform {

class IShellFolders {
 public:
  virtual ~IShellFolders() = default;
  // SHGetSpecialFolderLocation + SHGetPathFromIDListA: the path without a trailing
  // backslash, or nullopt when the shell does not know the folder.
  virtual std::optional<std::string> SpecialFolder(int csidl) = 0;
};

class IEnvironment {
 public:
  virtual ~IEnvironment() = default;
  virtual std::optional<std::string> Variable(const std::string& name) = 0;
  // The system's own temporary folder (GetTempPathA), with its trailing backslash.
  virtual std::string SystemTempPath() = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  // Monotonic milliseconds: never goes back, unaffected by the wall clock.
  virtual std::int64_t MonotonicMs() = 0;
  // Monotonic microseconds, for spans shorter than the millisecond clock's tick.
  virtual std::int64_t MonotonicUs() { return MonotonicMs() * 1000; }
  // Local wall-clock time.
  struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
  };
  virtual LocalTime Now() = 0;
};

class IMessagePump {
 public:
  virtual ~IMessagePump() = default;
  // Dispatches every message that is pending and returns (PeekMessage loop).
  virtual void Pump() = 0;
  // Waits until a message arrives or the time is up, then returns.
  virtual void WaitForMessage(std::int64_t maxMs) = 0;
  // True once Pump() has met a quit (WM_QUIT, whether posted to the thread or to
  // one of its windows). Pumps that never meet one need not say so.
  virtual bool QuitPosted() { return false; }
  // While a pop-up menu is open, its own loop reads the user's keys and clicks:
  // Pump then leaves them in the queue and dispatches the rest.
  virtual void DeixaEntradaAoMenu(bool /*deixa*/) {}
};

}  // namespace vq::platform
