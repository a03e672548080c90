// The level's start-up object: UI initialisers first, then the start prompt, then the touch area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/ITouchpadViewController.h"
#include "game/gameplay/IUiInitializable.h"
#include "game/screens/level/GameInitializer.h"
#include "game/ui/EWindowLayer.h"
#include "game/ui/WindowSignals.h"
#include "kit/di/Container.h"
#include "kit/signals/SignalBus.h"

namespace game {
namespace {

using Journal = std::vector<std::string>;

template <int N>
class RecordingInitializable : public IUiInitializable {
public:
    using Inject = kit::di::Deps<Journal&>;
    using Interfaces = kit::di::Interfaces<IUiInitializable>;
    explicit RecordingInitializable(Journal& journal) : _journal(journal) {}
    void Initialize() override { _journal.push_back("init " + std::to_string(N)); }

private:
    Journal& _journal;
};

class RecordingTouchpad : public ITouchpadViewController {
public:
    using Inject = kit::di::Deps<Journal&>;
    using Interfaces = kit::di::Interfaces<ITouchpadViewController>;
    explicit RecordingTouchpad(Journal& journal) : _journal(journal) {}
    void SetActive(bool value) override {
        _journal.push_back(value ? "touchpad on" : "touchpad off");
    }

private:
    Journal& _journal;
};

TEST(GameInitializerTest, InitialisesTheUiThenOpensTheStartPromptThenSwitchesTheTouchpadOn) {
    Journal journal;
    kit::signals::SignalBus bus;
    bus.DeclareSignal<SignalOpenWindow>(EWindowLayer::Local);
    auto opened =
        bus.Subscribe<SignalOpenWindow>(EWindowLayer::Local, [&](const SignalOpenWindow& s) {
            // A signal carrying a Type is noted by the type's name, otherwise by its Name, with
            // "?" when it has neither.
            journal.push_back("open " + (s.Type ? s.Type->Name() : s.Name.value_or("?")));
        });

    kit::di::Container scope("[GAME CONTEXT]");
    scope.Bind<Journal>().FromInstance(journal);
    scope.Bind<kit::signals::SignalBus>().FromInstance(bus);
    scope.BindInterfacesTo<RecordingInitializable<1>>().AsSingle();
    // Bound between the two initialisables on purpose: its entry is still expected last, so the
    // order checked below cannot come from binding order alone.
    scope.BindInterfacesTo<RecordingTouchpad>().AsSingle();
    scope.BindInterfacesTo<RecordingInitializable<2>>().AsSingle();
    scope.BindInterfacesAndSelfTo<GameInitializer>().AsSingle();
    scope.Start();

    EXPECT_EQ(journal,
              (Journal{"init 1", "init 2", "open game::StartToPlayWindow", "touchpad on"}));
}

}  // namespace
}  // namespace game
