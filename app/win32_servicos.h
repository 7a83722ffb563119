/*
 * Holds one Windows implementation of each service that is passed to the engine, all built
 * together with the struct, and servicos() bundles them into the engine's Servicos for Module1.
 */
#pragma once
// Every real system service in one object, for programs that run the engine on
// Windows.
#include <string>

#include "engine/Module1.h"
#include "engine/Versao.h"
#include "platform/win32/win32_crypto.h"
#include "platform/win32/win32_http.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_windows.h"

namespace vq::win32 {

struct ServicosWin32 {
  Win32RegistryApi registry;
  Win32ProfileApi profile;
  Win32FileSystem files;
  Win32ShellFolders folders;
  Win32Environment environment;
  Win32Clock clock;
  Win32MessagePump pump;
  Win32WindowsApi windows;
  Win32ShellApi shell;
  Win32Crypto crypto;
  // The HTTP client gets "Varnel Quimbar/" plus the version numbers joined by dots, so major 1,
  // minor 2, revision 3 gives "Varnel Quimbar/1.2.3".
  Win32Http http{"Varnel Quimbar/" + std::to_string(kVersaoMaior) + "." + std::to_string(kVersaoMenor) + "." +
                 std::to_string(kVersaoRevisao)};

  // Hands all eleven members to Servicos in their declaration order.
  Servicos servicos() {
    return Servicos{registry, profile, files, folders, environment, clock, pump, windows, shell, crypto, http};
  }
};

}  // namespace vq::win32
