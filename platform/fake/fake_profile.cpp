#include "platform/fake/fake_profile.h"

#include <string_view>
#include <vector>

// The profile functions read the whole file into sections and keys, and a write
// that changes anything saves that structure back as a fresh file: blank lines
// go, blanks around names and values go, every line ends in CR LF. A write that
// changes nothing leaves the file untouched. Names are matched without regard to
// the case of the ASCII letters only (accented capitals are not folded).
namespace vq::fake {
namespace {

struct Key {
  std::string name;
  std::optional<std::string> value;  // none for a line without "="
};

struct Section {
  std::string name;
  std::vector<Key> keys;
};

// The first section holds the lines above any section header; it has no name
// and writes no header.
using Profile = std::vector<Section>;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a' || c == '\r' || c == '\n';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Names and values end at a NUL byte, as C strings do.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

Profile Parse(std::string_view text) {
  Profile profile{Section{}};
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A line ends at CR or LF, whichever comes first; a run of them is one break.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end;
    while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
    if (line.empty()) continue;

    if (line.front() == '[') {
      const auto close = line.rfind(']');
      if (close != std::string_view::npos) {
        profile.push_back(Section{std::string(UpToNul(Trim(line.substr(1, close - 1)))), {}});
        continue;
      }
      // Without its closing bracket the line is an ordinary key line.
    }

    std::string_view name = line;
    std::optional<std::string> value;
    const auto eq = line.find('=');
    if (eq != std::string_view::npos) {
      name = TrimRight(line.substr(0, eq));
      value = std::string(UpToNul(TrimLeft(line.substr(eq + 1))));
    }
    auto& keys = profile.back().keys;
    // A line whose name is empty right after another such line is dropped.
    if (name.empty() && !keys.empty() && keys.back().name.empty()) continue;
    keys.push_back(Key{std::string(UpToNul(name)), std::move(value)});
  }
  return profile;
}

std::string Serialize(const Profile& profile) {
  std::string out;
  for (const auto& section : profile) {
    if (!section.name.empty()) out += "[" + section.name + "]\r\n";
    for (const auto& key : section.keys) {
      out += key.name;
      if (key.value) out += "=" + *key.value;
      out += "\r\n";
    }
  }
  return out;
}

Section* FindSection(Profile& profile, std::string_view name) {
  for (auto& section : profile) {
    if (SameName(section.name, name)) return &section;
  }
  return nullptr;
}

Key* FindKey(Section& section, std::string_view name) {
  for (auto& key : section.keys) {
    if (SameName(key.name, name)) return &key;
  }
  return nullptr;
}

// A value as the caller receives it: one pair of matching quotes around it is
// dropped, and it is cut to fit the buffer with its terminating NUL.
std::string CopyOut(std::string_view value, std::uint32_t bufferSize) {
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  if (quoted) value.remove_prefix(1);
  std::string out(value.substr(0, bufferSize - 1));
  // The closing quote goes only when the buffer could hold all of the value.
  if (quoted && bufferSize >= value.size() && !out.empty()) out.pop_back();
  return out;
}

// The default loses its trailing blanks, though never its first character.
std::string_view TrimDefault(std::string_view value) {
  while (value.size() > 1 && value.back() == ' ') value.remove_suffix(1);
  return value;
}

// A bare file name lives in the Windows folder.
std::string Resolve(const std::string& file) {
  if (file.find_first_of("\\/") == std::string::npos) return "C:\\windows\\" + file;
  return file;
}

std::string ParentOf(const std::string& path) {
  const auto pos = path.find_last_of("\\/");
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

bool SetValue(Profile& profile, std::string_view sectionName, std::string_view keyName, std::string_view value) {
  Section* section = FindSection(profile, Trim(sectionName));
  if (!section) {
    // New names keep their trailing blanks until the file is read again.
    section = &profile.emplace_back(Section{std::string(TrimLeft(sectionName)), {}});
  }
  Key* key = FindKey(*section, Trim(keyName));
  if (!key) key = &section->keys.emplace_back(Key{std::string(TrimLeft(keyName)), std::nullopt});
  if (key->value && *key->value == value) return false;
  key->value = std::string(value);
  return true;
}

// Deleting matches names exactly as given, blanks included, and looks through
// every section of that name.
bool DeleteKey(Profile& profile, std::string_view sectionName, std::string_view keyName) {
  for (auto& section : profile) {
    if (!SameName(section.name, sectionName)) continue;
    for (auto it = section.keys.begin(); it != section.keys.end(); ++it) {
      if (SameName(it->name, keyName)) {
        section.keys.erase(it);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string FakeProfileApi::GetString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue, std::uint32_t bufferSize,
                                      const std::string& file) {
  if (bufferSize == 0) return {};
  const auto text = files_.ReadWhole(Resolve(file));
  if (text) {
    Profile profile = Parse(*text);
    if (Section* s = FindSection(profile, Trim(UpToNul(section)))) {
      if (Key* k = FindKey(*s, Trim(UpToNul(key))); k && k->value) return CopyOut(*k->value, bufferSize);
    }
  }
  return CopyOut(TrimDefault(UpToNul(defaultValue)), bufferSize);
}

bool FakeProfileApi::WriteString(const std::string& section, const std::string& key,
                                 const std::optional<std::string>& value, const std::string& file) {
  const std::string path = Resolve(file);
  const auto folder = files_.Attributes(ParentOf(path));
  if (!folder || !(*folder & platform::kAttrDirectory)) return false;

  const auto text = files_.ReadWhole(path);
  Profile profile = text ? Parse(*text) : Profile{Section{}};
  const bool changed = value ? SetValue(profile, UpToNul(section), UpToNul(key), TrimLeft(UpToNul(*value)))
                             : DeleteKey(profile, UpToNul(section), UpToNul(key));
  if (!changed) return true;
  // The file keeps its attributes (a hidden file stays hidden).
  const std::uint32_t attributes = text ? files_.Attributes(path).value_or(0) : 0;
  return files_.WriteWhole(path, Serialize(profile), attributes);
}

}  // namespace vq::fake
