/*
 * Supplies the in-memory environment for the contract suites: a registry, a file system, and a
 * profile service built over that same file system, so INI writes land in files the file service
 * can read back. The scratch folder exists from construction on, and FakeBackend wraps
 * construction in a factory.
 */
#pragma once
#include "contract/backends.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"

namespace vq::testing {

class FakeEnv : public ContractEnv {
 public:
  FakeEnv() { files_.AddFolder(scratchFolder()); }
  platform::IRegistryApi& registry() override { return registry_; }
  platform::IProfileApi& profile() override { return profile_; }
  platform::IFileSystem& files() override { return files_; }
  std::string scratchFolder() override { return "C:\\users\\user\\Temp\\vqcontract"; }
  std::string scratchKey() override { return "Software\\VQContract\\fake"; }

 private:
  fake::FakeRegistryApi registry_;
  fake::FakeFileSystem files_;
  // Declared after files_ so that the file system it is handed is already built when profile_ is
  // constructed.
  fake::FakeProfileApi profile_{files_};
};

inline Backend FakeBackend() {
  return Backend{"Fake", [] { return std::unique_ptr<ContractEnv>(new FakeEnv()); }};
}

}  // namespace vq::testing
