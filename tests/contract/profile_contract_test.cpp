// One suite, every implementation of the profile functions: what the INI files
// of the program look like after a write, and what a read gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/backends.h"
#include "engine/storage/modEncode.h"

namespace vq::testing {
namespace {

constexpr std::uint32_t kBuffer = 255;

class ProfileContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { env_ = GetParam().make(); }
  platform::IProfileApi& ini() { return env_->profile(); }
  platform::IFileSystem& fs() { return env_->files(); }
  std::string Path(const std::string& name) { return env_->scratchFolder() + "\\" + name; }
  // A new file holding exactly these bytes.
  std::string Seed(const std::string& contents, std::uint32_t attributes = 0) {
    const auto path = Path("seed" + std::to_string(++seeds_) + ".ini");
    EXPECT_TRUE(fs().WriteWhole(path, contents, attributes));
    return path;
  }
  std::string Get(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& fallback = "DEF", std::uint32_t buffer = kBuffer) {
    return ini().GetString(section, key, fallback, buffer, file);
  }
  std::string Bytes(const std::string& file) { return fs().ReadWhole(file).value_or("<no file>"); }

  std::unique_ptr<ContractEnv> env_;
  int seeds_ = 0;
};

struct Lookup {
  std::string section, key, expected;
};

TEST_P(ProfileContract, NamesMatchWithoutCaseAndValuesAreTrimmed) {
  const auto file = Seed("[Sec]\r\n  Key One  =  value 1  \r\ntab=\tv\t\x1a\r\ninner=a  b\r\n");
  const Lookup cases[] = {{"sec", "key one", "value 1"}, {"SEC", "KEY ONE", "value 1"},
                          {" Sec ", "  key one ", "value 1"}, {"Sec", "tab", "v"},
                          {"Sec", "inner", "a  b"}};
  for (const auto& c : cases) EXPECT_EQ(Get(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_P(ProfileContract, OnePairOfMatchingQuotesIsDropped) {
  struct Case {
    std::string stored, read;
  } cases[] = {{"\"quoted\"", "quoted"}, {"'single'", "single"},   {"\"unbalanced", "\"unbalanced"},
               {"\"a\"b\"", "a\"b"},     {"\"", "\""},             {"\"\"", ""},
               {"\"x'", "\"x'"},         {" \" x \" ", " x "},     {"a\"b\"", "a\"b\""}};
  auto keyName = [](std::size_t i) {
    std::string name = "k";
    name += std::to_string(i);
    return name;
  };
  std::string text = "[Q]\r\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) text += keyName(i) + "=" + cases[i].stored + "\r\n";
  const auto file = Seed(text);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Get(file, "Q", keyName(i)), cases[i].read) << cases[i].stored;
  }
}

TEST_P(ProfileContract, ValuesAreCutToTheBuffer) {
  const std::string longValue = "b" + std::string(299, 'a');
  const auto file = Path("long.ini");
  ASSERT_TRUE(ini().WriteString("S", "k", longValue, file));
  EXPECT_EQ(Bytes(file), "[S]\r\nk=" + longValue + "\r\n");
  EXPECT_EQ(Get(file, "S", "k"), longValue.substr(0, 254));
  EXPECT_EQ(Get(file, "S", "k", "DEF", 4), "baa");
  EXPECT_EQ(Get(file, "S", "k", "DEF", 1), "");
  EXPECT_EQ(Get(file, "S", "k", "DEF", 0), "");

  const auto quoted = Seed("[S]\r\nq=\"quoted\"\r\n");
  EXPECT_EQ(Get(quoted, "S", "q", "DEF", 4), "quo");
  EXPECT_EQ(Get(quoted, "S", "missing", "longdefault", 5), "long");
}

TEST_P(ProfileContract, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(Get(Path("none.ini"), "S", "k", "zz"), "zz");
  const auto file = Seed("[S]\r\nempty=\r\nnoeq\r\nk=1\r\n");
  const Lookup cases[] = {{"T", "k", "DEF"}, {"S", "j", "DEF"}, {"S", "noeq", "DEF"}, {"S", "empty", ""}};
  for (const auto& c : cases) EXPECT_EQ(Get(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
  // The default loses its trailing blanks, and its quotes like a value.
  EXPECT_EQ(Get(file, "S", "j", "  dflt  "), "  dflt");
  EXPECT_EQ(Get(file, "S", "j", "\"dq\""), "dq");
  EXPECT_EQ(Get(file, "S", "j", ""), "");
}

TEST_P(ProfileContract, FirstOfDuplicatesWins) {
  const auto file = Seed("[A]\r\ndup=first\r\nDUP=second\r\n[a]\r\nk=second section\r\n");
  EXPECT_EQ(Get(file, "A", "dup"), "first");
  // Only the first section of a name is read, and written.
  EXPECT_EQ(Get(file, "A", "k"), "DEF");
  ASSERT_TRUE(ini().WriteString("a", "k", "new", file));
  EXPECT_EQ(Bytes(file), "[A]\r\ndup=first\r\nDUP=second\r\nk=new\r\n[a]\r\nk=second section\r\n");
}

TEST_P(ProfileContract, CommentAndBareLinesNeitherAnswerNorVanish) {
  const auto file = Seed("; Title    1=abc\r\n[W]\r\n; Title    2=zzz\r\nnoeq\r\nTitle    1=real\r\n");
  EXPECT_EQ(Get(file, "W", "Title    1"), "real");
  EXPECT_EQ(Get(file, "W", "Title    2"), "DEF");
  ASSERT_TRUE(ini().WriteString("W", "Title    3", "x", file));
  EXPECT_EQ(Bytes(file), "; Title    1=abc\r\n[W]\r\n; Title    2=zzz\r\nnoeq\r\nTitle    1=real\r\nTitle    3=x\r\n");
  // A bare line is a key without a value: writing it gives it one, in place.
  ASSERT_TRUE(ini().WriteString("W", "NOEQ", "v", file));
  EXPECT_EQ(Bytes(file),
            "; Title    1=abc\r\n[W]\r\n; Title    2=zzz\r\nnoeq=v\r\nTitle    1=real\r\nTitle    3=x\r\n");
}

TEST_P(ProfileContract, WritesPlaceKeysAndSections) {
  const auto fresh = Path("fresh.ini");
  ASSERT_TRUE(ini().WriteString("S", "k", "v", fresh));
  EXPECT_EQ(Bytes(fresh), "[S]\r\nk=v\r\n");

  const auto file = Seed("[A]\r\nk1=1\r\nk2=2\r\n[B]\r\nx=1\r\n");
  struct Step {
    std::string section, key, value, after;
  } steps[] = {
      // An existing key changes in place and keeps its spelling.
      {"a", "K1", "one", "[A]\r\nk1=one\r\nk2=2\r\n[B]\r\nx=1\r\n"},
      // A new key goes at the end of its section, a new section at the end of the file.
      {"A", "k3", "three", "[A]\r\nk1=one\r\nk2=2\r\nk3=three\r\n[B]\r\nx=1\r\n"},
      {"C", "n", "new", "[A]\r\nk1=one\r\nk2=2\r\nk3=three\r\n[B]\r\nx=1\r\n[C]\r\nn=new\r\n"},
      // A written value loses its leading blanks.
      {"b", "y", "  lead", "[A]\r\nk1=one\r\nk2=2\r\nk3=three\r\n[B]\r\nx=1\r\ny=lead\r\n[C]\r\nn=new\r\n"},
      {"B", "x", "", "[A]\r\nk1=one\r\nk2=2\r\nk3=three\r\n[B]\r\nx=\r\ny=lead\r\n[C]\r\nn=new\r\n"},
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(ini().WriteString(s.section, s.key, s.value, file)) << s.key;
    EXPECT_EQ(Bytes(file), s.after) << s.key;
  }
}

// Two lists written key by key into one file, in the order the keyword lists are saved.
TEST_P(ProfileContract, InterleavedSectionsKeepTheirKeysTogether) {
  const auto file = Path("lists.ini");
  const std::vector<std::vector<std::string>> writes = {
      {"LB", "1", "um"}, {"BL", "1", "x"}, {"LB", "2", "dois"}, {"LB", "qt", "2"}, {"BL", "qt", "1"}};
  for (const auto& w : writes) ASSERT_TRUE(ini().WriteString(w[0], w[1], w[2], file));
  EXPECT_EQ(Bytes(file), "[LB]\r\n1=um\r\n2=dois\r\nqt=2\r\n[BL]\r\n1=x\r\nqt=1\r\n");
}

TEST_P(ProfileContract, AWriteThatChangesNothingLeavesTheFileAlone) {
  const std::string odd = "; c\r\n\r\n[S]\r\n  k = v  \r\n\r\n";
  const auto file = Seed(odd);
  ASSERT_TRUE(ini().WriteString("s", "K", "v", file));
  EXPECT_EQ(Bytes(file), odd);
  ASSERT_TRUE(ini().WriteString("S", "gone", std::nullopt, file));
  EXPECT_EQ(Bytes(file), odd);
  // A real change keeps every other line.
  ASSERT_TRUE(ini().WriteString("S", "k", "w", file));
  EXPECT_EQ(Get(file, "S", "k"), "w");
  EXPECT_EQ(Bytes(file).find("; c\r\n"), 0u);
}

TEST_P(ProfileContract, AMissingValueDeletesTheKey) {
  const auto file = Seed("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=1\r\n");
  ASSERT_TRUE(ini().WriteString("a", "X", std::nullopt, file));
  EXPECT_EQ(Bytes(file), "[A]\r\ny=2\r\n[B]\r\nz=1\r\n");
  // The section stays when its last key goes.
  ASSERT_TRUE(ini().WriteString("A", "y", std::nullopt, file));
  EXPECT_EQ(Bytes(file), "[A]\r\n[B]\r\nz=1\r\n");
  EXPECT_EQ(Get(file, "A", "y"), "DEF");

  const auto none = Path("none.ini");
  EXPECT_TRUE(ini().WriteString("A", "x", std::nullopt, none));
  EXPECT_FALSE(fs().Attributes(none).has_value());
}

TEST_P(ProfileContract, WritesFailWithoutTheFolder) {
  const auto file = Path("missing\\x.ini");
  EXPECT_FALSE(ini().WriteString("S", "k", "v", file));
  EXPECT_FALSE(ini().WriteString("S", "k", std::nullopt, file));
  EXPECT_FALSE(fs().Attributes(Path("missing")).has_value());
  EXPECT_EQ(Get(file, "S", "k"), "DEF");

  ASSERT_TRUE(fs().CreateFolder(Path("adir")));
  EXPECT_FALSE(ini().WriteString("S", "k", "v", Path("adir")));
  EXPECT_EQ(Get(Path("adir"), "S", "k"), "DEF");
}

TEST_P(ProfileContract, ABareFileNameMeansTheWindowsFolder) {
  fs().CreateFolder("C:\\windows");  // the stand-in starts without it
  const std::string name = "vqcontract_bare.ini";
  const std::string inWindows = "C:\\windows\\" + name;
  fs().RemoveFile(inWindows);
  ASSERT_TRUE(ini().WriteString("S", "k", "v", name));
  EXPECT_EQ(Bytes(inWindows), "[S]\r\nk=v\r\n");
  EXPECT_EQ(Get(name, "S", "k"), "v");
  EXPECT_TRUE(fs().RemoveFile(inWindows));
}

TEST_P(ProfileContract, Cp1252BytesAndAnyLineEnds) {
  const std::string value = std::string("Conteúdo ") + "\x80\x81\x8d\x9d\xff";
  const auto file = Seed("[Seção]\nChaveÁ=" + value + "\n");
  EXPECT_EQ(Get(file, "Seção", "ChaveÁ"), value);
  EXPECT_EQ(Get(file, "seção", "chaveÁ"), value);
  ASSERT_TRUE(ini().WriteString("Seção", "k2", "áé\x81\x8d", file));
  EXPECT_EQ(Bytes(file), "[Seção]\r\nChaveÁ=" + value + "\r\nk2=áé\x81\x8d\r\n");

  const auto crOnly = Seed("[S]\ra=1\rb=2\r");
  const auto mixed = Seed("[S]\r\na=1\rb=2\r\n\n\nc=3");
  for (const auto& f : {crOnly, mixed}) {
    EXPECT_EQ(Get(f, "S", "a"), "1");
    EXPECT_EQ(Get(f, "S", "b"), "2");
  }
  EXPECT_EQ(Get(mixed, "S", "c"), "3");
}

TEST_P(ProfileContract, BinaryJunkNeverBreaksAReader) {
  static constexpr char kJunk[] =
      "\x00\x01\x02\xfe\x1a\x1a\x00[\r\n[T]\r\nz=\x1azz\x1a\r\nw=1\x00"
      "2\r\n[U\x00V]\r\nu=1\r\n\xff\xfe\x00";
  const std::string junk(kJunk, sizeof kJunk - 1);
  const auto file = Seed(junk);
  // A NUL ends a name or a value.
  const Lookup cases[] = {{"T", "z", "zz"}, {"T", "w", "1"}, {"U", "u", "1"}, {"S", "k", "DEF"}};
  for (const auto& c : cases) EXPECT_EQ(Get(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
  ASSERT_TRUE(ini().WriteString("T", "new", "n", file));
  EXPECT_EQ(Get(file, "T", "new"), "n");
  EXPECT_EQ(Get(file, "T", "z"), "zz");

  std::string noise;
  for (int i = 0; i < 4000; ++i) noise += static_cast<char>(i * 7919 % 256);
  EXPECT_EQ(Get(Seed(noise), "S", "k"), "DEF");
}

// A rewrite saves the file as the functions parsed it: a header with an empty name
// ("[]", "[ ]") is not written, so its keys join the section above, and a line
// keeps only what came before its first NUL, so a blank there ends the line and
// goes at the next read.
TEST_P(ProfileContract, EmptySectionHeadersAndTextAfterANulGoInARewrite) {
  using namespace std::string_literals;
  const auto file = Seed("top=0\r\n[A]\r\na=1\r\n[]\r\nb=2\r\n[ ]\r\nc=3\r\n[S]\r\nk=a \0junk\r\nn \0x=2\r\nm=z\r\n"s);
  const Lookup before[] = {{"", "top", "0"}, {"", "b", "DEF"}, {"A", "b", "DEF"}, {"", "c", "DEF"},
                           {"S", "k", "a "}, {"S", "n", "DEF"}, {"S", "n ", "DEF"}};
  for (const auto& c : before) EXPECT_EQ(Get(file, c.section, c.key), c.expected) << c.section << "/" << c.key;

  ASSERT_TRUE(ini().WriteString("S", "m", "y", file));
  EXPECT_EQ(Bytes(file), "top=0\r\n[A]\r\na=1\r\nb=2\r\nc=3\r\n[S]\r\nk=a \r\nn =2\r\nm=y\r\n");
  // Read afresh from a copy, as another program would read it.
  const auto copy = Seed(Bytes(file));
  const Lookup after[] = {{"A", "b", "2"}, {"A", "c", "3"}, {"", "b", "DEF"}, {"S", "k", "a"}, {"S", "n", "2"}};
  for (const auto& c : after) EXPECT_EQ(Get(copy, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_P(ProfileContract, AHiddenFileStaysHidden) {
  const auto file = Seed("[S]\r\nk=v\r\n", platform::kAttrHidden);
  ASSERT_TRUE(ini().WriteString("S", "k", "w", file));
  EXPECT_EQ(Get(file, "S", "k"), "w");
  EXPECT_TRUE(fs().Attributes(file).value_or(0) & platform::kAttrHidden);
}

// Site database entries and their key names are scrambled and then read through
// the profile functions: every ordinary character must come back.
TEST_P(ProfileContract, ScrambledSiteDatabaseTextComesBack) {
  std::string ordinary;
  for (int c = 0x20; c <= 0x7E; ++c) ordinary += static_cast<char>(c);
  ordinary += "áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ";
  const std::string texts[] = {ordinary, " lead", "trail ", "\"quoted\"", "a=b", "[x]", ";c", "'"};
  const auto file = Path("user_01.dat");
  for (const auto& text : texts) {
    std::int16_t key = kSiteDatabaseKey;
    const std::string name = Codifica(text, key);
    const std::string value = Codifica(text, key);
    ASSERT_TRUE(ini().WriteString("Outros", name, value, file)) << text;
    EXPECT_EQ(Decodifica(Get(file, "Outros", name), key), text) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(All, ProfileContract, ::testing::ValuesIn(ContractBackends()), BackendName);

}  // namespace
}  // namespace vq::testing
