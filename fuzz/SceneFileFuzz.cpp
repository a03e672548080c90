// The scene and prefab reader with the game's own component types and prefabs: any text either
// reads as a scene (and as a prefab) or fails with SceneFileError naming the file. Nothing else
// may leave the reader, and nothing it builds may outlive a failed read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "fuzz/FuzzSupport.h"
#include "game/composition/GameComponents.h"

namespace {

constexpr const char* FILE_NAME = "Fuzz.json";

struct Reader {
    Reader() { game::RegisterGameComponents(Registry); }
    engine::SceneRuntime Runtime;
    engine::ComponentRegistry Registry;
    engine::AssetDatabase Assets{SNIPFALL_ASSETS_DIR, Runtime, Registry};
};

Reader& TheReader() {
    static Reader* reader = new Reader();  // lives to the end of the process
    return *reader;
}

// Objects of the template scene that are not cached prefab templates: a read that fails or a
// content that ends must not add to them.
int StrayTemplates(Reader& reader) {
    return reader.Runtime.TemplateScene().RootCount() -
           static_cast<int>(reader.Assets.CachedPrefabs().size());
}

void CheckNamesFile(const engine::SceneFileError& e) {
    fuzz::Check(std::string(e.what()).starts_with(FILE_NAME), "the message names the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader& reader = TheReader();
    const std::string_view text = fuzz::AsText(data, size);
    const int strayBefore = StrayTemplates(reader);

    try {
        engine::SceneContent content = reader.Assets.Reader().ReadSceneText(text, FILE_NAME);
        (void)content.Roots();
    } catch (const engine::SceneFileError& e) {
        CheckNamesFile(e);
    }
    fuzz::Check(StrayTemplates(reader) == strayBefore,
                "a scene read leaves objects behind in the template scene");

    try {
        engine::GameObject& root = reader.Assets.Reader().ReadPrefabText(text, FILE_NAME);
        reader.Runtime.DestroyImmediate(root);
    } catch (const engine::SceneFileError& e) {
        CheckNamesFile(e);
    }
    fuzz::Check(StrayTemplates(reader) == strayBefore,
                "a prefab read leaves objects behind in the template scene");
    return 0;
}
