// One suite, every implementation of the registry functions: what the program
// relies on from Windows, measured against Wine's real registry.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "contract/backends.h"
#include "engine/storage/clsRegistryAccess.h"
#include "platform/fake/fake_registry.h"

namespace vq::testing {
namespace {

using namespace platform;

// Points at the string's bytes; c_str guarantees a NUL right after them, which the terminator rows
// below depend on.
const std::uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.c_str()); }
// Takes exactly n bytes, so embedded NULs and bytes above 0x7F are kept.
std::string Text(const std::uint8_t* p, std::size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Every test works below a scratch key under HKCU; handles recorded through Keep are closed in
// TearDown.
class RegistryContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    env_ = GetParam().make();
    // All helpers resolve their subkey paths against scratch_, so the tests only touch keys below
    // it.
    ASSERT_EQ(reg().CreateKey(kHKCU, env_->scratchKey(), &scratch_), kErrSuccess);
  }
  void TearDown() override {
    // Handles opened during the test are closed first, then the scratch key itself.
    for (const RegKey k : opened_) reg().CloseKey(k);
    reg().CloseKey(scratch_);
  }
  IRegistryApi& reg() { return env_->registry(); }
  // Zero handles from failed opens are not recorded, because CloseKey(0) is an error, as a test
  // below shows.
  RegKey Keep(RegKey k) {
    if (k) opened_.push_back(k);
    return k;
  }
  RegKey Create(const std::string& sub) {
    RegKey k = 0;
    EXPECT_EQ(reg().CreateKey(scratch_, sub, &k), kErrSuccess) << sub;
    return Keep(k);
  }
  long Open(const std::string& sub, std::uint32_t access, RegKey* k) {
    const long rc = reg().OpenKeyEx(scratch_, sub, access, k);
    Keep(*k);
    return rc;
  }
  void Set(RegKey k, const std::string& name, std::uint32_t type, const std::string& data) {
    ASSERT_EQ(reg().SetValueEx(k, name, type, Bytes(data), static_cast<std::uint32_t>(data.size())), kErrSuccess);
  }
  std::vector<std::string> SubkeyNames(RegKey k) {
    std::vector<std::string> names;
    char buf[300];
    // Counts the index up until EnumKey stops succeeding; 300 bytes fit any name these tests make,
    // terminator included.
    for (std::uint32_t i = 0; reg().EnumKey(k, i, buf, sizeof buf) == kErrSuccess; ++i) names.emplace_back(buf);
    return names;
  }
  std::string Stored(RegKey k, const std::string& name) {
    std::uint8_t buf[2048];
    std::uint32_t size = sizeof buf;
    // size goes in as the buffer's capacity and comes out as the stored byte count, terminator
    // included when one was stored, so Text returns exactly what is stored.
    if (reg().QueryValueEx(k, name, nullptr, buf, &size) != kErrSuccess) return "<none>";
    return Text(buf, size);
  }
  // Every key below sub with its values, as text, for comparing trees.
  std::string Dump(const std::string& sub) {
    RegKey k = 0;
    // Opened read-only and closed before recursing, so each level holds one handle at a time.
    if (reg().OpenKeyEx(scratch_, sub, kKeyRead, &k) != kErrSuccess) return "<missing>";
    std::string out = "[" + sub + "]\n";
    char name[300];
    std::uint8_t data[2048];
    for (std::uint32_t i = 0;; ++i) {
      // Both lengths are reset every round because EnumValue overwrites them.
      std::uint32_t nl = sizeof name, dl = sizeof data, type = 0;
      if (reg().EnumValue(k, i, name, &nl, &type, data, &dl) != kErrSuccess) break;
      out += std::string(name, nl) + "|" + std::to_string(type) + "|" + Text(data, dl) + "\n";
    }
    const auto subkeys = SubkeyNames(k);
    reg().CloseKey(k);
    // Subkeys are dumped in enumeration order, which is name order without regard to case, so two
    // dumps of the same tree compare equal.
    for (const auto& s : subkeys) out += Dump(sub + "\\" + s);
    return out;
  }

  std::unique_ptr<ContractEnv> env_;
  RegKey scratch_ = 0;
  std::vector<RegKey> opened_;
};

TEST_P(RegistryContract, CreateMakesEveryMissingKeyAndNamesKeepTheirSpelling) {
  Create("Um\\Dois\\Tres");
  RegKey k = 0;
  // Other letter cases open the same keys.
  EXPECT_EQ(Open("UM\\dois\\TRES", kKeyRead, &k), kErrSuccess);
  EXPECT_EQ(Open("um\\Dois\\", kKeyRead, &k), kErrSuccess);  // a trailing backslash is ignored
  EXPECT_EQ(Open("", kKeyRead, &k), kErrSuccess);            // the key itself
  // Set nonzero so the check below shows that a failed open clears the handle.
  k = 1;
  EXPECT_EQ(Open("Um\\Quatro", kKeyRead, &k), kErrFileNotFound);
  EXPECT_EQ(k, 0u);
  // A leading backslash is refused with the bad-pathname code.
  EXPECT_EQ(Open("\\Um", kKeyRead, &k), fake::kErrBadPathname);

  // Creating an existing key opens it and keeps the first spelling.
  const RegKey um = Create("UM");
  Create("um\\DOIS");
  Create("um\\Cinco");
  // The spelling of the first create stays: "Dois", not "DOIS".
  EXPECT_EQ(SubkeyNames(um), (std::vector<std::string>{"Cinco", "Dois"}));
}

TEST_P(RegistryContract, SubkeysComeInNameOrderWithoutRegardToCase) {
  // (Characters between "Z" and "a" sort differently in Wine and Windows: none here.)
  for (const char* name : {"beta", "GAMA", "Alfa", "alfa2", "a1"}) Create(std::string("Ordem\\") + name);
  const RegKey k = Create("Ordem");
  // Order ignores case: "a1" precedes "Alfa" because '1' sorts before 'l', and "Alfa" precedes
  // "alfa2" as its prefix.
  EXPECT_EQ(SubkeyNames(k), (std::vector<std::string>{"a1", "Alfa", "alfa2", "beta", "GAMA"}));
  char buf[16];
  std::uint32_t len = sizeof buf;
  // Index 5 is one past the five subkeys; on kErrNoMoreItems the length is left as given.
  EXPECT_EQ(reg().EnumKeyEx(k, 5, buf, &len), kErrNoMoreItems);
  EXPECT_EQ(len, sizeof buf);
  EXPECT_EQ(reg().EnumKey(k, 5, buf, sizeof buf), kErrNoMoreItems);
}

TEST_P(RegistryContract, EnumKeyWantsRoomForTheTerminator) {
  const RegKey k = Create("Nomes");
  Create("Nomes\\dez_letras");
  struct Row {
    std::uint32_t given;
    long rc;
    std::uint32_t lengthAfter;
  };
  // "dez_letras" has 10 characters and needs 11 bytes with its NUL: any smaller size gives
  // kErrMoreData and leaves the length as given, while success reports 10, the terminator not
  // counted.
  for (const Row row : {Row{0, kErrMoreData, 0}, Row{1, kErrMoreData, 1}, Row{10, kErrMoreData, 10},
                        Row{11, kErrSuccess, 10}, Row{64, kErrSuccess, 10}}) {
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    std::uint32_t len = row.given;
    EXPECT_EQ(reg().EnumKeyEx(k, 0, buf, &len), row.rc) << row.given;
    EXPECT_EQ(len, row.lengthAfter) << row.given;
    // On failure all 11 bytes keep their 'x'; on success the name and its NUL are written.
    EXPECT_EQ(std::string(buf, 11), row.rc ? std::string(11, 'x') : std::string("dez_letras\0", 11)) << row.given;
    std::memset(buf, 'x', sizeof buf);
    // EnumKey takes its size by value and must fail and succeed at the same sizes as EnumKeyEx.
    EXPECT_EQ(reg().EnumKey(k, 0, buf, row.given), row.rc) << row.given;
    EXPECT_EQ(std::string(buf, 11), row.rc ? std::string(11, 'x') : std::string("dez_letras\0", 11)) << row.given;
  }
}

TEST_P(RegistryContract, ValueNamesIgnoreCaseAndTheEmptyNameIsTheDefault) {
  const RegKey k = Create("Valores");
  Set(k, "Nome", kRegSz, "a");
  Set(k, "NOME", kRegSz, "b");
  // The second write, through "NOME", replaced the first's data; the stored text is 2 bytes, "b"
  // and its NUL.
  EXPECT_EQ(Stored(k, "nome"), std::string("b\0", 2));
  char name[16];
  std::uint32_t nl = sizeof name;
  ASSERT_EQ(reg().EnumValue(k, 0, name, &nl, nullptr, nullptr, nullptr), kErrSuccess);
  // The name still has the spelling it was first created with, "Nome".
  EXPECT_EQ(std::string(name, nl), "Nome");

  Set(k, "", kRegSz, "padrao");
  EXPECT_EQ(Stored(k, ""), std::string("padrao\0", 7));
  EXPECT_EQ(Stored(k, "@"), "<none>");  // "@" is an ordinary name to Windows
  EXPECT_EQ(reg().DeleteValue(k, ""), kErrSuccess);
  // The default value is gone after the first delete, so the second finds nothing.
  EXPECT_EQ(reg().DeleteValue(k, ""), kErrFileNotFound);
  EXPECT_EQ(reg().DeleteValue(k, "NoMe"), kErrSuccess);
  EXPECT_EQ(Stored(k, "Nome"), "<none>");
}

TEST_P(RegistryContract, StringTerminatorsAreStoredAsWindowsStoresThem) {
  const RegKey k = Create("Terminadores");
  struct Row {
    const char* label;
    std::string bytes;  // handed over from c_str(): a NUL always follows them
    std::uint32_t given;
    std::uint32_t type;
    std::string stored;
  };
  // For example, "abc" given as 3 bytes is stored with a NUL added (4 bytes), because the byte
  // after it is a NUL; "abcde" given as 4 is followed by 'e', so "abcd" is stored bare; "a\0b"
  // given as 3 becomes 4 bytes; binary data is stored as given.
  const Row rows[] = {
      {"size without the terminator that follows", "abc", 3, kRegSz, std::string("abc\0", 4)},
      {"size with the terminator", std::string("abc\0", 4), 4, kRegSz, std::string("abc\0", 4)},
      {"no terminator after the data", "abcde", 4, kRegSz, "abcd"},
      {"empty text", "", 0, kRegSz, ""},
      {"two terminators", std::string("ab\0\0", 4), 4, kRegSz, std::string("ab\0\0", 4)},
      {"embedded terminator", std::string("a\0b", 3), 3, kRegSz, std::string("a\0b\0", 4)},
      {"expandable text too", "%x%", 3, kRegExpandSz, std::string("%x%\0", 4)},
      {"accented text", "ção€", 4, kRegSz, std::string("ção€\0", 5)},
      {"bytes are stored as given", "\x0a\xff", 2, kRegBinary, "\x0a\xff"},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(reg().SetValueEx(k, row.label, row.type, Bytes(row.bytes), row.given), kErrSuccess) << row.label;
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // A null buffer with a size pointer reports the type and size without reading data.
    EXPECT_EQ(reg().QueryValueEx(k, row.label, &type, nullptr, &size), kErrSuccess) << row.label;
    EXPECT_EQ(type, row.type) << row.label;
    EXPECT_EQ(Stored(k, row.label), row.stored) << row.label;
  }
  // A text stored without its terminator gets one in the buffer when there is room,
  // though the size does not count it.
  for (const std::uint32_t room : {4u, 5u}) {
    std::uint8_t buf[8];
    // Filled with 0xCC so that a terminator written past the data shows up.
    std::memset(buf, 0xCC, sizeof buf);
    std::uint32_t size = room;
    ASSERT_EQ(reg().QueryValueEx(k, "no terminator after the data", nullptr, buf, &size), kErrSuccess);
    // The size is 4 with either room; only with room 5 is byte 4 turned into a NUL.
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(buf[4], room == 5 ? 0x00 : 0xCC) << room;
  }
}

TEST_P(RegistryContract, QueryReportsTheSizeAndWantsRoomForTheData) {
  const RegKey k = Create("Tamanhos");
  Set(k, "Dw", kRegDword, "\x01\x02\x03\x04");
  struct Row {
    std::uint32_t given;
    long rc;
  };
  // The DWORD is 4 bytes: with less room the call fails and leaves the buffer untouched; 4 or more
  // succeeds.
  for (const Row row : {Row{0, kErrMoreData}, Row{1, kErrMoreData}, Row{3, kErrMoreData}, Row{4, kErrSuccess},
                        Row{5, kErrSuccess}}) {
    std::uint8_t buf[8];
    std::memset(buf, 0xCC, sizeof buf);
    std::uint32_t size = row.given;
    std::uint32_t type = 0;
    EXPECT_EQ(reg().QueryValueEx(k, "dw", &type, buf, &size), row.rc) << row.given;
    // The size reads 4 and the type is filled in every row, on failure too.
    EXPECT_EQ(size, 4u) << row.given;
    EXPECT_EQ(type, kRegDword) << row.given;
    EXPECT_EQ(Text(buf, 5), row.rc ? std::string(5, '\xCC') : "\x01\x02\x03\x04\xCC") << row.given;
  }
  // Without a buffer only the size comes back, whatever size was given.
  std::uint32_t size = 1;
  EXPECT_EQ(reg().QueryValueEx(k, "Dw", nullptr, nullptr, &size), kErrSuccess);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(reg().QueryValueEx(k, "Dw", nullptr, nullptr, nullptr), kErrSuccess);
  std::uint8_t buf[8];
  // A buffer without a size pointer is an invalid parameter.
  EXPECT_EQ(reg().QueryValueEx(k, "Dw", nullptr, buf, nullptr), kErrInvalidParameter);

  // A missing value: a size-only query gets 0, a buffer's size is left alone.
  size = 7;
  EXPECT_EQ(reg().QueryValueEx(k, "falta", nullptr, nullptr, &size), kErrFileNotFound);
  // The size-only query sets the size to 0, while the buffered query below leaves 7 in place.
  EXPECT_EQ(size, 0u);
  size = 7;
  EXPECT_EQ(reg().QueryValueEx(k, "falta", nullptr, buf, &size), kErrFileNotFound);
  EXPECT_EQ(size, 7u);

  // An empty value fits any buffer; a short text fits a 4-byte one.
  Set(k, "vazio", kRegBinary, "");
  size = 0;
  EXPECT_EQ(reg().QueryValueEx(k, "vazio", nullptr, buf, &size), kErrSuccess);
  EXPECT_EQ(size, 0u);
  Set(k, "ab", kRegSz, "ab");
  Set(k, "abcd", kRegSz, "abcd");
  size = 4;
  EXPECT_EQ(reg().QueryValueEx(k, "ab", nullptr, buf, &size), kErrSuccess);
  // "ab" is stored with its NUL as 3 bytes and fits in 4.
  EXPECT_EQ(Text(buf, size), std::string("ab\0", 3));
  size = 4;
  EXPECT_EQ(reg().QueryValueEx(k, "abcd", nullptr, buf, &size), kErrMoreData);
  // "abcd" needs 5 bytes with its NUL, so room 4 fails and the needed size, 5, comes back.
  EXPECT_EQ(size, 5u);
}

TEST_P(RegistryContract, EnumValueChecksTheDataFirstAndCutsALongName) {
  const RegKey k = Create("Enumera");
  Set(k, "nove_letr", kRegBinary, "\x01\x02");
  struct Row {
    std::uint32_t nameGiven, dataGiven;
    long rc;
    std::uint32_t nameAfter;
    std::string name;  // the first 10 bytes of the name buffer
    bool dataWritten;
  };
  const std::string untouched(10, 'x');
  // With name room 10 the 9-letter name and its NUL fit; with 9 or 1 the name is cut to fit and
  // ended with a NUL, yet the data is still copied and the length stays as given; with data room 1
  // neither buffer is touched, so the data is checked before the name.
  const Row rows[] = {
      {10, 8, kErrSuccess, 9, std::string("nove_letr\0", 10), true},
      {9, 8, kErrMoreData, 9, std::string("nove_let\0x", 10), true},
      {1, 8, kErrMoreData, 1, std::string("\0xxxxxxxxx", 10), true},
      {0, 8, kErrMoreData, 0, untouched, true},
      {10, 1, kErrMoreData, 10, untouched, false},
      {0, 0, kErrMoreData, 0, untouched, false},
  };
  for (const auto& row : rows) {
    char name[16];
    std::memset(name, 'x', sizeof name);
    std::uint8_t data[8];
    std::memset(data, 0xCC, sizeof data);
    std::uint32_t nl = row.nameGiven, dl = row.dataGiven, type = 0;
    const auto label = std::to_string(row.nameGiven) + "/" + std::to_string(row.dataGiven);
    EXPECT_EQ(reg().EnumValue(k, 0, name, &nl, &type, data, &dl), row.rc) << label;
    EXPECT_EQ(nl, row.nameAfter) << label;
    EXPECT_EQ(std::string(name, 10), row.name) << label;
    // The data size, 2, and the type come back in every row, whether or not the call succeeds.
    EXPECT_EQ(dl, 2u) << label;
    EXPECT_EQ(type, kRegBinary) << label;
    EXPECT_EQ(Text(data, 2), row.dataWritten ? "\x01\x02" : "\xCC\xCC") << label;
  }
  char name[16];
  std::uint32_t nl = sizeof name, dl = 0;
  EXPECT_EQ(reg().EnumValue(k, 0, name, &nl, nullptr, nullptr, &dl), kErrSuccess);
  EXPECT_EQ(dl, 2u);
  std::uint8_t data[8];
  nl = 7;
  dl = 5;
  // Index 1 is past the only value: both lengths are left as they were.
  EXPECT_EQ(reg().EnumValue(k, 1, name, &nl, nullptr, data, &dl), kErrNoMoreItems);
  EXPECT_EQ(nl, 7u);
  EXPECT_EQ(dl, 5u);

  // A text stored without its terminator is ended in the buffer when there is room.
  Set(k, "z", kRegSz, "");
  const std::string abcde = "abcde";
  // Four bytes of "abcde" are handed over, so an 'e' follows them and no terminator is stored.
  ASSERT_EQ(reg().SetValueEx(k, "z", kRegSz, Bytes(abcde), 4), kErrSuccess);
  std::memset(data, 0xCC, sizeof data);
  nl = sizeof name;
  dl = sizeof data;
  // Index 1 is now the second value, "z".
  ASSERT_EQ(reg().EnumValue(k, 1, name, &nl, nullptr, data, &dl), kErrSuccess);
  EXPECT_EQ(dl, 4u);
  // The reported length is 4, yet the fifth byte of the buffer holds a NUL.
  EXPECT_EQ(Text(data, 5), std::string("abcd\0", 5));
}

TEST_P(RegistryContract, DeleteKeyRefusesAKeyWithSubkeys) {
  Create("A\\B");
  // A key with subkeys is refused, so the leaf goes first, named here in another case.
  EXPECT_EQ(reg().DeleteKey(scratch_, "A"), kErrAccessDenied);
  EXPECT_EQ(reg().DeleteKey(scratch_, "a\\b"), kErrSuccess);
  EXPECT_EQ(reg().DeleteKey(scratch_, "A"), kErrSuccess);
  EXPECT_EQ(reg().DeleteKey(scratch_, "A"), kErrFileNotFound);
  // A path through a missing key also reports not found.
  EXPECT_EQ(reg().DeleteKey(scratch_, "Nada\\Mais"), kErrFileNotFound);
  EXPECT_EQ(reg().DeleteKey(kHKCU, ""), kErrAccessDenied);  // never a root

  // The empty name deletes the open key itself.
  const RegKey leaf = Create("Folha");
  EXPECT_EQ(reg().DeleteKey(leaf, ""), kErrSuccess);
  RegKey k = 0;
  EXPECT_EQ(Open("Folha", kKeyRead, &k), kErrFileNotFound);

  // A key deleted while open: its handle answers that it is gone.
  const RegKey gone = Create("Some");
  EXPECT_EQ(reg().DeleteKey(scratch_, "Some"), kErrSuccess);
  std::uint8_t buf[4];
  std::uint32_t size = sizeof buf;
  // Every call through the deleted key's handle gets the key-deleted code, even though the handle
  // is still open.
  EXPECT_EQ(reg().SetValueEx(gone, "x", kRegSz, Bytes("x"), 1), fake::kErrKeyDeleted);
  EXPECT_EQ(reg().QueryValueEx(gone, "x", nullptr, buf, &size), fake::kErrKeyDeleted);
  EXPECT_EQ(reg().EnumKey(gone, 0, reinterpret_cast<char*>(buf), sizeof buf), fake::kErrKeyDeleted);
  EXPECT_EQ(reg().CreateKey(gone, "sub", &k), fake::kErrKeyDeleted);
}

TEST_P(RegistryContract, AHandleAllowsOnlyWhatItWasOpenedFor) {
  Create("Acesso\\Sub");
  RegKey r = 0, w = 0, all = 0, k = 0;
  ASSERT_EQ(Open("Acesso", kKeyRead, &r), kErrSuccess);
  ASSERT_EQ(Open("Acesso", kKeyWrite, &w), kErrSuccess);
  // The older OpenKey takes no access mask and is not routed through Open, so it is recorded with
  // Keep by hand.
  ASSERT_EQ(reg().OpenKey(scratch_, "Acesso", &all), kErrSuccess);
  Keep(all);
  char name[32];
  std::uint32_t nl = sizeof name;
  std::uint8_t data[8];
  std::uint32_t dl = sizeof data;

  EXPECT_EQ(reg().SetValueEx(r, "v", kRegSz, Bytes("v"), 1), kErrAccessDenied);
  EXPECT_EQ(reg().SetValueEx(w, "v", kRegSz, Bytes("v"), 1), kErrSuccess);
  EXPECT_EQ(reg().DeleteValue(r, "v"), kErrAccessDenied);
  // A write-only handle cannot read values, not even their size.
  EXPECT_EQ(reg().QueryValueEx(w, "v", nullptr, nullptr, &dl), kErrAccessDenied);
  EXPECT_EQ(reg().QueryValueEx(r, "v", nullptr, nullptr, &dl), kErrSuccess);
  EXPECT_EQ(reg().EnumKey(w, 0, name, sizeof name), kErrAccessDenied);
  EXPECT_EQ(reg().EnumKeyEx(w, 0, name, &nl), kErrAccessDenied);
  EXPECT_EQ(reg().EnumValue(w, 0, name, &nl, nullptr, data, &dl), kErrAccessDenied);
  EXPECT_EQ(reg().EnumKey(r, 0, name, sizeof name), kErrSuccess);
  // Subkeys are made and removed whatever the parent handle allows.
  EXPECT_EQ(reg().CreateKey(r, "Nova", &k), kErrSuccess);
  Keep(k);
  EXPECT_EQ(reg().DeleteKey(r, "Nova"), kErrSuccess);
  // The older open and create functions give full access.
  EXPECT_EQ(reg().QueryValueEx(all, "v", nullptr, nullptr, &dl), kErrSuccess);
  EXPECT_EQ(reg().DeleteValue(all, "v"), kErrSuccess);
  // CreateKey on an existing key gives a handle with full access.
  ASSERT_EQ(reg().CreateKey(scratch_, "Acesso", &k), kErrSuccess);
  Keep(k);
  EXPECT_EQ(reg().SetValueEx(k, "v", kRegSz, Bytes("v"), 1), kErrSuccess);
  EXPECT_EQ(reg().EnumKey(k, 0, name, sizeof name), kErrSuccess);
}

TEST_P(RegistryContract, RootKeysOpenAndUnknownHandlesFail) {
  // Each of the seven predefined roots opens with an empty subkey path.
  for (const RegKey root : {kHKCR, kHKCU, kHKLM, kHKUS, kHKPD, kHKCC, kHKDD}) {
    RegKey k = 0;
    EXPECT_EQ(reg().OpenKeyEx(root, "", kKeyRead, &k), kErrSuccess) << root;
    Keep(k);
  }
  RegKey k = 1;
  // Zero, 0x80000007 and an arbitrary number: each fails as a parent for every call, though
  // closing 0x80000007 succeeds below.
  for (const RegKey bad : {RegKey{0}, RegKey{0x80000007u}, RegKey{0x12345678u}}) {
    EXPECT_EQ(reg().OpenKeyEx(bad, "Software", kKeyRead, &k), kErrInvalidHandle) << bad;
    EXPECT_EQ(reg().OpenKey(bad, "Software", &k), kErrInvalidHandle) << bad;
    EXPECT_EQ(reg().CreateKey(bad, "Software", &k), kErrInvalidHandle) << bad;
    EXPECT_EQ(reg().SetValueEx(bad, "x", kRegSz, Bytes("x"), 1), kErrInvalidHandle) << bad;
    EXPECT_EQ(reg().QueryValueEx(bad, "x", nullptr, nullptr, nullptr), kErrInvalidHandle) << bad;
    EXPECT_EQ(reg().DeleteKey(bad, "x"), kErrInvalidHandle) << bad;
    EXPECT_EQ(reg().DeleteValue(bad, "x"), kErrInvalidHandle) << bad;
  }
  // The failed opens and creates left the handle cleared to 0.
  EXPECT_EQ(k, 0u);
  // Closing anything in the root keys' range is harmless; closing a key twice is not allowed.
  EXPECT_EQ(reg().CloseKey(kHKCU), kErrSuccess);
  EXPECT_EQ(reg().CloseKey(0x80000007u), kErrSuccess);
  EXPECT_EQ(reg().CloseKey(0), kErrInvalidHandle);
  EXPECT_EQ(reg().CloseKey(0x12345678u), kErrInvalidHandle);
  ASSERT_EQ(reg().OpenKeyEx(kHKCU, env_->scratchKey(), kKeyRead, &k), kErrSuccess);
  EXPECT_EQ(reg().CloseKey(k), kErrSuccess);
  // A second close fails, and the closed handle cannot be used afterwards.
  EXPECT_EQ(reg().CloseKey(k), kErrInvalidHandle);
  EXPECT_EQ(reg().QueryValueEx(k, "x", nullptr, nullptr, nullptr), kErrInvalidHandle);
}

// The registry access class over the real functions: a tree written to a REGEDIT4
// file, deleted and read back in comes back the same.
TEST_P(RegistryContract, ATreeSurvivesExportDeleteAndImport) {
  // Built over the backend's registry and file services, so the export writes through that
  // backend's file system.
  clsRegistryAccess registro(reg(), env_->files());
  // Paths go in with the short root name "HKCU", and the export writes the long form,
  // HKEY_CURRENT_USER.
  const std::string path = "HKCU\\" + env_->scratchKey() + "\\Arvore";
  const std::string longPath = "HKEY_CURRENT_USER\\" + env_->scratchKey() + "\\Arvore";
  // Values go in in name order, so that every registry enumerates them alike.
  ASSERT_TRUE(registro.WriteString(path, "@", "padrão"));
  ASSERT_TRUE(registro.WriteBinary(path, "Bytes", "0A FF 00"));
  ASSERT_TRUE(registro.WriteBinary(path, "BytesVazio", ""));
  ASSERT_TRUE(registro.WriteDWORD(path, "Negativo", -1));
  ASSERT_TRUE(registro.WriteDWORD(path, "Numero", 10));
  ASSERT_TRUE(registro.WriteString(path, "Texto", "Conteúdo"));
  ASSERT_TRUE(registro.WriteString(path, "Vazio", ""));
  ASSERT_TRUE(registro.WriteString(path + "\\Filho", "Nome", "filho"));
  ASSERT_TRUE(registro.WriteString(path + "\\Filho\\Neto", "@", "neto"));
  ASSERT_TRUE(registro.CreateKey(path + "\\Irmao"));
  const std::string before = Dump("Arvore");

  const std::string file = env_->scratchFolder() + "\\arvore.reg";
  std::vector<std::string> shown;
  // The export returns 1, and the callback receives each key's full path as it is written, parents
  // before children.
  ASSERT_EQ(registro.ExportToReg(path, file, true, [&](const std::string& k) { shown.push_back(k); }), 1);
  // Each key lists its default "@" first, then strings, then binaries as comma-separated hex
  // bytes, then DWORDs as 8 hex digits (-1 gives FFFFFFFF, 10 gives 0000000A); a blank line
  // follows each key, and subkeys come depth-first.
  EXPECT_EQ(env_->files().ReadWhole(file).value_or("?"),
            "REGEDIT4\r\n\r\n"
            "[" + longPath + "]\r\n"
            "@=\"padrão\"\r\n"
            "\"Texto\"=\"Conteúdo\"\r\n"
            "\"Vazio\"=\"\"\r\n"
            "\"Bytes\"=hex:0A,FF,00\r\n"
            "\"BytesVazio\"=hex:\r\n"
            "\"Negativo\"=dword:FFFFFFFF\r\n"
            "\"Numero\"=dword:0000000A\r\n"
            "\r\n"
            "[" + longPath + "\\Filho]\r\n"
            "\"Nome\"=\"filho\"\r\n"
            "\r\n"
            "[" + longPath + "\\Filho\\Neto]\r\n"
            "@=\"neto\"\r\n"
            "\r\n"
            "[" + longPath + "\\Irmao]\r\n"
            "\r\n");
  EXPECT_EQ(shown, (std::vector<std::string>{longPath, longPath + "\\Filho", longPath + "\\Filho\\Neto",
                                             longPath + "\\Irmao"}));

  // KillKey removes the whole tree, subkeys included, and returns 1.
  EXPECT_EQ(registro.KillKey(path), 1);
  EXPECT_EQ(Dump("Arvore"), "<missing>");
  EXPECT_EQ(registro.ImportFromReg(file), 1);
  // The imported tree must dump exactly as before: the same names, types and bytes.
  EXPECT_EQ(Dump("Arvore"), before);
}

INSTANTIATE_TEST_SUITE_P(All, RegistryContract, ::testing::ValuesIn(ContractBackends()), BackendName);

}  // namespace
}  // namespace vq::testing
