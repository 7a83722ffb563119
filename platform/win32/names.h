#pragma once
// Window classes and titles by which this program and other programs find our
// windows. These are not to be translated or changed.

namespace vq::names {

inline constexpr char kAppWindowClass[] = "VarnelQuimbarApp";
inline constexpr char kAppTitle[] = "Varnel Quimbar";
// The alert pop-ups (no title of their own).
inline constexpr char kPopupWindowClass[] = "VarnelQuimbarAviso";

}  // namespace vq::names
