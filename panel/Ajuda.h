#pragma once
// The program's help file and the topics that its help links open. The file is
// always the one in the program's own folder, never the current folder's.
#include <string>

#include "engine/Module1.h"

namespace vq {

inline constexpr char kArquivoAjuda[] = "Ajuda.chm";

// Topics of Ajuda.chm (the pages in help/ keep these names).
inline constexpr char kTopicoLiberarSites[] = "Liberar_sites.htm";
inline constexpr char kTopicoBloquearSites[] = "Bloquear_sites.htm";
inline constexpr char kTopicoExcecoes[] = "Definir_excecoes.htm";
inline constexpr char kTopicoAplicativos[] = "Bloqueio_de_Aplicativos.htm";
inline constexpr char kTopicoPausa[] = "pausar_protecao.htm";

// Shown by the links that test the file first, when it is missing.
inline constexpr char kTituloAjudaWindows[] = "Ajuda do Windows";
inline constexpr char kMsgAjudaAusente[] =
    "Aquivo de ajuda Varnel Quimbar não encontrado.\r\n"
    "Instale o Varnel Quimbar novamente para resolver este problema";

// The program folder's help file.
std::string CaminhoAjuda(const Module1& m);
// True when that file exists (a folder of that name does not count).
bool AjudaExiste(Module1& m);

}  // namespace vq
