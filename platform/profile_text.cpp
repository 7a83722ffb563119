/*
 * Parses INI text into a vector of sections, each a vector of keys in file order. Hash maps
 * indexed by case-folded name point at the first section and the first key of each name. The
 * constructor splits lines and feeds AddSection and AddKey, and Set appends through the same two
 * functions so each new index is recorded. Get reads through the maps, Delete erases a key and
 * rebuilds its section's map, and Serialize writes the vectors back.
 */
#include "platform/profile_text.h"

namespace vq::platform {
namespace {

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

std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

// Only ASCII letters fold; bytes above 0x7F stay as they are, so such names must match exactly.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Folded(std::string_view name) {
  std::string f(name);
  for (char& c : f) c = FoldAscii(c);
  return f;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

// The unnamed first section always exists, so sections_.back() is valid for the first key line,
// and lines above any header land there.
ProfileText::ProfileText() { AddSection(""); }

ProfileText::ProfileText(std::string_view text) : ProfileText() {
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
        // The last ']' closes the name: "[a]" gives "a", "[a]b]" gives "a]b", and text after it,
        // as in "[a]x", is ignored.
        AddSection(std::string(UpToNul(Trim(line.substr(1, close - 1)))));
        continue;
      }
      // Without its closing bracket the line is an ordinary key line.
    }

    std::string_view name = line;
    std::optional<std::string> value;
    const auto eq = line.find('=');
    // The line is already trimmed, so name and value need trimming only on their inner side: "k =
    // v" gives "k" and "v". Without "=" the whole line is the name and the value stays empty,
    // which Get reports as absent.
    if (eq != std::string_view::npos) {
      name = TrimRight(line.substr(0, eq));
      value = std::string(UpToNul(TrimLeft(line.substr(eq + 1))));
    }
    auto& section = sections_.back();
    // A line whose name is empty right after another such line is dropped.
    if (name.empty() && !section.keys.empty() && section.keys.back().name.empty()) continue;
    AddKey(section, Key{std::string(UpToNul(name)), std::move(value)});
  }
}

// The index is taken before emplace_back, so it is the new section's position; emplace keeps an
// existing entry, so a later section with a repeated folded name is written out but never found.
// The next AddSection can invalidate the returned reference.
ProfileText::Section& ProfileText::AddSection(std::string name) {
  firstSection_.emplace(Folded(name), sections_.size());
  auto& section = sections_.emplace_back();
  section.name = std::move(name);
  return section;
}

void ProfileText::AddKey(Section& section, Key key) {
  section.firstKey.emplace(Folded(key.name), section.keys.size());
  section.keys.push_back(std::move(key));
}

// Erasing shifts later keys down by one, so the whole map is rebuilt; emplacing in order keeps the
// first of each name.
void ProfileText::Reindex(Section& section) {
  section.firstKey.clear();
  for (std::size_t i = 0; i < section.keys.size(); ++i) section.firstKey.emplace(Folded(section.keys[i].name), i);
}

const ProfileText::Section* ProfileText::FindSection(std::string_view name) const {
  const auto it = firstSection_.find(Folded(name));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

const ProfileText::Key* ProfileText::FindKey(const Section& section, std::string_view name) {
  const auto it = section.firstKey.find(Folded(name));
  return it == section.firstKey.end() ? nullptr : &section.keys[it->second];
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key,
                                            std::uint32_t bufferSize) const {
  const Section* s = FindSection(Trim(UpToNul(section)));
  if (!s) return std::nullopt;
  const Key* k = FindKey(*s, Trim(UpToNul(key)));
  if (!k || !k->value) return std::nullopt;
  return ProfileCopyOut(*k->value, bufferSize);
}

bool ProfileText::Set(std::string_view sectionName, std::string_view keyName, std::string_view value) {
  sectionName = UpToNul(sectionName);
  keyName = UpToNul(keyName);
  value = TrimLeft(UpToNul(value));
  // The value loses leading blanks but keeps trailing ones, so " 1" stores "1" while "1 " stays
  // different.
  const Section* found = FindSection(Trim(sectionName));
  // New names keep their trailing blanks until the file is read again.
  Section& section = found ? sections_[static_cast<std::size_t>(found - sections_.data())]
                           : AddSection(std::string(TrimLeft(sectionName)));
  const Key* foundKey = FindKey(section, Trim(keyName));
  if (!foundKey) {
    AddKey(section, Key{std::string(TrimLeft(keyName)), std::nullopt});
    foundKey = &section.keys.back();
  }
  // Its distance from keys.data() turns the const pointer into a writable index. A key just added
  // has no value, so the test below lets it through and Set reports a change.
  Key& key = section.keys[static_cast<std::size_t>(foundKey - section.keys.data())];
  if (key.value && *key.value == value) return false;
  key.value = std::string(value);
  return true;
}

// Deleting matches names exactly as given, blanks included, and looks through
// every section of that name.
bool ProfileText::Delete(std::string_view sectionName, std::string_view keyName) {
  sectionName = UpToNul(sectionName);
  keyName = UpToNul(keyName);
  // Only the first matching key of the first section holding one is erased; the section stays even
  // when left empty.
  for (auto& section : sections_) {
    if (!SameName(section.name, sectionName)) continue;
    for (auto it = section.keys.begin(); it != section.keys.end(); ++it) {
      if (SameName(it->name, keyName)) {
        section.keys.erase(it);
        Reindex(section);
        return true;
      }
    }
  }
  return false;
}

// Lines end in CR LF, a key without a value is written as its bare name, and a section with an
// empty name writes no header.
std::string ProfileText::Serialize() const {
  std::string out;
  for (const auto& section : sections_) {
    if (!section.name.empty()) out += "[" + section.name + "]\r\n";
    for (const auto& key : section.keys) {
      out += key.name;
      if (key.value) out += "=" + *key.value;
      out += "\r\n";
    }
  }
  return out;
}

std::string ProfileCopyOut(std::string_view value, std::uint32_t bufferSize) {
  if (bufferSize == 0) return {};
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  if (quoted) value.remove_prefix(1);
  std::string out(value.substr(0, bufferSize - 1));
  // The closing quote goes only when the buffer could hold all of the value.
  if (quoted && bufferSize >= value.size() && !out.empty()) out.pop_back();
  return out;
}

std::string_view ProfileDefault(std::string_view value) {
  value = UpToNul(value);
  while (value.size() > 1 && value.back() == ' ') value.remove_suffix(1);
  return value;
}

}  // namespace vq::platform
