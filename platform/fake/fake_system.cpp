/*
 * Keeps an in-memory tree of Windows paths in one map ordered by PathLess, so lookups, parents and
 * folder listings treat case and both slash kinds alike. Each file-system call trims trailing
 * slashes and checks the refused and unreadable folder lists. Failures go through Fail, which
 * records the reason for LastError, and each change bumps the revision. The set-up calls AddFolder
 * and AddFile build the tree directly, without those checks. The shell-folder, environment, clock
 * and message-pump classes are simple tables and counters, and the pump advances a linked clock on
 * each wait.
 */
#include "platform/fake/fake_system.h"

#include <algorithm>

namespace vq::fake {
namespace {

// Turning both slash kinds into a backslash and ASCII capitals into lower case makes "C:/Data" and
// "c:\DATA" equal under PathLess; bytes outside A–Z pass unchanged.
char Fold(char c) {
  if (c == '/') return '\\';
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

// Trailing slashes are dropped so "C:\a\" and "C:\a" find the same entry, but never below three
// characters, so "C:\" keeps its backslash and stays a root.
std::string TrimSlash(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// Everything before the last slash, or empty when there is none; the drive keeps its slash: "C:\x"
// gives "C:\", while "C:\x\y" gives "C:\x".
std::string Parent(const std::string& path) {
  const auto pos = path.find_last_of("\\/");
  if (pos == std::string::npos) return {};
  return pos == 2 ? path.substr(0, 3) : path.substr(0, pos);  // "C:\" stays a root
}

// A drive alone, "C:" or "C:\", counts as a root: it always exists as a folder and never needs an
// entry in the map.
bool IsRoot(const std::string& path) { return path.size() <= 3 && path.size() >= 2 && path[1] == ':'; }

}  // namespace

// Two paths name the same entry when neither is less than the other under this folded byte-by-byte
// comparison.
bool PathLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Fold(x) < Fold(y); });
}

// Roots answer as folders before any other check. An unreadable folder answers access denied even
// for a file that doesn't exist. A missing path reports not found when its folder exists and path
// not found otherwise: "C:\a\b" gives kNotFound with "C:\a" present and kPathNotFound without it.
std::optional<std::uint32_t> FakeFileSystem::Attributes(const std::string& path) {
  const auto p = TrimSlash(path);
  if (IsRoot(p)) return platform::kAttrDirectory;
  if (Unreadable(p)) {
    Fail(platform::FileError::kAccessDenied);
    return std::nullopt;
  }
  const auto it = entries_.find(p);
  if (it == entries_.end()) {
    Fail(ParentExists(p) ? platform::FileError::kNotFound : platform::FileError::kPathNotFound);
    return std::nullopt;
  }
  return it->second.attributes;
}

bool FakeFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  const auto it = entries_.find(TrimSlash(path));
  if (it == entries_.end()) return Fail(platform::FileError::kNotFound);
  if (Refused(it->first)) return Fail(platform::FileError::kAccessDenied);
  // The directory bit is kept from the entry whatever the caller passes, so a call can never turn
  // a file into a folder or back.
  const auto dirBit = it->second.attributes & platform::kAttrDirectory;
  it->second.attributes = (attributes & ~platform::kAttrDirectory) | dirBit;
  return true;
}

namespace {

// Only the path's own folder is compared, not folders further up: with "C:\sys" listed, "C:\sys\f"
// matches but "C:\sys\sub\f" does not.
bool InOneOf(const std::string& path, const std::vector<std::string>& folders) {
  const std::string pasta = Parent(TrimSlash(path));
  for (const auto& r : folders) {
    if (!PathLess{}(pasta, TrimSlash(r)) && !PathLess{}(TrimSlash(r), pasta)) return true;
  }
  return false;
}

}  // namespace

bool FakeFileSystem::Refused(const std::string& path) const { return InOneOf(path, refusedFolders); }

bool FakeFileSystem::Unreadable(const std::string& path) const { return InOneOf(path, unreadableFolders); }

// A bare name with no slash has no parent and fails, and a drive root always exists. Otherwise the
// parent must be an entry marked as a folder, so a file never serves as a parent.
bool FakeFileSystem::ParentExists(const std::string& path) const {
  const auto parent = Parent(path);
  if (parent.empty()) return false;
  if (IsRoot(parent)) return true;
  const auto it = entries_.find(parent);
  return it != entries_.end() && (it->second.attributes & platform::kAttrDirectory);
}

bool FakeFileSystem::CreateFolder(const std::string& path) {
  const auto p = TrimSlash(path);
  // A failWrites setting, a refused folder or a missing parent all go through FailWrite, which
  // picks access denied, failWritesWith or path not found in that order. An existing entry of
  // either kind then gives kOther.
  if (failWrites || Refused(p) || !ParentExists(p)) return FailWrite(p);
  if (entries_.count(p)) return Fail(platform::FileError::kOther);
  entries_[p] = Entry{platform::kAttrDirectory, {}};
  ++revision_;
  return true;
}

bool FakeFileSystem::RemoveFile(const std::string& path) {
  const auto it = entries_.find(TrimSlash(path));
  if (it == entries_.end()) return Fail(ParentExists(TrimSlash(path)) ? platform::FileError::kNotFound
                                                                        : platform::FileError::kPathNotFound);
  // Existence is checked before failWrites, so a missing file reports not found even while writes
  // are made to fail.
  if (failWrites || Refused(path)) return FailWrite(path);
  if (it->second.attributes & platform::kAttrDirectory) return Fail(platform::FileError::kAccessDenied);
  entries_.erase(it);
  ++revision_;
  return true;
}

bool FakeFileSystem::RemoveFolder(const std::string& path) {
  const auto p = TrimSlash(path);
  const auto it = entries_.find(p);
  if (it == entries_.end() || !(it->second.attributes & platform::kAttrDirectory)) {
    return Fail(ParentExists(p) ? platform::FileError::kNotFound : platform::FileError::kPathNotFound);
  }
  if (failWrites || Refused(p)) return FailWrite(p);
  const PathLess menor;
  // Any entry whose parent is this folder means it is not empty; the whole map is scanned for one.
  for (const auto& entrada : entries_) {
    const std::string pai = Parent(entrada.first);
    if (!menor(pai, p) && !menor(p, pai)) return Fail(platform::FileError::kAccessDenied);  // not empty
  }
  entries_.erase(it);
  ++revision_;
  return true;
}

// A root needs no entry; any other path must be an existing folder. The listing keeps the entries
// whose parent equals the path, holding only the part after the last slash, in the map's
// case-insensitive order.
std::optional<std::vector<platform::FolderEntry>> FakeFileSystem::ListFolder(const std::string& path) {
  const auto p = TrimSlash(path);
  if (!IsRoot(p)) {
    const auto it = entries_.find(p);
    if (it == entries_.end() || !(it->second.attributes & platform::kAttrDirectory)) {
      Fail(platform::FileError::kPathNotFound);
      return std::nullopt;
    }
  }
  const PathLess menor;
  std::vector<platform::FolderEntry> lista;
  for (const auto& [caminho, entrada] : entries_) {
    const std::string pai = Parent(caminho);
    if (menor(pai, p) || menor(p, pai)) continue;
    const auto barra = caminho.find_last_of("\\/");
    lista.push_back({caminho.substr(barra + 1), entrada.attributes});
  }
  return lista;
}

std::optional<std::string> FakeFileSystem::ReadWhole(const std::string& path) {
  const auto p = TrimSlash(path);
  if (Unreadable(p)) {
    Fail(platform::FileError::kAccessDenied);
    return std::nullopt;
  }
  const auto it = entries_.find(p);
  if (it == entries_.end()) {
    Fail(ParentExists(p) ? platform::FileError::kNotFound : platform::FileError::kPathNotFound);
    return std::nullopt;
  }
  if (it->second.attributes & platform::kAttrDirectory) {
    Fail(platform::FileError::kAccessDenied);
    return std::nullopt;
  }
  return it->second.contents;
}

bool FakeFileSystem::WriteWhole(const std::string& path, const std::string& contents, std::uint32_t attributes) {
  const auto p = TrimSlash(path);
  if (failWrites || Refused(p) || !ParentExists(p)) return FailWrite(p);
  const auto it = entries_.find(p);
  if (it != entries_.end() && (it->second.attributes & platform::kAttrDirectory)) {
    return Fail(platform::FileError::kAccessDenied);
  }
  // Writing over an existing file replaces both its contents and its attributes. A zero attributes
  // argument becomes kAttrArchive, so WriteWhole(p, "x") stores an archive file.
  auto& e = entries_[p];
  e.contents = contents;
  e.attributes = attributes ? attributes : platform::kAttrArchive;
  ++revision_;
  return true;
}

bool FakeFileSystem::MoveReplace(const std::string& from, const std::string& to) {
  const auto origem = entries_.find(TrimSlash(from));
  const auto p = TrimSlash(to);
  // The source is checked before failWrites or the target's folder, so a missing source reports
  // not found first.
  if (origem == entries_.end()) return Fail(platform::FileError::kNotFound);
  if (failWrites || Refused(p) || !ParentExists(p)) return FailWrite(p);
  if (origem->second.attributes & platform::kAttrDirectory) return Fail(platform::FileError::kAccessDenied);
  const auto destino = entries_.find(p);
  // Moving a path onto itself, including one that differs only in case, succeeds and changes
  // nothing, not even the revision.
  if (destino == origem) return true;
  if (destino != entries_.end() && (destino->second.attributes & platform::kAttrDirectory)) {
    return Fail(platform::FileError::kAccessDenied);
  }
  // The entry is moved out before erasing so its attributes and contents travel with it; an
  // existing target is overwritten in place.
  Entry e = std::move(origem->second);
  entries_.erase(origem);
  entries_[p] = std::move(e);
  ++revision_;
  return true;
}

void FakeFileSystem::AddFolder(const std::string& path) {
  const auto p = TrimSlash(path);
  // Stops at an empty path, a root, or a path already present, even if that is a file; the
  // recursion adds parents before children.
  if (p.empty() || IsRoot(p) || entries_.count(p)) return;
  AddFolder(Parent(p));
  entries_[p] = Entry{platform::kAttrDirectory, {}};
  ++revision_;
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& contents, std::uint32_t attributes) {
  const auto p = TrimSlash(path);
  // Whatever entry was at the path is replaced, and no refused, failWrites or parent check applies
  // to set-up.
  AddFolder(Parent(p));
  entries_[p] = Entry{attributes, contents};
  ++revision_;
}

std::optional<std::string> FakeShellFolders::SpecialFolder(int csidl) {
  const auto it = folders.find(csidl);
  if (it == folders.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> FakeEnvironment::Variable(const std::string& name) {
  // A linear scan is used because the map's own order is case-sensitive; when two keys differ only
  // by case, the first in that order wins.
  for (const auto& [k, v] : variables) {
    if (!PathLess{}(k, name) && !PathLess{}(name, k)) return v;
  }
  return std::nullopt;
}

void FakeClock::Advance(std::int64_t ms) {
  nowMs += ms;
  // The time of day carries into whole days. From 10:00:00.000, advancing 50,400,000 ms gives a
  // total of 86,400,000, so the day goes up by one and the time becomes 00:00:00.000; only the day
  // field takes the carry.
  std::int64_t total = ((local.hour * 60 + local.minute) * 60 + local.second) * 1000 + local.millisecond + ms;
  std::int64_t days = total / 86400000;
  total %= 86400000;
  local.day += static_cast<int>(days);
  local.hour = static_cast<int>(total / 3600000);
  local.minute = static_cast<int>(total / 60000 % 60);
  local.second = static_cast<int>(total / 1000 % 60);
  local.millisecond = static_cast<int>(total % 1000);
}

void FakeMessagePump::Pump() {
  ++pumps;
  if (onPump) onPump();
}

void FakeMessagePump::WaitForMessage(std::int64_t maxMs) {
  ++waits;
  // A non-positive limit still advances one millisecond, so a waiting loop always moves the clock.
  std::int64_t ms = maxMs > 0 ? maxMs : 1;
  if (nextMessageMs) {
    const std::int64_t proxima = nextMessageMs();
    // A due message shortens the wait: with maxMs 500 and nextMessageMs 200 the clock advances
    // 200, and with 0 it advances 1. A negative answer leaves the full limit.
    if (proxima >= 0 && proxima < ms) ms = proxima > 0 ? proxima : 1;
  }
  if (clock_) clock_->Advance(ms);
}

}  // namespace vq::fake
