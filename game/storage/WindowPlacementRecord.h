#pragma once
// Where the player left the game's window while windowed, stored as "windowPlacement" in the
// plain record form beside the settings record, so that the next start opens it there. Full
// screen is the settings record's (WindowedMode); this record only keeps the windowed place.

#include <cstdint>
#include <string_view>

#include "engine/storage/JsonRecord.h"

namespace game {

struct WindowPlacementRecord {
    static constexpr std::string_view FileName = "windowPlacement";
    /// The largest side a window can have (as for --size); anything beyond was never written.
    static constexpr std::int32_t LargestSide = 16384;
    /// Farther from the desktop's origin than any arrangement of displays reaches.
    static constexpr std::int32_t FarthestCorner = 1 << 20;

    /// The top-left corner on the desktop and the size, in screen points.
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend bool operator==(const WindowPlacementRecord&, const WindowPlacementRecord&) = default;

    static void Describe(engine::JsonRecord<WindowPlacementRecord>& r) {
        r.Member("X", &WindowPlacementRecord::X)
            .Member("Y", &WindowPlacementRecord::Y)
            .Member("Width", &WindowPlacementRecord::Width)
            .Member("Height", &WindowPlacementRecord::Height);
    }

    /// A size no window has, or a corner off any desktop, is a damaged record.
    bool IsIntact() const {
        const auto side = [](std::int32_t v) { return v >= 1 && v <= LargestSide; };
        const auto corner = [](std::int32_t v) {
            return v > -FarthestCorner && v < FarthestCorner;
        };
        return side(Width) && side(Height) && corner(X) && corner(Y);
    }
};

}  // namespace game
