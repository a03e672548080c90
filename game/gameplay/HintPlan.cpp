/*
 * Converts hint plans between JSON text and structs, and places the finger along a stroke. Loading
 * runs from the file through ParseHintPlan to ReadStroke and ReadPoint, whose plain exceptions are
 * rewrapped in one place with the file's name. Writing is assembled by hand to control line layout
 * and float length, so its keys must stay equal to those the reader asks for.
 */
#include "game/gameplay/HintPlan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The shortest decimal that reads back as the same float, so that a plan's 3.6 stays "3.6"
// (std::to_chars would do, but not every standard library the game builds with has it for
// floats). An exponent is taken only where nothing shorter reads back.
std::string Number(float value) {
    char text[32];
    // Nine significant digits identify any finite float, so the last pass is exact. 3.6 fails as
    // "4" and stops at "3.6"; 100 reads back from "1e+02" but goes on to "100" because of the
    // exponent.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value &&
            (std::strchr(text, 'e') == nullptr || digits == 9)) {
            break;
        }
    }
    return text;
}

std::string Point(engine::Vector3 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "]";
}

engine::Vector3 ReadPoint(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3) {
        throw std::invalid_argument("a point is three numbers, [x, y, z]");
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

HintStroke ReadStroke(const nlohmann::json& j) {
    HintStroke s;
    // at() throws on a missing key, so no field silently keeps its default.
    s.Frame = j.at("frame").get<int>();
    s.First = j.at("first").get<int>();
    s.Last = j.at("last").get<int>();
    s.Ropes = j.at("ropes").get<std::vector<std::string>>();
    s.From = ReadPoint(j.at("from"));
    s.To = ReadPoint(j.at("to"));
    s.Steps = j.at("steps").get<int>();
    // PointAt divides by Steps, and the ordered frames keep the window at least one frame wide.
    if (s.Steps < 1 || s.First > s.Frame || s.Frame > s.Last || s.Ropes.empty()) {
        throw std::invalid_argument(
            "a stroke needs steps >= 1, first <= frame <= last and at least one rope");
    }
    return s;
}

}  // namespace

engine::Vector3 HintStroke::PointAt(int step) const {
    // The lift frame, Steps + 1, stays at To: with 4 steps, step 5 becomes 4 and t is 1, while
    // step 1 gives a quarter of the way.
    const int clamped = std::clamp(step, 0, Steps);
    const float t = static_cast<float>(clamped) / static_cast<float>(Steps);
    return From + (To - From) * t;
}

HintPlan ParseHintPlan(const std::string& text, const std::string& file) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        HintPlan plan;
        plan.Level = j.at("level").get<std::string>();
        plan.Start = j.at("start").get<int>();
        for (const nlohmann::json& stroke : j.at("strokes")) {
            plan.Strokes.push_back(ReadStroke(stroke));
        }
        // Equal frames are refused too; only Frame is compared, so neighbouring windows may
        // overlap.
        for (std::size_t i = 1; i < plan.Strokes.size(); ++i) {
            if (plan.Strokes[i].Frame <= plan.Strokes[i - 1].Frame) {
                throw std::invalid_argument("the strokes must come in frame order");
            }
        }
        return plan;
    } catch (const std::exception& e) {
        throw std::runtime_error("the hint file " + file + " does not read: " + e.what());
    }
}

std::optional<HintPlan> LoadHintPlan(const std::filesystem::path& folder,
                                     const std::string& level) {
    const std::filesystem::path file = folder / (level + ".json");
    std::ifstream in(file, std::ios::binary);
    // A file that exists but cannot be opened also counts as no plan.
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseHintPlan(text.str(), file.string());
}

std::string HintPlanText(const HintPlan& plan) {
    std::string text = "{\"level\": " + nlohmann::json(plan.Level).dump() +
                       ", \"start\": " + std::to_string(plan.Start) + ", \"strokes\": [\n";
    for (std::size_t i = 0; i < plan.Strokes.size(); ++i) {
        const HintStroke& s = plan.Strokes[i];
        text += "  {\"frame\": " + std::to_string(s.Frame) +
                ", \"first\": " + std::to_string(s.First) +
                ", \"last\": " + std::to_string(s.Last) +
                ", \"ropes\": " + nlohmann::json(s.Ropes).dump() + ", \"from\": " + Point(s.From) +
                ", \"to\": " + Point(s.To) + ", \"steps\": " + std::to_string(s.Steps) + "}";
        // No comma follows the last stroke, as JSON forbids it; a plan without strokes still gives
        // a valid empty array.
        text += i + 1 < plan.Strokes.size() ? ",\n" : "\n";
    }
    text += "]}\n";
    return text;
}

}  // namespace game
