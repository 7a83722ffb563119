#pragma once
// The implementations that the contract suites run against: the fakes on every
// build, and the real Windows functions as well when the tests run under Wine.
// A suite is a value-parameterised test over ContractBackends().
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/profile_api.h"
#include "platform/registry_api.h"

namespace vq::testing {

struct ContractEnv {
  virtual ~ContractEnv() = default;
  virtual platform::IRegistryApi& registry() = 0;
  virtual platform::IProfileApi& profile() = 0;
  virtual platform::IFileSystem& files() = 0;
  // An empty folder for this test (Windows path, no trailing backslash).
  virtual std::string scratchFolder() = 0;
  // A registry path under HKEY_CURRENT_USER, without the root, that this test may
  // fill and that is removed afterwards ("Software\\VQContract\\<n>").
  virtual std::string scratchKey() = 0;
};

struct Backend {
  std::string name;
  std::function<std::unique_ptr<ContractEnv>()> make;
};

std::vector<Backend> ContractBackends();

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) { return info.param.name; }

}  // namespace vq::testing
