#pragma once
// The black screen's window is defined by the menus library, which sits above the scene loading
// chain, so the chain opens it by this name instead of by type.

namespace game {

inline constexpr const char* BlackScreenWindowName = "BlackScreen";

}  // namespace game
