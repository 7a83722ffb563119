#pragma once
// The profile-string functions over a FakeFileSystem: the INI text lives in the
// fake's files, so code that reads a file as lines and code that reads it as an
// INI file see the same bytes.
#include <map>
#include <optional>

#include "platform/fake/fake_system.h"
#include "platform/profile_api.h"
#include "platform/profile_text.h"

namespace vq::fake {

class FakeProfileApi : public platform::IProfileApi {
 public:
  explicit FakeProfileApi(FakeFileSystem& files) : files_(files) {}
  std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
                        std::uint32_t bufferSize, const std::string& file) override;
  bool WriteString(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                   const std::string& file) override;

 private:
  // The parsed file (none when it cannot be read), parsed again only after the
  // file system has changed: reading many keys of one file costs one parse.
  const std::optional<platform::ProfileText>& Parsed(const std::string& path);

  struct Parse {
    std::uint64_t revision = 0;
    std::optional<platform::ProfileText> text;
  };
  FakeFileSystem& files_;
  std::map<std::string, Parse, PathLess> parsed_;
};

}  // namespace vq::fake
