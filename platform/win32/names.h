#pragma once
// Window classes and titles by which this program and other programs find our
// windows. These are not to be translated or changed.

namespace vq::names {

inline constexpr char kAppWindowClass[] = "VarnelQuimbarApp";
inline constexpr char kAppTitle[] = "Varnel Quimbar";
// The alert pop-ups (no title of their own).
inline constexpr char kPopupWindowClass[] = "VarnelQuimbarAviso";

// The main window, and the control ids of its history lists (the end-to-end
// tests read the lists from outside through them).
inline constexpr char kMainWindowClass[] = "VarnelQuimbarMW";
inline constexpr int kIdListLogBloqueados = 1001;
inline constexpr int kIdListLogVisitados = 1002;
inline constexpr int kIdList1 = 1003;
inline constexpr int kIdList3 = 1004;

// The password prompt (its title is the one other copies look for) and the hidden
// window a second copy owns while it hands over to the running one.
inline constexpr char kPasswordWindowClass[] = "VarnelQuimbarSenha";
inline constexpr char kSecondCopyWindowClass[] = "VarnelQuimbarVN";
// The new-password notice, which has no title.
inline constexpr char kAtencaoWindowClass[] = "VarnelQuimbarAtencao";
// The application list dialog, the pause dialog, the about box and the never
// shown window that owns the tray menu.
inline constexpr char kAplicativosWindowClass[] = "VarnelQuimbarAplicativos";
inline constexpr char kPausaWindowClass[] = "VarnelQuimbarPausa";
inline constexpr char kSobreWindowClass[] = "VarnelQuimbarSobre";
inline constexpr char kMenuWindowClass[] = "VarnelQuimbarMenu";

// A registered message that the main window answers with the number of scans
// run since the start, so that a measuring script can count them from outside.
// It reads a number and changes nothing.
inline constexpr char kMsgContaVarreduras[] = "VarnelQuimbarVarreduras";

}  // namespace vq::names
