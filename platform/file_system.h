#pragma once
// Files and folders by Windows path (Windows-1252 text).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq::platform {

inline constexpr std::uint32_t kAttrReadOnly = 0x1;
inline constexpr std::uint32_t kAttrHidden = 0x2;
inline constexpr std::uint32_t kAttrSystem = 0x4;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrArchive = 0x20;
inline constexpr std::uint32_t kAttrNormal = 0x80;
// A junction or a symbolic link.
inline constexpr std::uint32_t kAttrReparsePoint = 0x400;

// One entry of a folder: its name alone, and its attributes as the folder
// reports them (a link's own, not those of what it points to).
struct FolderEntry {
  std::string name;
  std::uint32_t attributes = 0;
  bool operator==(const FolderEntry&) const = default;
};

// Why a call failed, in the kinds a caller tells apart.
enum class FileError {
  kNone,
  kNotFound,      // no such file
  kPathNotFound,  // no such folder
  kAccessDenied,  // refused, read-only, or in use by another program
  kDiskFull,
  kOther,
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // GetFileAttributesA; nullopt when nothing exists at the path.
  virtual std::optional<std::uint32_t> Attributes(const std::string& path) = 0;
  virtual bool SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
  // Creates one folder (its parent must exist).
  virtual bool CreateFolder(const std::string& path) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
  // Removes one empty folder.
  virtual bool RemoveFolder(const std::string& path) = 0;
  // The entries of a folder, in no particular order, without "." and "..";
  // nullopt when the path is no folder that can be read.
  virtual std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path) = 0;
  // The whole file; nullopt when it cannot be read.
  virtual std::optional<std::string> ReadWhole(const std::string& path) = 0;
  // The same for a file of at most maxBytes; a larger one is not read (nullopt).
  virtual std::optional<std::string> ReadWholeUpTo(const std::string& path, std::uint64_t maxBytes) {
    auto data = ReadWhole(path);
    if (data && data->size() > maxBytes) return std::nullopt;
    return data;
  }
  // Writes a temporary file beside the target and moves it over the target, so a
  // crash or a full disk never leaves a half-written file. Attributes are the new
  // file's attributes (0 keeps the defaults).
  virtual bool WriteWhole(const std::string& path, const std::string& contents, std::uint32_t attributes = 0) = 0;
  // Moves a file over another one in one step (MoveFileEx with REPLACE_EXISTING
  // and WRITE_THROUGH); the moved file keeps its own attributes. On failure both
  // stay as they were.
  virtual bool MoveReplace(const std::string& from, const std::string& to) = 0;
  // Why the last call that failed (false or nullopt) failed.
  virtual FileError LastError() const = 0;
};

}  // namespace vq::platform
