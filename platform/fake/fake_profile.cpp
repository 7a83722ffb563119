#include "platform/fake/fake_profile.h"

// The profile functions read the whole file into sections and keys, and a write
// that changes anything saves that structure back as a fresh file: blank lines
// go, blanks around names and values go, every line ends in CR LF, a header
// with an empty name ("[]") goes (its keys join the section above) and a line
// ends at its first NUL (a blank before it goes at the next read). The real
// functions do the same (the profile contract test holds both to it). A write
// that changes nothing leaves the file untouched. The parsing rules are
// platform::ProfileText's.
namespace vq::fake {
namespace {

// A bare file name lives in the Windows folder.
std::string Resolve(const std::string& file) {
  if (file.find_first_of("\\/") == std::string::npos) return "C:\\windows\\" + file;
  return file;
}

std::string ParentOf(const std::string& path) {
  const auto pos = path.find_last_of("\\/");
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

}  // namespace

const std::optional<platform::ProfileText>& FakeProfileApi::Parsed(const std::string& path) {
  auto found = parsed_.find(path);
  if (found != parsed_.end() && found->second.revision == files_.Revision()) return found->second.text;
  if (found == parsed_.end()) found = parsed_.emplace(path, Parse{}).first;
  const auto text = files_.ReadWhole(path);
  found->second.text.reset();
  if (text) found->second.text.emplace(*text);
  found->second.revision = files_.Revision();
  return found->second.text;
}

std::string FakeProfileApi::GetString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue, std::uint32_t bufferSize,
                                      const std::string& file) {
  if (bufferSize == 0) return {};
  if (const auto& profile = Parsed(Resolve(file))) {
    if (auto value = profile->Get(section, key, bufferSize)) return std::move(*value);
  }
  return platform::ProfileCopyOut(platform::ProfileDefault(defaultValue), bufferSize);
}

bool FakeProfileApi::WriteString(const std::string& section, const std::string& key,
                                 const std::optional<std::string>& value, const std::string& file) {
  const std::string path = Resolve(file);
  const auto folder = files_.Attributes(ParentOf(path));
  if (!folder || !(*folder & platform::kAttrDirectory)) return false;

  const auto text = files_.ReadWhole(path);
  platform::ProfileText profile = text ? platform::ProfileText(*text) : platform::ProfileText();
  const bool changed = value ? profile.Set(section, key, *value) : profile.Delete(section, key);
  if (!changed) return true;
  // The file keeps its attributes (a hidden file stays hidden).
  const std::uint32_t attributes = text ? files_.Attributes(path).value_or(0) : 0;
  return files_.WriteWhole(path, profile.Serialize(), attributes);
}

}  // namespace vq::fake
