#pragma once
// Marks an installer whose settings live in an asset (a template registry, view templates)
// rather than in the scene. A scene scope runs these before its scene-object installers, so the
// objects they bind start before those of the scene.

#include "kit/di/IInstaller.h"

namespace game {

class IDataAssetInstaller : public kit::di::IInstaller {};

}  // namespace game
