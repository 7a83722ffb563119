#pragma once
// In-memory stand-ins for the small system services, for tests and benchmarks.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/system.h"

namespace vq::fake {

// Orders Windows paths as Windows compares them: without regard to case, and with
// "/" and "\" alike.
struct PathLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

// Files and folders by Windows path. Folders must be created before files go in them.
class FakeFileSystem : public platform::IFileSystem {
 public:
  struct Entry {
    std::uint32_t attributes = platform::kAttrArchive;
    std::string contents;
  };

  std::optional<std::uint32_t> Attributes(const std::string& path) override;
  bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  std::optional<std::vector<platform::FolderEntry>> ListFolder(const std::string& path) override;
  std::optional<std::string> ReadWhole(const std::string& path) override;
  bool WriteWhole(const std::string& path, const std::string& contents, std::uint32_t attributes = 0) override;
  bool MoveReplace(const std::string& from, const std::string& to) override;
  platform::FileError LastError() const override { return lastError_; }

  // Test set-up: creates every folder along the path.
  void AddFolder(const std::string& path);
  // Test set-up: a file (and its folders) with the given contents. With
  // kAttrDirectory | kAttrReparsePoint it stands for a junction, which lists as
  // the folder it sits in reports it.
  void AddFile(const std::string& path, const std::string& contents, std::uint32_t attributes = platform::kAttrArchive);
  // Makes writes fail, as a full disk or a read-only medium would, with this
  // reason.
  bool failWrites = false;
  platform::FileError failWritesWith = platform::FileError::kAccessDenied;
  // Folders whose files a write, move, removal or change of attributes may not
  // touch (access denied), as the system folder refuses a standard user.
  std::vector<std::string> refusedFolders;
  // Folders whose files may not even be looked at: their attributes and contents
  // are refused (access denied), as a folder's permissions can refuse an account.
  std::vector<std::string> unreadableFolders;
  // Counts the changes to files and folders, so that a reader can keep what it
  // parsed out of a file until something changes.
  std::uint64_t Revision() const { return revision_; }

  const std::map<std::string, Entry, PathLess>& entries() const { return entries_; }

 private:
  bool ParentExists(const std::string& path) const;
  bool Fail(platform::FileError e) {
    lastError_ = e;
    return false;
  }
  // A write that failWrites or refusedFolders stops, or a missing folder.
  bool Refused(const std::string& path) const;
  bool Unreadable(const std::string& path) const;
  bool FailWrite(const std::string& path) {
    if (Refused(path)) return Fail(platform::FileError::kAccessDenied);
    return Fail(failWrites ? failWritesWith : platform::FileError::kPathNotFound);
  }
  std::map<std::string, Entry, PathLess> entries_;
  platform::FileError lastError_ = platform::FileError::kNone;
  std::uint64_t revision_ = 0;
};

class FakeShellFolders : public platform::IShellFolders {
 public:
  std::map<int, std::string> folders{{35, "C:\\ProgramData"}, {36, "C:\\windows"}, {41, "C:\\windows\\syswow64"}};
  std::optional<std::string> SpecialFolder(int csidl) override;
};

class FakeEnvironment : public platform::IEnvironment {
 public:
  std::map<std::string, std::string> variables{{"TEMP", "C:\\users\\user\\Temp"}};
  std::string systemTemp = "C:\\users\\user\\Temp\\";
  std::optional<std::string> Variable(const std::string& name) override;
  std::string SystemTempPath() override { return systemTemp; }
};

// A clock that moves only when told to. Waiting for a message advances it, so code
// that waits in a loop terminates against it.
class FakeClock : public platform::IClock {
 public:
  std::int64_t nowMs = 0;
  LocalTime local{2026, 12, 14, 10, 0, 0, 0};
  std::int64_t MonotonicMs() override { return nowMs; }
  LocalTime Now() override { return local; }
  void Advance(std::int64_t ms);
};

class FakeMessagePump : public platform::IMessagePump {
 public:
  explicit FakeMessagePump(FakeClock* clock = nullptr) : clock_(clock) {}
  int pumps = 0;
  int waits = 0;
  // Runs on every Pump(): a test's stand-in for the handlers that a yield lets run.
  std::function<void()> onPump;
  // When set: milliseconds until a stand-in delivers its next message (negative
  // for none). A wait then ends when that message is due, as a real one would.
  std::function<std::int64_t()> nextMessageMs;
  // A quit has reached the thread (a stand-in sets it, from onPump for instance).
  bool quitPosted = false;
  void Pump() override;
  void WaitForMessage(std::int64_t maxMs) override;
  bool QuitPosted() override { return quitPosted; }

 private:
  FakeClock* clock_;
};

}  // namespace vq::fake
