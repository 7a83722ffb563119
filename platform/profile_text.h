#pragma once
// An INI file's text parsed once, exactly as the Windows profile-string
// functions parse it (GetPrivateProfileStringA, WritePrivateProfileStringA).
// The in-memory profile functions are built on it, and the differential test
// holds them against the real ones; a reader that needs many keys of one file
// reads the file once and asks this instead of calling the profile functions
// once per key.
//
// The rules: a line ends at CR or LF; blanks (space, tab, VT, FF, Ctrl-Z) around
// a line, a name and a value go; a line "[name]" opens a section (up to its last
// "]"; without one it is an ordinary key line); a key line is "name=value", or
// just a name; names and values end at a NUL byte; names match without regard
// to the case of the ASCII letters only; the first section of a name and the
// first key of a name in it are the ones found. Lookups cost a hash, not a walk
// through the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vq::platform {

class ProfileText {
 public:
  // An empty file.
  ProfileText();
  explicit ProfileText(std::string_view text);

  // The value GetPrivateProfileStringA copies for this key into a buffer of
  // bufferSize characters (quotes dropped, cut to bufferSize - 1), or nullopt
  // when the file has no such section or key, or the key's line has no "=".
  // Section and key are trimmed and end at a NUL, as the function takes them.
  std::optional<std::string> Get(std::string_view section, std::string_view key, std::uint32_t bufferSize) const;

  // WritePrivateProfileStringA's change to the parsed file; false when the file
  // would stay as it is.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // WritePrivateProfileStringA with no value (deletes the key); false when there
  // was no such key.
  bool Delete(std::string_view section, std::string_view key);
  // The file as the profile functions write it back after a change: every line
  // as parsed (up to its first NUL), and no header for a section without a name.
  std::string Serialize() const;

 private:
  struct Key {
    std::string name;
    std::optional<std::string> value;  // none for a line without "="
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
    std::unordered_map<std::string, std::size_t> firstKey;  // folded name -> index
  };

  Section& AddSection(std::string name);
  static void AddKey(Section& section, Key key);
  static void Reindex(Section& section);
  const Section* FindSection(std::string_view name) const;
  static const Key* FindKey(const Section& section, std::string_view name);

  // The first section holds the lines above any section header; it has no name
  // and writes no header.
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> firstSection_;  // folded name -> index
};

// What GetPrivateProfileStringA copies out of a value (the file's or the
// caller's default) into a buffer of bufferSize characters: one pair of
// matching quotes around it is dropped, and it is cut to fit with its NUL.
std::string ProfileCopyOut(std::string_view value, std::uint32_t bufferSize);

// The caller's default as GetPrivateProfileStringA uses it: up to a NUL, without
// trailing blanks, though never without its first character.
std::string_view ProfileDefault(std::string_view value);

}  // namespace vq::platform
