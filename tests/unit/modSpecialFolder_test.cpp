/*
 * Checks PastaEspecial, which looks up a CSIDL number in the shell-folder fake and returns the
 * path ending in exactly one backslash, or "" for an unknown number or an empty entry. Also checks
 * PastaExiste, which ignores letter case and a trailing backslash and is true only for folders.
 */
#include "engine/storage/modSpecialFolder.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_system.h"

namespace vq {
namespace {

TEST(PastaEspecial, EndsInOneBackslashOrIsEmpty) {
  fake::FakeShellFolders shell;
  // Entry 99 already ends in a backslash and must not get a second one; entry 98 is empty and must
  // stay empty.
  shell.folders[99] = "C:\\";
  shell.folders[98] = "";
  struct Case {
    int csidl;
    const char* expected;
  } cases[] = {{kCsidlSystemX86, "C:\\windows\\syswow64\\"},
               {kCsidlCommonAppData, "C:\\ProgramData\\"},
               {kCsidlWindows, "C:\\windows\\"},
               {99, "C:\\"},
               {98, ""},
               {12345, ""}};
  for (const auto& c : cases) EXPECT_EQ(PastaEspecial(shell, c.csidl), c.expected) << "csidl " << c.csidl;
}

TEST(PastaExiste, OnlyForFolders) {
  fake::FakeFileSystem files;
  files.AddFile("C:\\ProgramData\\Dados\\a.txt", "x");
  struct Case {
    const char* path;
    bool expected;
  } cases[] = {{"C:\\ProgramData", true},        {"C:\\ProgramData\\", true}, {"c:\\programdata\\dados", true},
               {"C:\\ProgramData\\Dados\\a.txt", false}, {"C:\\Nada", false}, {"", false},
               {"C:\\", true}};
  for (const auto& c : cases) EXPECT_EQ(PastaExiste(files, c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace vq
