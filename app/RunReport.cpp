/*
 * Gathers the state of a running game into a report, turns it into one line of JSON, and reads
 * such a line back. Collect takes a snapshot from the host, ToJson writes it and Save stores that
 * text; Load reads a file and hands its text to Parse, which rebuilds the report. ToJson builds
 * its text by hand while Parse uses the JSON library, so a key renamed or added in one must change
 * in the other too.
 */
#include "app/RunReport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>

#include "app/GameHost.h"
#include "engine/storage/WriteUserFile.h"
#include "game/gameplay/RagdollView.h"
#include "game/screens/loading/SceneContext.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/util/EScene.h"

namespace app {

namespace {

// Indexed by the numeric value of game::EGameStage, so the order here must follow that enum: stage
// 3 gives "Complete".
constexpr std::string_view StageNames[] = {"Start", "Play", "Pause", "Complete", "Lose"};

// Linear search through the enum's name table; a value without an entry gives an empty string, not
// an error.
std::string SceneName(game::EScene scene) {
    for (const auto& entry : game::EnumNames<game::EScene>::Entries) {
        if (entry.Value == scene) {
            return std::string(entry.Name);
        }
    }
    return "";
}

// %.9g is the shortest printf form that gives every float back exactly.
std::string Float(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Dumping through the JSON library adds the surrounding quotes and escapes quotes, backslashes and
// control characters, so a scene name cannot break the hand-built text.
std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump();
}

}  // namespace

std::string_view StageName(int stage) {
    if (stage < 0 || stage >= static_cast<int>(std::size(StageNames))) {
        return "Unknown";
    }
    return StageNames[stage];
}

RunReport RunReport::Collect(GameHost& host) {
    RunReport report;
    // The clock's count is one behind the reported number: a FrameCount of 599 is reported as 600.
    report.Frames = host.Loop().Clock().FrameCount + 1;
    for (engine::Scene* scene : host.Scenes().LoadedScenes()) {
        report.Scenes.push_back(scene->Name());
    }
    // When no level runs, Level, Stage and Figure all stay empty and ToJson writes them as null.
    if (game::SceneContext* level = host.RunningLevel()) {
        const engine::Scene& scene = level->GetGameObject().GetScene();
        report.Level = scene.Name();
        if (const std::optional<game::EGameStage> stage = host.LevelStage()) {
            report.Stage = std::string(StageName(static_cast<int>(*stage)));
        }
        for (game::RagdollView* figure : host.Runtime().FindObjectsOfType<game::RagdollView>()) {
            // The search covers the whole runtime, so figures belonging to other scenes are
            // skipped; if several match, the last one found wins.
            if (&figure->GetGameObject().GetScene() == &scene) {
                const engine::Vector3 at = figure->GetTransform().Position();
                report.Figure = std::array<float, 3>{at.x, at.y, at.z};
            }
        }
    }
    auto& players =
        host.Project().Resolve<game::ICommonPlayerDataService<game::CommonPlayerData>>();
    const game::CommonPlayerData& data = players.GetData();
    report.PlayerLevel = static_cast<int>(data.Level);
    report.PlayerLevelName = SceneName(data.Level);
    report.Coins = data.coins;
    return report;
}

std::string RunReport::ToJson() const {
    std::string text = "{\"frames\": " + std::to_string(Frames) + ", \"scenes\": [";
    for (std::size_t i = 0; i < Scenes.size(); ++i) {
        text += (i == 0 ? "" : ", ") + Quoted(Scenes[i]);
    }
    text += "], \"level\": " + (Level ? Quoted(*Level) : std::string("null"));
    text += ", \"stage\": " + (Stage ? Quoted(*Stage) : std::string("null"));
    text += ", \"figure\": ";
    if (Figure) {
        text += "[" + Float((*Figure)[0]) + ", " + Float((*Figure)[1]) + ", " +
                Float((*Figure)[2]) + "]";
    } else {
        text += "null";
    }
    text += ", \"player\": {\"Level\": " + std::to_string(PlayerLevel) +
            ", \"levelName\": " + Quoted(PlayerLevelName) +
            ", \"coins\": " + std::to_string(Coins) + "}}\n";
    return text;
}

// Both library failures, bad syntax and a missing or mistyped field, are rethrown as one
// std::runtime_error that starts with sourceName.
RunReport RunReport::Parse(std::string_view json, std::string_view sourceName) {
    const auto fail = [&](const std::string& why) {
        return std::runtime_error(std::string(sourceName) + ": not a run report (" + why + ")");
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw fail(e.what());
    }
    try {
        RunReport report;
        // at() throws on a missing key, so even a nullable field must be present, as null. Unknown
        // extra keys are ignored.
        report.Frames = doc.at("frames").get<std::int64_t>();
        report.Scenes = doc.at("scenes").get<std::vector<std::string>>();
        if (!doc.at("level").is_null()) {
            report.Level = doc.at("level").get<std::string>();
        }
        if (!doc.at("stage").is_null()) {
            report.Stage = doc.at("stage").get<std::string>();
        }
        if (!doc.at("figure").is_null()) {
            report.Figure = doc.at("figure").get<std::array<float, 3>>();
        }
        const nlohmann::json& player = doc.at("player");
        report.PlayerLevel = player.at("Level").get<int>();
        report.PlayerLevelName = player.at("levelName").get<std::string>();
        report.Coins = player.at("coins").get<std::int32_t>();
        return report;
    } catch (const nlohmann::json::exception& e) {
        throw fail(e.what());
    }
}

RunReport RunReport::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot read the run report");
    }
    // An empty file leaves the text empty, and Parse then rejects it as invalid JSON.
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

void RunReport::Save(const std::filesystem::path& path) const {
    // The span below only views these characters, so the string needs a name that outlives the
    // write.
    const std::string text = ToJson();
    engine::WriteUserFile(path, std::as_bytes(std::span(text.data(), text.size())),
                          "the run report");
}

}  // namespace app
