#include "update/janela/AtualizacaoManual.h"

#include "engine/Versao.h"
#include "engine/definicoes.h"
#include "engine/utilitarios.h"
#include "update/BancoDados.h"
#include "update/Servidor.h"
#include "update/VezBanco.h"

namespace vq {
namespace {

constexpr int kSwShowNormal = 1;

std::string VersaoAtual() {
  return std::to_string(kVersaoMaior) + "." + std::to_string(kVersaoMenor) + "." + std::to_string(kVersaoRevisao);
}

std::string Campo(const std::string& texto, std::int16_t n) { return PegaCampo(texto, kSeparadorResposta, n); }

}  // namespace

AtualizacaoManual::AtualizacaoManual(Module1& m, IJanelaUpdate& janela, IPrincipalUpdate& principal,
                                     IInstalador& instalador)
    : DL1(m.sys.http, m.sys.clock, m.sys.pump, m.sys.files),
      DL2(m.sys.http, m.sys.clock, m.sys.pump, m.sys.files),
      DL3(m.sys.http, m.sys.clock, m.sys.pump, m.sys.files),
      m_(m),
      janela_(janela),
      principal_(principal),
      instalador_(instalador) {}

void AtualizacaoManual::Aplica() {
  if (!fechada_) janela_.Mostra(c_);
}

bool AtualizacaoManual::EsperaFechada(double segundos) {
  if (!fechada_) Espera(m_, segundos);
  return fechada_;
}

void AtualizacaoManual::QuadroDeRepouso() {
  c_.Timer1Enabled = false;
  c_.Image2Quadro = 2;
}

std::string AtualizacaoManual::NomeInstalador() {
  std::string nome;
  for (char ch : std::string_view(kTituloProduto)) {
    if (ch != ' ') nome += ch;
  }
  return nome + ".exe";
}

void AtualizacaoManual::Descarta() {
  pronto_ = false;
  if (baixado_ && !baixado_->Remove()) {
    // A cancelled transfer deletes its own file at its next read, within its
    // time-out; the window may be gone by then, the pass is not.
    const std::int64_t limite = m_.sys.clock.MonotonicMs() + 10000;
    while (m_.sys.clock.MonotonicMs() < limite) {
      Espera(m_, 0.25);
      if (!baixado_ || baixado_->Remove()) break;
    }
  }
  baixado_.reset();
}

void AtualizacaoManual::RemoveInstaladorAoEncerrar() {
  if (baixado_) baixado_->Remove();
}

void AtualizacaoManual::Form_Load() { Iniciado_ = false; }

void AtualizacaoManual::Form_Unload() {
  Iniciado_ = false;
  m_.UpdateAberto = false;
  fechada_ = true;
  // An installer that was not started goes with the window; one still coming
  // goes when its pass ends.
  if (pronto_ && baixado_) baixado_->Remove();
  // A pass still waiting on a transfer stops at its next step.
  DL1.CancelDownload("");
  DL2.CancelDownload("Def");
  DL3.CancelDownload("Id");
}

void AtualizacaoManual::Timer1_Timer() {
  Quadro_ = Quadro_ == 1 ? 2 : 1;
  c_.Image2Quadro = Quadro_;
  Aplica();
}

std::string AtualizacaoManual::Get_Update() {
  const std::string resposta = DL1.GetConteudo(EnderecoUpdate(ServidorAtualizacao(m_)));
  if (resposta.find(kSeparadorResposta) == std::string::npos) return kMsgSemConexao;
  if (VersaoMaior(VersaoAtual(), Campo(resposta, 2))) return kMarcaOferta + resposta;
  return kMsgVersaoMaisRecente;
}

bool AtualizacaoManual::AtualizaPrograma() {
  c_.Image3Top = 1275;
  c_.Image2Top = 1515;
  c_.Image3Visible = c_.Image2Visible = true;
  Aplica();

  // What an earlier run could not remove; this program's own folders only.
  const std::string temp = PastaTemp(m_);
  InstaladorBaixado::RemoveDeixados(m_.sys.files, temp, NomeInstalador());

  c_.Label1 = kMsgEstabelecendo;
  c_.Label1Visible = true;
  c_.Timer1Enabled = true;
  Aplica();
  m_.sys.pump.Pump();
  if (EsperaFechada(0.5)) return false;
  if (m_.AtualizacaoAutomatica && (EsperaFechada(1) || EsperaFechada(1))) return false;

  const std::string r = Get_Update();
  if (fechada_) return false;
  if (Campo(r, 1) != "Link") {
    c_.Label1 = r;
    Aplica();
    EsperaFechada(0.5);
    return false;
  }

  const std::string versao = Campo(r, 3);
  const std::string endereco = Campo(r, 4);
  const std::string sha256 = Campo(r, 5);
  // Only an installer that the HTTPS reply names by its hash is fetched.
  if (!HashValido(sha256) || platform::HttpScheme(endereco) != "https") {
    c_.Label1 = kMsgDownloadFalhou;
    Aplica();
    EsperaFechada(0.5);
    return false;
  }
  platform::FileError erro = platform::FileError::kNone;
  baixado_ = InstaladorBaixado::Cria(m_.sys.files, m_.sys.crypto, temp, NomeInstalador(), erro);
  if (!baixado_) {
    c_.Label1 = TextoErro(NumeroErro(erro));
    Aplica();
    EsperaFechada(0.5);
    return false;
  }
  // From here every road out that does not make the installer ready removes it.
  struct Remocao {
    AtualizacaoManual& a;
    ~Remocao() {
      if (!a.pronto_) a.Descarta();
    }
  } remocao{*this};

  c_.Label1 = kMsgIniciarDownload + versao;
  c_.PB1Visible = true;
  Aplica();
  if (EsperaFechada(0.5)) return false;
  c_.Label1 = kMsgFazendoDownload + versao;
  Aplica();

  const std::string instalador = baixado_->Caminho();
  const auto status = DL3.Download(endereco, instalador, &janela_.PB1(), "Id", 8);
  if (fechada_) return false;
  if (status != DL::kConcluido) {
    c_.PB1Visible = false;
    c_.Label1 = kMsgDownloadFalhou;
    Aplica();
    EsperaFechada(0.5);
    return false;
  }

  c_.PB1Visible = false;
  c_.Label1 = kMsgAguarde;
  Aplica();
  const std::int64_t inicio = m_.sys.clock.MonotonicMs();
  for (;;) {
    if (EsperaFechada(1)) return false;
    if (m_.sys.files.Attributes(instalador)) break;
    if (m_.sys.clock.MonotonicMs() - inicio > 4000) break;
    m_.sys.pump.Pump();
  }

  if (baixado_->Verifica(instalador_, sha256)) {
    pronto_ = true;
    c_.Label1 = kMsgPreparando;
    Aplica();
    return true;
  }
  c_.Label1 = kMsgAtualizacaoFalhou;
  Aplica();
  EsperaFechada(0.5);
  return false;
}

void AtualizacaoManual::FalhaConexaoBanco() {
  QuadroDeRepouso();
  c_.Label2 = kMsgSemConexaoBanco;
  c_.cmdOkVisible = true;
  Aplica();
}

void AtualizacaoManual::AtualizaBancoDados() {
  // The user asked for this step and watches it: it runs even while the hourly
  // step downloads, which then gives way (update/VezBanco.h).
  VezBanco::Vez vez(principal_.VezDoBanco(), VezBanco::Modo::kSempre, [this] { DL2.CancelDownload("Def"); });
  const std::string alvo = CaminhoBaixado(m_, kArquivoBaixado);
  // This road's download of an earlier pass, and one the hourly road left when
  // its replacement was refused (with the turn here, that road reads it no more).
  for (const std::string& antigo : {alvo, CaminhoBaixado(m_, kArquivoBaixadoHorario)}) {
    if (m_.sys.files.Attributes(antigo)) m_.sys.files.RemoveFile(antigo);
  }

  c_.Image3Top = 2370;
  c_.Image2Top = 2565;
  c_.Image3Visible = c_.Image2Visible = true;
  c_.Label2 = kMsgVerificando;
  c_.Label2Visible = true;
  Aplica();
  m_.sys.pump.Pump();
  if (EsperaFechada(1)) return;
  if (m_.AtualizacaoAutomatica && (EsperaFechada(1) || EsperaFechada(1))) return;

  const std::string servidor = ServidorAtualizacao(m_);
  const auto status = DL2.Download(OrigemBancoDados(servidor), alvo, &janela_.PB2(), "Def", 8);
  if (fechada_ || !vez.Tem()) return;
  if (status != DL::kConcluido) {
    // A file this computer refused (a program folder that a standard account
    // may not write) is no lost connection.
    if (DL2.ErroArquivo() != platform::FileError::kNone) {
      c_.Label2 = TextoErro(NumeroErro(DL2.ErroArquivo()));
      Aplica();
      return;
    }
    FalhaConexaoBanco();
    return;
  }
  m_.sys.pump.Pump();
  if (fechada_ || !vez.Tem()) return;

  // Read once, compared with the database installed now, written and reloaded
  // without a yield in between.
  const auto bytes = m_.sys.files.ReadWhole(alvo);
  if (!bytes) {
    c_.Label2 = TextoErro(NumeroErro(m_.sys.files.LastError()));
    Aplica();
    return;
  }
  const double instalada = VersaoInstalada(m_);
  const ExameBanco banco = ExaminaBanco(*bytes);
  if (banco.NivelAceito()) {
    if (banco.MaisNovaQue(instalada)) {
      // A newer file cut short is a failed download.
      if (banco.incompleto) {
        m_.sys.files.RemoveFile(alvo);
        FalhaConexaoBanco();
        return;
      }
      if (const std::int32_t erro = InstalaBanco(m_, *bytes); erro != 0) {
        c_.Label2 = TextoErro(erro);
        Aplica();
        return;
      }
      c_.Label2 = kMsgAtualizandoBanco;
      c_.PB2Visible = true;
      Aplica();
      // A display only: the database is in place already.
      for (std::int32_t valor = 0; valor < 100;) {
        janela_.PB2().Value(valor);
        if (EsperaFechada(0.05)) return;
        valor += 5;
      }
      janela_.PB2().Value(100);
      c_.PB2Visible = false;
      Aplica();
      m_.sys.pump.Pump();
      if (EsperaFechada(0.5)) return;
      c_.Label2 = kMsgConcluido;
      Aplica();
      m_.sys.pump.Pump();
      if (EsperaFechada(0.5)) return;
      c_.Label2 = kMsgAtualizadoComExito + FormaDecimal(banco.versao);
      Aplica();
      principal_.AtualizaIconeTray(kTituloProduto + TextoVersao(m_, false));
      m_.sys.pump.Pump();
      if (EsperaFechada(0.2)) return;
    } else {
      QuadroDeRepouso();
      c_.PB1Visible = false;
      c_.Label2 = kMsgVersaoMaisRecente;
      Aplica();
    }
    QuadroDeRepouso();
    Aplica();
    m_.sys.files.RemoveFile(alvo);
    return;
  }

  QuadroDeRepouso();
  Aplica();
  if (janela_.Pergunta(kMsgPerguntaNovaVersao)) {
    m_.sys.shell.ShellExecute(0, "open", EnderecoVnsetup(servidor), "", "", kSwShowNormal);
  }
  m_.sys.files.RemoveFile(alvo);
  if (!fechada_) janela_.Fecha();
}

void AtualizacaoManual::Form_Activate() {
  if (Iniciado_) return;
  Iniciado_ = true;
  m_.UpdateAberto = true;
  c_.Image2Quadro = 2;
  c_.PB1Visible = false;
  c_.Image4Visible = false;
  Aplica();
  if (AtualizaPrograma()) {
    if (fechada_) return;
    c_.Label1 = kMsgInstalando;
    c_.Label4 = kMsgCliqueFinalizar;
    c_.Image2Visible = c_.Image3Visible = false;
    c_.Image4Visible = true;
    c_.cmdOkCaption = kCaptionFinalizar;
    c_.cmdOkVisible = true;
    c_.cmdCancelarVisible = true;
    Aplica();
    return;
  }
  if (fechada_) return;
  AtualizaBancoDados();
  if (fechada_) return;
  c_.Image2Visible = c_.Image3Visible = false;
  c_.Image4Visible = true;
  c_.cmdOkCaption = kCaptionOk;
  c_.cmdOkVisible = true;
  Aplica();
}

void AtualizacaoManual::cmdOk_Click() {
  if (finalizando_) return;
  if (c_.cmdOkCaption != kCaptionFinalizar || !pronto_) {
    Iniciado_ = false;
    janela_.Fecha();
    return;
  }
  Finaliza();
}

void AtualizacaoManual::Finaliza() {
  // One start only: the prompt, the start and the exit steps all yield, and a
  // click that waited meanwhile would start the installer a second time.
  finalizando_ = true;
  c_.cmdOkEnabled = false;
  Aplica();
  const bool liberado = principal_.Visivel() || principal_.PedeSenha();
  if (fechada_ || !pronto_) return;  // closed meanwhile: the installer went with the window
  if (!liberado) {
    finalizando_ = false;
    c_.cmdOkEnabled = true;
    Aplica();
    return;
  }
  switch (baixado_->Inicia()) {
    case IInstaladorVerificado::Inicio::kIniciado:
      principal_.EncerraPrograma();
      return;
    case IInstaladorVerificado::Inicio::kDiferente:
      // Changed since it was checked: it must not stay to be started later.
      pronto_ = false;
      baixado_->Remove();
      baixado_.reset();
      break;
    case IInstaladorVerificado::Inicio::kNaoIniciou:
      break;
  }
  finalizando_ = false;
  c_.cmdOkEnabled = true;
  c_.Label1 = kMsgAtualizacaoFalhou;
  Aplica();
}

void AtualizacaoManual::cmdCancelar_Click() { janela_.Fecha(); }

}  // namespace vq
