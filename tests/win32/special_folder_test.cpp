/*
 * Checks, against the real Windows shell and file system, that PastaEspecial gives the 32-bit
 * system folder, the Windows folder and the common application data folder, each with one trailing
 * backslash. It also checks that unknown folder ids give an empty string. Last, it checks that
 * PastaExiste answers false for a file, a missing path and an empty string.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/modSpecialFolder.h"
#include "platform/win32/win32_system.h"

namespace vq {
namespace {

bool SameFolder(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

TEST(PastaEspecialWin32, SystemX86AndWindowsFolders) {
  win32::Win32ShellFolders shell;
  win32::Win32FileSystem files;

  char wow64[MAX_PATH + 1] = {};
  ASSERT_GT(GetSystemWow64DirectoryA(wow64, sizeof wow64), 0u);
  // The shell names only folders that exist; a Wine prefix without 32-bit
  // support lacks the one that every 64-bit Windows has.
  CreateDirectoryA(wow64, nullptr);
  const std::string x86 = PastaEspecial(shell, kCsidlSystemX86);
  EXPECT_TRUE(SameFolder(x86, std::string(wow64) + "\\")) << x86;
  // The path ends in exactly one backslash, never a doubled one.
  EXPECT_NE(x86.substr(x86.size() - 2), "\\\\");
  EXPECT_TRUE(PastaExiste(files, x86));

  char windows[MAX_PATH + 1] = {};
  ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 0u);
  EXPECT_TRUE(SameFolder(PastaEspecial(shell, kCsidlWindows), std::string(windows) + "\\"));

  const std::string common = PastaEspecial(shell, kCsidlCommonAppData);
  ASSERT_FALSE(common.empty());
  EXPECT_EQ(common.back(), '\\');
  EXPECT_TRUE(PastaExiste(files, common));
}

TEST(PastaEspecialWin32, UnknownFolderIsEmpty) {
  win32::Win32ShellFolders shell;
  // Ids outside the known set, a negative one included, give an empty string and no error.
  for (const int csidl : {0x7F, 0x3FF, -1}) EXPECT_EQ(PastaEspecial(shell, csidl), "") << csidl;
}

TEST(PastaExisteWin32, FilesAndMissingPathsAreNotFolders) {
  win32::Win32FileSystem files;
  char exe[MAX_PATH + 1] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
  EXPECT_FALSE(PastaExiste(files, exe));
  EXPECT_FALSE(PastaExiste(files, std::string(exe) + "_nada\\"));
  EXPECT_FALSE(PastaExiste(files, ""));
}

}  // namespace
}  // namespace vq
