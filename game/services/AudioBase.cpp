/*
 * Builds the clip list from JSON and looks clips up by name. ReadFile parses the file and passes
 * the result to Read, which checks and loads the entries in order and creates the AudioBase only
 * when all have succeeded. The first bad entry therefore ends the read with an exception, and no
 * partly filled database is returned.
 */
#include "game/services/AudioBase.h"

#include <fstream>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

// The index only serves the message: a second entry without a path reports that clips[1] needs a
// text "clip". Numbers and null are refused like a missing member.
std::string TextMember(const nlohmann::json& entry, const char* name, std::size_t index) {
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_string()) {
        throw std::runtime_error("[AudioBase] clips[" + std::to_string(index) +
                                 "] needs a text \"" + name +
                                 "\"; give every entry a Name and a clip resource path");
    }
    return it->get<std::string>();
}

}  // namespace

std::unique_ptr<AudioBase> AudioBase::Read(IAudioClipLoader& loader,
                                           const nlohmann::json& description) {
    // A description that is not an object yields end() here, so it gets the same error as one
    // without "clips".
    const auto list = description.is_object() ? description.find("clips") : description.end();
    if (list == description.end() || !list->is_array()) {
        throw std::runtime_error(
            "[AudioBase] The description needs an array \"clips\" of {\"Name\", \"clip\"} "
            "entries");
    }
    std::vector<Clip> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            throw std::runtime_error("[AudioBase] clips[" + std::to_string(i) +
                                     "] must be an object with a Name and a clip");
        }
        std::string name = TextMember(entry, "Name", i);
        const std::string path = TextMember(entry, "clip", i);
        std::shared_ptr<engine::AudioClip> clip = loader.LoadClip(path);
        if (!clip) {
            throw std::runtime_error("[AudioBase] clips[" + std::to_string(i) + "] (" + name +
                                     "): no clip at " + path +
                                     "; add the sound file or fix the path");
        }
        // The name is moved only now because the error above still needs it.
        entries.push_back({std::move(name), std::move(clip)});
    }
    return std::make_unique<AudioBase>(std::move(entries));
}

std::unique_ptr<AudioBase> AudioBase::ReadFile(IAudioClipLoader& loader,
                                               const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("[AudioBase] Cannot open " + file.string());
    }
    nlohmann::json description;
    // Only the parsing is wrapped. Errors from Read below already name the entry and pass through
    // unchanged.
    try {
        description = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("[AudioBase] " + file.string() + " is not JSON: " + e.what());
    }
    return Read(loader, description);
}

// Scans in file order. Read does not reject duplicate names, so a later entry with the same name
// stays in clips but is never returned here.
std::shared_ptr<engine::AudioClip> AudioBase::Get(const std::string& key) const {
    for (const Clip& clip : clips) {
        if (clip.Name == key) {
            return clip.AudioClip;
        }
    }
    throw std::runtime_error("[AudioBase] Can't find AudioClip with name: " + key);
}

}  // namespace game
