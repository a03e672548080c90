#pragma once
// The one way to change scenes: every caller asks this service, which runs the scene change
// behind the black screen.

#include <string>

#include "game/util/EScene.h"

namespace game {

class ISceneLoadingManager {
public:
    virtual ~ISceneLoadingManager() = default;
    /// The key of the last load request (set as soon as its chain starts), or the scene that was
    /// active when the manager was made.
    virtual const std::string& CurrentScene() const = 0;
    /// Changes to the scene file named key.
    virtual void LoadScene(const std::string& key) = 0;
    /// Changes to the scene named after key ("Level_3").
    virtual void LoadScene(EScene key) = 0;
    /// Changes to CurrentScene() again, which restarts its scope from scratch.
    virtual void ReloadScene() = 0;
};

}  // namespace game
