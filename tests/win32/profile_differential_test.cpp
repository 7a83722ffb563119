// The INI stand-in against the real profile functions on many small generated
// files: every read and every written file must agree byte for byte. This
// catches drift in corners that the contract suite does not name.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_system.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_system.h"

namespace vq {
namespace {

// Keeps printable ASCII as is and writes every other byte, and the backslash itself, as \xNN, so
// "\r" logs as \x0d and a literal backslash as \x5c; escaping the backslash keeps the log
// unambiguous.
std::string Visible(const std::string& s) {
  std::string out;
  for (const unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      wsprintfA(hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

class ProfileDifferential : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    // The process id in the folder name keeps two runs at once from sharing files.
    folder_ = std::string(temp) + "vqdiff_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  // RemoveDirectoryA only removes an empty folder, which is why each round deletes its own file.
  void TearDown() override { RemoveDirectoryA(folder_.c_str()); }
  std::string folder_;
};

TEST_F(ProfileDifferential, FakeAgreesWithWindowsOnGeneratedFiles) {
  // Pieces that exercise the parser: brackets, "=", every kind of line break
  // and blank, quotes, ASCII and accented letters in both cases, NUL and other
  // control bytes.
  const std::string pieces[] = {"[", "]", "=", "\r", "\n", "\r\n", " ",    "\t",   "\"",   "'",    ";", "a",
                                "A", "b", "k", "K",  "s",  "S",    "\xe1", "\xc1", "\x1a", "\x01", "x", "1",
                                std::string(1, '\0')};
  const std::string names[] = {"a", "A", "b",  "k", "K", " k ",    "k ",   "s",
                               "S", " S", "", "=", "\"a\"", "\xe1", "\xc1", "x"};
  // A fixed seed replays the same files and operations on every run, so a logged failure can be
  // reproduced.
  std::mt19937 rng(20261214);
  auto pick = [&](const auto& list) { return list[rng() % std::size(list)]; };

  win32::Win32ProfileApi real;
  win32::Win32FileSystem realFiles;
  for (int round = 0; round < 250; ++round) {
    std::string text;
    // Between 0 and 39 pieces, so some files are empty.
    for (int i = rng() % 40; i > 0; --i) text += pick(pieces);
    const std::string path = folder_ + "\\f" + std::to_string(round) + ".ini";
    // One round in ten starts with no file at all.
    const bool exists = rng() % 10 != 0;
    // Clears any file left by an earlier run so the real side starts as the fake does.
    realFiles.RemoveFile(path);
    fake::FakeFileSystem fakeFiles;
    fakeFiles.AddFolder(folder_);
    if (exists) {
      ASSERT_TRUE(realFiles.WriteWhole(path, text));
      fakeFiles.AddFile(path, text);
    }
    fake::FakeProfileApi fake(fakeFiles);

    // The log gathers the file and every operation of the round and is printed on the first
    // mismatch.
    std::string log = "file ";
    log += exists ? Visible(text) : std::string("<missing>");
    log += "\n";
    for (int op = 0; op < 6; ++op) {
      const std::string section = pick(names), key = pick(names);
      // 0 reads, 1 writes a value that may be empty, 2 passes no value, a deletion.
      const int kind = rng() % 3;
      if (kind == 0) {
        const std::string fallback = rng() % 2 ? "DEF" : "\"q \"";
        // A size of 1 to 8 forces truncation of the returned string; 255 mostly does not.
        const std::uint32_t size = rng() % 2 ? 255 : 1 + rng() % 8;
        const auto a = fake.GetString(section, key, fallback, size, path);
        const auto b = real.GetString(section, key, fallback, size, path);
        log += "read [" + Visible(section) + "] " + Visible(key) + " size " + std::to_string(size) + ": '" +
               Visible(b) + "'\n";
        ASSERT_EQ(a, b) << log;
      } else {
        std::optional<std::string> value;
        if (kind == 1) {
          value.emplace();
          for (int i = rng() % 5; i > 0; --i) *value += pick(pieces);
        }
        const bool a = fake.WriteString(section, key, value, path);
        const bool b = real.WriteString(section, key, value, path);
        const auto fa = fakeFiles.ReadWhole(path).value_or("<none>");
        const auto fb = realFiles.ReadWhole(path).value_or("<none>");
        log += "write [" + Visible(section) + "] " + Visible(key) + " = " + (value ? Visible(*value) : "<delete>") +
               ": " + std::to_string(b) + " '" + Visible(fb) + "'\n";
        ASSERT_EQ(a, b) << log;
        ASSERT_EQ(fa, fb) << log;
      }
    }
    realFiles.RemoveFile(path);
  }
}

}  // namespace
}  // namespace vq
