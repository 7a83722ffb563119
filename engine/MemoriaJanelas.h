#pragma once
// The scan's memories of windows, keyed by handle and lower-case title.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/windows_api.h"

namespace vq {

// The windows that passed, by (handle, title). Pairs of a window that closed or
// changed its title are dead weight, so the memory drops them in a sweep once it
// has doubled since the last one: a long run with ever-changing titles stays
// bounded, at a constant cost per entry.
class MemoriaJanelas {
 public:
  // Below this size the memory is never swept.
  static constexpr std::size_t kTamanhoMinimoVarredura = 256;

  // Answers whether the window still shows this title.
  using AindaExiste = std::function<bool(platform::Hwnd, const std::string&)>;

  bool Contem(platform::Hwnd hWnd, std::string_view titulo) const {
    return entradas_.find(ChaveVista{hWnd, titulo}) != entradas_.end();
  }

  // Adds the pair; sweeps first when the memory has grown enough.
  void Adiciona(platform::Hwnd hWnd, const std::string& titulo, const AindaExiste& existe) {
    if (entradas_.size() + 1 >= limiar_) Varre(existe);
    entradas_.insert(Chave{hWnd, titulo});
  }

  void Limpa() {
    entradas_.clear();
    limiar_ = kTamanhoMinimoVarredura;
  }

  std::size_t Tamanho() const { return entradas_.size(); }

 private:
  struct Chave {
    platform::Hwnd hWnd;
    std::string titulo;
  };
  struct ChaveVista {
    platform::Hwnd hWnd;
    std::string_view titulo;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const ChaveVista& c) const {
      return std::hash<std::string_view>{}(c.titulo) ^ (std::hash<platform::Hwnd>{}(c.hWnd) * 0x9E3779B97F4A7C15ull);
    }
    std::size_t operator()(const Chave& c) const { return (*this)(ChaveVista{c.hWnd, c.titulo}); }
  };
  struct Igual {
    using is_transparent = void;
    static ChaveVista Vista(const Chave& c) { return {c.hWnd, c.titulo}; }
    static ChaveVista Vista(const ChaveVista& c) { return c; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const ChaveVista x = Vista(a), y = Vista(b);
      return x.hWnd == y.hWnd && x.titulo == y.titulo;
    }
  };

  void Varre(const AindaExiste& existe) {
    for (auto it = entradas_.begin(); it != entradas_.end();) {
      if (existe(it->hWnd, it->titulo)) {
        ++it;
      } else {
        it = entradas_.erase(it);
      }
    }
    limiar_ = std::max(kTamanhoMinimoVarredura, 2 * (entradas_.size() + 1));
  }

  std::unordered_set<Chave, Hash, Igual> entradas_;
  std::size_t limiar_ = kTamanhoMinimoVarredura;
};

// The windows that the block action handled (or that had an alert pop-up), each
// with the title it had then. A window that is blocked again while it has shown
// only that title since is a repeat: it is closed quietly, never redirected or
// sounded again, however many other windows were blocked in between.
class MemoriaBloqueios {
 public:
  static constexpr std::size_t kTamanhoMinimoVarredura = 64;
  using Existe = std::function<bool(platform::Hwnd)>;

  bool Repete(platform::Hwnd hWnd, std::string_view titulo) const {
    const auto it = titulos_.find(hWnd);
    return it != titulos_.end() && it->second == titulo;
  }

  void Registra(platform::Hwnd hWnd, const std::string& titulo, const Existe& existe) {
    if (titulos_.size() + 1 >= limiar_) Varre(existe);
    titulos_[hWnd] = titulo;
  }

  // The scan saw the window with this title: a different one ends the repeat.
  void Observa(platform::Hwnd hWnd, std::string_view titulo) {
    if (titulos_.empty()) return;
    const auto it = titulos_.find(hWnd);
    if (it != titulos_.end() && it->second != titulo) titulos_.erase(it);
  }

  std::size_t Tamanho() const { return titulos_.size(); }

 private:
  void Varre(const Existe& existe) {
    for (auto it = titulos_.begin(); it != titulos_.end();) {
      it = existe(it->first) ? std::next(it) : titulos_.erase(it);
    }
    limiar_ = std::max(kTamanhoMinimoVarredura, 2 * (titulos_.size() + 1));
  }

  std::unordered_map<platform::Hwnd, std::string> titulos_;
  std::size_t limiar_ = kTamanhoMinimoVarredura;
};

// Windows that let a message sent to them time out and have not answered since.
// The block action does not wait on them again; they leave the memory when they
// answer. Windows that no longer exist are dropped in a sweep once the memory has
// doubled since the last one.
class MemoriaSemResposta {
 public:
  static constexpr std::size_t kTamanhoMinimoVarredura = 16;
  using Existe = std::function<bool(platform::Hwnd)>;

  bool Contem(platform::Hwnd hWnd) const { return janelas_.count(hWnd) != 0; }

  void Marca(platform::Hwnd hWnd, const Existe& existe) {
    if (janelas_.size() + 1 >= limiar_) Varre(existe);
    janelas_.insert(hWnd);
  }

  void Esquece(platform::Hwnd hWnd) { janelas_.erase(hWnd); }

  std::size_t Tamanho() const { return janelas_.size(); }

 private:
  void Varre(const Existe& existe) {
    std::erase_if(janelas_, [&](platform::Hwnd h) { return !existe(h); });
    limiar_ = std::max(kTamanhoMinimoVarredura, 2 * (janelas_.size() + 1));
  }

  std::unordered_set<platform::Hwnd> janelas_;
  std::size_t limiar_ = kTamanhoMinimoVarredura;
};

}  // namespace vq
