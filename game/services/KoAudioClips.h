#pragma once
// The names of the game's sound clips, in one place: effects under "Sound/Fx", interface sounds
// under "Sound/Ui", and the music entry of the audio database. tools/make-sounds makes them.

namespace game {

struct KoAudioClips {
    /// A rope cut by the player.
    static constexpr const char* RopeSnap = "RopeSnap";
    /// A free rope catching one of the figure's bands.
    static constexpr const char* RopeHook = "RopeHook";
    /// The figure landing on a tower: the win fanfare.
    static constexpr const char* Win = "Win";
    /// The figure falling into the death zone.
    static constexpr const char* Lose = "Lose";
    /// A button press (interface folder).
    static constexpr const char* Click = "Click";
    /// The background loop's entry in the audio database.
    static constexpr const char* Theme = "Theme";
};

}  // namespace game
