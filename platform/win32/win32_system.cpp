#include "platform/win32/win32_system.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "platform/win32/scoped.h"
#include "platform/win32/teclado.h"

namespace vq::win32 {

platform::FileError ErroDeArquivo(unsigned long codigo) {
  switch (codigo) {
    case ERROR_FILE_NOT_FOUND:
      return platform::FileError::kNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    // A folder that is not there, or is a file: GetTempFileName says so this way.
    case ERROR_DIRECTORY:
      return platform::FileError::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return platform::FileError::kAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return platform::FileError::kDiskFull;
    default:
      return platform::FileError::kOther;
  }
}

bool Win32FileSystem::Fail() {
  lastError_ = ErroDeArquivo(GetLastError());
  return false;
}

std::optional<std::uint32_t> Win32FileSystem::Attributes(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) {
    Fail();
    return std::nullopt;
  }
  return a;
}

bool Win32FileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  return SetFileAttributesA(path.c_str(), attributes) != 0 || Fail();
}

bool Win32FileSystem::CreateFolder(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != 0 || Fail();
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
  // Hidden, system or read-only files delete like any other.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileA(path.c_str()) != 0 || Fail();
}

bool Win32FileSystem::RemoveFolder(const std::string& path) {
  return RemoveDirectoryA(path.c_str()) != 0 || Fail();
}

std::optional<std::vector<platform::FolderEntry>> Win32FileSystem::ListFolder(const std::string& path) {
  std::string pasta = path;
  while (pasta.size() > 3 && (pasta.back() == '\\' || pasta.back() == '/')) pasta.pop_back();
  if (!pasta.empty() && pasta.back() != '\\' && pasta.back() != '/') pasta += '\\';
  WIN32_FIND_DATAA dados;
  // FindFirstFile reports a link with its own attributes and does not enter it.
  const UniqueFind busca(
      FindFirstFileExA((pasta + "*").c_str(), FindExInfoBasic, &dados, FindExSearchNameMatch, nullptr, 0));
  if (!busca.valid()) {
    const DWORD erro = GetLastError();
    const DWORD atributos = GetFileAttributesA(path.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES || !(atributos & FILE_ATTRIBUTE_DIRECTORY)) {
      lastError_ = platform::FileError::kPathNotFound;
      return std::nullopt;
    }
    // The root of an empty drive has no "." to find.
    if (erro == ERROR_FILE_NOT_FOUND) return std::vector<platform::FolderEntry>{};
    lastError_ = ErroDeArquivo(erro);
    return std::nullopt;
  }
  std::vector<platform::FolderEntry> lista;
  do {
    const std::string nome = dados.cFileName;
    if (nome == "." || nome == "..") continue;
    lista.push_back({nome, dados.dwFileAttributes});
  } while (FindNextFileA(busca.get(), &dados));
  // A list cut short would hide what else the folder holds.
  if (GetLastError() != ERROR_NO_MORE_FILES) {
    Fail();
    return std::nullopt;
  }
  return lista;
}

std::optional<std::string> Win32FileSystem::ReadWhole(const std::string& path) {
  UniqueHandle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) {
    Fail();
    return std::nullopt;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.get(), &size)) {
    Fail();
    return std::nullopt;
  }
  if (size.QuadPart > (1LL << 30)) {
    lastError_ = platform::FileError::kOther;
    return std::nullopt;
  }
  std::string data(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  if (!data.empty() && (!::ReadFile(f.get(), data.data(), static_cast<DWORD>(data.size()), &got, nullptr) ||
                        got != data.size())) {
    Fail();
    return std::nullopt;
  }
  return data;
}

// The size is asked first, so that a file over the limit is never read.
std::optional<std::string> Win32FileSystem::ReadWholeUpTo(const std::string& path, std::uint64_t maxBytes) {
  UniqueHandle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.get(), &size) || static_cast<std::uint64_t>(size.QuadPart) > maxBytes) return std::nullopt;
  std::string data(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  if (!data.empty() && (!::ReadFile(f.get(), data.data(), static_cast<DWORD>(data.size()), &got, nullptr) ||
                        got != data.size())) {
    return std::nullopt;
  }
  return data;
}

bool Win32FileSystem::WriteWhole(const std::string& path, const std::string& contents, std::uint32_t attributes) {
  const std::string temp = path + ".tmp";
  SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  {
    UniqueHandle f(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.valid()) return Fail();
    DWORD written = 0;
    const bool ok = contents.empty() ||
                    (WriteFile(f.get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                     written == contents.size());
    if (!ok || !FlushFileBuffers(f.get())) {
      Fail();
      f.reset();
      DeleteFileA(temp.c_str());
      return false;
    }
  }
  // A hidden or system target refuses to be replaced; clear its attributes first.
  const DWORD antes = GetFileAttributesA(path.c_str());
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail();
    DeleteFileA(temp.c_str());
    // The old file stays, with the attributes it had.
    if (antes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(path.c_str(), antes);
    return false;
  }
  if (attributes) SetFileAttributesA(path.c_str(), attributes);
  return true;
}

bool Win32FileSystem::MoveReplace(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 || Fail();
}

std::optional<std::string> Win32ShellFolders::SpecialFolder(int csidl) {
  PIDLIST_ABSOLUTE pidl = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &pidl)) || !pidl) return std::nullopt;
  char buffer[MAX_PATH + 1] = {};
  const BOOL ok = SHGetPathFromIDListA(pidl, buffer);
  CoTaskMemFree(pidl);
  if (!ok) return std::nullopt;
  return std::string(buffer);
}

std::optional<std::string> Win32Environment::Variable(const std::string& name) {
  const DWORD needed = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::vector<char> buffer(needed + 1);
  const DWORD got = GetEnvironmentVariableA(name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  if (got == 0 || got >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), got);
}

std::string Win32Environment::SystemTempPath() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD got = GetTempPathA(sizeof buffer, buffer);
  if (got == 0 || got > MAX_PATH) return "C:\\";
  return std::string(buffer, got);
}

std::int64_t Win32Clock::MonotonicMs() { return static_cast<std::int64_t>(GetTickCount64()); }

std::int64_t Win32Clock::MonotonicUs() {
  LARGE_INTEGER agora{}, frequencia{};
  if (!QueryPerformanceCounter(&agora) || !QueryPerformanceFrequency(&frequencia) || frequencia.QuadPart <= 0) {
    return MonotonicMs() * 1000;
  }
  return agora.QuadPart / frequencia.QuadPart * 1000000 + agora.QuadPart % frequencia.QuadPart * 1000000 / frequencia.QuadPart;
}

platform::IClock::LocalTime Win32Clock::Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

void Win32MessagePump::Pump() {
  // A key or click taken here while a menu is open would reach the menu's window
  // procedure, which ignores it, instead of the menu's loop: the choice is lost.
  const UINT filtro = deixaEntrada_ ? PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT : 0;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | filtro)) {
    if (msg.message == WM_QUIT) {
      quit_ = true;
      // Keep the quit for the main loop, which ends the program on it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    teclado::Despacha(msg);
  }
}

void Win32MessagePump::WaitForMessage(std::int64_t maxMs) {
  // Callers pump first, so only messages that arrive from now on matter; a quit
  // that Pump() kept for the main loop must not end the wait early every time.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(maxMs < 0 ? 0 : maxMs), QS_ALLINPUT, 0);
}

}  // namespace vq::win32
