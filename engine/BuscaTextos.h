#pragma once
// Answers "does any of these texts occur in this one?" for a fixed set of texts,
// in time that depends on the length of the searched text rather than on the
// number of texts in the set. Built once (at a site-database load) and then only
// read, so a copy held by a check stays valid whatever happens meanwhile.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

class BuscaTextos {
 public:
  BuscaTextos() = default;
  // Empty texts are left out: an empty text must never count as found.
  explicit BuscaTextos(std::vector<std::string> textos);

  // True when at least one of the texts occurs in texto as a plain substring.
  bool AlgumContidoEm(std::string_view texto) const;
  bool Vazia() const { return longos_.empty() && curtos_.empty(); }

 private:
  static constexpr int kBitsBalde = 12;
  static std::uint32_t Balde(const char* p);

  // Texts of three or more bytes, grouped by a hash of their first three bytes;
  // balde_[b] .. balde_[b + 1] are the indices into longos_ of bucket b.
  std::vector<std::string> longos_;
  std::vector<std::uint32_t> balde_;
  // One- and two-byte texts, searched one by one (a real list has few or none).
  std::vector<std::string> curtos_;
};

}  // namespace vq
