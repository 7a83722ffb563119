#pragma once
// The state of the configuration windows' controls, kept apart from the controls
// themselves so that the settings and password rules run and are tested without
// a window.
//
// Each object holds one control's value and runs the program's handler when that
// value changes, whether the user or the program changed it: the settings load
// sets boxes from code and relies on their handlers running then. A window binds
// a real control to one of these objects in two directions:
//   - the user acts on the control -> the window calls Clicar / Editado / Escolhe;
//   - the value changes (by the user or by code) -> the object calls Exibe, and
//     the window makes the control show the new value.
// Exibe is not called for a value that did not change, nor for the initial one:
// the window shows the initial values when it creates the controls.
#include <functional>
#include <string>
#include <utility>

namespace vq {

// A value the window shows: a button's enabled state, a picture's visibility, a
// label's text, a timer's running state.
template <class T>
class Propriedade {
 public:
  explicit Propriedade(T inicial = T{}) : valor_(std::move(inicial)) {}
  const T& operator()() const { return valor_; }
  void Set(T novo) {
    if (novo == valor_) return;
    valor_ = std::move(novo);
    if (Exibe) Exibe(valor_);
  }
  std::function<void(const T&)> Exibe;

 private:
  T valor_;
};

// Who changed a control's value; only the all-lists box tells the two apart.
enum class Origem { Programa, Usuario };

// A check box with three states: 0 cleared, 1 ticked, 2 mixed (shown greyed; a
// mixed box counts as off everywhere).
class CaixaMarcacao {
 public:
  int Value() const { return valor_; }
  bool Marcada() const { return valor_ == 1; }

  // From code. A value outside 0 to 2 is refused: the box keeps its state and
  // false is returned. The click handler runs when the value changes.
  bool SetValue(int valor);
  // The user's click: a ticked box becomes cleared, a cleared or mixed one ticked.
  void Clicar();

  // The program's click handler.
  std::function<void(Origem)> Click;
  std::function<void(int)> Exibe;

 private:
  void Muda(int valor, Origem origem);
  int valor_ = 0;
};

// A pair of option buttons of which at most one is chosen (indexes 1 and 2; 0
// while neither is).
class ParOpcoes {
 public:
  int Escolhida() const { return escolhida_; }
  // By code or by a click alike: choosing the one already chosen, or an index
  // other than 1 and 2, runs nothing.
  void Escolhe(int indice);

  std::function<void(int indice)> Click;
  std::function<void(int indice)> Exibe;

 private:
  int escolhida_ = 0;
};

// A text box.
class CaixaTexto {
 public:
  const std::string& Text() const { return texto_; }
  // From code: the control shows the new text, then the change handler runs.
  void SetText(std::string texto);
  // The user edited the control, which already shows the text: only the change
  // handler runs.
  void Editado(std::string texto);

  std::function<void()> Change;
  std::function<void(const std::string&)> Exibe;

 private:
  std::string texto_;
};

}  // namespace vq
