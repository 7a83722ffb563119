#include "panel/panels/PainelExcecoes.h"

#include <algorithm>

#include "engine/listas.h"
#include "engine/scan.h"
#include "platform/text.h"

namespace vq {
namespace {

constexpr int kEnter = 13;

std::string SemBrancosNasPontas(const std::string& t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

// A value as the profile functions will give it back: they drop blanks at the
// ends and one pair of matching quotes, so such a value goes inside one more pair.
std::string ValorIni(const std::string& v) {
  const bool aspas = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  const bool brancos = !v.empty() && (Branco(v.front()) || Branco(v.back()));
  return aspas || brancos ? "\"" + v + "\"" : v;
}

// One line of the file can hold no line break.
std::string UmaLinha(std::string v) {
  std::replace(v.begin(), v.end(), '\r', ' ');
  std::replace(v.begin(), v.end(), '\n', ' ');
  return v;
}

void Secao(std::string& texto, const char* nome, const IListBox& lista, std::array<std::string, 51>& palavras) {
  const int n = std::min(lista.ListCount(), kMaximoPalavras);
  texto += "[";
  texto += nome;
  texto += "]\r\n";
  for (int i = 0; i < n; ++i) {
    palavras[i + 1] = lista.List(i);
    texto += std::to_string(i + 1) + "=" + ValorIni(UmaLinha(palavras[i + 1])) + "\r\n";
  }
  texto += "qt=" + std::to_string(n) + "\r\n";
}

// The whole entry, exactly.
bool ExisteItem(const std::string& texto, const IListBox& lista) {
  for (int i = 0; i < lista.ListCount(); ++i) {
    if (lista.List(i) == texto) return true;
  }
  return false;
}

}  // namespace

std::string SalvaExcecoes(Module1& m, const IListBox& list1, const IListBox& list3) {
  m.PalavrasLiberacao.fill("");
  m.PalavrasBloqueio.fill("");
  std::string lb, bl;
  Secao(lb, "LB", list1, m.PalavrasLiberacao);
  Secao(bl, "BL", list3, m.PalavrasBloqueio);
  // The sections in the order the earlier program's key-by-key writes left them:
  // the release section last only when it holds no keyword and the other does.
  const std::string texto = list1.ListCount() == 0 && list3.ListCount() > 0 ? bl + lb : lb + bl;
  LimpaJanelasVistas(m);
  const std::string arquivo = ArquivoDados(m, kArquivoExcecoes);
  if (arquivo.empty() || !m.sys.files.WriteWhole(arquivo, texto, platform::kAttrHidden)) return kMsgFalhaExcecoes;
  ExcecoesSalvas(m);
  return {};
}

PainelExcecoes::Lado PainelExcecoes::Liberacao() {
  return {Text8, list1_, list3_, IJanelaExcecoes::Controle::Text8, IJanelaExcecoes::Controle::List1};
}

PainelExcecoes::Lado PainelExcecoes::Bloqueio() {
  return {Text7, list3_, list1_, IJanelaExcecoes::Controle::Text7, IJanelaExcecoes::Controle::List3};
}

void PainelExcecoes::AbreExcecoes(const std::string& botao) {
  Command15Caption.Set(botao);
  Visivel.Set(true);
}

void PainelExcecoes::labelEx_Click(int indice) {
  if (indice == 1 || indice == 2) Aba.Set(indice);
}

void PainelExcecoes::Alterou() {
  ExcecoesAlteradas = true;
  Command18Habilitado.Set(true);
}

void PainelExcecoes::Adiciona(Lado lado) {
  // The box takes at most kMaximoPalavra characters and one line; a text set
  // from outside is held to the same.
  const std::string t = SemBrancosNasPontas(UmaLinha(lado.texto.Text()).substr(0, kMaximoPalavra));
  if (t.size() < kTamanhoMinimoPalavra) {
    janela_.Mensagem(kMsgPalavraMinima);
    janela_.SelecionaTudo(lado.caixa);
    janela_.Foco(lado.caixa);
    return;
  }
  if (lado.lista.ListCount() >= kMaximoPalavras) {
    janela_.Mensagem(kMsgListaCheia);
    return;
  }
  const std::string s = Minusculas(t);
  if (ExisteItem(s, lado.lista)) {
    janela_.Mensagem(lado.texto.Text() + "\r\r" + kMsgJaConsta);
    lado.texto.SetText("");
    return;
  }
  for (int i = 0; i < lado.outra.ListCount(); ++i) {
    if (lado.outra.List(i) == s) {
      lado.outra.RemoveItem(i);
      break;
    }
  }
  lado.lista.AddItem(s, 0);
  lado.texto.SetText("");
  Alterou();
  janela_.Foco(lado.caixa);
}

void PainelExcecoes::Remove(Lado lado) {
  IListBox& l = lado.lista;
  const auto primeiraSelecionada = [&l] {
    for (int i = 0; i < l.ListCount(); ++i) {
      if (l.Selected(i)) return i;
    }
    return -1;
  };
  // A list of several selections has no other reliable current entry.
  if (primeiraSelecionada() < 0) {
    janela_.Mensagem(kMsgSelecioneItem);
    return;
  }
  int ultima = 0;
  for (int i = primeiraSelecionada(); i >= 0; i = primeiraSelecionada()) {
    l.RemoveItem(i);
    ultima = i;
  }
  if (&l == &list1_) Command1Caption.Set(kRemoverSelecionados);
  Alterou();
  if (l.ListCount() > 0) {
    l.SetSelected(ultima < l.ListCount() ? ultima : l.ListCount() - 1, true);
    janela_.Foco(lado.controleLista);
  } else {
    janela_.Foco(lado.caixa);
  }
}

void PainelExcecoes::Command2_Click() { Adiciona(Liberacao()); }
void PainelExcecoes::Command4_Click() { Adiciona(Bloqueio()); }
void PainelExcecoes::Command1_Click() { Remove(Liberacao()); }
void PainelExcecoes::Command3_Click() { Remove(Bloqueio()); }

void PainelExcecoes::Text8_KeyDown(int tecla) {
  if (tecla == kEnter) Command2_Click();
}

void PainelExcecoes::Text7_KeyDown(int tecla) {
  if (tecla == kEnter) Command4_Click();
}

void PainelExcecoes::List1_Click(int atual) {
  const std::string entrada = list1_.List(atual);
  if (!entrada.empty() && entrada.size() < 16) Command1Caption.Set("Remover  '" + entrada + "'");
}

// A save that failed leaves the lists changed and Apply enabled, so that the
// next Apply or OK saves them: nothing else would, and the next start would read
// the file as it was.
bool PainelExcecoes::SalvaAlteradas() {
  const std::string erro = Salva();
  if (!erro.empty()) {
    janela_.Mensagem(erro);
    Alterou();
    return false;
  }
  ExcecoesAlteradas = false;
  return true;
}

void PainelExcecoes::Command18_Click() {
  if (SalvaAlteradas()) Command18Habilitado.Set(false);
}

void PainelExcecoes::Command15_Click() {
  if (Aba() == 1 && !Text8.Text().empty()) {
    if (janela_.Pergunta("Deseja adicionar '" + Text8.Text() + "'\r\ra lista de liberação por palavra chave?")) {
      Command2_Click();
    } else {
      Text8.SetText("");
    }
  } else if (Aba() == 2 && !Text7.Text().empty()) {
    if (janela_.Pergunta("Deseja adicionar '" + Text7.Text() + "'\r\ra lista de bloqueio por palavra chave?")) {
      Command4_Click();
    } else {
      Text7.SetText("");
    }
  }
  const int lb = config_.CheckLB.Value(), bl = config_.CheckBL.Value();
  config_.CheckEx.SetValue(lb == 1 && bl == 1 ? 1 : lb == 0 && bl == 0 ? 0 : 2);
  if (ExcecoesAlteradas) SalvaAlteradas();
  if (Command15Caption() == kOkNaJanela) {
    Visivel.Set(false);
  } else {
    janela_.Command14_Click();
  }
}

}  // namespace vq
