#pragma once
// An engine on in-memory stand-ins, for the site database and classifier tests.
#include "engine/Module1.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"

namespace vq::testing {

struct MotorFalso {
  fake::FakeRegistryApi registry;
  fake::FakeFileSystem files;
  fake::FakeProfileApi profile{files};
  fake::FakeShellFolders folders;
  fake::FakeEnvironment environment;
  fake::FakeClock clock;
  fake::FakeMessagePump pump{&clock};
  fake::FakeWindowsApi windows;
  fake::FakeShellApi shell;
  Module1 m{Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell}};
};

}  // namespace vq::testing
