// The view templates of assets/views as the UI reads them, through the asset database: the input
// is put in a data folder beside the real views and prefabs as views/Fuzz.json and loaded with
// LoadView. It either becomes a cached template or fails with SceneFileError naming the file;
// a failed load caches nothing, and the next load of the same name reads the file again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "fuzz/FuzzSupport.h"
#include "game/composition/GameComponents.h"

namespace {

constexpr const char* VIEW = "Fuzz";

// A copy of the assets folder's layout that links to the real prefabs and views.
std::filesystem::path MakeAssetsRoot() {
    namespace fs = std::filesystem;
    const fs::path real = SNIPFALL_ASSETS_DIR;
    const fs::path root = fuzz::ScratchFolder("views");
    fs::create_directory_symlink(real / "prefabs", root / "prefabs");
    fs::create_directories(root / "views");
    for (const fs::directory_entry& view : fs::directory_iterator(real / "views")) {
        fs::create_symlink(view.path(), root / "views" / view.path().filename());
    }
    return root;
}

struct Reader {
    Reader() { game::RegisterGameComponents(Registry); }
    engine::SceneRuntime Runtime;
    engine::ComponentRegistry Registry;
    engine::AssetDatabase Assets{MakeAssetsRoot(), Runtime, Registry};
};

Reader& TheReader() {
    static Reader* reader = new Reader();  // lives to the end of the process
    return *reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader& reader = TheReader();
    const std::string name = std::string(engine::AssetDatabase::ViewPrefix) + VIEW;
    fuzz::WriteFile(reader.Assets.ViewPath(VIEW), fuzz::AsText(data, size));

    bool loaded = false;
    try {
        reader.Assets.LoadView(VIEW);
        loaded = true;
    } catch (const engine::SceneFileError& e) {
        fuzz::Check(std::string(e.what()).find(VIEW) != std::string::npos,
                    "the message names the view's file");
    }
    fuzz::Check(reader.Assets.IsCached(name) == loaded,
                "a view is cached exactly when it was read");

    reader.Assets.ReleaseUnused();
    fuzz::Check(!reader.Assets.IsCached(name), "an unheld view is released");
    fuzz::Check(reader.Runtime.TemplateScene().RootCount() == 0,
                "released templates leave nothing in the template scene");
    return 0;
}
