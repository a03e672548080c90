#pragma once
// The named physics layers (0..31) that scene files and layer masks refer to. The physics module
// filters by these numbers; the names are the ones the levels are written with.

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Ragdoll = 8;
    static constexpr int RopeRaycastPlane = 9;

    /// The layer with that name, or -1 when no layer has it.
    static constexpr int NameToLayer(std::string_view name) {
        for (int layer = 0; layer < Count; ++layer) {
            if (!Names()[layer].empty() && Names()[layer] == name) {
                return layer;
            }
        }
        return -1;
    }

    /// The name of a layer; empty for unnamed or out-of-range layers.
    static constexpr std::string_view LayerToName(int layer) {
        return layer >= 0 && layer < Count ? Names()[layer] : std::string_view{};
    }

    /// The mask with a bit for each named layer. Throws for an unknown name, since a misspelt
    /// layer would otherwise quietly filter nothing.
    static int GetMask(std::initializer_list<std::string_view> names) {
        unsigned mask = 0;
        for (std::string_view name : names) {
            const int layer = NameToLayer(name);
            if (layer < 0) {
                throw std::invalid_argument("There is no layer named \"" + std::string(name) +
                                            "\"; known layers: " + KnownNames() + ".");
            }
            mask |= 1u << layer;
        }
        return static_cast<int>(mask);
    }

    /// GetMask("Ragdoll", "Default").
    template <typename... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }

    /// "Default, TransparentFX, ...", for messages.
    static std::string KnownNames() {
        std::string out;
        for (std::string_view name : Names()) {
            if (!name.empty()) {
                out += (out.empty() ? "" : ", ") + std::string(name);
            }
        }
        return out;
    }

private:
    static constexpr std::array<std::string_view, Count> Names() {
        std::array<std::string_view, Count> names{};
        names[Default] = "Default";
        names[TransparentFX] = "TransparentFX";
        names[IgnoreRaycast] = "Ignore Raycast";
        names[Water] = "Water";
        names[UI] = "UI";
        names[Ragdoll] = "Ragdoll";
        names[RopeRaycastPlane] = "RopeRaycastPlane";
        return names;
    }
};

}  // namespace engine
