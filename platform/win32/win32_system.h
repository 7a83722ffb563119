/*
 * Declares the Windows-backed file system, shell folders, environment, clock and message pump.
 * Each file call but ReadWholeUpTo notes why it failed through Fail and ErroDeArquivo; a success
 * leaves that note alone, so LastError is meaningful only right after a failure.
 */
#pragma once
// The real system services, on the Windows functions.
#include "platform/file_system.h"
#include "platform/system.h"

namespace vq::win32 {

// The kind of a Windows error code (GetLastError) that a file call gave.
platform::FileError ErroDeArquivo(unsigned long codigo);

class Win32FileSystem : public platform::IFileSystem {
 public:
  std::optional<std::uint32_t> Attributes(const std::string& path) override;
  bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  std::optional<std::vector<platform::FolderEntry>> ListFolder(const std::string& path) override;
  std::optional<std::string> ReadWhole(const std::string& path) override;
  std::optional<std::string> ReadWholeUpTo(const std::string& path, std::uint64_t maxBytes) override;
  // The contents go first to path plus ".tmp", replacing path once flushed; attributes 0 keeps
  // them normal.
  bool WriteWhole(const std::string& path, const std::string& contents, std::uint32_t attributes = 0) override;
  bool MoveReplace(const std::string& from, const std::string& to) override;
  platform::FileError LastError() const override { return lastError_; }

 private:
  // Notes why the Windows call just made failed; returns false.
  bool Fail();
  // Starts as kNone and keeps the last failure's kind until the next failure.
  platform::FileError lastError_ = platform::FileError::kNone;
};

class Win32ShellFolders : public platform::IShellFolders {
 public:
  std::optional<std::string> SpecialFolder(int csidl) override;
};

class Win32Environment : public platform::IEnvironment {
 public:
  std::optional<std::string> Variable(const std::string& name) override;
  std::string SystemTempPath() override;
};

class Win32Clock : public platform::IClock {
 public:
  std::int64_t MonotonicMs() override;
  std::int64_t MonotonicUs() override;
  LocalTime Now() override;
};

class Win32MessagePump : public platform::IMessagePump {
 public:
  void Pump() override;
  void WaitForMessage(std::int64_t maxMs) override;
  bool QuitPosted() override { return quit_; }

  // While set, Pump takes only posted, sent and paint messages, leaving keys and clicks for an
  // open menu's loop.
  void DeixaEntradaAoMenu(bool deixa) override { deixaEntrada_ = deixa; }

 private:
  // Once a quit has been seen this stays true.
  bool quit_ = false;
  bool deixaEntrada_ = false;
};

}  // namespace vq::win32
