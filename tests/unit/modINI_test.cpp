/*
 * Checks that reading one value from an INI-style file gives the same result through LeINI, which
 * goes through a fake profile API, and through ArquivoINI::Le, which reads the whole file through
 * the fake file system. Each parameterized case runs through both readers. The other tests cover
 * how a bare file name is resolved, what happens when a folder sits at the file's path, and how
 * GravaINI writes CRLF text and reports failures.
 */
#include "engine/storage/modINI.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_system.h"

namespace vq {
namespace {

constexpr char kFolder[] = "C:\\dados";
// kFolder is added in every read case, so in the missing-file case only the file itself is absent.
constexpr char kFile[] = "C:\\dados\\personal.idx";

// When contents is std::nullopt the file is never created; fallback is passed to both readers as
// the default, and expected is what both must return.
struct LeCase {
  const char* what;
  std::optional<std::string> contents;  // none: no file
  std::string section, key, fallback, expected;
};

class LeINITest : public ::testing::TestWithParam<LeCase> {};

TEST_P(LeINITest, ReadsValueOrDefault) {
  const auto& c = GetParam();
  fake::FakeFileSystem files;
  files.AddFolder(kFolder);
  if (c.contents) files.AddFile(kFile, *c.contents);
  fake::FakeProfileApi ini(files);
  // The second check repeats the same case through ArquivoINI, and its streamed message marks a
  // failure that comes from that reader.
  EXPECT_EQ(LeINI(ini, c.section, c.key, kFile, c.fallback), c.expected);
  fake::FakeShellFolders folders;
  EXPECT_EQ(ArquivoINI(files, folders, kFile).Le(c.section, c.key, c.fallback), c.expected) << "read in one pass";
}

// k300 is 300 characters with a 'b' first, so the kept 254 must be "b" plus 253 'a's. Keeping the
// last 254 instead would give only 'a's.
const std::string k300 = "b" + std::string(299, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, LeINITest,
    ::testing::Values(
        LeCase{"plain value", "[LB]\r\nqt=3\r\n", "LB", "qt", "0", "3"},
        LeCase{"long value cut to 254", "[S]\r\nk=" + k300 + "\r\n", "S", "k", "x", k300.substr(0, 254)},
        LeCase{"empty value gives default", "[S]\r\nk=\r\n", "S", "k", "x", "x"},
        LeCase{"blank value gives default", "[S]\r\nk=   \r\n", "S", "k", "x", "x"},
        LeCase{"missing key", "[S]\r\nk=1\r\n", "S", "j", "x", "x"},
        LeCase{"missing section", "[S]\r\nk=1\r\n", "T", "k", "x", "x"},
        LeCase{"missing file", std::nullopt, "S", "k", "x", "x"},
        LeCase{"line without equals sign", "[S]\r\nk\r\n", "S", "k", "x", "x"},
        LeCase{"empty default on missing key", "[S]\r\n", "S", "k", "", ""},
        LeCase{"binary junk", std::string("\x00\xff\xfe\x1a\r\x01[\x00]=\x80\x00", 12), "S", "k", "x", "x"},
        LeCase{"junk around a good section",
               std::string("\x01\x02=\x00\r\n[\x9d\r\n[S]\r\nk=ok\r\n\x00\x00\xff", 24), "S", "k", "x", "ok"}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.what)) {
        // The cast keeps bytes above 127 from reaching isalnum as negative values. Every character
        // that is not a letter or digit becomes '_', so "plain value" names the case plain_value.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

// Both files hold S/k with different values, so the result shows which file was read: the bare
// name resolves to the copy under C:\\windows.
TEST(ArquivoINI, BareFileNameMeansTheWindowsFolderAsForTheProfileFunctions) {
  fake::FakeFileSystem files;
  files.AddFile("C:\\windows\\solto.ini", "[S]\r\nk=janelas\r\n");
  files.AddFile("solto.ini", "[S]\r\nk=aqui\r\n");
  fake::FakeShellFolders folders;
  fake::FakeProfileApi ini(files);
  EXPECT_EQ(ArquivoINI(files, folders, "solto.ini").Le("S", "k", "x"), "janelas");
  EXPECT_EQ(LeINI(ini, "S", "k", "solto.ini", "x"), "janelas");
  // Without a Windows folder there is nothing to read.
  folders.folders.erase(36);
  // Only ArquivoINI is checked after the erase, because the profile fake was built from the files
  // alone and never sees the shell folders.
  EXPECT_EQ(ArquivoINI(files, folders, "solto.ini").Le("S", "k", "x"), "x");
}

TEST(LeINI, FolderAtThePathGivesDefault) {
  fake::FakeFileSystem files;
  files.AddFolder("C:\\dados\\pasta.ini");
  fake::FakeProfileApi ini(files);
  EXPECT_EQ(LeINI(ini, "S", "k", "C:\\dados\\pasta.ini", "x"), "x");
}

TEST(GravaINI, WritesAndReportsFailure) {
  fake::FakeFileSystem files;
  files.AddFolder(kFolder);
  fake::FakeProfileApi ini(files);

  EXPECT_TRUE(GravaINI(ini, "LB", "1", "palavra", kFile));
  EXPECT_TRUE(GravaINI(ini, "LB", "qt", "1", kFile));
  EXPECT_EQ(files.ReadWhole(kFile).value_or(""), "[LB]\r\n1=palavra\r\nqt=1\r\n");
  // Section and key match regardless of letter case: "lb"/"QT" find "LB"/"qt".
  EXPECT_EQ(LeINI(ini, "lb", "QT", kFile, "0"), "1");

  // An empty value stays a key with nothing after "=", and reads as the default.
  EXPECT_TRUE(GravaINI(ini, "LB", "1", "", kFile));
  // Overwriting key 1 keeps it in its place before qt instead of moving it to the end.
  EXPECT_EQ(files.ReadWhole(kFile).value_or(""), "[LB]\r\n1=\r\nqt=1\r\n");
  EXPECT_EQ(LeINI(ini, "LB", "1", kFile, "x"), "x");

  // A target under a folder that does not exist makes GravaINI return false.
  EXPECT_FALSE(GravaINI(ini, "LB", "1", "a", "C:\\sem\\pasta.ini"));
  files.failWrites = true;
  EXPECT_FALSE(GravaINI(ini, "LB", "1", "outra", kFile));
  // The failed write left the empty value of key 1 in place, so the read still gives the default.
  EXPECT_EQ(LeINI(ini, "LB", "1", kFile, "x"), "x");
}

}  // namespace
}  // namespace vq
