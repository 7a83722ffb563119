#include "panel/ListBox_win32.h"

#include <string>

#include "platform/win32/scoped.h"

namespace vq::win32 {
namespace {

// The entries' text goes through the list box's wide messages: Wine's ANSI
// conversion in the common-controls list box corrupts memory on long entries.
// Text is cp1252 on our side, as everywhere.
constexpr UINT kCodigoPagina = 1252;

std::wstring Largo(const std::string& texto) {
  if (texto.empty()) return {};
  std::wstring largo(texto.size(), L'\0');
  const int n = MultiByteToWideChar(kCodigoPagina, 0, texto.data(), static_cast<int>(texto.size()), largo.data(),
                                    static_cast<int>(largo.size()));
  largo.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return largo;
}

std::string Estreito(const std::wstring& largo) {
  if (largo.empty()) return {};
  std::string texto(largo.size() * 2, '\0');
  const int n = WideCharToMultiByte(kCodigoPagina, 0, largo.data(), static_cast<int>(largo.size()), texto.data(),
                                    static_cast<int>(texto.size()), nullptr, nullptr);
  texto.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return texto;
}

}  // namespace

bool ListBoxWin32::Cria(HWND parent, int id, bool comMarcas, RECT area, bool selecaoEstendida) {
  comMarcas_ = comMarcas;
  estendida_ = !comMarcas && selecaoEstendida;
  DWORD estilo =
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  // Selection is the tick: several entries can be ticked, a click toggles one.
  if (comMarcas) estilo |= LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL;
  if (estendida_) estilo |= LBS_EXTENDEDSEL;
  hwnd_ = CreateWindowExW(0, L"LISTBOX", L"", estilo, area.left, area.top, area.right - area.left,
                          area.bottom - area.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  if (hwnd_) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return hwnd_ != nullptr;
}

void ListBoxWin32::MedeItem(MEASUREITEMSTRUCT& mis) const {
  TEXTMETRICA tm{};
  ScopedGetDC dc(hwnd_);
  ScopedSelectObject fonte(dc, GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsA(dc, &tm);
  mis.itemHeight = static_cast<UINT>(tm.tmHeight + 4);
}

void ListBoxWin32::DesenhaItem(const DRAWITEMSTRUCT& dis) const {
  if (dis.itemID == static_cast<UINT>(-1)) return;
  const int index = static_cast<int>(dis.itemID);
  RECT r = dis.rcItem;
  FillRect(dis.hDC, &r, GetSysColorBrush(COLOR_WINDOW));
  const int lado = r.bottom - r.top - 4;
  RECT caixa{r.left + 2, r.top + 2, r.left + 2 + lado, r.top + 2 + lado};
  DrawFrameControl(dis.hDC, &caixa, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_FLAT | ((dis.itemState & ODS_SELECTED) ? DFCS_CHECKED : 0));
  const std::wstring texto = TextoLargo(index);
  RECT areaTexto{caixa.right + 4, r.top, r.right, r.bottom};
  SetBkMode(dis.hDC, TRANSPARENT);
  SetTextColor(dis.hDC, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextW(dis.hDC, texto.c_str(), static_cast<int>(texto.size()), &areaTexto,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (dis.itemState & ODS_FOCUS) DrawFocusRect(dis.hDC, &r);
}

int ListBoxWin32::ListCount() const {
  const LRESULT n = Envia(LB_GETCOUNT, 0, 0);
  return n == LB_ERR ? 0 : static_cast<int>(n);
}

std::wstring ListBoxWin32::TextoLargo(int index) const {
  if (!NoIntervalo(index)) return {};
  const LRESULT tamanho = SendMessageW(hwnd_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (tamanho == LB_ERR || tamanho <= 0) return {};
  std::wstring buffer(static_cast<size_t>(tamanho) + 1, L'\0');
  const LRESULT n = SendMessageW(hwnd_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (n == LB_ERR || n < 0 || n > tamanho) return {};
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

std::string ListBoxWin32::List(int index) const { return Estreito(TextoLargo(index)); }

std::intptr_t ListBoxWin32::ItemData(int index) const {
  if (!NoIntervalo(index)) return 0;
  return static_cast<std::intptr_t>(Envia(LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

bool ListBoxWin32::Selected(int index) const {
  return NoIntervalo(index) && Envia(LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void ListBoxWin32::SetSelected(int index, bool selected) {
  if (!NoIntervalo(index)) return;
  if (comMarcas_ || estendida_) {
    Envia(LB_SETSEL, selected ? TRUE : FALSE, index);
  } else if (selected) {
    Envia(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  } else if (Envia(LB_GETCURSEL, 0, 0) == index) {
    Envia(LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

void ListBoxWin32::AddItem(const std::string& text, int index, std::intptr_t itemData) {
  const WPARAM onde = index < 0 || index >= ListCount() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index);
  const std::wstring largo = Largo(text);
  const LRESULT pos = SendMessageW(hwnd_, LB_INSERTSTRING, onde, reinterpret_cast<LPARAM>(largo.c_str()));
  if (pos >= 0) Envia(LB_SETITEMDATA, static_cast<WPARAM>(pos), static_cast<LPARAM>(itemData));
}

void ListBoxWin32::RemoveItem(int index) {
  if (NoIntervalo(index)) Envia(LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ListBoxWin32::Clear() { Envia(LB_RESETCONTENT, 0, 0); }

}  // namespace vq::win32
