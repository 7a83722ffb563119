/*
 * Adds a Win32 backend beside the fake, so each contract suite also runs against the real
 * registry, profile and file functions. Each Win32Env takes a number from a process-wide counter
 * and builds from it and the process id a registry key and a temp folder of its own, which it
 * clears on creation and removes on destruction.
 */
#include <windows.h>

#include <atomic>

#include "contract/backends.h"
#include "contract/fake_env.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"

namespace vq::testing {
namespace {

class Win32Env : public ContractEnv {
 public:
  Win32Env() {
    static std::atomic<int> counter{0};
    const int n = ++counter;
    key_ = "Software\\VQContract\\" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(n);
    // Clears whatever an earlier process with the same id and number left behind.
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    // GetTempPathA ends its path with a backslash, so none is added here.
    folder_ = std::string(temp) + "vqcontract_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(n);
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  ~Win32Env() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
    RemoveTree(folder_);
  }
  platform::IRegistryApi& registry() override { return registry_; }
  platform::IProfileApi& profile() override { return profile_; }
  platform::IFileSystem& files() override { return files_; }
  std::string scratchFolder() override { return folder_; }
  std::string scratchKey() override { return key_; }

 private:
  // Empties a folder depth first, clearing attributes so that read-only files and folders also go,
  // then removes the folder itself.
  static void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(path);
        } else {
          DeleteFileA(path.c_str());
        }
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.c_str());
  }

  std::string key_;
  std::string folder_;
  win32::Win32RegistryApi registry_;
  win32::Win32ProfileApi profile_;
  win32::Win32FileSystem files_;
};

}  // namespace

std::vector<Backend> ContractBackends() {
  return {FakeBackend(), Backend{"Win32", [] { return std::unique_ptr<ContractEnv>(new Win32Env()); }}};
}

}  // namespace vq::testing
