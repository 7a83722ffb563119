/*
 * Turns each drawing operation into one line of text for test messages. A visitor has one overload
 * per alternative of OperacaoDesenho. Colours print as six upper-case hexadecimal digits, and
 * rectangles print through the RetanguloXP stream operator.
 */
#include "update/DesenhoProgresso.h"

#include <cstdio>
#include <sstream>

namespace vq {

namespace {

std::string Hex(std::uint32_t cor) {
  char t[16];
  // %06X pads to six digits, so 0xBEBE gives "00BEBE". The colour is printed as stored, without
  // reordering its bytes.
  std::snprintf(t, sizeof t, "%06X", static_cast<unsigned>(cor));
  return t;
}

std::string Ret(const RetanguloXP& r) {
  std::ostringstream os;
  os << r;
  return os.str();
}

// std::visit needs an overload here for every alternative, so an operation added to
// OperacaoDesenho without one does not compile.
struct Descritor {
  std::string operator()(const desenho::Linha& o) const {
    return "linha (" + std::to_string(o.x1) + "," + std::to_string(o.y1) + ")-(" + std::to_string(o.x2) + "," +
           std::to_string(o.y2) + ") " + Hex(o.cor);
  }
  std::string operator()(const desenho::Preenche& o) const { return "preenche " + Ret(o.r) + " " + Hex(o.cor); }
  std::string operator()(const desenho::Moldura& o) const { return "moldura " + Ret(o.r) + " " + Hex(o.cor); }
  std::string operator()(const desenho::Pixel& o) const {
    return "pixel (" + std::to_string(o.x) + "," + std::to_string(o.y) + ") " + Hex(o.cor);
  }
  std::string operator()(const desenho::Borda& o) const {
    return "borda " + Ret(o.r) + " edge " + std::to_string(o.edge) + " flags " + std::to_string(o.flags);
  }
  std::string operator()(const desenho::Hachura& o) const {
    return "hachura " + Ret(o.r) + " estilo " + std::to_string(o.estilo) + " " + Hex(o.cor) + " fundo " +
           Hex(o.corFundo);
  }
  std::string operator()(const desenho::Padrao& o) const {
    return "padrao (" + std::to_string(o.x) + "," + std::to_string(o.y) + ") " + std::to_string(o.largura) + "x" +
           std::to_string(o.altura) + " imagem " + std::to_string(o.imagem);
  }
  std::string operator()(const desenho::FundoTransparente&) const { return "fundo transparente"; }
  std::string operator()(const desenho::Texto& o) const {
    // The text is put between quotes as it is; quotes inside it are not escaped.
    return "texto \"" + o.texto + "\" " + Ret(o.r) + " " + Hex(o.cor) + " fonte " + std::to_string(o.fonte);
  }
};

}  // namespace

std::string Descreve(const OperacaoDesenho& op) { return std::visit(Descritor{}, op); }

std::ostream& operator<<(std::ostream& os, const OperacaoDesenho& op) { return os << Descreve(op); }

std::ostream& operator<<(std::ostream& os, const RetanguloXP& r) {
  // The closing ")" marks right and bottom as just outside the rectangle: "[0,0,200,16)".
  return os << "[" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

}  // namespace vq
