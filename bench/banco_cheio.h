#pragma once
// A full site database for the load benchmarks: 2000 title patterns (one in
// three of two words, codes "C" and "E" alternating), 50 chat words and 50
// Control Panel titles, as the maker's writer turns them into user_01.dat.
#include <random>
#include <string>

#include "engine/definicoes.h"
#include "engine/fonte_definicoes.h"

namespace vq::bench {

inline std::string PalavraAleatoria(std::mt19937& rng, int minimo, int maximo) {
  static const char kConsoantes[] = "bcdfghjlmnprstvz";
  static const char kVogais[] = "aeiou";
  std::string w(std::uniform_int_distribution<int>(minimo, maximo)(rng), 'a');
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = i % 2 ? kVogais[rng() % 5] : kConsoantes[rng() % 16];
  return w;
}

inline FonteDefinicoes FonteCheia() {
  std::mt19937 rng(2026);
  FonteDefinicoes f;
  f.Versao = "40";
  f.VersionDate = "14/12/2026";
  f.Compatibilidade = "6";
  for (int i = 1; i <= DefinicoesSites::kMaxPadroes; ++i) {
    std::string p = PalavraAleatoria(rng, 4, 12);
    if (i % 3 == 0) p += " " + PalavraAleatoria(rng, 3, 10);
    f.padroes.push_back({i % 2 ? "C" : "E", p});
  }
  for (int i = 0; i < DefinicoesSites::kMaxBatePapo; ++i) f.batePapo.push_back(PalavraAleatoria(rng, 5, 12));
  for (int i = 0; i < DefinicoesSites::kMaxPainel; ++i) {
    f.painel.push_back(PalavraAleatoria(rng, 5, 12) + " " + PalavraAleatoria(rng, 3, 9));
  }
  return f;
}

// The text of user_01.dat for FonteCheia().
inline std::string ArquivoCheio() { return EscreveDefinicoes(FonteCheia()).arquivo; }

}  // namespace vq::bench
