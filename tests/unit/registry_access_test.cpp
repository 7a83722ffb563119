// The registry access class on the in-memory registry: key paths, values, byte
// texts, deletion, enumeration and REGEDIT4 files.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/Module1.h"
#include "platform/text.h"
#include "engine/storage/clsRegistryAccess.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_windows.h"
#include "platform/fake/fake_profile.h"

namespace vq {
namespace {

using namespace platform;

// Fixture for most tests here: each test gets a fresh fake registry and fake file system with a
// clsRegistryAccess built over both, while the helpers below go to the fake registry directly, so
// a check never depends on the class it is checking.
class RegistryAccess : public ::testing::Test {
 protected:
  // Only C:\tmp is made a folder, so exports and imports under it can find their folder, while a
  // path such as C:\tmp\falta\x.reg has no folder at all.
  void SetUp() override { files.AddFolder("C:\\tmp"); }
  // Every call closes the keys it opened.
  void TearDown() override { EXPECT_EQ(reg.OpenHandleCount(), 0u); }

  // The raw stored bytes of a value, or "<none>".
  std::string Stored(RegKey root, const std::string& sub, const std::string& name) {
    RegKey k = 0;
    if (reg.OpenKeyEx(root, sub, kKeyRead, &k) != kErrSuccess) return "<no key>";
    // The size goes in as the buffer's capacity and comes back as the byte count written; substr
    // then keeps exactly the stored bytes, so a "1" written by WriteString comes back as the two
    // bytes "1" and NUL.
    std::string data(4096, '\0');
    std::uint32_t size = data.size();
    // The type pointer is null, so only the bytes are compared and a DWORD and a four-byte text
    // with the same bytes look alike here.
    const long rc = reg.QueryValueEx(k, name, nullptr, reinterpret_cast<std::uint8_t*>(data.data()), &size);
    // The key is closed before returning so that TearDown's open-handle count stays at zero.
    reg.CloseKey(k);
    return rc == kErrSuccess ? data.substr(0, size) : "<none>";
  }
  // True only when the fake registry can open the key for reading; the handle is closed either
  // way.
  bool Exists(RegKey root, const std::string& sub) {
    RegKey k = 0;
    if (reg.OpenKeyEx(root, sub, kKeyRead, &k) != kErrSuccess) return false;
    reg.CloseKey(k);
    return true;
  }
  // Writes bytes of any type with an explicit size, so tests can store data WriteString never
  // produces, such as "abcde" with size 4, which stores "abcd" with no terminator; the ASSERTs end
  // only this helper on failure.
  void SetRaw(RegKey root, const std::string& sub, const std::string& name, std::uint32_t type,
              const std::string& data, std::uint32_t size) {
    RegKey k = 0;
    ASSERT_EQ(reg.CreateKey(root, sub, &k), kErrSuccess);
    ASSERT_EQ(reg.SetValueEx(k, name, type, reinterpret_cast<const std::uint8_t*>(data.c_str()), size), kErrSuccess);
    reg.CloseKey(k);
  }
  // The whole text of a file under C:\tmp, or "<no file>" when it cannot be read.
  std::string File(const std::string& name) { return files.ReadWhole("C:\\tmp\\" + name).value_or("<no file>"); }
  // Puts the text in C:\tmp\in.reg and returns ImportFromReg's result for it.
  int Import(const std::string& text) {
    files.AddFile("C:\\tmp\\in.reg", text);
    return r.ImportFromReg("C:\\tmp\\in.reg");
  }

  // reg and files are declared before r, so they are constructed before r is built from them;
  // moving r above them would build it from unconstructed members.
  fake::FakeRegistryApi reg;
  fake::FakeFileSystem files;
  clsRegistryAccess r{reg, files};
};

// ---- Key paths ----

TEST_F(RegistryAccess, EveryRootByShortOrLongNameInAnyCase) {
  // One row per root: its four-letter name, its long name and the handle constant the value must
  // land under.
  struct Row {
    const char* shortName;
    const char* longName;
    RegKey key;
  };
  const Row rows[] = {{"HKCU", "HKEY_CURRENT_USER", kHKCU},   {"HKLM", "HKEY_LOCAL_MACHINE", kHKLM},
                      {"HKCR", "HKEY_CLASSES_ROOT", kHKCR},   {"HKUS", "HKEY_USERS", kHKUS},
                      {"HKPD", "HKEY_PERFORMANCE_DATA", kHKPD}, {"HKDD", "HKEY_DYN_DATA", kHKDD},
                      {"HKCC", "HKEY_CURRENT_CONFIG", kHKCC}};
  // Each root is written through its short name, its raw bytes checked under the root handle, then
  // read back through the long name and through Minusculas of both names.
  for (const auto& row : rows) {
    const std::string sub = std::string("Raiz\\") + row.shortName;
    ASSERT_TRUE(r.WriteString(std::string(row.shortName) + "\\" + sub, "v", "1")) << row.shortName;
    // WriteString stores the text with its NUL terminator, so "1" is two stored bytes.
    EXPECT_EQ(Stored(row.key, sub, "v"), std::string("1\0", 2)) << row.shortName;
    EXPECT_EQ(r.ReadString(std::string(row.longName) + "\\" + sub, "v", "?"), "1") << row.longName;
    EXPECT_EQ(r.ReadString(Minusculas(row.longName) + "\\" + sub, "v", "?"), "1") << row.longName;
    EXPECT_EQ(r.ReadString(Minusculas(row.shortName) + "\\" + sub, "v", "?"), "1") << row.shortName;
  }
}

TEST_F(RegistryAccess, PathSpellings) {
  SetRaw(kHKCU, "Software\\T", "v", kRegSz, "sim", 3);
  // An empty subkey puts the value on the root key itself, which the "HKCU" alone rows read.
  SetRaw(kHKCU, "", "raiz", kRegSz, "na raiz", 7);
  struct Row {
    const char* path;
    const char* name;
    const char* expected;
  };
  // Traced: with a backslash the root is matched on the four-letter or the long prefix, so
  // "HKCUxyz\..." still means HKCU; with no backslash the whole text must be a root name, so
  // "HKCUxyz" fails; a leading backslash, a two-letter root or no root give the default "?".
  const Row rows[] = {
      {"HKCU\\Software\\T", "v", "sim"},
      {"hkcu\\SOFTWARE\\t", "v", "sim"},
      {"HKEY_CURRENT_USER\\Software\\T", "v", "sim"},
      {"Hkey_Current_User\\Software\\T", "v", "sim"},
      {"HKCUxyz\\Software\\T", "v", "sim"},  // the root is the first four characters
      {"HKEY_CURRENT_USERxyz\\Software\\T", "v", "sim"},
      {"HKCU\\Software\\T\\", "v", "sim"},
      {"HKCU", "raiz", "na raiz"},  // a root alone names the root key
      {"HKEY_CURRENT_USER", "raiz", "na raiz"},
      {"HKCUxyz", "raiz", "?"},  // without a backslash the whole text is the root name
      {"HKLM\\Software\\T", "v", "?"},
      {"HKXX\\Software\\T", "v", "?"},
      {"Software\\T", "v", "?"},
      {"HK\\Software\\T", "v", "?"},
      {"", "v", "?"},
      {"\\HKCU\\Software\\T", "v", "?"},
  };
  // The path is streamed on failure so the failing row is named.
  for (const auto& row : rows) EXPECT_EQ(r.ReadString(row.path, row.name, "?"), row.expected) << row.path;
}

// Only the first segment is read as a root: "HKEY_USERS" and "HKLM" further down are plain key
// names, and no HKUS key appears.
TEST_F(RegistryAccess, RootNamesFurtherDownThePathAreOrdinaryNames) {
  ASSERT_TRUE(r.WriteString("HKCU\\Software\\HKEY_USERS\\HKLM", "v", "x"));
  EXPECT_TRUE(Exists(kHKCU, "Software\\HKEY_USERS\\HKLM"));
  EXPECT_FALSE(Exists(kHKCU, "Software\\HKUS"));
  // The export writes the parent block first, empty because it has no values, then the subkey
  // block with its value, each block ending in a blank line.
  ASSERT_TRUE(r.ExportToReg("hkcu\\Software\\HKEY_USERS", "C:\\tmp\\out.reg"));
  EXPECT_EQ(File("out.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\HKEY_USERS]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\HKEY_USERS\\HKLM]\r\n\"v\"=\"x\"\r\n\r\n");
}

// With an unknown root every member fails in its own way: reads give their defaults, writes and
// deletes return 0, and both enumerations return -1.
TEST_F(RegistryAccess, AnUnknownRootFailsInEveryMember) {
  const std::string p = "HKXX\\Software\\T";
  // The stale entries show that the enumerations clear their output vectors even when the key
  // cannot be opened.
  std::vector<std::string> keys{"stale"}, names{"stale"};
  std::vector<clsRegistryAccess::Valor> values{std::string("stale")};
  // Without a default argument ReadString returns a single NUL character, not an empty string.
  EXPECT_EQ(r.ReadString(p, "v"), std::string(1, '\0'));
  EXPECT_EQ(r.WriteString(p, "v", "x"), 0);
  // ReadDWORD's default default is -1.
  EXPECT_EQ(r.ReadDWORD(p, "v"), -1);
  EXPECT_EQ(r.WriteDWORD(p, "v", 1), 0);
  EXPECT_EQ(r.ReadBinary(p, "v", "def"), "def");
  EXPECT_EQ(r.WriteBinary(p, "v", "01"), 0);
  EXPECT_FALSE(r.KeyExists(p));
  EXPECT_EQ(r.CreateKey(p), 0);
  EXPECT_FALSE(r.HaveSubkey(p));
  EXPECT_FALSE(r.ValueExists(p, "v"));
  EXPECT_EQ(r.KillValue(p, "v"), 0);
  EXPECT_EQ(r.KillKey(p), 0);
  EXPECT_EQ(r.EnumKeys(p, keys), -1);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(r.EnumValues(p, names, values), -1);
  EXPECT_TRUE(names.empty() && values.empty());
  EXPECT_EQ(r.ExportToReg(p, "C:\\tmp\\x.reg"), 1);  // an unreadable key contributes nothing
  // The bracket keeps the path as given, with "HKXX" unexpanded, since no long name is known for
  // it.
  EXPECT_EQ(File("x.reg"), "REGEDIT4\r\n\r\n[HKXX\\Software\\T]\r\n\r\n");
}

// ---- Text and number values ----

TEST_F(RegistryAccess, TextsComeBackUnchanged) {
  // Covers the empty text, non-ASCII bytes, quotes and '=' and the longest text that still reads
  // back, 1023 characters.
  const std::string texts[] = {"", "a", "Conteúdo não permitido", std::string(1023, 'x'), "a=b;\"c\""};
  for (const auto& text : texts) {
    ASSERT_TRUE(r.WriteString("HKCU\\Software\\T", "v", text)) << text.size();
    EXPECT_EQ(r.ReadString("HKCU\\Software\\T", "v", "?"), text) << text.size();
  }
  // 1024 characters and their terminator do not fit the reading buffer.
  ASSERT_TRUE(r.WriteString("HKCU\\Software\\T", "v", std::string(1024, 'x')));
  // 1025 bytes stored: the 1024 characters plus the terminator, which is past what ReadString can
  // take, so it returns its default.
  EXPECT_EQ(Stored(kHKCU, "Software\\T", "v").size(), 1025u);
  EXPECT_EQ(r.ReadString("HKCU\\Software\\T", "v", "?"), "?");
  // A missing value with no default given reads as one NUL, as with an unknown root.
  EXPECT_EQ(r.ReadString("HKCU\\Software\\T", "falta"), std::string(1, '\0'));
}

TEST_F(RegistryAccess, ReadStringDropsOnlyATerminatorThatIsThere) {
  // Size 4 keeps "abcd" with no terminator; ReadString returns all four characters because it
  // drops a last byte only when that byte is NUL.
  SetRaw(kHKCU, "T", "sem", kRegSz, "abcde", 4);  // stored without a terminator
  // Of two trailing NULs only the last is dropped, leaving "ab" plus one NUL.
  SetRaw(kHKCU, "T", "dois", kRegSz, std::string("ab\0\0", 4), 4);
  // A zero-byte value reads as the empty string, not as the default.
  SetRaw(kHKCU, "T", "vazio", kRegSz, "", 0);
  EXPECT_EQ(r.ReadString("HKCU\\T", "sem", "?"), "abcd");
  EXPECT_EQ(r.ReadString("HKCU\\T", "dois", "?"), std::string("ab\0", 3));
  EXPECT_EQ(r.ReadString("HKCU\\T", "vazio", "?"), "");
}

// WriteString maps the name "@" to the unnamed value stored under "", while WriteDWORD stores "@"
// as a literal name and leaves the unnamed text untouched.
TEST_F(RegistryAccess, DefaultValueIsTheAtNameOnlyForStrings) {
  ASSERT_TRUE(r.WriteString("HKCU\\T", "@", "padrão"));
  EXPECT_EQ(Stored(kHKCU, "T", ""), std::string("padrão\0", 7));
  EXPECT_EQ(r.ReadString("HKCU\\T", "", "?"), "padrão");
  ASSERT_TRUE(r.WriteDWORD("HKCU\\T", "@", 7));
  EXPECT_EQ(Stored(kHKCU, "T", "@"), std::string("\x07\0\0\0", 4));
  EXPECT_EQ(r.ReadString("HKCU\\T", "", "?"), "padrão");
}

// With the fourth argument true a missing HKLM value is looked up under the same subkey of HKCU;
// an HKCU path is never looked up under HKLM.
TEST_F(RegistryAccess, HkcuFallbackOnlyForMachinePaths) {
  SetRaw(kHKCU, "Software\\T", "v", kRegSz, "usuario", 7);
  EXPECT_EQ(r.ReadString("HKLM\\Software\\T", "v", "?", true), "usuario");
  EXPECT_EQ(r.ReadString("HKLM\\Software\\T", "v", "?", false), "?");
  SetRaw(kHKLM, "Software\\U", "v", kRegSz, "maquina", 7);
  EXPECT_EQ(r.ReadString("HKCU\\Software\\U", "v", "?", true), "?");
  // With a fifth argument true as well, a value present under HKLM is read from HKLM.
  EXPECT_EQ(r.ReadString("HKLM\\Software\\U", "v", "?", true, true), "maquina");

  // A machine key that cannot be written: the text goes to the user's key instead.
  int sets = 0;
  // Only the first SetValueEx call fails, so the HKLM write is denied and the second call, to
  // HKCU, succeeds and the write returns 1.
  reg.failWith = [&](std::string_view call) { return call == "SetValueEx" && ++sets == 1 ? kErrAccessDenied : 0; };
  EXPECT_EQ(r.WriteString("HKLM\\Software\\W", "v", "x", true), 1);
  reg.failWith = nullptr;
  EXPECT_EQ(Stored(kHKCU, "Software\\W", "v"), std::string("x\0", 2));
  EXPECT_EQ(Stored(kHKLM, "Software\\W", "v"), "<none>");
  // With every SetValueEx denied the fallback write fails too, and an HKCU path fails likewise,
  // both returning 0.
  reg.failWith = [](std::string_view call) { return call == "SetValueEx" ? kErrAccessDenied : 0; };
  EXPECT_EQ(r.WriteString("HKLM\\Software\\W", "v", "y", true), 0);
  EXPECT_EQ(r.WriteString("HKCU\\Software\\W", "v", "y", true), 0);
}

TEST_F(RegistryAccess, MissingKeysAreCreatedAsTheFlagSays) {
  // The flag reads true before any call sets it.
  EXPECT_TRUE(r.CreateKeyIfDoesntExists());
  struct Row {
    const char* label;
    bool flag;
    std::function<std::int32_t(const std::string&)> write;
    bool created;
  };
  // With the flag off WriteDWORD and WriteBinary leave a missing key alone and return 0, while
  // WriteString creates it in every case.
  const Row rows[] = {
      {"dword, flag on", true, [&](const std::string& p) { return r.WriteDWORD(p, "v", 1); }, true},
      {"dword, flag off", false, [&](const std::string& p) { return r.WriteDWORD(p, "v", 1); }, false},
      {"binary, flag on", true, [&](const std::string& p) { return r.WriteBinary(p, "v", "01"); }, true},
      {"binary, flag off", false, [&](const std::string& p) { return r.WriteBinary(p, "v", "01"); }, false},
      {"string, flag on", true, [&](const std::string& p) { return r.WriteString(p, "v", "1"); }, true},
      {"string, flag off", false, [&](const std::string& p) { return r.WriteString(p, "v", "1"); }, true},
  };
  for (const auto& row : rows) {
    const std::string sub = std::string("Nova\\") + row.label;
    // The flag set here stays for the next rows and for the check after the loop.
    r.CreateKeyIfDoesntExists(row.flag);
    EXPECT_EQ(r.CreateKeyIfDoesntExists(), row.flag);
    // Each write returns 1 exactly when the key exists afterwards.
    EXPECT_EQ(row.write("HKCU\\" + sub), row.created ? 1 : 0) << row.label;
    EXPECT_EQ(Exists(kHKCU, sub), row.created) << row.label;
  }
  // With the flag off an existing key is written all the same.
  EXPECT_EQ(r.WriteDWORD("HKCU\\Nova", "v", 2), 1);
}

TEST_F(RegistryAccess, KeyTestsAndCreation) {
  EXPECT_FALSE(r.KeyExists("HKCU\\A\\B"));
  // CreateKey returns 1 whether it makes the key or finds it already there.
  EXPECT_EQ(r.CreateKey("HKCU\\A\\B"), 1);
  EXPECT_EQ(r.CreateKey("HKCU\\A\\B"), 1);
  EXPECT_TRUE(r.KeyExists("HKCU\\a\\b"));
  // A root alone counts as an existing key.
  EXPECT_TRUE(r.KeyExists("HKCU"));
  // HaveSubkey is false for a leaf and for a missing key alike.
  EXPECT_FALSE(r.HaveSubkey("HKCU\\A\\B"));
  EXPECT_TRUE(r.HaveSubkey("HKCU\\A"));
  EXPECT_FALSE(r.HaveSubkey("HKCU\\Falta"));
  // A subkey whose name does not fit the first look is a subkey all the same.
  ASSERT_EQ(r.CreateKey("HKCU\\Longo\\" + std::string(300, 'n')), 1);
  EXPECT_TRUE(r.HaveSubkey("HKCU\\Longo"));
  EXPECT_FALSE(r.ValueExists("HKCU\\A", "v"));
  // An empty byte text still stores a zero-byte value, and ValueExists matches its name in any
  // case.
  r.WriteBinary("HKCU\\A", "v", "");
  EXPECT_TRUE(r.ValueExists("HKCU\\A", "V"));
  EXPECT_FALSE(r.ValueExists("HKCU\\Falta", "v"));
}

TEST_F(RegistryAccess, Numbers) {
  // Each number, including INT_MIN and INT_MAX, survives the round trip through the 32-bit value.
  for (const std::int32_t n : {0, 10, -1, INT_MIN, INT_MAX}) {
    ASSERT_EQ(r.WriteDWORD("HKCU\\N", "v", n), 1);
    EXPECT_EQ(r.ReadDWORD("HKCU\\N", "v"), n);
  }
  // The last value written, INT_MAX, is stored as four little-endian bytes.
  EXPECT_EQ(Stored(kHKCU, "N", "v"), "\xFF\xFF\xFF\x7F");
  EXPECT_EQ(r.ReadDWORD("HKCU\\N", "falta"), -1);
  EXPECT_EQ(r.ReadDWORD("HKCU\\N", "falta", 5), 5);
  // A missing key and a missing value both give the default.
  EXPECT_EQ(r.ReadDWORD("HKCU\\Falta", "v", 5), 5);
  // The type is not looked at: a short text reads as its bytes, a longer one fails.
  r.WriteString("HKCU\\N", "ab", "ab");
  r.WriteString("HKCU\\N", "abcd", "abcd");
  r.WriteBinary("HKCU\\N", "dois", "01 02");
  // "ab" is stored as 61 62 00, three bytes that fit the four-byte read, so it reads little-endian
  // as 0x6261.
  EXPECT_EQ(r.ReadDWORD("HKCU\\N", "ab"), 0x6261);
  // "abcd" plus its terminator is five bytes, too many for four, so the read fails and gives -1.
  EXPECT_EQ(r.ReadDWORD("HKCU\\N", "abcd"), -1);
  EXPECT_EQ(r.ReadDWORD("HKCU\\N", "dois"), 0x0201);
}

// ---- Byte values ----

TEST_F(RegistryAccess, BinToStr) {
  // Each byte becomes a space and two uppercase hex digits, so the result starts with a space and
  // is empty for no bytes.
  EXPECT_EQ(r.BinToStr(""), "");
  EXPECT_EQ(r.BinToStr(std::string("\x0a\xff\x00", 3)), " 0A FF 00");
  EXPECT_EQ(r.BinToStr("A"), " 41");
}

// The byte count is half the digit count rounded half to even: 3 digits give 2 bytes (AB, 0C), 5
// give 2 (the E is dropped), 7 give 4 (last A becomes 0A), 1 gives none.
TEST_F(RegistryAccess, StrToBinRoundsHalfToEven) {
  struct Row {
    std::string in;
    std::string bytes;
    std::string cleaned;
  };
  // Only spaces are removed from the argument in place; other characters stay in the cleaned text
  // and each pair is read from its leading hex digits, so "G1" gives 0, "1G" gives 1 and "1G2"
  // gives 01 02.
  const Row rows[] = {
      {"ABC", "\xAB\x0C", "ABC"},
      {"ABCDE", "\xAB\xCD", "ABCDE"},
      {"ABCDEFA", std::string("\xAB\xCD\xEF\x0A", 4), "ABCDEFA"},
      {"A", "", "A"},
      {"", "", ""},
      {"   ", "", ""},
      {"0a ff 00", std::string("\x0a\xff\x00", 3), "0aff00"},
      {" 00 ", std::string(1, '\0'), "00"},
      {"G1", std::string(1, '\0'), "G1"},  // no hexadecimal digit at its start
      {"1G", "\x01", "1G"},
      {"1G2", "\x01\x02", "1G2"},
  };
  for (const auto& row : rows) {
    std::string arg = row.in;
    EXPECT_EQ(r.StrToBin(arg), row.bytes) << row.in;
    EXPECT_EQ(arg, row.cleaned) << row.in;
  }
}

TEST_F(RegistryAccess, IsBinValid) {
  struct Row {
    const char* text;
    bool valid;
  };
  // Hex digits with spaces between pairs are valid; an empty or all-blank text, a "0x" prefix, a
  // comma or any non-hex letter is not.
  for (const Row row : {Row{"0a ff", true}, Row{"ABCDEF0123456789", true}, Row{"", false}, Row{"   ", false},
                        Row{"0G", false}, Row{"0x10", false}, Row{"0A,FF", false}}) {
    EXPECT_EQ(r.isBinValid(row.text), row.valid) << row.text;
  }
}

TEST_F(RegistryAccess, ByteValues) {
  ASSERT_EQ(r.WriteBinary("HKCU\\B", "v", "0a ff 00"), 1);
  EXPECT_EQ(Stored(kHKCU, "B", "v"), std::string("\x0a\xff\x00", 3));
  // ReadBinary uses the same two-digit uppercase form as BinToStr but without its leading space.
  EXPECT_EQ(r.ReadBinary("HKCU\\B", "v"), "0A FF 00");
  ASSERT_EQ(r.WriteBinary("HKCU\\B", "um", "7f"), 1);
  EXPECT_EQ(r.ReadBinary("HKCU\\B", "um"), "7F");
  ASSERT_EQ(r.WriteBinary("HKCU\\B", "vazio", ""), 1);
  EXPECT_EQ(Stored(kHKCU, "B", "vazio"), "");
  // An existing zero-byte value reads as "", while a missing one gives the default, which is
  // itself "" when not passed.
  EXPECT_EQ(r.ReadBinary("HKCU\\B", "vazio", "?"), "");
  EXPECT_EQ(r.ReadBinary("HKCU\\B", "falta", "?"), "?");
  EXPECT_EQ(r.ReadBinary("HKCU\\B", "falta"), "");
  r.WriteString("HKCU\\B", "texto", "AB");  // the type is not looked at
  // A text value's bytes are shown as stored, including its terminator.
  EXPECT_EQ(r.ReadBinary("HKCU\\B", "texto"), "41 42 00");
}

// ---- Deletion ----

TEST_F(RegistryAccess, KillValueReportsWhetherTheValueIsGone) {
  // KillValue returns 1 whenever the value is gone afterwards, even if it never existed, and 0
  // only when the key cannot be opened or the delete itself fails.
  r.WriteString("HKCU\\K", "v", "x");
  r.WriteString("HKCU\\K", "@", "padrão");
  EXPECT_EQ(r.KillValue("HKCU\\K", "V"), 1);
  EXPECT_EQ(Stored(kHKCU, "K", "v"), "<none>");
  EXPECT_EQ(r.KillValue("HKCU\\K", "v"), 1);  // already gone
  // Unlike WriteString, KillValue does not map "@" to the unnamed value, so the unnamed value
  // survives until it is deleted by the name "".
  EXPECT_EQ(r.KillValue("HKCU\\K", "@"), 1);  // "@" is an ordinary name here
  EXPECT_NE(Stored(kHKCU, "K", ""), "<none>");
  EXPECT_EQ(r.KillValue("HKCU\\K", ""), 1);
  EXPECT_EQ(Stored(kHKCU, "K", ""), "<none>");
  EXPECT_EQ(r.KillValue("HKCU\\Falta", "v"), 0);
  r.WriteString("HKCU\\K", "v", "x");
  // A denied delete returns 0 and the value is still there.
  reg.failWith = [](std::string_view call) { return call == "DeleteValue" ? kErrAccessDenied : 0; };
  EXPECT_EQ(r.KillValue("HKCU\\K", "v"), 0);
  reg.failWith = nullptr;
  EXPECT_NE(Stored(kHKCU, "K", "v"), "<none>");
}

TEST_F(RegistryAccess, KillKeyRemovesTheWholeTreeAndSaysSo) {
  // A small tree plus a 300-character subkey name, so the deletion must handle names that do not
  // fit a first look.
  for (const char* p : {"A\\B\\C", "A\\B\\D", "A\\E"}) r.CreateKey(std::string("HKCU\\T\\") + p);
  r.CreateKey("HKCU\\T\\A\\" + std::string(300, 'n'));
  r.WriteString("HKCU\\T\\A\\B", "v", "x");
  r.CreateKey("HKCU\\T\\Outra");
  // A trailing backslash is accepted; the whole T\A subtree goes while its sibling Outra stays.
  EXPECT_EQ(r.KillKey("HKCU\\T\\A\\"), 1);
  EXPECT_FALSE(Exists(kHKCU, "T\\A"));
  EXPECT_TRUE(Exists(kHKCU, "T\\Outra"));
  // A key that is already gone counts as deleted.
  EXPECT_EQ(r.KillKey("HKCU\\T\\A"), 1);  // gone already
  EXPECT_EQ(r.KillKey("HKEY_CURRENT_USER\\t\\OUTRA"), 1);
  EXPECT_FALSE(Exists(kHKCU, "T\\Outra"));
  // T has no subkeys left now, and deleting it removes it.
  EXPECT_EQ(r.KillKey("HKCU\\T"), 1);
  EXPECT_FALSE(Exists(kHKCU, "T"));

  r.CreateKey("HKCU\\Fica\\Sub");
  // With every DeleteKey denied KillKey returns 0 and the subkey is still present.
  reg.failWith = [](std::string_view call) { return call == "DeleteKey" ? kErrAccessDenied : 0; };
  EXPECT_EQ(r.KillKey("HKCU\\Fica"), 0);
  reg.failWith = nullptr;
  EXPECT_TRUE(Exists(kHKCU, "Fica\\Sub"));
}

TEST_F(RegistryAccess, KillKeyNeverTakesARoot) {
  r.CreateKey("HKCU\\Fica");
  // Roots are never deleted, whether spelled short or long, with one trailing backslash, with two,
  // or as an empty path; each returns 0.
  for (const char* p : {"HKCU", "HKCU\\", "hkcu\\\\", "HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\", ""}) {
    EXPECT_EQ(r.KillKey(p), 0) << p;
  }
  EXPECT_TRUE(Exists(kHKCU, "Fica"));
}

// ---- Enumeration ----

TEST_F(RegistryAccess, EnumKeys) {
  std::vector<std::string> keys{"stale"};
  // A missing key gives -1 and an empty vector; an existing key with no subkeys gives 0.
  EXPECT_EQ(r.EnumKeys("HKCU\\Falta", keys), -1);
  EXPECT_TRUE(keys.empty());
  r.CreateKey("HKCU\\E");
  keys = {"stale"};
  EXPECT_EQ(r.EnumKeys("HKCU\\E", keys), 0);
  EXPECT_TRUE(keys.empty());
  const std::string longName(300, 'n');
  for (const char* k : {"beta", "Alfa"}) r.CreateKey(std::string("HKCU\\E\\") + k);
  r.CreateKey("HKCU\\E\\" + longName);
  // The 300-character name comes back whole in the list.
  EXPECT_EQ(r.EnumKeys("HKCU\\E", keys), 3);
  EXPECT_EQ(keys, (std::vector<std::string>{"Alfa", "beta", longName}));
  // A failure other than "no more" ends the list instead of looping.
  int calls = 0;
  // Only the second EnumKey call fails with key-deleted, so the list stops after the first name
  // and the count is 1.
  reg.failWith = [&](std::string_view call) { return call == "EnumKey" && ++calls == 2 ? fake::kErrKeyDeleted : 0; };
  EXPECT_EQ(r.EnumKeys("HKCU\\E", keys), 1);
  reg.failWith = nullptr;
}

TEST_F(RegistryAccess, EnumValues) {
  using V = clsRegistryAccess::Valor;
  // Texts and names of 300 characters check that neither is cut short.
  const std::string longText(300, 't');
  const std::string longName(300, 'n');
  r.WriteString("HKCU\\V", "@", "padrão");
  r.WriteBinary("HKCU\\V", "bin", "0A FF");
  r.WriteBinary("HKCU\\V", "binvazio", "");
  r.WriteDWORD("HKCU\\V", "dw", -1);
  r.WriteString("HKCU\\V", "longo", longText);
  r.WriteString("HKCU\\V", longName, "nome longo");
  SetRaw(kHKCU, "V", "xp", kRegExpandSz, "%x%", 3);
  // A name with blanks around it, stored raw since the class's writes are not used for it.
  SetRaw(kHKCU, "V", " z ", kRegSz, "espaços", 7);

  std::vector<std::string> names;
  std::vector<V> values;
  // All eight values are listed: the unnamed one as "", " z " trimmed to "z", bytes as hex text, a
  // DWORD as a number, and the REG_EXPAND_SZ value as an empty Valor.
  EXPECT_EQ(r.EnumValues("HKCU\\V", names, values), 8);
  EXPECT_EQ(names, (std::vector<std::string>{"", "z", "bin", "binvazio", "dw", "longo", longName, "xp"}));
  const std::vector<V> expected{V{"padrão"}, V{""},  // a trimmed name reads nothing
                                V{"0A FF"},  V{""}, V{-1}, V{longText}, V{"nome longo"}, V{}};
  EXPECT_EQ(values, expected);

  // A type argument keeps only values of that type, here the one DWORD.
  EXPECT_EQ(r.EnumValues("HKCU\\V", names, values, kRegDword), 1);
  EXPECT_EQ(names, std::vector<std::string>{"dw"});
  EXPECT_EQ(values, std::vector<V>{V{-1}});

  names = {"stale"};
  // A missing key gives -1 and clears the names; an empty key gives 0.
  EXPECT_EQ(r.EnumValues("HKCU\\Falta", names, values), -1);
  EXPECT_TRUE(names.empty());
  r.CreateKey("HKCU\\Vazia");
  EXPECT_EQ(r.EnumValues("HKCU\\Vazia", names, values), 0);

  int calls = 0;
  // The third EnumValue call fails, so only the first two values are counted.
  reg.failWith = [&](std::string_view call) { return call == "EnumValue" && ++calls == 3 ? kErrAccessDenied : 0; };
  EXPECT_EQ(r.EnumValues("HKCU\\V", names, values), 2);
  reg.failWith = nullptr;
}

// ---- REGEDIT4 files ----

TEST_F(RegistryAccess, ExportWritesTheBlocksInOrder) {
  r.CreateKey("HKCU\\X\\Vazia");
  // A key with no values still gets its bracket line and a blank line after it.
  EXPECT_EQ(r.ExportToReg("HKCU\\X\\Vazia", "C:\\tmp\\vazia.reg"), 1);
  EXPECT_EQ(File("vazia.reg"), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\X\\Vazia]\r\n\r\n");

  r.WriteString("HKCU\\X", "igual", "a=b");
  r.WriteDWORD("HKCU\\X", "dez", 10);
  r.WriteBinary("HKCU\\X", "bytes", "0A FF");
  // The path is written with the long root name even when given as "hkcu"; with the third argument
  // false the subkey Vazia made above gets no block.
  EXPECT_EQ(r.ExportToReg("hkcu\\X", "C:\\tmp\\x.reg", false), 1);
  // Texts are quoted, bytes are "hex:" with comma-separated pairs and numbers are "dword:" with
  // eight uppercase hex digits.
  EXPECT_EQ(File("x.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"igual\"=\"a=b\"\r\n\"bytes\"=hex:0A,FF\r\n"
            "\"dez\"=dword:0000000A\r\n\r\n");
}

TEST_F(RegistryAccess, ExportNeverOverwritesAFile) {
  r.WriteString("HKCU\\X", "v", "x");
  files.AddFile("C:\\tmp\\existe.reg", "meu arquivo");
  // An existing file returns 0 and keeps its contents; a missing folder or a failing write returns
  // 0 as well, and no file appears.
  EXPECT_EQ(r.ExportToReg("HKCU\\X", "C:\\tmp\\existe.reg"), 0);
  EXPECT_EQ(File("existe.reg"), "meu arquivo");
  EXPECT_EQ(r.ExportToReg("HKCU\\X", "C:\\tmp\\falta\\x.reg"), 0);
  files.failWrites = true;
  EXPECT_EQ(r.ExportToReg("HKCU\\X", "C:\\tmp\\novo.reg"), 0);
  EXPECT_EQ(File("novo.reg"), "<no file>");
}

// The flag is set false before the import; afterwards it reads true again.
TEST_F(RegistryAccess, ImportAppliesEachKindOfLine) {
  r.CreateKey("HKCU\\Velha\\Sub");
  r.WriteString("HKCU\\I", "apagar", "x");
  r.WriteString("HKCU\\I", "@", "padrão");
  r.CreateKeyIfDoesntExists(false);
  // The header matches in any case, ";" lines are comments, "=-" deletes a value, @="" deletes the
  // unnamed value and a "[-...]" line deletes a whole tree.
  ASSERT_EQ(Import("regedit4\r\n"
                   "\r\n"
                   "; a comment\r\n"
                   "[HKEY_CURRENT_USER\\I]\r\n"
                   "\"texto\"=\"um=dois\"\r\n"
                   "\"dez\"=dword:0000000A\r\n"
                   "\"menos\"=DWORD:FFFFFFFF\r\n"
                   "\"nada\"=dword:\r\n"
                   "\"grande\"=dword:123456789\r\n"
                   "\"bytes\"=hex:0A,FF\r\n"
                   "\"maiusc\"=HEX:0a\r\n"
                   "\"apagar\"=-\r\n"
                   "@=\"\"\r\n"
                   "\r\n"
                   "[-HKCU\\Velha]\r\n"
                   "\"ignorado\"=\"x\"\r\n"
                   "[HKCU\\Nova\\Sem valores]\r\n"),
            1);
  EXPECT_TRUE(r.CreateKeyIfDoesntExists());
  EXPECT_EQ(r.ReadString("HKCU\\I", "texto", "?"), "um");
  EXPECT_EQ(r.ReadDWORD("HKCU\\I", "dez"), 10);
  EXPECT_EQ(r.ReadDWORD("HKCU\\I", "menos", 0), -1);
  // "dword:" with no digits stores 0.
  EXPECT_EQ(r.ReadDWORD("HKCU\\I", "nada"), 0);
  EXPECT_FALSE(r.ValueExists("HKCU\\I", "grande"));  // does not fit 32 bits: not written cut short
  EXPECT_EQ(r.ReadBinary("HKCU\\I", "bytes"), "0A FF");
  // "HEX:" is accepted like "hex:".
  EXPECT_EQ(r.ReadBinary("HKCU\\I", "maiusc"), "0A");
  EXPECT_FALSE(r.ValueExists("HKCU\\I", "apagar"));
  EXPECT_FALSE(r.ValueExists("HKCU\\I", ""));
  EXPECT_FALSE(r.KeyExists("HKCU\\Velha"));
  // Value lines under a delete line are not written.
  EXPECT_FALSE(r.ValueExists("HKCU\\Velha", "ignorado"));
  // A key line with no values under it still creates the key, although the flag was off.
  EXPECT_TRUE(r.KeyExists("HKCU\\Nova\\Sem valores"));
}

TEST_F(RegistryAccess, ImportRefusesWhatIsNotAFileOfItsKind) {
  r.WriteString("HKCU\\I", "v", "antes");
  const std::string body = "\r\n[HKCU\\I]\r\n\"v\"=\"depois\"\r\n";
  EXPECT_EQ(r.ImportFromReg("C:\\tmp\\falta.reg"), 0);
  // Anything but REGEDIT4 at the very start is refused: a later version, a leading blank, no
  // header, a UTF-16 byte-order mark.
  for (const std::string header : {"REGEDIT5", "Windows Registry Editor Version 5.00", " REGEDIT4", "", "\xFF\xFE"}) {
    EXPECT_EQ(Import(header + body), 0) << header;
    // After each refused file the value is unchanged, so nothing from the body is applied.
    EXPECT_EQ(r.ReadString("HKCU\\I", "v"), "antes") << header;
  }
  EXPECT_EQ(Import("REGEDIT4\n[HKCU\\I]\n\"v\"=\"depois\"\n"), 0);  // lines must end with CR LF
  EXPECT_EQ(Import(""), 0);
  EXPECT_EQ(r.ReadString("HKCU\\I", "v"), "antes");
}

TEST_F(RegistryAccess, ImportSurvivesGarbage) {
  r.CreateKey("HKCU\\Fica");
  // Each broken line is passed over and the import still returns 1: lines before any key, brackets
  // with no path or no closing bracket, a root-only block, a delete of a root, an unknown root and
  // value lines without quotes.
  ASSERT_EQ(Import("REGEDIT4\r\n"
                   "lixo antes de qualquer chave=1\r\n"
                   "[\r\n"
                   "[]\r\n"
                   "\"v\"=\"x\"\r\n"
                   "[HKCU\r\n"
                   "\"v\"=\"x\"\r\n"
                   "[HKEY_CURRENT_USER]\r\n"
                   "\"naRaiz\"=\"x\"\r\n"
                   "[-HKEY_CURRENT_USER]\r\n"
                   "[-]\r\n"
                   "[HKXX\\Software]\r\n"
                   "\"v\"=\"x\"\r\n"
                   "[HKCU\\G]\r\n"
                   "=\r\n"
                   "==\r\n"
                   "\"\"\"\r\n"
                   "sem igual\r\n"
                   "\x01\x02\xff=\x80\r\n"
                   "\"ok\"=\"sim\"\r\n"
                   "[HKCU\\G\\"),
            1);
  EXPECT_TRUE(r.KeyExists("HKCU\\Fica"));
  // Values under a block that names only the root are not written.
  EXPECT_EQ(Stored(kHKCU, "", "naRaiz"), "<none>");
  EXPECT_EQ(Stored(kHKCU, "", "v"), "<none>");
  EXPECT_EQ(r.ReadString("HKCU\\G", "ok", "?"), "sim");
  // An unquoted name and text are stored as they stand, bytes included.
  EXPECT_EQ(r.ReadString("HKCU\\G", "\x01\x02\xff", "?"), "\x80");
}

// A key line must end with its bracket: whatever is cut short is passed over with
// the values under it, and never read as a shorter path.
TEST_F(RegistryAccess, ImportPassesOverKeyLinesWithoutTheirClosingBracket) {
  // texto is "?" when the value must not exist, matching ReadString's default below.
  struct Valor {
    const char* chave;
    const char* nome;
    const char* texto;  // "?" when the value must not be there
  };
  struct Caso {
    const char* nome;
    std::string linhas;
    std::vector<std::string> existem, faltam;
    std::vector<Valor> valores;
  };
  const Caso casos[] = {
      {"a delete cut short deletes nothing", "[-HKCU\\Software\\X\r\n", {"Software\\Outra", "Software\\X"}, {}, {}},
      {"a delete with junk after its bracket", "[-HKCU\\Software\\X]x\r\n", {"Software\\X"}, {}, {}},
      {"a block cut short makes no key and writes no value",
       "[HKCU\\Nova\r\n\"v\"=\"x\"\r\n",
       {},
       {"Nova", "Nov"},
       {{"HKCU", "v", "?"}}},
      {"a block cut short ends the one before it",
       "[HKCU\\Antes]\r\n\"a\"=\"1\"\r\n[HKCU\\Depois\r\n\"v\"=\"x\"\r\n[HKCU\\Fim]\r\n\"f\"=\"2\"\r\n",
       {"Antes", "Fim"},
       {"Depois", "Depoi"},
       {{"HKCU\\Antes", "a", "1"}, {"HKCU\\Antes", "v", "?"}, {"HKCU\\Fim", "f", "2"}, {"HKCU\\Fim", "v", "?"}}},
      {"a lone bracket", "[\r\n\"v\"=\"x\"\r\n", {}, {}, {{"HKCU", "v", "?"}}},
      {"blanks after the bracket are trimmed",
       "[HKCU\\Aparada]   \r\n\"v\"=\"x\"\r\n",
       {"Aparada"},
       {},
       {{"HKCU\\Aparada", "v", "x"}}},
  };
  // Every case starts from the same keys: the earlier ones are deleted and Software\Outra and
  // Software\X made again, so no case sees another's results.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* k : {"Software", "Nova", "Nov", "Antes", "Depois", "Depoi", "Fim", "Aparada"}) {
      r.KillKey(std::string("HKCU\\") + k);
    }
    r.CreateKey("HKCU\\Software\\Outra");
    r.CreateKey("HKCU\\Software\\X");
    // The import returns 1 even when its key lines are cut short.
    ASSERT_EQ(Import("REGEDIT4\r\n\r\n" + c.linhas), 1);
    for (const auto& k : c.existem) EXPECT_TRUE(Exists(kHKCU, k)) << k;
    for (const auto& k : c.faltam) EXPECT_FALSE(Exists(kHKCU, k)) << k;
    for (const auto& v : c.valores) EXPECT_EQ(r.ReadString(v.chave, v.nome, "?"), v.texto) << v.chave << " " << v.nome;
  }
}

// Appends niveis segments named "n": Caminho("HKCU\\D", 511) is D plus 511 levels, 512 below the
// root.
std::string Caminho(const std::string& base, int niveis) {
  std::string p = base;
  for (int i = 0; i < niveis; ++i) p += "\\n";
  return p;
}

// Windows keeps 512 levels below a root: a deeper path in a file is refused, a
// tree that deep is not followed down, and nothing recurses without bound.
TEST_F(RegistryAccess, KeyPathsDeeperThanWindowsAllowsAreRefused) {
  const std::string funda = Caminho("HKCU\\D", 511);   // 512 levels
  const std::string demais = Caminho("HKCU\\E", 512);  // 513 levels
  // The 512-level block is written; the 513-level one is refused whole, so not even HKCU\E is
  // made.
  ASSERT_EQ(Import("REGEDIT4\r\n[" + funda + "]\r\n\"v\"=\"fundo\"\r\n[" + demais + "]\r\n\"v\"=\"x\"\r\n"), 1);
  EXPECT_EQ(r.ReadString(funda, "v", "?"), "fundo");
  EXPECT_FALSE(r.KeyExists("HKCU\\E"));

  // A tree 512 levels deep goes whole.
  EXPECT_EQ(r.KillKey("HKCU\\D"), 1);
  EXPECT_FALSE(r.KeyExists("HKCU\\D"));

  // A tree deeper than Windows allows is not followed down; it stays whole, and
  // a file's delete line for a key below the limit is refused.
  r.CreateKey(Caminho("HKCU\\G", 5000));
  EXPECT_EQ(r.KillKey("HKCU\\G"), 0);
  // Both delete lines name keys 513 and 4001 levels deep; the import returns 1 and the 5001-level
  // key is still there.
  ASSERT_EQ(Import("REGEDIT4\r\n[-" + Caminho("HKCU\\G", 512) + "]\r\n[-" + Caminho("HKCU\\G", 4000) + "]\r\n"), 1);
  EXPECT_TRUE(r.KeyExists(Caminho("HKCU\\G", 5000)));
}

// Counts how many levels below a handle each open walks.
class RegistroContado : public fake::FakeRegistryApi {
 public:
  // Counts the non-empty segments of subKey: a segment starts at a non-backslash character at the
  // start or after a backslash, so "A\B" counts 2, "" counts 0 and doubled backslashes add
  // nothing; the open itself is left to the fake.
  long OpenKeyEx(RegKey key, const std::string& subKey, std::uint32_t access, RegKey* result) override {
    std::size_t niveis = 0;
    for (std::size_t i = 0; i < subKey.size(); ++i) {
      if (subKey[i] != '\\' && (i == 0 || subKey[i - 1] == '\\')) ++niveis;
    }
    niveisAbertos += niveis;
    return fake::FakeRegistryApi::OpenKeyEx(key, subKey, access, result);
  }
  std::size_t niveisAbertos = 0;
};

TEST(RegistryAccessDelete, OpensEachKeyOfADeepTreeOnceUnderItsParent) {
  RegistroContado reg;
  fake::FakeFileSystem files;
  clsRegistryAccess r{reg, files};
  // A chain 400 levels deep under HKCU\Arvore, with a side branch at every level.
  std::string p = "HKCU\\Arvore";
  // Each level gets a "lado" side key and then the chain goes one "n" deeper, 400 times.
  for (int i = 0; i < 400; ++i) {
    r.CreateKey(p + "\\lado");
    p += "\\n";
  }
  r.CreateKey(p);
  const std::size_t chaves = 400 * 2;  // the chain's keys and the side branches below Arvore
  // The counter is reset after building so only KillKey's opens are counted.
  reg.niveisAbertos = 0;
  EXPECT_EQ(r.KillKey("HKCU\\Arvore"), 1);
  // Arvore once from the root, every key below it once by its own name, and the
  // last look that finds Arvore gone.
  EXPECT_EQ(reg.niveisAbertos, 1 + chaves + 1);
  EXPECT_FALSE(r.KeyExists("HKCU\\Arvore"));
  EXPECT_EQ(reg.OpenHandleCount(), 0u);
}

TEST(Module1Registry, RegistroWindowsUsesTheEnginesRegistry) {
  fake::FakeRegistryApi reg;
  fake::FakeFileSystem files;
  fake::FakeProfileApi profile{files};
  fake::FakeShellFolders folders;
  fake::FakeEnvironment environment;
  fake::FakeClock clock;
  fake::FakeMessagePump pump{&clock};
  fake::FakeWindowsApi windows;
  fake::FakeShellApi shell;
  // Module1 is built from Servicos holding every fake; RegistroWindows must write into this same
  // reg.
  Module1 m{Servicos{reg, profile, files, folders, environment, clock, pump, windows, shell}};
  ASSERT_EQ(m.RegistroWindows.WriteString("HKCU\\Software\\VQ", "v", "1"), 1);
  RegKey k = 0;
  // Opening the key straight from the fake shows the write landed in the registry passed to
  // Module1.
  ASSERT_EQ(reg.OpenKeyEx(kHKCU, "Software\\VQ", kKeyRead, &k), kErrSuccess);
  reg.CloseKey(k);
}

}  // namespace
}  // namespace vq
