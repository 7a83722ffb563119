#pragma once
// The program's version numbers; keep them equal to the version block in
// app/VarnelQuimbar.rc and the project version in CMakeLists.txt.

namespace vq {

inline constexpr int kVersaoMaior = 1;
inline constexpr int kVersaoMenor = 0;
inline constexpr int kVersaoRevisao = 0;

}  // namespace vq
