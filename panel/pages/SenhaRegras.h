#pragma once
// The password as the user meets it: the strength score, the rules that the
// password page applies before a save, the password prompt and the notice shown
// after a new password was stored.
//
// The stored password never comes back into any box: the page's boxes hold only
// what the user typed, "Exibir senha" shows only that, and with a password stored
// and both boxes left empty a save keeps the stored password.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Module1.h"
#include "panel/Controles.h"
#include "panel/pages/JanelaConfig.h"

namespace vq {

// The password boxes (page and prompt) take at most this many characters.
inline constexpr int kTamanhoMaximoSenha = 36;
inline constexpr std::size_t kTamanhoMinimoSenha = 6;

// A score from 0 to 100: four points a character, nothing below 5 characters or
// for one block repeated over the whole text, then half as much again for mixed
// case, for digits among letters and for symbols (blanks, punctuation and every
// code from 123 on, accented letters included), each step rounded to the nearest
// integer with halves to even.
std::int16_t ForcaSenha(std::string_view texto);

// The strength picture's level, 0 to 5: one level for each 20 points.
int NivelSenha(int pontos);

// The page's messages.
inline constexpr char kMsgSenhaVazia[] = "Você deve definir uma senha de acesso.";
inline constexpr char kMsgSenhaCurta[] = "A senha deve ter no mínimo 6 caracteres.";
inline constexpr char kMsgSemConfirmacao[] = "Você deve digitar a confirmação da senha de acesso.";
inline constexpr char kMsgSenhasDiferentes[] =
    "As senhas que você digitou não são iguais. Redigite a senha nas duas caixas.";
inline constexpr char kMsgEspacoInicio[] = "A senha não pode iniciar com espaço";
inline constexpr char kMsgEspacoFim[] = "A senha não pode terminar com espaço";
// The message when storing failed; semSenha: no password is stored now.
std::string MensagemFalhaSenha(bool semSenha);

// The password page of the configuration window. Bind the window's controls:
// Text3 "Sua senha de acesso:" and Text2 "Redigite a senha para verificação:"
// (both limited to kTamanhoMaximoSenha, masked with Mascara()), Check8 "Exibir
// senha", the strength picture to Nivel(). A box that gets the focus selects its
// whole text.
class PaginaSenha {
 public:
  // aoEditar runs at every change of either box (the window's Apply button is
  // enabled then).
  PaginaSenha(Module1& m, IJanelaConfig& janela, std::function<void()> aoEditar);
  PaginaSenha(const PaginaSenha&) = delete;
  PaginaSenha& operator=(const PaginaSenha&) = delete;

  CaixaTexto Text3;
  CaixaTexto Text2;
  CaixaMarcacao Check8;
  // The score of Text3 and its level, which the strength picture shows.
  std::int16_t PontosSenha = 0;
  Propriedade<int> Nivel{0};
  // The boxes' mask character, '\0' while "Exibir senha" is ticked.
  Propriedade<char> Mascara{'*'};

  // Scores Text3 again and shows its level.
  void AtualizaForca();
  // The Enter key in Text3 moves the focus to Text2 (Enter in Text2 is the
  // window's Apply: Configuracoes::Text2_Enter).
  void Text3_Enter();

  // The checks that a save runs first; they show their own messages. True lets the
  // save go on: a new password has then been stored, or the password is
  // unchanged. False when a rule refuses the page or the new password could not
  // be stored.
  bool ValidaSenha();
  // Whether the last ValidaSenha stored a new password.
  bool SenhaGravada() const { return gravada_; }

 private:
  bool Recusa(const char* mensagem, IJanelaConfig::Campo foco);
  bool RecusaEEsvazia(const char* mensagem, bool menuAntes);

  Module1& m_;
  IJanelaConfig& janela_;
  bool gravada_ = false;
};

// What the password prompt needs of its window.
class IJanelaPrompt {
 public:
  virtual ~IJanelaPrompt() = default;
  // The message box of a wrong password: title "Aviso", the information icon,
  // topmost.
  virtual void Aviso(const std::string& texto) = 0;
  // Selects the whole entry and gives it the focus.
  virtual void SelecionaSenha() = 0;
  virtual void FocoSenha() = 0;
  // Closes the prompt (its modal loop ends; Form_Unload follows).
  virtual void Fecha() = 0;
};

inline constexpr char kTituloPrompt[] = "VN - Senha";
inline constexpr char kMsgPromptSenhaIncorreta[] = "Sua entrada não pode ser realizada porque a senha está incorreta.";
inline constexpr int kSegundosPrompt = 15;
inline constexpr int kTentativasAteContagem = 3;
inline constexpr int kTeclaEnter = 13;
inline constexpr int kTeclaEsc = 27;

// The password prompt "VN - Senha". A caller sets SenhaOk to false, shows the
// prompt modally and reads SenhaOk when it has closed. The window runs
// trmClose_Timer every second while trmCloseLigado() is on, and shows the other
// properties on its controls (lblInfo "Entre com a senha de acesso", txtSenha
// masked and limited to kTamanhoMaximoSenha, cmdEntrar "&Entrar", the cross imgX,
// the countdown lblSeg).
class PromptSenha {
 public:
  PromptSenha(Module1& m, IJanelaPrompt& janela);
  PromptSenha(const PromptSenha&) = delete;
  PromptSenha& operator=(const PromptSenha&) = delete;

  CaixaTexto txtSenha;
  Propriedade<bool> cmdEntrarHabilitado{false};
  Propriedade<bool> imgXVisivel{false};
  Propriedade<bool> lblSegVisivel{false};
  Propriedade<std::string> lblSeg{"15s"};
  Propriedade<bool> trmCloseLigado{false};

  std::int16_t Segundos() const { return segundos_; }
  std::int16_t Tentativas() const { return tentativas_; }

  void Form_Load();
  void Form_Unload();
  void cmdEntrar_Click();
  // Enter tries the entry, Esc closes the prompt.
  void Form_KeyDown(int tecla);
  void trmClose_Timer();
  void imgFechar_Click();
  // Starts the on-screen keyboard by its full path in the system folder.
  void imgTeclado_Click();

 private:
  Module1& m_;
  IJanelaPrompt& janela_;
  std::int16_t segundos_ = kSegundosPrompt;
  std::int16_t tentativas_ = 0;
};

// The full path of the on-screen keyboard; empty when the system folder is unknown.
std::string CaminhoTecladoVirtual(Module1& m);

inline constexpr char kAtencaoAviso[] = "ATENÇÃO";
inline constexpr char kAtencaoInfo[] =
    "Anote a nova senha em lugar seguro. A senha é necessária para configurar ou remover o Varnel";
inline constexpr char kAtencaoHabilitar[] = "Já anotei minha senha em lugar seguro";
inline constexpr int kAtencaoPiscarMs = 400;

// The notice shown after a new password was stored: it closes only after the user
// has ticked that the password was written down. The window runs tmrPiscar_Timer
// every kAtencaoPiscarMs and closes itself when fecha runs.
class AvisoNovaSenha {
 public:
  explicit AvisoNovaSenha(std::function<void()> fecha);

  Propriedade<bool> lblAvisoVisivel{true};
  CaixaMarcacao chkHabilitar;
  Propriedade<bool> cmdOkHabilitado{false};

  void tmrPiscar_Timer();
  void lblHabilitar_Click();
  void cmdOk_Click();
  void Image1_Click();

 private:
  std::function<void()> fecha_;
};

}  // namespace vq
