/*
 * Loads the configuration window's settings from the registry into its control objects and the
 * engine's switches, and writes them back on Apply and OK. kCaixas ties each stored check box to
 * its key, value name and default. config reads the boxes in table order, and SalvaConfig writes
 * them in kOrdemGravacao's order by looking each name up. Both paths copy the boxes into Module1
 * through SwitchesDasCaixas. SalvaConfig stops entirely when the password page does not validate;
 * otherwise it carries on past failed writes and reports them in one message at the end.
 */
#include "panel/pages/Configuracoes.h"

#include <iterator>

#include "engine/definicoes.h"
#include "engine/scan.h"
#include "engine/senha.h"
#include "engine/storage/modEncode.h"
#include "panel/Numeros.h"
#include "platform/win32/names.h"

namespace vq {
namespace {

struct CaixaGuardada {
  // A pointer to member lets one table entry reach the same box in whichever Configuracoes object
  // uses it.
  CaixaMarcacao Configuracoes::*caixa;
  const char* chave;
  const char* valor;
  const char* padrao;
};

// In the order the load reads them.
constexpr CaixaGuardada kCaixas[] = {
    {&Configuracoes::Check1, chaves::kConfig, "c1", "1"},
    {&Configuracoes::Check2, chaves::kConfig, "c2", "1"},
    {&Configuracoes::Check3, chaves::kConfig, "c3", "1"},
    {&Configuracoes::CheckAviso, chaves::kConfig, "eAviso", "1"},
    {&Configuracoes::Check5, chaves::kConfig, "MSNM", "0"},
    {&Configuracoes::ChkDown, chaves::kConfig, "Down", "0"},
    {&Configuracoes::Check6, chaves::kSettings, "Painel", "0"},
    {&Configuracoes::Check9, chaves::kConfig, "BTM", "0"},
    {&Configuracoes::Check7, chaves::kConfig, "Reg", "0"},
    {&Configuracoes::ChkTray, chaves::kConfig, "TrayIcon", "1"},
    {&Configuracoes::CheckORKUT, chaves::kConfig, "ork", "0"},
    {&Configuracoes::CheckLB, chaves::kConfig, "exlb", "1"},
    {&Configuracoes::CheckBL, chaves::kConfig, "exbl", "1"},
};

// The order the save writes them in (the list boxes' two go first, apart).
constexpr const char* kOrdemGravacao[] = {"BTM", "ork", "Painel", "TrayIcon", "c1", "c2",
                                          "c3",  "eAviso", "MSNM", "Down",   "Reg"};

// What the old key held, copied once in this order.
constexpr const char* kValoresAntigos[] = {"c1",   "c2",  "c3",       "c4",       "lista",         "MSNM",
                                           "Painel", "Reg", "TrayIcon", "Redirect", "_RedirectPage", "Cookies"};

constexpr char kBA[] = "BA";
constexpr char kRedirect[] = "Redirect";
constexpr char kRedirectPage[] = "_RedirectPage";
constexpr int kFechar = 1;
constexpr int kRedirecionar = 2;

const CaixaGuardada& Caixa(const char* valor) {
  for (const auto& c : kCaixas) {
    if (std::string_view(c.valor) == valor) return c;
  }
  return kCaixas[0];  // not reached: every name written is in the table
}

// Only spaces are trimmed, not tabs: "  a b  " gives "a b", and an empty or all-space string gives
// an empty one. After a non-space is found, find_last_not_of cannot fail.
std::string SemBrancosNasPontas(const std::string& t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Each call starts from its own copy of kRedirectAddressKey, so encoding and decoding begin from
// the same key value.
std::string Embaralha(std::string_view texto) {
  std::int16_t chave = kRedirectAddressKey;
  return Codifica(texto, chave);
}

std::string Desembaralha(std::string_view texto) {
  std::int16_t chave = kRedirectAddressKey;
  return Decodifica(texto, chave);
}

// Sums up the two list boxes for CheckEx: both ticked gives 1, both clear gives 0, and a mix gives
// 2.
int Resumo(const CaixaMarcacao& a, const CaixaMarcacao& b) {
  if (a.Value() == 1 && b.Value() == 1) return 1;
  if (a.Value() == 0 && b.Value() == 0) return 0;
  return 2;
}

}  // namespace

// For example, folder C:\VQ and name vq give C:\VQ\vq.exe.
std::string TextoAutoInicio(const Module1& m) { return m.PastaAplicativo + "\\" + m.NomeExecutavel + ".exe"; }

bool GravaAutoInicio(Module1& m) {
  // A nonzero result from WriteString counts as success.
  return m.RegistroWindows.WriteString(chaves::kRun, chaves::kValorAutoInicio, TextoAutoInicio(m)) != 0;
}

bool GravaZonaDownload(Module1& m, bool bloqueiaDownload) {
  return m.RegistroWindows.WriteDWORD(chaves::kZonaInternet, chaves::kValorDownloadZona, bloqueiaDownload ? 3 : 0) !=
         0;
}

Configuracoes::Configuracoes(Module1& m, IJanelaConfig& janela)
    : Senha(m, janela, [this] { Command13Habilitado.Set(true); }), m_(m), janela_(janela) {
  // Their switches change only on Apply or OK.
  for (auto* c : {&Check1, &Check2, &Check3, &Check5, &Check6, &Check7, &Check9, &CheckAviso, &CheckORKUT, &ChkDown,
                  &ChkTray}) {
    c->Click = [this](Origem) { AtivaAplicar(); };
  }
  CheckApp.Click = [this](Origem) {
    // Unlike the boxes above, the application switch follows this box at the click.
    m_.AplicativosAtivo = CheckApp.Marcada();
    AtivaAplicar();
  };
  CheckLB.Click = [this](Origem) { CheckLB_Click(); };
  CheckBL.Click = [this](Origem) { CheckBL_Click(); };
  CheckEx.Click = [this](Origem o) { CheckEx_Click(o); };
  Option1.Click = [this](int) {
    // The address box is shown only while option 2, the redirect, is chosen.
    Text1Visivel.Set(Option1.Escolhida() == kRedirecionar);
    AtivaAplicar();
  };
}

void Configuracoes::AtivaAplicar() { Command13Habilitado.Set(true); }

void Configuracoes::CheckLB_Click() {
  m_.UsaListaLiberacao = CheckLB.Marcada();
  janela_.HabilitaListaLiberacao(m_.UsaListaLiberacao);
  AtivaAplicar();
}

void Configuracoes::CheckBL_Click() {
  m_.UsaListaBloqueio = CheckBL.Marcada();
  janela_.HabilitaListaBloqueio(m_.UsaListaBloqueio);
  AtivaAplicar();
}

void Configuracoes::CheckEx_Click(Origem origem) {
  // Only a user's click spreads CheckEx to both list boxes; when config sets CheckEx from Resumo,
  // the list boxes are left as they are.
  if (origem == Origem::Usuario) {
    CheckLB.SetValue(CheckEx.Value());
    CheckBL.SetValue(CheckEx.Value());
  }
  AtivaAplicar();
}

bool Configuracoes::ConfigTemConfiguracoes() {
  auto& r = m_.RegistroWindows;
  return r.ValueExists(chaves::kConfig, "s5") || r.ValueExists(chaves::kConfig, "c1");
}

void Configuracoes::MigraConfig() {
  auto& r = m_.RegistroWindows;
  // Every old value is copied even when it is missing, in which case ReadString returns "" and
  // Config gets an empty string.
  for (const char* nome : kValoresAntigos) r.WriteString(chaves::kConfig, nome, r.ReadString(chaves::kAntiga, nome, ""));
}

void Configuracoes::SwitchesDasCaixas() {
  m_.BloqueiaAdulto = Check1.Marcada();
  m_.BloqueiaBatePapo = Check2.Marcada();
  m_.BloqueiaRedesSociais = CheckORKUT.Marcada();
  m_.BloqueiaMessenger = Check5.Marcada();
  m_.BloqueiaDownload = ChkDown.Marcada();
  m_.BloqueiaPainel = Check6.Marcada();
  m_.BloqueiaGerenciador = Check9.Marcada();
  m_.BloqueiaRegedit = Check7.Marcada();
  m_.SinalSonoro = Check3.Marcada();
  m_.ExibeAviso = CheckAviso.Marcada();
  m_.IconeTray = ChkTray.Marcada();
  // Option 1, closing the browser, stores no page; otherwise the address is stored with spaces
  // trimmed from both ends.
  m_.PaginaRedirecionamento = Option1.Escolhida() == kFechar ? std::string() : SemBrancosNasPontas(Text1.Text());
}

void Configuracoes::config() {
  auto& r = m_.RegistroWindows;
  // The autostart value is rewritten at every load, and a failed write is ignored here.
  GravaAutoInicio(m_);
  // BA defaults to "True"; a value that LeBooleano cannot read counts as false.
  m_.AplicativosAtivo = LeBooleano(r.ReadString(chaves::kConfig, kBA, "True")).value_or(false);
  if (!r.ReadString(chaves::kAntiga, "c1", "").empty()) {
    // The old key is the protected user's own: once the administrator's
    // settings exist, copying it would let that user switch them off.
    if (!ConfigTemConfiguracoes()) MigraConfig();
    r.WriteString(chaves::kAntiga, "c1", "");
  }
  CheckApp.SetValue(m_.AplicativosAtivo ? 1 : 0);
  for (const auto& c : kCaixas) {
    // A number the box does not take leaves it as it is: cleared at start-up.
    if (const auto n = NumeroCaixa(r.ReadString(c.chave, c.valor, c.padrao))) (this->*c.caixa).SetValue(*n);
  }
  // Their handlers also set the list switches and the keyword controls, which
  // must follow the boxes even when a box kept its value.
  CheckLB_Click();
  CheckBL_Click();
  // CheckEx is not stored; it is derived from the list boxes, so both at 1 give 1, both at 0 give
  // 0, and anything else gives 2.
  CheckEx.SetValue(Resumo(CheckLB, CheckBL));
  // A Redirect of "1", or a missing one, chooses closing the browser; any other stored value
  // chooses the redirect.
  Option1.Escolhe(r.ReadString(chaves::kConfig, kRedirect, "1") == "1" ? kFechar : kRedirecionar);
  // A missing address falls back to the encoded default page, so both cases go through
  // Desembaralha.
  Text1.SetText(Desembaralha(r.ReadString(chaves::kConfig, kRedirectPage, Embaralha(kPaginaBloqueioPadrao))));
  SwitchesDasCaixas();
  // The zone is written from the download switch alone, without the pause check that SalvaConfig
  // applies.
  GravaZonaDownload(m_, m_.BloqueiaDownload);
  Senha.AtualizaForca();
}

void Configuracoes::Grava(bool ok) {
  // A failure is only recorded and never cleared here, so one failed write among many still
  // produces the message.
  if (!ok) erroGravacao_ = kMsgFalhaGravacao;
}

bool Configuracoes::SalvaConfig() {
  // The error is cleared first so that only this save's failures are reported.
  erroGravacao_.clear();
  // Timer1 is switched on even when the password page is then refused.
  janela_.HabilitaTimer1(true);
  // Whether a password existed is read before validation, so that storing the first password sets
  // SenhaCriada.
  const bool tinhaSenha = PegaSenha(m_);
  if (!Senha.ValidaSenha()) {
    // On refusal the window turns to the password page, and nothing is copied or written.
    janela_.Menu(kPaginaSenha);
    return false;
  }
  if (!tinhaSenha) SenhaCriada = true;
  auto dica = [this] { return std::string(names::kAppTitle) + TextoVersao(m_, false); };
  if (SemSenha) {
    // m_.IconeTray still holds the loaded switch here, so the icon is added only if it was already
    // on.
    if (m_.IconeTray) janela_.AdicionaIconeTray(dica());
    SemSenha = false;
  }

  auto& r = m_.RegistroWindows;
  auto numero = [](const CaixaMarcacao& c) { return std::to_string(c.Value()); };
  // The two list boxes are written first and separately, because kOrdemGravacao does not contain
  // them.
  Grava(r.WriteString(chaves::kConfig, "exlb", numero(CheckLB)) != 0);
  Grava(r.WriteString(chaves::kConfig, "exbl", numero(CheckBL)) != 0);

  // SwitchesDasCaixas has not run yet, so m_.IconeTray is the old switch: on to off shows the note
  // and removes the icon, and off to on adds it.
  if (m_.IconeTray && ChkTray.Value() == 0) {
    janela_.Mensagem(kMsgSemIconeTray);
    janela_.RemoveIconeTray();
  } else if (!m_.IconeTray && ChkTray.Value() == 1) {
    janela_.AdicionaIconeTray(dica());
  }

  SwitchesDasCaixas();
  for (const char* nome : kOrdemGravacao) {
    const auto& c = Caixa(nome);
    Grava(r.WriteString(c.chave, c.valor, numero(this->*c.caixa)) != 0);
  }
  // Downloads stay allowed while protection is paused; the resume restores them.
  Grava(GravaZonaDownload(m_, m_.BloqueiaDownload && !m_.ProtecaoPausada));
  // A choice of 0 means no option is chosen, and then Redirect keeps its stored value.
  if (Option1.Escolhida() != 0) {
    Grava(r.WriteString(chaves::kConfig, kRedirect, Option1.Escolhida() == kFechar ? "1" : "2") != 0);
  }
  // The address is written as typed, untrimmed, even when closing is chosen.
  Grava(r.WriteString(chaves::kConfig, kRedirectPage, Embaralha(Text1.Text())) != 0);
  // Stored here as well: otherwise the box on the blocking page would go back to
  // the old value at the next start unless the application list was saved.
  Grava(r.WriteString(chaves::kConfig, kBA, CheckApp.Marcada() ? "True" : "False") != 0);
  // One message is shown however many writes failed.
  if (!erroGravacao_.empty()) janela_.Mensagem(erroGravacao_);

  m_.sys.pump.Pump();
  if (Senha.SenhaGravada()) {
    // DialogoAberto is set only while the notice is open.
    m_.DialogoAberto = true;
    janela_.MostraAtencao();
    m_.DialogoAberto = false;
  }
  LimpaJanelasVistas(m_);
  return true;
}

void Configuracoes::Command13_Click() {
  // The save shows message boxes and the notice, and switches the timer on.
  m_.ForaDoTick([this] {
    // The result is dropped, so Apply is disabled whether or not the save was accepted.
    SalvaConfig();
    Command13Habilitado.Set(false);
  });
}

bool Configuracoes::Command14_Click() { return SalvaConfig(); }

}  // namespace vq
