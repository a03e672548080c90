/*
 * Names itself SplashScreen and adds one controller, whose Initialize then requests the scene load
 * for the player's level.
 */
#pragma once
// The splash scene's only window.

#include <string>

#include "game/screens/menus/SplashScreenViewController.h"
#include "game/ui/WindowBase.h"

namespace game {

class SplashScreenWindow : public WindowBase {
public:
    std::string Name() const override { return "SplashScreen"; }

protected:
    void AddControllers() override { AddController<SplashScreenViewController>(); }
};

}  // namespace game
