#include "engine/scene/SceneFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"

// Sections: file text and JSON parsing; FileReader (whole files, objects, components, prefab
// overrides, references and messages); SceneContent; SceneFile.
//
// How a file is built, and why in this order:
//   1. every object of the file is created under a holder object in the template scene, which
//      is not live, so no Awake or OnEnable runs while the file is half read;
//   2. a prefab instance is a copy of the prefab's finished template (SceneRuntime::Instantiate
//      with the holder as parent keeps the copy in the template scene); its overrides are then
//      read onto the copy, and its extra children built under it;
//   3. fields that hold references only queue the path; once every object exists the queue is
//      resolved (paths may point forward, into prefab copies, or into extra children);
//   4. the caller moves the finished roots into their scene, and the life cycle starts there.
//
// A queued reference keeps a pointer to its field. Reading the field again after that would let
// the late resolution overwrite the newer value or, for an array field, write into freed
// elements. Fields are read straight
// from the file instead of merging overrides into the prefab's JSON first (that would re-read
// the whole prefab for every instance), so the reader guarantees the "read once" rule another
// way: a component's own fields are read once when it is created, a prefab copy's components
// have no queued references (the template's were resolved when the prefab was read), and each
// component of a copy may be named by at most one override entry in a file.

namespace engine {

namespace {

using Json = nlohmann::json;

// Decides what reference paths mean. In a scene they start with a root's name and the empty path
// names nothing; in a prefab they start below the root and the empty path is the root itself.
enum class EFileKind { Scene, Prefab };

// Where the reader is, for messages: `object "A/B", component "RopeView", field "_width"`.
struct Location {
    std::string ObjectPath;
    // A type name, with "#2" added for the second of that type on one object, the same form that
    // override keys use.
    std::string Component;
    std::string Field;
};

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string Indexed(const std::string& parent, std::size_t index) {
    return JoinPath(parent, "[" + std::to_string(index) + "]");
}

std::string ReadText(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error_code these checks return false instead of throwing filesystem_error, so a path
    // that cannot be examined also ends as a SceneFileError.
    if (!std::filesystem::exists(file, ec)) {
        throw SceneFileError(file.generic_string() + ": there is no such file.");
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw SceneFileError(file.generic_string() + ": the file cannot be read: not a file.");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw SceneFileError(file.generic_string() +
                             ": the file cannot be read: " + std::strerror(errno) + ".");
    }
    std::ostringstream text;
    // An empty file inserts nothing, which sets the fail bit on text and not the bad bit on in.
    // The result is then an empty string, and the parser reports it.
    text << in.rdbuf();
    if (in.bad()) {
        throw SceneFileError(file.generic_string() + ": reading the file failed.");
    }
    return text.str();
}

// Deeper text is refused while it is parsed: the reader and its messages recurse once per
// level, and 100000 '[' would overflow the stack there. Scene files nest a few dozen levels.
constexpr int MaxNestingDepth = 512;

Json ParseDocument(std::string_view text, const std::string& file) {
    const auto limitDepth = [&file](int depth, Json::parse_event_t event, const Json&) {
        // The depth is counted before the new level is entered, 0 for the outermost, so 512 nested
        // levels pass and the 513th is refused.
        if (depth >= MaxNestingDepth && (event == Json::parse_event_t::object_start ||
                                         event == Json::parse_event_t::array_start)) {
            throw SceneFileError(file + ": not valid JSON: nested deeper than " +
                                 std::to_string(MaxNestingDepth) + " levels");
        }
        // Returning false would silently drop the value from the document.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::parse_error& e) {
        // what() is "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
        std::string what = e.what();
        const auto close = what.find("] ");
        if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what = what.substr(close + 2);
        }
        throw SceneFileError(file + ": not valid JSON: " + what);
    } catch (const Json::out_of_range& e) {
        // A number past the range of a double ("1e400") is refused after it was lexed; what()
        // is "[json.exception.out_of_range.406] number overflow parsing '1e400'".
        std::string what = e.what();
        const auto close = what.find("] ");
        throw SceneFileError(file + ": not valid JSON: " +
                             (close == std::string::npos ? what : what.substr(close + 2)));
    }
}

// Bounds on what one read may build, prefab files included: a chain of prefabs each instancing
// the next recurses once per level, and a fan-out (each instancing the next twice) doubles the
// objects per level, so a hostile or mistaken asset folder would end in a stack overflow or in
// running out of memory.
constexpr std::size_t MaxPrefabDepth = 64;
constexpr std::size_t MaxObjectsPerRead = 100000;

// Thrown for an exceeded bound; instances pass it on as it is instead of nesting its message
// once per level, since it already names the outermost file and the whole chain.
class SceneLimitError final : public SceneFileError {
public:
    using SceneFileError::SceneFileError;
};

// The file reads in progress on this thread, outermost first: a prefab read for an instance
// runs inside the read of the file that instances it.
struct ReadChain {
    struct Entry {
        std::string File;
        EFileKind Kind;
    };
    std::vector<Entry> Reads;
    std::size_t Objects = 0;  // built by the outermost read so far, nested reads included
};
thread_local ReadChain tReadChain;

class ChainedRead {
public:
    ChainedRead(const std::string& file, EFileKind kind) {
        if (tReadChain.Reads.empty()) {
            tReadChain.Objects = 0;
        }
        tReadChain.Reads.push_back({file, kind});
    }
    ~ChainedRead() { tReadChain.Reads.pop_back(); }
    ChainedRead(const ChainedRead&) = delete;
    ChainedRead& operator=(const ChainedRead&) = delete;
};

std::size_t PrefabReadsInProgress() {
    std::size_t count = 0;
    for (const ReadChain::Entry& read : tReadChain.Reads) {
        count += read.Kind == EFileKind::Prefab ? 1 : 0;
    }
    return count;
}

// "<outermost file>: <what>; prefab chain: Level.json -> A.json -> ... -> next".
[[noreturn]] void FailLimit(const std::string& what, const std::string& next) {
    std::string chain;
    for (const ReadChain::Entry& read : tReadChain.Reads) {
        chain += std::filesystem::path(read.File).filename().string() + " -> ";
    }
    const std::string outermost = tReadChain.Reads.empty() ? "" : tReadChain.Reads.front().File;
    throw SceneLimitError(outermost + ": " + what + "; prefab chain: " + chain + next);
}

std::size_t HierarchySize(const GameObject& root) {
    std::size_t size = 0;
    std::vector<const GameObject*> open{&root};
    while (!open.empty()) {
        const GameObject* object = open.back();
        open.pop_back();
        ++size;
        for (int i = 0; i < object->ChildCount(); ++i) {
            open.push_back(&object->Child(i));
        }
    }
    return size;
}

void CountObjects(std::size_t count, const std::string& next) {
    if (tReadChain.Objects + count > MaxObjectsPerRead) {
        FailLimit("builds more than " + std::to_string(MaxObjectsPerRead) + " objects", next);
    }
    tReadChain.Objects += count;
}

// Reads one file and is used once. The reference queue, the position for messages and the set of
// overridden components all belong to that file, so a prefab named inside it is fetched through
// IPrefabSource and not read with this instance.
class FileReader final : public FieldReadContext {
public:
    FileReader(SceneRuntime& runtime, const ComponentRegistry& registry, IPrefabSource& prefabs,
               std::string file, EFileKind kind)
        : _runtime(runtime),
          _registry(registry),
          _prefabs(prefabs),
          _file(std::move(file)),
          _kind(kind) {}

    void BuildScene(const Json& doc, GameObject& holder);
    GameObject& BuildPrefab(const Json& doc, GameObject& holder);

    // Field readers call this while a field is being read. A JSON null is assigned at once, but a
    // path is only queued, so the field keeps its earlier value until ResolveAll. Whatever assign
    // writes to must stay in place until then.
    void ResolveReference(const Json& value, std::function<void(GameObject*)> assign) override;
    // Must never return: the code after a failed check uses what was checked, and
    // OverriddenComponent ends in this call without a return value.
    [[noreturn]] void Fail(const std::string& message) override;

private:
    struct PendingReference {
        std::string Path;
        std::function<void(GameObject*)> Assign;
        // A copy of _at from the moment of queueing. By the time the path is resolved the reader
        // has moved on, and the message must still name the field that held it.
        Location Where;
    };

    GameObject& BuildObject(const Json& object, Transform& parent, const std::string& parentPath,
                            std::size_t index);
    GameObject& BuildPlain(const Json& object, Transform& parent, const std::string& parentPath,
                           std::size_t index);
    GameObject& BuildInstance(const Json& object, Transform& parent, const std::string& parentPath,
                              std::size_t index);
    void BuildChildren(const Json& object, GameObject& parent, const std::string& path);
    std::string ReadName(const Json& object, bool required);
    void ReadPlacement(const Json& object, GameObject& target);
    void ReadTransform(const Json& value, Transform& transform);
    void ReadComponent(const Json& entry, GameObject& target);
    // isEntry is true for an entry of a "components" array, where "type" chooses the component and
    // is skipped. In an override the type is the key outside, so a "type" inside is looked up like
    // any other field.
    void ReadFields(const Json& fields, Component& component, bool isEntry);
    void ApplyOverrides(const Json& overrides, GameObject& root, const std::string& rootPath,
                        const std::string& prefab);
    void ApplyOverride(const Json& entry, GameObject& target);
    Component& OverriddenComponent(GameObject& target, const std::string& key);
    void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed,
                   const char* what);
    void ResolveAll();
    GameObject* FindByPath(std::string_view path) const;

    SceneRuntime& _runtime;
    const ComponentRegistry& _registry;
    IPrefabSource& _prefabs;
    std::string _file;
    EFileKind _kind;
    GameObject* _base = nullptr;  // where paths start: the holder (scene) or the root (prefab)
    Location _at;
    std::vector<PendingReference> _pending;
    std::set<const Component*> _overridden;
};

// ---- Whole files -------------------------------------------------------------------------

void FileReader::BuildScene(const Json& doc, GameObject& holder) {
    if (!doc.is_object()) {
        Fail("a scene file is an object {\"objects\": [ ... ]}, got " + doc.dump());
    }
    // Runs before the lookup, so a misspelt "object" is reported by name and not just as a missing
    // "objects".
    CheckKeys(doc, {"objects"}, "a scene file");
    const auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        Fail("a scene file needs \"objects\": [ ... ] with its root objects");
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
        BuildObject((*objects)[i], holder.GetTransform(), "", i);
    }
    // With the holder as base, the first name in a path is one of the roots, and the holder's own
    // name never appears in it.
    _base = &holder;
    ResolveAll();
}

GameObject& FileReader::BuildPrefab(const Json& doc, GameObject& holder) {
    if (!doc.is_object()) {
        Fail("a prefab file is an object {\"root\": { ... }}, got " + doc.dump());
    }
    CheckKeys(doc, {"root"}, "a prefab file");
    const auto root = doc.find("root");
    if (root == doc.end()) {
        Fail("a prefab file needs \"root\": { ... } with its root object");
    }
    GameObject& built = BuildObject(*root, holder.GetTransform(), "", 0);
    // With the root as base, a path leaves out the root's name: "Arm/Hand", not "Root/Arm/Hand".
    _base = &built;
    ResolveAll();
    return built;
}

// ---- Objects -----------------------------------------------------------------------------

GameObject& FileReader::BuildObject(const Json& object, Transform& parent,
                                    const std::string& parentPath, std::size_t index) {
    // The name has not been read yet, so messages use the index: the third child of "Level" is
    // "Level/[2]".
    _at = {Indexed(parentPath, index), "", ""};
    if (!object.is_object()) {
        Fail("expected an object { \"name\": ... }, got " + object.dump());
    }
    // The presence of the key decides, whatever its value, so a wrong value is reported as a bad
    // prefab name and not as an unknown key.
    return object.contains("prefab") ? BuildInstance(object, parent, parentPath, index)
                                     : BuildPlain(object, parent, parentPath, index);
}

GameObject& FileReader::BuildPlain(const Json& object, Transform& parent,
                                   const std::string& parentPath, std::size_t index) {
    _at = {Indexed(parentPath, index), "", ""};
    const std::string name = ReadName(object, true);
    const std::string path = JoinPath(parentPath, name);
    _at = {path, "", ""};
    CheckKeys(object, {"name", "active", "layer", "transform", "components", "children"},
              "an object");
    CountObjects(1, path);
    GameObject& built = _runtime.CreateGameObject(name, &parent);
    ReadPlacement(object, built);
    if (const auto components = object.find("components"); components != object.end()) {
        if (!components->is_array()) {
            _at.Field = "components";
            Fail("expected an array of components, got " + components->dump());
        }
        for (const Json& entry : *components) {
            ReadComponent(entry, built);
        }
    }
    BuildChildren(object, built, path);
    return built;
}

GameObject& FileReader::BuildInstance(const Json& object, Transform& parent,
                                      const std::string& parentPath, std::size_t index) {
    const std::string rename = ReadName(object, false);
    _at = {rename.empty() ? Indexed(parentPath, index) : JoinPath(parentPath, rename), "", ""};
    CheckKeys(object, {"prefab", "name", "active", "layer", "transform", "overrides", "children"},
              "a prefab instance");
    const Json& prefab = object["prefab"];
    if (!prefab.is_string() || prefab.get<std::string>().empty()) {
        _at.Field = "prefab";
        Fail("expected the name of a prefab file, got " + prefab.dump());
    }
    const std::string prefabName = prefab.get<std::string>();
    if (rename.empty()) {
        _at.ObjectPath = JoinPath(parentPath, prefabName);  // until the template names it
    }
    if (PrefabReadsInProgress() + 1 > MaxPrefabDepth) {
        FailLimit("prefabs nest deeper than " + std::to_string(MaxPrefabDepth) + " levels",
                  prefabName);
    }
    const GameObject* source = nullptr;
    try {
        source = &_prefabs.LoadPrefab(prefabName);
    } catch (const SceneLimitError&) {
        throw;
    } catch (const SceneFileError& e) {
        Fail(e.what());
    }
    CountObjects(HierarchySize(*source), prefabName);
    GameObject& copy = _runtime.Instantiate(*source, &parent);
    if (!rename.empty()) {
        copy.SetName(rename);
    }
    const std::string path = JoinPath(parentPath, copy.Name());
    _at = {path, "", ""};
    ReadPlacement(object, copy);
    if (const auto overrides = object.find("overrides"); overrides != object.end()) {
        ApplyOverrides(*overrides, copy, path, prefabName);
    }
    BuildChildren(object, copy, path);
    return copy;
}

void FileReader::BuildChildren(const Json& object, GameObject& parent, const std::string& path) {
    const auto children = object.find("children");
    if (children == object.end()) {
        return;
    }
    if (!children->is_array()) {
        // Overrides may have left _at on an object inside the prefab, so it is set back to the
        // parent as a whole.
        _at = {path, "", "children"};
        Fail("expected an array of objects, got " + children->dump());
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        BuildObject((*children)[i], parent.GetTransform(), path, i);
    }
}

// An empty result means only that an optional name was left out. A name that is present but empty
// or not text fails in both cases, so callers can test the result with empty().
std::string FileReader::ReadName(const Json& object, bool required) {
    const auto name = object.find("name");
    if (name == object.end()) {
        if (required) {
            Fail("an object needs a \"name\"");
        }
        return {};
    }
    if (!name->is_string() || name->get<std::string>().empty()) {
        _at.Field = "name";
        Fail("expected a non-empty text, got " + name->dump());
    }
    return name->get<std::string>();
}

// Serves plain objects, prefab instances and overrides alike. A key that is absent leaves the
// target untouched, which is how a copy keeps its template's flag, layer and transform.
void FileReader::ReadPlacement(const Json& object, GameObject& target) {
    if (const auto active = object.find("active"); active != object.end()) {
        _at.Field = "active";
        bool activeSelf = true;
        FieldTraits<bool>::Read(activeSelf, *active, *this);
        target.SetActive(activeSelf);  // the template scene runs no callbacks
    }
    if (const auto layer = object.find("layer"); layer != object.end()) {
        _at.Field = "layer";
        if (!layer->is_string()) {
            Fail("expected a layer name, got " + layer->dump());
        }
        const int number = Layers::NameToLayer(layer->get<std::string>());
        // Names match exactly: "Ragdoll" gives 8, but "ragdoll" gives -1 and fails here.
        if (number < 0) {
            Fail("unknown layer " + layer->dump() + "; known layers: " + Layers::KnownNames());
        }
        target.SetLayer(number);
    }
    if (const auto transform = object.find("transform"); transform != object.end()) {
        ReadTransform(*transform, target.GetTransform());
    }
    // Cleared so that a later failure on this object is not blamed on the field read last.
    _at.Field.clear();
}

// Sets only the parts that are given, so an override with just a "position" keeps the prefab's
// rotation and scale. All three are local values, and the rotation is read as Euler angles.
void FileReader::ReadTransform(const Json& value, Transform& transform) {
    _at.Field = "transform";
    if (!value.is_object()) {
        Fail(
            "expected { \"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z] }"
            ", got " +
            value.dump());
    }
    CheckKeys(value, {"position", "rotation", "scale"}, "a transform");
    Vector3 v;
    if (const auto position = value.find("position"); position != value.end()) {
        _at.Field = "transform.position";
        FieldTraits<Vector3>::Read(v, *position, *this);
        transform.SetLocalPosition(v);
    }
    if (const auto rotation = value.find("rotation"); rotation != value.end()) {
        _at.Field = "transform.rotation";
        FieldTraits<Vector3>::Read(v, *rotation, *this);
        transform.SetLocalEulerAngles(v);
    }
    if (const auto scale = value.find("scale"); scale != value.end()) {
        _at.Field = "transform.scale";
        FieldTraits<Vector3>::Read(v, *scale, *this);
        transform.SetLocalScale(v);
    }
    _at.Field.clear();
}

// ---- Components --------------------------------------------------------------------------

void FileReader::ReadComponent(const Json& entry, GameObject& target) {
    _at.Component.clear();
    _at.Field.clear();
    if (!entry.is_object()) {
        _at.Field = "components";
        Fail("expected a component { \"type\": ... }, got " + entry.dump());
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        Fail("a component needs \"type\": the name of its type");
    }
    const std::string typeName = type->get<std::string>();
    _at.Component = typeName;
    if (typeName == "Transform") {
        Fail("the transform is not a component entry; write \"transform\": { ... } on the object");
    }
    const ComponentType* info = _registry.Find(typeName);
    if (info == nullptr) {
        Fail("unknown component type; register it with the ComponentRegistry");
    }
    // Starts at 1 to count the entry being read. With one RopeView already on the object the sum
    // is 2, and messages say "RopeView#2".
    int sameType = 1;
    for (const auto& existing : target.Components()) {
        sameType += existing->Type().Name == typeName ? 1 : 0;
    }
    if (sameType > 1) {
        _at.Component += "#" + std::to_string(sameType);
    }
    // The component is attached before its fields are read. That works because the object is in
    // the template scene, where Attach does not call Awake; the component wakes later with its
    // fields filled in.
    Component& component = target.AddComponent(info->Create());
    ReadFields(entry, component, true);
    _at.Component.clear();
}

void FileReader::ReadFields(const Json& fields, Component& component, bool isEntry) {
    const ComponentType& type = component.Type();
    // A Json object holds each key once and iterates in key order, so a key repeated in the text
    // cannot make a field be read twice, and fields are not read in the order they were written.
    for (const auto& [key, value] : fields.items()) {
        if (isEntry && key == "type") {
            continue;
        }
        _at.Field = key;
        // Handled before the field lookup because every component has this switch, whether or not
        // its type lists such a field.
        if (key == "enabled") {
            bool enabled = true;
            FieldTraits<bool>::Read(enabled, value, *this);
            component.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            std::string known;
            for (const FieldInfo& f : type.Fields) {
                known += (known.empty() ? "" : ", ") + f.Name;
            }
            Fail("unknown field; the fields of " + type.Name +
                 " are: " + (known.empty() ? "(none)" : known) + " (and \"enabled\")");
        }
        // Passing *this hands the field's reader Fail and ResolveReference, so its errors carry
        // the current position and its references join this file's queue.
        field->Read(component, value, *this);
    }
    _at.Field.clear();
}

// ---- Prefab overrides --------------------------------------------------------------------

void FileReader::ApplyOverrides(const Json& overrides, GameObject& root,
                                const std::string& rootPath, const std::string& prefab) {
    _at = {rootPath, "", "overrides"};
    if (!overrides.is_object()) {
        Fail("expected an object keyed by paths inside the prefab, got " + overrides.dump());
    }
    for (const auto& [key, entry] : overrides.items()) {
        // Set again on each round, because the previous override left _at on its own target.
        _at = {rootPath, "", "overrides"};
        std::string_view inside = key;
        // "./Arm/Hand" becomes "Arm/Hand", and a bare "./" becomes empty, which means the prefab's
        // root just as "." does.
        if (inside.rfind("./", 0) == 0) {
            inside.remove_prefix(2);
        }
        GameObject* target = &root;
        if (!inside.empty() && inside != ".") {
            Transform* found = root.GetTransform().Find(inside);
            if (found == nullptr) {
                Fail("the override \"" + key + "\" names no object in the prefab \"" + prefab +
                     "\"");
            }
            target = &found->GetGameObject();
        }
        _at = {target == &root ? rootPath : JoinPath(rootPath, std::string(inside)), "", ""};
        ApplyOverride(entry, *target);
    }
}

void FileReader::ApplyOverride(const Json& entry, GameObject& target) {
    if (!entry.is_object()) {
        Fail("expected an override { \"active\", \"layer\", \"transform\", \"components\" }, got " +
             entry.dump());
    }
    CheckKeys(entry, {"active", "layer", "transform", "components"}, "an override");
    ReadPlacement(entry, target);
    const auto components = entry.find("components");
    if (components == entry.end()) {
        return;
    }
    if (!components->is_object()) {
        _at.Field = "components";
        Fail("expected an object keyed by component type, got " + components->dump());
    }
    for (const auto& [key, fields] : components->items()) {
        _at.Component = key;
        _at.Field.clear();
        Component& component = OverriddenComponent(target, key);
        // Compares components, not keys, because different spellings can meet at one component:
        // the paths "Arm" and "./Arm", or the keys "RopeView" and "RopeView#1".
        if (!_overridden.insert(&component).second) {
            Fail(
                "this component is overridden twice in the file (two override paths or keys "
                "name it); merge the entries");
        }
        if (!fields.is_object()) {
            Fail("expected an object of field values, got " + fields.dump());
        }
        ReadFields(fields, component, false);
    }
    _at.Component.clear();
}

// Finds the component that an override key names. "RopeView" alone means the first of that type,
// and "RopeView#2" splits at the last '#' into the type and ordinal 2.
Component& FileReader::OverriddenComponent(GameObject& target, const std::string& key) {
    std::string type = key;
    int ordinal = 1;
    if (const auto hash = key.rfind('#'); hash != std::string::npos) {
        type = key.substr(0, hash);
        const std::string number = key.substr(hash + 1);
        // Allowing at most five digits keeps the number under 100000, so stoi cannot overflow.
        // "RopeView#", "RopeView#x" and "RopeView#0" all end with ordinal 0 and fail below.
        const bool digits = !number.empty() && number.size() < 6 &&
                            number.find_first_not_of("0123456789") == std::string::npos;
        ordinal = digits ? std::stoi(number) : 0;
        if (ordinal < 1) {
            Fail("a component key is a type name, or \"Type#2\" for the second of that type");
        }
    }
    if (type == "Transform") {
        Fail("override the transform with \"transform\": { ... }, not as a component");
    }
    // Tells a misspelt type apart from a known type that this object merely lacks, which is
    // reported at the end.
    if (_registry.Find(type) == nullptr) {
        Fail("unknown component type; register it with the ComponentRegistry");
    }
    int seen = 0;
    // Slot 0 is the transform, refused above. seen rises only on a type match, so "RopeView#2"
    // passes over the first RopeView and returns the next, whatever stands between them.
    for (std::size_t i = 1; i < target.Components().size(); ++i) {
        Component& c = *target.Components()[i];
        if (c.Type().Name == type && ++seen == ordinal) {
            return c;
        }
    }
    Fail(seen == 0 ? "the object has no " + type + " component"
                   : "the object has " + std::to_string(seen) + " " + type + " component(s), not " +
                         std::to_string(ordinal));
}

// ---- References and messages -------------------------------------------------------------

void FileReader::ResolveReference(const Json& value, std::function<void(GameObject*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return;
    }
    if (!value.is_string()) {
        Fail("expected an object path or null, got " + value.dump());
    }
    _pending.push_back({value.get<std::string>(), std::move(assign), _at});
}

void FileReader::ResolveAll() {
    // Taken out first, so that a failing assignment leaves no half-used queue behind.
    std::vector<PendingReference> pending;
    pending.swap(_pending);
    for (PendingReference& reference : pending) {
        _at = reference.Where;
        GameObject* target = FindByPath(reference.Path);
        if (target == nullptr) {
            Fail("the reference \"" + reference.Path + "\" names no object in this file (" +
                 (_kind == EFileKind::Scene
                      ? "scene paths start at a root object: \"Level/Ropes/Rope1\")"
                      : "prefab paths start below the root: \"\" is the root, \"Arm/Hand\" a "
                        "descendant)"));
        }
        reference.Assign(target);
    }
    _at = {};
}

GameObject* FileReader::FindByPath(std::string_view path) const {
    if (path.rfind("./", 0) == 0) {
        path.remove_prefix(2);
    }
    if (path.empty() || path == ".") {
        // In a scene _base is the holder, which is no object of the file and is destroyed once the
        // roots move out, so no reference may reach it.
        return _kind == EFileKind::Prefab ? _base : nullptr;
    }
    Transform* found = _base->GetTransform().Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

// Fails on the first key outside the allowed list, so a misspelling is reported instead of being
// ignored. Only keys are checked; the values are left to the caller.
void FileReader::CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed,
                           const char* what) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view a : allowed) {
            known = known || a == key;
        }
        if (!known) {
            std::string list;
            for (std::string_view a : allowed) {
                list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
            }
            Fail("unknown key \"" + key + "\" in " + what + "; expected " + list);
        }
    }
}

// Leaves out the parts of _at that are empty. For a file "a.json", an object "A/B" and a field
// "_width" the text begins: a.json: object "A/B", field "_width": and then the message. With no
// position it is just the file and the message.
void FileReader::Fail(const std::string& message) {
    std::string where;
    auto add = [&where](const char* label, const std::string& value) {
        if (!value.empty()) {
            where += (where.empty() ? " " : ", ") + std::string(label) + " \"" + value + "\"";
        }
    };
    add("object", _at.ObjectPath);
    add("component", _at.Component);
    add("field", _at.Field);
    throw SceneFileError(_file + (where.empty() ? "" : ":" + where) + ": " + message);
}

}  // namespace

// ---- SceneContent ------------------------------------------------------------------------

SceneContent::SceneContent(SceneRuntime& runtime, GameObject& holder)
    : _runtime(&runtime), _holder(&holder) {}

// Empties the source so that only one of the two destroys the holder. A moved-from content has no
// roots, and its MoveInto throws.
SceneContent::SceneContent(SceneContent&& other) noexcept
    : _runtime(other._runtime), _holder(other._holder) {
    other._holder.Reset();
}

SceneContent::~SceneContent() {
    // Reads as null after a move, after MoveInto, or when the holder was destroyed elsewhere, so
    // it is never destroyed twice.
    if (GameObject* holder = _holder.Get()) {
        _runtime->DestroyImmediate(*holder);  // in the template scene: no callbacks to run
    }
}

// Lists the roots in file order as borrowed pointers; the list is empty once the content has been
// moved out.
std::vector<GameObject*> SceneContent::Roots() const {
    std::vector<GameObject*> roots;
    if (const GameObject* holder = _holder.Get()) {
        for (int i = 0; i < holder->ChildCount(); ++i) {
            roots.push_back(&holder->Child(i));
        }
    }
    return roots;
}

std::vector<GameObject*> SceneContent::MoveInto(Scene& scene) {
    GameObject* holder = _holder.Get();
    if (holder == nullptr) {
        throw std::logic_error("This scene content was already moved into a scene.");
    }
    // All roots go in switched off, then on in file order, so that Awake of the first root can
    // already find the objects of the last one in the scene.
    std::vector<GameObject*> roots = Roots();
    // Remembers each root's own flag, which SetActive(false) overwrites. A root written as
    // inactive gets false back and stays off.
    std::vector<bool> active;
    // Walks a list taken beforehand, because unparenting removes each root from the holder's
    // children while the loop runs.
    for (GameObject* root : roots) {
        active.push_back(root->ActiveSelf());
        root->SetActive(false);
        // The holder owns its children, so each root has to leave it before the holder is
        // destroyed below.
        root->GetTransform().SetParent(nullptr, false);
        _runtime->MoveToScene(*root, scene);
    }
    _runtime->DestroyImmediate(*holder);
    _holder.Reset();
    std::vector<Ref<GameObject>> watched(roots.begin(), roots.end());
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (GameObject* root = watched[i].Get()) {  // an Awake may have destroyed a later root
            root->SetActive(active[i]);
        }
    }
    return roots;
}

// ---- SceneFile ---------------------------------------------------------------------------

SceneFile::SceneFile(SceneRuntime& runtime, const ComponentRegistry& registry,
                     IPrefabSource& prefabs)
    : _runtime(runtime), _registry(registry), _prefabs(prefabs) {}

SceneContent SceneFile::ReadScene(const std::filesystem::path& file) {
    // generic_string writes forward slashes, so messages show the path the same way on every
    // platform.
    return ReadSceneText(ReadText(file), file.generic_string());
}

std::vector<GameObject*> SceneFile::LoadInto(const std::filesystem::path& file, Scene& scene) {
    // The content is a temporary here; after a successful move its destructor finds no holder and
    // does nothing.
    return ReadScene(file).MoveInto(scene);
}

GameObject& SceneFile::ReadPrefab(const std::filesystem::path& file) {
    return ReadPrefabText(ReadText(file), file.generic_string());
}

SceneContent SceneFile::ReadSceneText(std::string_view text, const std::string& displayName) {
    const Json doc = ParseDocument(text, displayName);
    GameObject& holder = GameObject::Create(_runtime.TemplateScene(), "[" + displayName + "]");
    SceneContent content(_runtime, holder);  // destroys the half-built file if reading fails
    const ChainedRead chained(displayName, EFileKind::Scene);
    FileReader reader(_runtime, _registry, _prefabs, displayName, EFileKind::Scene);
    reader.BuildScene(doc, holder);
    return content;
}

GameObject& SceneFile::ReadPrefabText(std::string_view text, const std::string& displayName) {
    const Json doc = ParseDocument(text, displayName);
    GameObject& holder = GameObject::Create(_runtime.TemplateScene(), "[" + displayName + "]");
    SceneContent guard(_runtime, holder);
    const ChainedRead chained(displayName, EFileKind::Prefab);
    FileReader reader(_runtime, _registry, _prefabs, displayName, EFileKind::Prefab);
    GameObject& root = reader.BuildPrefab(doc, holder);
    root.GetTransform().SetParent(nullptr, false);  // a root of the template scene
    return root;
}

}  // namespace engine
