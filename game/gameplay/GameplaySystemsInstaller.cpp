/*
 * Binds the gameplay systems into the level's container. The order of the calls is the order of
 * the schedule, so moving a line changes what a system finds done by the others within a frame.
 */
#include "game/gameplay/GameplaySystemsInstaller.h"

#include "game/gameplay/CameraFollowingUpdateSystem.h"
#include "game/gameplay/CameraInitSystem.h"
#include "game/gameplay/ClueDistanceSystem.h"
#include "game/gameplay/CuttingSystem.h"
#include "game/gameplay/DeathZoneInitSystem.h"
#include "game/gameplay/EyesFollowingSystem.h"
#include "game/gameplay/HookDistanceSystem.h"
#include "game/gameplay/LevelEndSystem.h"
#include "game/gameplay/LevelStartSystem.h"
#include "game/gameplay/RopeConnectSystem.h"
#include "game/gameplay/RopeViewSystem.h"
#include "game/gameplay/TowerInitSystem.h"
#include "game/world/EcsInstaller.h"

namespace game {

void GameplaySystemsInstaller::InstallBindings(kit::di::Container& container) {
    EcsInstaller::BindSystem<CameraInitSystem>(container);
    EcsInstaller::BindSystem<TowerInitSystem>(container);
    EcsInstaller::BindSystem<DeathZoneInitSystem>(container);
    EcsInstaller::BindSystem<LevelStartSystem>(container);
    EcsInstaller::BindSystem<CameraFollowingUpdateSystem>(container);
    // Casts the pointer through the camera, so it works with the camera as the systems bound above
    // have left it on this frame.
    EcsInstaller::BindSystem<CuttingSystem>(container);
    EcsInstaller::BindSystem<HookDistanceSystem>(container);
    EcsInstaller::BindSystem<ClueDistanceSystem>(container);
    EcsInstaller::BindSystem<RopeConnectSystem>(container);
    EcsInstaller::BindSystem<RopeViewSystem>(container);
    EcsInstaller::BindSystem<EyesFollowingSystem>(container);
    // Stays last, so a win is staged after the other gameplay systems have had their turn.
    EcsInstaller::BindSystem<LevelEndSystem>(container);
}

}  // namespace game
