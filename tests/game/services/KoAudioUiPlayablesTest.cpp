/*
 * Tests the link between clickable controls and interface sounds. A view lists its controls with
 * clip names, Initialize subscribes to each one's clicks, and a click then reaches PlayUi on the
 * recording audio. The wiring ends with Dispose, or for a single control when that control is
 * destroyed.
 */
#include "game/services/KoAudioUiPlayables.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/rx/Subject.h"

namespace game {
namespace {

// A clickable control as the interface toolkit will offer it.
class FakeButton {
public:
    // Listeners get the observable side alone, so a click can be raised only through the button.
    // The subject dies with the button, and its subscriptions end there.
    kit::rx::Observable<kit::rx::Unit> OnPointerClick() { return _clicks.AsObservable(); }
    void Click() { _clicks.OnNext(); }

private:
    kit::rx::Subject<kit::rx::Unit> _clicks;
};

// A control that cannot be clicked (an image, a label).
struct FakeImage {};

class RecordingAudio : public IKoAudio {
public:
    void PlayMusic(std::shared_ptr<engine::AudioClip>) override {}
    void StopMusic() override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    // The prefix records which method was called, so an interface clip sent through PlayFx would
    // fail the comparison.
    void PlayFx(const std::string& clip) override { Played.push_back("fx:" + clip); }
    void PlayUi(const std::string& clip) override { Played.push_back("ui:" + clip); }
    void SetMusicVolume(float) override {}
    void SetFxAndUiVolume(float) override {}
    std::vector<std::string> Played;
};

class MenuView : public IKoUiSoundPlayable {
public:
    std::vector<UiSoundMember> UiSoundMembers() override {
        return {UiSound("_play", Play.get(), "Click"), UiSound("_quit", &Quit, "Back")};
    }
    // Held by pointer so that a test can destroy this control while its view lives on.
    std::unique_ptr<FakeButton> Play = std::make_unique<FakeButton>();
    FakeButton Quit;
};

// Places one bad entry between two good ones, to show how far the wiring gets before it fails.
class BrokenView : public IKoUiSoundPlayable {
public:
    std::vector<UiSoundMember> UiSoundMembers() override {
        std::vector<UiSoundMember> members{UiSound("_ok", &Ok, "Click")};
        if (PutImage) {
            members.push_back(UiSound("_logo", &Logo, "Click"));
        } else {
            // The type is spelled out because nullptr gives the template nothing to deduce it
            // from. The entry has a clickable type but no control.
            members.push_back(UiSound<FakeButton>("_missing", nullptr, "Click"));
        }
        members.push_back(UiSound("_later", &Later, "Click"));
        return members;
    }
    bool PutImage = true;
    FakeButton Ok;
    FakeImage Logo;
    FakeButton Later;
};

// Two instances of the same view class are wired side by side, and each must react to its own
// buttons. The fifth click comes after Dispose and must leave the count at four.
TEST(KoAudioUiPlayablesTest, EachDeclaredControlPlaysItsClipOnEveryClick) {
    RecordingAudio audio;
    MenuView first;
    MenuView second;
    KoAudioUiPlayables playables({&first, &second}, audio);
    playables.Initialize();

    first.Play->Click();
    second.Quit.Click();
    first.Quit.Click();
    first.Play->Click();
    EXPECT_EQ(audio.Played,
              (std::vector<std::string>{"ui:Click", "ui:Back", "ui:Back", "ui:Click"}));

    playables.Dispose();
    first.Play->Click();
    EXPECT_EQ(audio.Played.size(), 4u) << "the wiring ends at teardown";
}

TEST(KoAudioUiPlayablesTest, TheSoundEndsWithItsControl) {
    RecordingAudio audio;
    MenuView view;
    KoAudioUiPlayables playables({&view}, audio);
    playables.Initialize();
    view.Play.reset();
    view.Quit.Click();
    EXPECT_EQ(audio.Played, std::vector<std::string>{"ui:Back"});
    // Must cope with a subscription whose button is already gone.
    playables.Dispose();
}

TEST(KoAudioUiPlayablesTest, AMisplacedSoundThrowsAndStopsTheWiring) {
    for (const bool putImage : {true, false}) {
        SCOPED_TRACE(putImage ? "not a selectable" : "missing control");
        RecordingAudio audio;
        BrokenView broken;
        broken.PutImage = putImage;
        MenuView after;
        // The broken view stands first, so the exception leaves the whole second view unwired.
        KoAudioUiPlayables playables({&broken, &after}, audio);
        try {
            playables.Initialize();
            ADD_FAILURE() << "expected std::invalid_argument";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(),
                         "Ui sound attribute can be applied only to UI.Button, UI.Toggle, sound "
                         "playable: BrokenView");
        }
        // The subscription made before the exception stays active: Ok still plays, while Later and
        // the second view are silent.
        broken.Ok.Click();
        broken.Later.Click();
        after.Quit.Click();
        EXPECT_EQ(audio.Played, std::vector<std::string>{"ui:Click"})
            << "members before the bad one are wired, none after it";
    }
}

}  // namespace
}  // namespace game
