#pragma once
// The abstract window: a class that windows not built from controllers can derive from.

#include "game/ui/IWindow.h"

namespace game {

class Window : public IWindow {};

}  // namespace game
