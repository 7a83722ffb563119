#pragma once
// The update subsystem's own texts, as the user sees them (typos included).
#include <cstdint>
#include <string>

namespace vq {

inline constexpr char kTituloProduto[] = "Varnel Quimbar";
// The update window's title, by which the program's other copies find it.
inline constexpr char kTituloFrmUpdate[] = "VN - Update";

// The separator of the update script's reply, and the mark of an offer.
inline constexpr char kSeparadorResposta[] = "!*!";
inline constexpr char kMarcaOferta[] = "!*!Link";

// The program step.
inline constexpr char kMsgLabel3[] = " Atualização do aplicativo";
inline constexpr char kMsgEstabelecendo[] = "Estabelecendo conexão com o servidor...";
inline constexpr char kMsgSemConexao[] = "Não foi possível conectar ao servidor";
inline constexpr char kMsgVersaoMaisRecente[] = "Já está utilizando a versão mais recente";
inline constexpr char kMsgIniciarDownload[] = "Iniciar download da versão ";
inline constexpr char kMsgFazendoDownload[] = "Fazendo download da versão ";
inline constexpr char kMsgDownloadFalhou[] = "Não foi possível concluir o Download\rTente novamente mais tarde";
inline constexpr char kMsgAguarde[] = "Por favor aguarde um momento...";
inline constexpr char kMsgPreparando[] = "Preparando para instalar...";
inline constexpr char kMsgAtualizacaoFalhou[] = "Não foi possível atualizar o aplicativo\rTente novamente mais tarde";
inline constexpr char kMsgInstalando[] = "Instalando nova versão do Varnel Quimbar";
inline constexpr char kMsgCliqueFinalizar[] = "Clique em 'Finalizar' para concluir a atualização";

// The database step.
inline constexpr char kMsgLabel4[] = " Atualização do banco de dados";
inline constexpr char kMsgVerificando[] = "Verificando...";
inline constexpr char kMsgSemConexaoBanco[] = "Não foi possível estabelecer uma conexão\rPor favor tente mais tarde";
inline constexpr char kMsgAtualizandoBanco[] = "Atualizando Banco de Dados";
inline constexpr char kMsgConcluido[] = "Concluído.";
inline constexpr char kMsgAtualizadoComExito[] = "Atualizado com êxito\rVersão atual: ";
inline constexpr char kMsgPerguntaNovaVersao[] =
    "Para utilizar a nova definição de sites é necessário atualizar para a versão mais recente do Varnel Quimbar\r"
    "Deseja fazer a downlaod da versão mais recente do Varnel Quimbar agora?";

// The buttons.
inline constexpr char kCaptionOkInicial[] = "&Ok";
inline constexpr char kCaptionOk[] = "&OK";
inline constexpr char kCaptionFinalizar[] = "&Finalizar";
inline constexpr char kCaptionCancelar[] = "&Cancelar";

// The hourly update's balloons.
inline constexpr char kBalaoNovaVersao[] = "Uma nova versão do Varnel Quimbar está disponível. ";
inline constexpr char kTituloBalaoNovaVersao[] = "Varnel Quimbar - Update";
inline constexpr char kBalaoAtualizado[] = "As definições do Varnel Quimbar foram atualizadas";
inline constexpr char kTituloBalaoAtualizado[] = "Varnel Quimbar - Atualizações";

// The about page's database line.
inline constexpr char kMsgVersaoDefinicao[] = "Versão da definição de sites: ";
inline constexpr char kMsgDataBanco[] = "\rData do Banco de dados:     ";

// "Erro número n. Por favor tenta mais tarde" and the administrator hint.
std::string TextoErro(std::int32_t numero);

}  // namespace vq
