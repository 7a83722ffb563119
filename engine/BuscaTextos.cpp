/*
 * Finds whether any of a fixed set of texts occurs in a searched text. The constructor puts texts
 * of three or more bytes into hash buckets keyed on their first three bytes, stored as one array
 * ordered by bucket plus an offset table, and keeps shorter texts in a separate list. A search
 * scans the short texts directly, then hashes each three-byte window of the searched text and
 * compares only that bucket's texts.
 */
#include "engine/BuscaTextos.h"

#include <algorithm>
#include <cstring>

namespace vq {

// Multiplicative hash keeping the top kBitsBalde bits, so a bucket is 0..4095. p must have at
// least three readable bytes.
std::uint32_t BuscaTextos::Balde(const char* p) {
  const auto b0 = static_cast<unsigned char>(p[0]);
  const auto b1 = static_cast<unsigned char>(p[1]);
  const auto b2 = static_cast<unsigned char>(p[2]);
  const std::uint32_t chave = (std::uint32_t{b0} << 16) | (std::uint32_t{b1} << 8) | b2;
  return (chave * 2654435761u) >> (32 - kBitsBalde);
}

BuscaTextos::BuscaTextos(std::vector<std::string> textos) {
  std::vector<std::pair<std::uint32_t, std::string>> porBalde;
  for (auto& t : textos) {
    if (t.empty()) continue;
    if (t.size() < 3) {
      curtos_.push_back(std::move(t));
    } else {
      const auto b = Balde(t.data());
      porBalde.emplace_back(b, std::move(t));
    }
  }
  if (porBalde.empty()) return;
  std::stable_sort(porBalde.begin(), porBalde.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Each text is counted at slot b + 1, then prefix-summed, so balde_[b] becomes bucket b's first
  // index in longos_. Example: three texts in bucket 0 give balde_[0] = 0 and balde_[1] = 3.
  balde_.assign((std::size_t{1} << kBitsBalde) + 1, 0);
  for (const auto& [b, t] : porBalde) ++balde_[b + 1];
  for (std::size_t b = 1; b < balde_.size(); ++b) balde_[b] += balde_[b - 1];
  longos_.reserve(porBalde.size());
  for (auto& [b, t] : porBalde) longos_.push_back(std::move(t));
}

bool BuscaTextos::AlgumContidoEm(std::string_view texto) const {
  for (const auto& c : curtos_) {
    if (texto.find(c) != std::string_view::npos) return true;
  }
  // Without a three-byte window no long text can match.
  if (longos_.empty() || texto.size() < 3) return false;
  const char* base = texto.data();
  const std::size_t n = texto.size();
  for (std::size_t i = 0; i + 3 <= n; ++i) {
    const auto b = Balde(base + i);
    for (auto k = balde_[b]; k < balde_[b + 1]; ++k) {
      const std::string& t = longos_[k];
      // The length check keeps memcmp inside texto.
      if (t.size() <= n - i && std::memcmp(base + i, t.data(), t.size()) == 0) return true;
    }
  }
  return false;
}

}  // namespace vq
