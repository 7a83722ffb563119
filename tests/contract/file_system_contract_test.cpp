// One suite, every implementation of the file service.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "contract/backends.h"

namespace vq::testing {
namespace {

using platform::kAttrDirectory;
using platform::kAttrHidden;

// Each test gets its own environment, and Path joins a name onto its scratch folder with a
// backslash.
class FileSystemContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { env_ = GetParam().make(); }
  platform::IFileSystem& fs() { return env_->files(); }
  std::string Path(const std::string& name) { return env_->scratchFolder() + "\\" + name; }
  std::unique_ptr<ContractEnv> env_;
};

TEST_P(FileSystemContract, ReplaceWritesReadsAndKeepsAttributes) {
  const auto file = Path("data.dat");
  EXPECT_FALSE(fs().Attributes(file).has_value());
  // Written hidden so the attribute check below has something to find.
  ASSERT_TRUE(fs().WriteWhole(file, "B:um\r\nL:dois\r\n", kAttrHidden));
  EXPECT_EQ(fs().ReadWhole(file).value_or("?"), "B:um\r\nL:dois\r\n");
  EXPECT_TRUE(fs().Attributes(file).value_or(0) & kAttrHidden);
  // A hidden file is replaced as readily as any other.
  ASSERT_TRUE(fs().WriteWhole(file, "\xe7\xe3o", kAttrHidden));
  // An uppercase name reaches the same file, so file names match without regard to case.
  EXPECT_EQ(fs().ReadWhole(Path("DATA.DAT")).value_or("?"), "\xe7\xe3o");
  EXPECT_TRUE(fs().RemoveFile(file));
  EXPECT_FALSE(fs().ReadWhole(file).has_value());
}

TEST_P(FileSystemContract, FoldersNeedTheirParent) {
  // Fails while "a" does not exist: creating a folder never creates missing parents.
  EXPECT_FALSE(fs().CreateFolder(Path("a\\b")));
  ASSERT_TRUE(fs().CreateFolder(Path("a")));
  EXPECT_TRUE(fs().Attributes(Path("a")).value_or(0) & kAttrDirectory);
  EXPECT_TRUE(fs().CreateFolder(Path("a\\b")));
  EXPECT_FALSE(fs().CreateFolder(Path("a")));  // already there
  // A write into a folder that does not exist fails as well.
  EXPECT_FALSE(fs().WriteWhole(Path("missing\\x.txt"), "x"));
  EXPECT_FALSE(fs().RemoveFile(Path("a")));  // a folder is not a file
}

TEST_P(FileSystemContract, MoveReplaceTakesTheNewFileWholeOrChangesNothing) {
  const auto novo = Path("novo.tmp");
  const auto alvo = Path("up.dat");
  // Onto nothing, then over an existing (hidden) file: the target holds the moved
  // bytes and the source is gone.
  ASSERT_TRUE(fs().WriteWhole(novo, "primeiro"));
  // A move onto a name that does not exist yet must succeed.
  ASSERT_TRUE(fs().MoveReplace(novo, alvo));
  EXPECT_FALSE(fs().Attributes(novo).has_value());
  EXPECT_EQ(fs().ReadWhole(alvo).value_or("?"), "primeiro");
  ASSERT_TRUE(fs().SetAttributes(alvo, kAttrHidden));
  ASSERT_TRUE(fs().WriteWhole(novo, "segundo\r\n"));
  // This move lands on the target made hidden just above, and must replace it.
  ASSERT_TRUE(fs().MoveReplace(novo, alvo));
  EXPECT_EQ(fs().ReadWhole(alvo).value_or("?"), "segundo\r\n");
  EXPECT_FALSE(fs().Attributes(novo).has_value());

  // Failures leave both sides as they were.
  EXPECT_FALSE(fs().MoveReplace(Path("ausente.tmp"), alvo));
  EXPECT_EQ(fs().ReadWhole(alvo).value_or("?"), "segundo\r\n");
  ASSERT_TRUE(fs().WriteWhole(novo, "terceiro"));
  // The target's folder is missing, so the move fails and the source must keep its bytes.
  EXPECT_FALSE(fs().MoveReplace(novo, Path("sem_pasta\\up.dat")));
  EXPECT_EQ(fs().ReadWhole(novo).value_or("?"), "terceiro");
  ASSERT_TRUE(fs().CreateFolder(Path("pasta")));
  // A folder as the target is refused too, and the source is left in place.
  EXPECT_FALSE(fs().MoveReplace(novo, Path("pasta")));
  EXPECT_EQ(fs().ReadWhole(novo).value_or("?"), "terceiro");
}

// A folder lists its own entries only, by name as written, each with its kind.
TEST_P(FileSystemContract, ListFolderGivesTheEntriesOfThatFolderOnly) {
  ASSERT_TRUE(fs().WriteWhole(Path("Leia.TXT"), "x", kAttrHidden));
  ASSERT_TRUE(fs().WriteWhole(Path("\xe7\xe3o.dat"), "y"));
  ASSERT_TRUE(fs().CreateFolder(Path("sub")));
  ASSERT_TRUE(fs().WriteWhole(Path("sub\\dentro.txt"), "z"));
  ASSERT_TRUE(fs().CreateFolder(Path("vazia")));

  // The same listing must come back with or without a trailing backslash.
  for (const std::string& pasta : {env_->scratchFolder(), env_->scratchFolder() + "\\"}) {
    SCOPED_TRACE(pasta);
    auto lista = fs().ListFolder(pasta);
    ASSERT_TRUE(lista.has_value());
    // Listing order is not part of the contract, so entries are sorted by name; std::string
    // compares bytes as unsigned, so "Leia.TXT" comes first and the name starting with byte 0xE7
    // comes last.
    std::sort(lista->begin(), lista->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // Four entries: the file inside sub is not listed, and no "." or ".." entry appears.
    ASSERT_EQ(lista->size(), 4u);
    const struct {
      const char* nome;
      bool pasta;
      bool oculto;
    } kEsperados[] = {
        {"Leia.TXT", false, true}, {"sub", true, false}, {"vazia", true, false}, {"\xe7\xe3o.dat", false, false}};
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(kEsperados[i].nome);
      EXPECT_EQ((*lista)[i].name, kEsperados[i].nome);
      EXPECT_EQ(((*lista)[i].attributes & kAttrDirectory) != 0, kEsperados[i].pasta);
      EXPECT_EQ(((*lista)[i].attributes & kAttrHidden) != 0, kEsperados[i].oculto);
      EXPECT_FALSE((*lista)[i].attributes & platform::kAttrReparsePoint);
    }
  }
  const auto sub = fs().ListFolder(Path("sub"));
  ASSERT_TRUE(sub.has_value());
  ASSERT_EQ(sub->size(), 1u);
  EXPECT_EQ((*sub)[0].name, "dentro.txt");
  // An empty folder lists as an empty vector, not as a missing value.
  EXPECT_EQ(fs().ListFolder(Path("vazia")), std::vector<platform::FolderEntry>{});
}

// Each call must fail and leave LastError naming the cause: kNotFound when only the file is
// missing, kPathNotFound when a folder on the path is missing or the path names a file where a
// folder is needed.
TEST_P(FileSystemContract, FailuresSayWhy) {
  using platform::FileError;
  const struct {
    const char* nome;
    std::function<bool()> chamada;
    FileError esperado;
  } kCasos[] = {
      {"look at a missing file", [&] { return fs().Attributes(Path("ausente.dat")).has_value(); },
       FileError::kNotFound},
      {"look in a missing folder", [&] { return fs().Attributes(Path("sem\\x.dat")).has_value(); },
       FileError::kPathNotFound},
      {"read a missing file", [&] { return fs().ReadWhole(Path("ausente.dat")).has_value(); }, FileError::kNotFound},
      {"read in a missing folder", [&] { return fs().ReadWhole(Path("sem\\x.dat")).has_value(); },
       FileError::kPathNotFound},
      {"write in a missing folder", [&] { return fs().WriteWhole(Path("sem\\x.dat"), "x"); },
       FileError::kPathNotFound},
      {"remove a missing file", [&] { return fs().RemoveFile(Path("ausente.dat")); }, FileError::kNotFound},
      {"move a missing file", [&] { return fs().MoveReplace(Path("ausente.dat"), Path("y.dat")); },
       FileError::kNotFound},
      {"move into a missing folder",
       [&] { return fs().WriteWhole(Path("x.dat"), "x") && fs().MoveReplace(Path("x.dat"), Path("sem\\y.dat")); },
       FileError::kPathNotFound},
      {"list a missing folder", [&] { return fs().ListFolder(Path("sem")).has_value(); }, FileError::kPathNotFound},
      {"list a file", [&] { return fs().WriteWhole(Path("x.dat"), "x") && fs().ListFolder(Path("x.dat")).has_value(); },
       FileError::kPathNotFound},
  };
  // All cases share one environment and run in order; the two that write x.dat first only need
  // that write to succeed.
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nome);
    EXPECT_FALSE(c.chamada());
    // Read right after the call, so the error comes from the last operation inside the lambda.
    EXPECT_EQ(fs().LastError(), c.esperado);
  }
}

INSTANTIATE_TEST_SUITE_P(All, FileSystemContract, ::testing::ValuesIn(ContractBackends()), BackendName);

}  // namespace
}  // namespace vq::testing
