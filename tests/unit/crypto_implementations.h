#pragma once
// The cryptography implementations that this build has: the portable one always,
// and the system's own as well in the Windows build. Tests that must give the same
// answer on both run over this list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable_crypto.h"
#ifdef _WIN32
#include "platform/win32/win32_crypto.h"
#endif

namespace vq::testing {

struct CryptoImpl {
  std::string name;
  platform::ICrypto* crypto;
};

inline std::vector<CryptoImpl> CryptoImplementations() {
  static platform::PortableCrypto portable;
  std::vector<CryptoImpl> list{{"Portable", &portable}};
#ifdef _WIN32
  static win32::Win32Crypto system;
  list.push_back({"CNG", &system});
#endif
  return list;
}

inline std::string CryptoImplName(const ::testing::TestParamInfo<CryptoImpl>& info) { return info.param.name; }

}  // namespace vq::testing
