/*
 * Unit tests for how window titles are classified: punctuation blanking, adult-content detection
 * from built-in rules and from a pattern database, and the chat and social-network checks. Banco
 * fills a DefinicoesSites from patterns and chat words, runs PreparaDefinicoes and shares the
 * result as const, so a test can assign it to a fake engine's Definicoes. Most tests are tables of
 * cases run in a loop, with the title streamed into each expectation so a failure names its case.
 * The last tests record pop-ups and window messages to check that only checks outside test-only
 * mode block or alert.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Verificacoes.h"
#include "engine/definicoes.h"
#include "engine/popup_model.h"
#include "unit/sites_fixture.h"

namespace {

using vq::DadosJanela;
using vq::DefinicoesSites;

// One database entry. The cases below show that 'E' matches whole words ("jogo" does not match
// "jogos") and 'C' matches anywhere ("jogo" matches "jogos"); any other code disables the entry.
struct Padrao {
  char codigo;
  std::string texto;
};

// A database of the given patterns and chat words (stored as the loader stores
// them: chat words with a blank on each side).
std::shared_ptr<const DefinicoesSites> Banco(const std::vector<Padrao>& padroes,
                                             const std::vector<std::string>& batePapo = {}) {
  DefinicoesSites d;
  // The counts are 16-bit. Counts above what the arrays hold are tested separately below.
  d.TotalSites = static_cast<std::int16_t>(padroes.size());
  for (std::size_t i = 0; i < padroes.size(); ++i) {
    // The arrays are 1-based: pattern i of the list goes to slot i+1, and slot 0 stays unused.
    d.CodigosSites[i + 1] = padroes[i].codigo;
    d.PadroesSites[i + 1] = padroes[i].texto;
  }
  d.TotalBatePapo = static_cast<std::int16_t>(batePapo.size());
  // The padding makes a chat word match only as whole words: " bate papo " never matches
  // "batepapo".
  for (std::size_t i = 0; i < batePapo.size(); ++i) d.PalavrasBatePapo[i + 1] = " " + batePapo[i] + " ";
  // Every test runs this after filling the slots and before the database is shared.
  vq::PreparaDefinicoes(d);
  return std::make_shared<const DefinicoesSites>(std::move(d));
}

TEST(NormalizaTitulo, BlanksTheThirteenMarksAndNothingElse) {
  // Thirteen marks give thirteen blanks, so each mark becomes one blank, including the multi-byte
  // "¿".
  EXPECT_EQ(vq::NormalizaTitulo(",-/_:¿()!\".'?"), std::string(13, ' '));
  // Other punctuation stays, and the double blank is not collapsed.
  EXPECT_EQ(vq::NormalizaTitulo("a-b  c;d&e@f#g+h*i\\j"), "a b  c;d&e@f#g+h*i\\j");
  // Only the "!" is blanked; "¡" and accented letters stay.
  EXPECT_EQ(vq::NormalizaTitulo("vídeo ¡olá! ação"), "vídeo ¡olá  ação");
  EXPECT_EQ(vq::NormalizaTitulo(""), "");
}

struct Caso {
  const char* titulo;
  bool adulto;
};

// The built-in rules alone (an empty database).
TEST(EhConteudoAdulto, BuiltInRules) {
  // Pairs such as "sexo"/"sexologia", "adult content"/"adult swim" and "conteúdo adulto"/"adulto"
  // mark where each rule stops. "arquivos de programas" is removed from the title before the rules
  // run.
  const Caso casos[] = {
      {"fotos da morena", true},
      {"morena tropical", false},
      {"fotos-da-morena", true},
      {"sexo", true},
      {"sexologia", false},
      {"unissexo site", true},
      {"sexual", true},
      {"sensual", true},
      {"garota sexy", true},
      {"contos eróticos", true},
      {"erotica", true},
      {"pornografia", true},
      {"antiporn", false},
      {"adult swim", false},
      {"adult content", true},
      {"adultsite", true},
      {"conteúdo adulto", true},
      {"sites para adultos", true},
      {"adulto", false},
      {"arquivos de programas", false},
      {"sexo arquivos de programas", true},
      {"c:\\arquivos de programassexo", true},  // the removal joins "c:\" and "sexo"
      {"vídeo de gostosas", true},
      {"pão caseiro", false},
      {"filme caseiro", true},
      {"casal caseiro amador", true},
      {"amador caseiro", true},
      {"free games", false},
      {"photo editor free", true},
      {"image:morenas", true},
      {"foto oral b", true},
      {"foto oralidade", false},
      {"receita de bolo", false},
      {"", false},
      {"¿sexo?", true},
  };
  // With no database assigned, only the built-in rules apply.
  vq::testing::MotorFalso f;
  for (const auto& c : casos) EXPECT_EQ(vq::EhConteudoAdulto(f.m, c.titulo), c.adulto) << c.titulo;
}

struct CasoBanco {
  std::vector<Padrao> padroes;
  const char* titulo;
  bool adulto;
};

// Hyphens and underscores count as blanks on both sides ("bate-papo" matches "bate_papo"), but a
// double blank in the title breaks a two-word pattern.
TEST(EhConteudoAdulto, DatabasePatterns) {
  const CasoBanco casos[] = {
      {{{'E', "jogo"}}, "o jogo-novo", true},
      {{{'E', "jogo"}}, "jogos", false},
      {{{'C', "jogo"}}, "jogos", true},
      {{{'E', "jogo"}}, "jogo", true},
      {{{'E', "novo jogo"}}, "o novo jogo!", true},
      {{{'E', "novo jogo"}}, "o novo  jogo", false},
      {{{'E', "bate-papo"}}, "sala bate_papo", true},
      {{{'C', "x.com"}}, "x.com - home", true},
      {{{'C', "x.com"}}, "x com", false},
      // Empty patterns and blank-only word patterns never match.
      {{{'C', ""}}, "qualquer página", false},
      {{{'E', ""}}, "qualquer  página", false},
      {{{'E', "-"}}, "página - google chrome", false},
      // Any other code disables the pattern.
      {{{'X', "jogo"}}, "jogo", false},
      {{{' ', "jogo"}}, "jogo", false},
      // The removal of "arquivos de programas" applies before the patterns.
      {{{'C', "arquivos"}}, "arquivos de programas", false},
      {{{'C', "ab"}}, "arquivos de programas b", false},
      {{{'C', "a"}, {'E', "b"}}, "b", true},
      {{{'C', "zzz"}, {'E', "yyy"}, {'C', "jog"}}, "jogar", true},
  };
  for (const auto& c : casos) {
    // A fresh engine for each case, so no database carries over.
    vq::testing::MotorFalso f;
    f.m.Definicoes = Banco(c.padroes);
    // Every case holds at least one pattern, so padroes[0] exists.
    EXPECT_EQ(vq::EhConteudoAdulto(f.m, c.titulo), c.adulto) << c.titulo << " / " << c.padroes[0].texto;
  }
}

TEST(EhConteudoAdulto, ConsultsOnlyTheAnnouncedAndHeldPatterns) {
  DefinicoesSites d;
  d.TotalSites = 1;
  d.PadroesSites[1] = "um";
  d.CodigosSites[1] = 'C';
  d.PadroesSites[2] = "dois";  // beyond the count: left over from nothing, never read
  d.CodigosSites[2] = 'C';
  vq::PreparaDefinicoes(d);
  vq::testing::MotorFalso f;
  f.m.Definicoes = std::make_shared<const DefinicoesSites>(d);
  EXPECT_TRUE(vq::EhConteudoAdulto(f.m, "um"));
  EXPECT_FALSE(vq::EhConteudoAdulto(f.m, "dois"));

  // A count beyond the arrays reads the 2000 patterns held and no further.
  DefinicoesSites grande;
  // The count announces 2500, but only kMaxPadroes slots are filled.
  grande.TotalSites = 2500;
  // Slots 1..kMaxPadroes inclusive, so each array holds kMaxPadroes + 1 entries.
  for (int i = 1; i <= DefinicoesSites::kMaxPadroes; ++i) {
    grande.PadroesSites[i] = "padrao" + std::to_string(i);
    grande.CodigosSites[i] = 'E';
  }
  vq::PreparaDefinicoes(grande);
  f.m.Definicoes = std::make_shared<const DefinicoesSites>(grande);
  EXPECT_TRUE(vq::EhConteudoAdulto(f.m, "o padrao2000"));
  EXPECT_TRUE(vq::EhConteudoAdulto(f.m, "o padrao1"));
  // "padrao2001" was never stored, so no match shows the read ends at the last held slot.
  EXPECT_FALSE(vq::EhConteudoAdulto(f.m, "o padrao2001"));
}

struct CasoCategoria {
  const char* titulo;
  bool batePapo;
  bool redeSocial;
};

// Chat words come from the database; social networks need no database. Near-misses such as
// "facebooker", "omegles" and "my space" must not match.
TEST(VerificaCategorias, ChatWordsFromTheDatabaseAndSocialNetworks) {
  const CasoCategoria casos[] = {
      {"sala de bate-papo", true, false},
      {"bate papo uol", true, false},
      {"batepapo", false, false},
      {"omegle: talk to strangers", true, false},
      {"omegles", false, false},
      {"facebook", false, true},
      {"facebooker", false, false},
      {"entrar no facebook - google chrome", false, true},
      {"(1) twitter", false, true},
      {"instagram.", false, true},
      {"flickr/fotos", false, true},
      {"orkut", false, true},
      {"myspace", false, true},
      {"my space", false, false},
      {"notícias do dia", false, false},
  };
  // Both modes must report the same category for every title.
  for (bool somenteTeste : {true, false}) {
    vq::testing::MotorFalso f;
    f.m.Definicoes = Banco({}, {"bate papo", "omegle"});
    for (const auto& c : casos) {
      DadosJanela j{"Chrome_WidgetWin_1", c.titulo, 0x40, true, c.titulo};
      EXPECT_EQ(vq::VerificaBatePapo(f.m, j, somenteTeste), c.batePapo) << c.titulo;
      EXPECT_EQ(vq::VerificaRedesSociais(f.m, j, somenteTeste), c.redeSocial) << c.titulo;
    }
  }
}

// 60 words are announced but only kMaxBatePapo are held. Slots 3 and 4 hold only blanks and a
// dash.
TEST(VerificaCategorias, ChatWordsStopAtTheFiftiethAndSkipEmptyOnes) {
  DefinicoesSites d;
  d.TotalBatePapo = 60;
  for (int i = 1; i <= DefinicoesSites::kMaxBatePapo; ++i) d.PalavrasBatePapo[i] = " chat" + std::to_string(i) + " ";
  d.PalavrasBatePapo[3] = " ";
  d.PalavrasBatePapo[4] = " - ";
  vq::PreparaDefinicoes(d);
  vq::testing::MotorFalso f;
  f.m.Definicoes = std::make_shared<const DefinicoesSites>(d);
  auto bate = [&](const char* titulo) {
    DadosJanela j{"IEFrame", titulo, 0x40, true, titulo};
    return vq::VerificaBatePapo(f.m, j, true);
  };
  EXPECT_TRUE(bate("chat50"));
  EXPECT_TRUE(bate("chat1 - room"));
  // "chat51" is beyond the held words, so it does not match.
  EXPECT_FALSE(bate("chat51"));
  // This title contains " - ", so a false result shows the blank-only and dash-only words are
  // skipped rather than matching any title with blanks.
  EXPECT_FALSE(bate("uma página - windows internet explorer"));
}

// A check that fires does nothing to the window in test-only mode; the
// category is reported either way.
TEST(VerificaCategorias, TestOnlyModeLeavesTheWindowAlone) {
  // The alert switch is on, so any alert or block in test-only mode would be visible.
  vq::testing::MotorFalso f;
  f.m.Definicoes = Banco({}, {"bate papo"});
  f.m.ExibeAviso = true;
  const auto h = f.windows.Add("Chrome_WidgetWin_1", "Bate-Papo - Google Chrome");
  DadosJanela j{"Chrome_WidgetWin_1", "bate-papo facebook - google chrome", h, true, "bate-papo facebook"};
  EXPECT_TRUE(vq::VerificaBatePapo(f.m, j, true));
  EXPECT_TRUE(vq::VerificaRedesSociais(f.m, j, true));
  EXPECT_TRUE(f.windows.MessagesTo(h).empty());
  EXPECT_TRUE(f.shell.executed.empty());
  EXPECT_TRUE(f.m.UltimoBloqueado.empty());
}

// Records the text of every pop-up asked for, without making windows.
class PopupsAnotados : public vq::IPopups {
 public:
  std::vector<std::string> textos;
  vq::Tela LeTela() override { return {1024, 768, 96, 96}; }
  bool LeAreaTrabalho(vq::Retangulo& a) override {
    a = {0, 0, 1024, 738};
    return true;
  }
  bool HaEntradaPendente() override { return false; }
  vq::IJanelaPopup* Cria(std::shared_ptr<vq::FrmPopup> form) override {
    textos.push_back(form->Label1());
    return nullptr;
  }
};

// Three checks, each with the alert switch off and on, in both modes: twelve runs, each with a
// fresh engine.
TEST(VerificaCategorias, BlockAndAlertOnlyOutsideTestOnlyModeAndAlertOnlyWhileTheSwitchIsOn) {
  struct Caso {
    const char* titulo;
    const char* aviso;
    std::function<bool(vq::Module1&, DadosJanela&, bool)> verifica;
  };
  const Caso casos[] = {
      {"fotos da morena - google chrome", "Bloqueio de Conteúdo não permitido",
       // The adult check has no test-only mode: the release checks ask the
       // classifier itself.
       [](vq::Module1& m, DadosJanela& j, bool teste) {
         return teste ? vq::EhConteudoAdulto(m, j.Titulo) : vq::VerificaAdulto(m, j);
       }},
      {"bate-papo - google chrome", "Bloqueio de Bate-Papo Ativado", vq::VerificaBatePapo},
      {"twitter - google chrome", "Bloqueio da Redes Sociais Ativado", vq::VerificaRedesSociais},
  };
  for (const auto& c : casos) {
    for (bool exibe : {false, true}) {
      for (bool teste : {false, true}) {
        vq::testing::MotorFalso f;
        PopupsAnotados popups;
        f.m.popups = &popups;
        f.m.ExibeAviso = exibe;
        f.m.Definicoes = Banco({}, {"bate papo"});
        const auto h = f.windows.Add("Chrome_WidgetWin_1", c.titulo);
        DadosJanela j{"Chrome_WidgetWin_1", c.titulo, h, true, c.titulo};
        EXPECT_TRUE(c.verifica(f.m, j, teste)) << c.titulo;
        // The check blocks the window unless it only tests.
        EXPECT_EQ(f.windows.MessagesTo(h).empty(), teste) << c.titulo;
        const std::vector<std::string> esperado =
            exibe && !teste ? std::vector<std::string>{c.aviso} : std::vector<std::string>{};
        EXPECT_EQ(popups.textos, esperado) << c.titulo << " alert " << exibe << " test " << teste;
      }
    }
  }
}

}  // namespace
