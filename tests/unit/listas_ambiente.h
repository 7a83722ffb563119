#pragma once
// The engine on fakes, with alert pop-ups that are only recorded: enough to run
// the list loaders and the user checks natively.
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/popup_model.h"
#include "tests/fake/fake_engine.h"

namespace vq::testing {

// Keeps the text of every alert pop-up asked for and makes no window.
class PopupsGravados : public IPopups {
 public:
  std::vector<std::string> textos;
  Tela LeTela() override { return {1024, 768, 96, 96}; }
  bool LeAreaTrabalho(Retangulo& area) override {
    area = {0, 0, 1024, 738};
    return true;
  }
  bool HaEntradaPendente() override { return false; }
  IJanelaPopup* Cria(std::shared_ptr<FrmPopup> form) override {
    textos.push_back(form->Label1());
    return nullptr;
  }
};

struct AmbienteListas : fake::FakeEngine {
  PopupsGravados popups;
  AmbienteListas() { m.popups = &popups; }
};

// A 1-based engine list from its entries, element 0 empty.
inline std::vector<std::string> Lista(const std::vector<std::string>& entradas) {
  std::vector<std::string> l{""};
  l.insert(l.end(), entradas.begin(), entradas.end());
  return l;
}

inline std::array<std::string, 51> Palavras(std::initializer_list<std::string> entradas) {
  std::array<std::string, 51> a{};
  std::size_t i = 1;
  for (const auto& e : entradas) a[i++] = e;
  return a;
}

inline std::vector<std::string> Itens(const IListBox& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
  return v;
}

}  // namespace vq::testing
