// The substitution store: replacement instances and types, and the binding forms that fall back
// to the installer's default when no replacement is registered.

#include "game/util/ResourceSubstitute.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace resource_substitute_test {

using game::ResourceSubstitute;
using kit::di::Container;
using kit::di::Deps;
using testing::HasSubstr;

// Kind tells the implementations apart when a test holds only the interface and has no address to
// compare.
class IPlayerPrefsManager {
public:
    virtual ~IPlayerPrefsManager() = default;
    virtual std::string Kind() const = 0;
};

class PersistancePlayerPrefsManager : public IPlayerPrefsManager {
public:
    std::string Kind() const override { return "persistent"; }
};

class InMemoryPrefs : public IPlayerPrefsManager {
public:
    std::string Kind() const override { return "memory"; }
};

class ISceneLoadingManager {
public:
    virtual ~ISceneLoadingManager() = default;
    virtual std::string Kind() const = 0;
};

// Of the two scene loaders only RecordingSceneLoader implements this, so resolving it shows
// whether the interfaces of the substitute were bound or those of the default.
class ILoadRecorder {
public:
    virtual ~ILoadRecorder() = default;
};

// The Interfaces list names what BindSubstituteInterfacesTo binds. The class itself is not in the
// list, so it cannot be resolved by its own type after such a binding.
class SceneLoadingManager : public ISceneLoadingManager {
public:
    using Interfaces = kit::di::Interfaces<ISceneLoadingManager>;
    std::string Kind() const override { return "real"; }
};

// A test double with an interface of its own and a dependency the container must supply.
class RecordingSceneLoader : public ISceneLoadingManager, public ILoadRecorder {
public:
    using Inject = Deps<IPlayerPrefsManager&>;
    using Interfaces = kit::di::Interfaces<ISceneLoadingManager, ILoadRecorder>;
    // Keeps the address of the injected object, so a test can compare it with the one the
    // container resolves.
    explicit RecordingSceneLoader(IPlayerPrefsManager& prefs) : Prefs(&prefs) {}
    std::string Kind() const override { return "recording"; }
    IPlayerPrefsManager* Prefs = nullptr;
};

class TypedPrefs : public IPlayerPrefsManager {
public:
    using Interfaces = kit::di::Interfaces<IPlayerPrefsManager>;
    std::string Kind() const override { return "typed"; }
};

// PrefabsBase and AudioBase are plain data without an interface. They are bound as existing
// instances and compared by address, so equal names do not matter.
struct PrefabsBase {
    std::string Name;
};

struct AudioBase {
    std::string Name;
};

/// The store is process-wide: every test starts and ends with it empty.
struct ResourceSubstituteTest : testing::Test {
    // Clearing before the test as well as after it keeps out anything that code outside this
    // fixture left in the store.
    void SetUp() override { ResourceSubstitute::Clear(); }
    void TearDown() override { ResourceSubstitute::Clear(); }
    Container container;
};

// Runs the action and returns the message of a std::logic_error, or "(no error)", so success and
// failure can both be checked as text. An exception of another type passes through and fails the
// test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST_F(ResourceSubstituteTest, RemoveSubstituteTellsWhetherEitherMapHeldTheContract) {
    InMemoryPrefs prefs;
    SceneLoadingManager loader;
    // Register is a stored function because the loop must empty the store before each case adds
    // its own substitutes.
    struct Case {
        const char* Name;
        std::function<void()> Register;
        bool PrefsRemoved;
        bool LoaderRemoved;
    };
    const Case cases[] = {
        {"never registered", [] {}, false, false},
        {"instance", [&] { ResourceSubstitute::AddSubstitute<IPlayerPrefsManager>(prefs); }, true,
         false},
        {"type",
         [] { ResourceSubstitute::AddSubstitute<ISceneLoadingManager, RecordingSceneLoader>(); },
         false, true},
        {"instance and type",
         [&] {
             // Type and instance go into separate maps, so both additions succeed. One
             // RemoveSubstitute must then empty both: it returns true once, and the repeated call
             // below returns false. If it stopped after the first map, that second call would
             // return true.
             ResourceSubstitute::AddSubstitute<ISceneLoadingManager, RecordingSceneLoader>();
             ResourceSubstitute::AddSubstitute<ISceneLoadingManager>(loader);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResourceSubstitute::Clear();
        c.Register();
        EXPECT_EQ(ResourceSubstitute::RemoveSubstitute<IPlayerPrefsManager>(), c.PrefsRemoved);
        EXPECT_EQ(ResourceSubstitute::RemoveSubstitute<ISceneLoadingManager>(), c.LoaderRemoved);
        // Both maps were emptied for the contract: nothing is left to remove or to bind.
        EXPECT_FALSE(ResourceSubstitute::RemoveSubstitute<IPlayerPrefsManager>());
        EXPECT_FALSE(ResourceSubstitute::RemoveSubstitute<ISceneLoadingManager>());
    }
}

TEST_F(ResourceSubstituteTest, AddingASecondSubstituteForTheSameContractIsAnError) {
    InMemoryPrefs first;
    InMemoryPrefs second;
    ResourceSubstitute::AddSubstitute<IPlayerPrefsManager>(first);
    // The message must give the contract's full name with its namespace and point to
    // ReplaceSubstitute, which is the call that may overwrite an entry.
    EXPECT_THAT(ErrorOf([&] { ResourceSubstitute::AddSubstitute<IPlayerPrefsManager>(second); }),
                HasSubstr("a substitute instance for "
                          "'resource_substitute_test::IPlayerPrefsManager' is already "
                          "registered; use ReplaceSubstitute"));

    ResourceSubstitute::AddSubstitute<ISceneLoadingManager, RecordingSceneLoader>();
    EXPECT_THAT(ErrorOf([] {
                    ResourceSubstitute::AddSubstitute<ISceneLoadingManager, SceneLoadingManager>();
                }),
                HasSubstr("a substitute type for 'resource_substitute_test::ISceneLoadingManager' "
                          "is already registered"));

    // The maps are separate: an instance and a type for one contract may coexist.
    EXPECT_EQ(
        ErrorOf([&] { ResourceSubstitute::AddSubstitute<IPlayerPrefsManager, TypedPrefs>(); }),
        "(no error)");
}

TEST_F(ResourceSubstituteTest, ReplaceSubstituteAddsOrOverwrites) {
    InMemoryPrefs first;
    InMemoryPrefs second;
    // With nothing registered, ReplaceSubstitute works as an addition; the next call overwrites
    // the entry, so only the address of the second object may be resolved below. The type map gets
    // the same check, starting from an entry made by AddSubstitute.
    ResourceSubstitute::ReplaceSubstitute<IPlayerPrefsManager>(first);
    ResourceSubstitute::ReplaceSubstitute<IPlayerPrefsManager>(second);
    ResourceSubstitute::AddSubstitute<ISceneLoadingManager, SceneLoadingManager>();
    ResourceSubstitute::ReplaceSubstitute<ISceneLoadingManager, RecordingSceneLoader>();

    // This binding is needed for the loader as well: RecordingSceneLoader takes an
    // IPlayerPrefsManager& in its constructor, which the container has to supply when the loader
    // is resolved.
    ResourceSubstitute::BindFromSubstitute<IPlayerPrefsManager, PersistancePlayerPrefsManager>(
        container)
        .AsSingle();
    ResourceSubstitute::BindSubstituteInterfacesTo<ISceneLoadingManager, SceneLoadingManager>(
        container)
        .AsSingle();
    EXPECT_EQ(&container.Resolve<IPlayerPrefsManager>(), &second);
    EXPECT_EQ(container.Resolve<ISceneLoadingManager>().Kind(), "recording");
}

TEST_F(ResourceSubstituteTest, BindFromSubstituteMakesTheDefaultTypeUnlessAnInstanceIsRegistered) {
    {
        // A container of its own keeps the default binding apart from the one made further down
        // for the same contract.
        Container scope;
        ResourceSubstitute::BindFromSubstitute<IPlayerPrefsManager, PersistancePlayerPrefsManager>(
            scope)
            .AsSingle();
        IPlayerPrefsManager& prefs = scope.Resolve<IPlayerPrefsManager>();
        EXPECT_EQ(prefs.Kind(), "persistent");
        // AsSingle means one object for the container, so a second Resolve returns the same
        // address.
        EXPECT_EQ(&scope.Resolve<IPlayerPrefsManager>(), &prefs);
    }
    InMemoryPrefs substitute;
    ResourceSubstitute::AddSubstitute<IPlayerPrefsManager>(substitute);
    ResourceSubstitute::BindFromSubstitute<IPlayerPrefsManager, PersistancePlayerPrefsManager>(
        container)
        .AsSingle();
    // Comparing addresses proves that the registered object itself is bound and not a copy of it.
    EXPECT_EQ(&container.Resolve<IPlayerPrefsManager>(), &substitute);
}

TEST_F(ResourceSubstituteTest, InstanceBindingsUseTheSubstituteOrElseTheGivenInstance) {
    PrefabsBase asset{"asset"};
    AudioBase audio{"audio"};
    ResourceSubstitute::BindFromSubstitute<PrefabsBase>(container, asset).AsSingle();
    // FromSubstitute completes a binding the caller has already begun with Bind, while
    // BindFromSubstitute takes the container and begins the binding itself. Both choose between
    // substitute and given instance in the same way.
    ResourceSubstitute::FromSubstitute<AudioBase>(container.Bind<AudioBase>(), audio);
    EXPECT_EQ(&container.Resolve<PrefabsBase>(), &asset);
    EXPECT_EQ(&container.Resolve<AudioBase>(), &audio);

    PrefabsBase testPrefabs{"test"};
    AudioBase testAudio{"test"};
    ResourceSubstitute::AddSubstitute<PrefabsBase>(testPrefabs);
    ResourceSubstitute::AddSubstitute<AudioBase>(testAudio);
    // The same calls with the same default instances are repeated on a new container. Only the
    // store has changed, so the different result comes from the registered substitutes.
    Container scope;
    ResourceSubstitute::BindFromSubstitute<PrefabsBase>(scope, asset).AsSingle();
    ResourceSubstitute::FromSubstitute<AudioBase>(scope.Bind<AudioBase>(), audio);
    EXPECT_EQ(&scope.Resolve<PrefabsBase>(), &testPrefabs);
    EXPECT_EQ(&scope.Resolve<AudioBase>(), &testAudio);
}

TEST_F(ResourceSubstituteTest, BindSubstituteInterfacesToBindsEveryInterfaceOfTheChosenType) {
    // RecordingSceneLoader depends on this binding. It sits in the outer container, and the child
    // scope made below finds it through its parent.
    container.Bind<IPlayerPrefsManager>().To<PersistancePlayerPrefsManager>().AsSingle();
    {
        Container scope;
        ResourceSubstitute::BindSubstituteInterfacesTo<ISceneLoadingManager, SceneLoadingManager>(
            scope)
            .AsSingle();
        EXPECT_EQ(scope.Resolve<ISceneLoadingManager>().Kind(), "real");
        // The default type does not list ILoadRecorder, and its concrete class is not bound
        // either, so TryResolve returns null for both.
        EXPECT_EQ(scope.TryResolve<ILoadRecorder>(), nullptr);
        EXPECT_EQ(scope.TryResolve<SceneLoadingManager>(), nullptr);
    }
    ResourceSubstitute::AddSubstitute<ISceneLoadingManager, RecordingSceneLoader>();
    // A child container is used this time because the substitute has a dependency. The separate
    // container above could do without, since SceneLoadingManager needs nothing injected.
    std::unique_ptr<Container> scope = container.CreateChild("test");
    ResourceSubstitute::BindSubstituteInterfacesTo<ISceneLoadingManager, SceneLoadingManager>(
        *scope)
        .AsSingle();
    ISceneLoadingManager& loader = scope->Resolve<ISceneLoadingManager>();
    auto* recording = dynamic_cast<RecordingSceneLoader*>(&loader);
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->Prefs, &container.Resolve<IPlayerPrefsManager>());
    // Both interfaces must lead to one object. The cast back to the concrete class is needed
    // because the two bases are different subobjects with different addresses.
    EXPECT_EQ(dynamic_cast<RecordingSceneLoader*>(&scope->Resolve<ILoadRecorder>()), recording);
}

TEST_F(ResourceSubstituteTest, BindFromSubstitutionsBindsEachInstanceUnderItsOwnType) {
    PrefabsBase prefabs{"asset"};
    AudioBase audio{"asset"};
    AudioBase testAudio{"test"};
    ResourceSubstitute::AddSubstitute<AudioBase>(testAudio);
    // One call mixes both outcomes: prefabs has no substitute and is bound as given, while audio
    // gives way to testAudio. The choice is made for each type separately.
    ResourceSubstitute::BindFromSubstitutions(container, prefabs, audio);
    EXPECT_EQ(&container.Resolve<PrefabsBase>(), &prefabs);
    EXPECT_EQ(&container.Resolve<AudioBase>(), &testAudio);
}

TEST_F(ResourceSubstituteTest, ClearEmptiesBothMapsSoBindingsFallBackToTheirDefaults) {
    InMemoryPrefs prefs;
    ResourceSubstitute::AddSubstitute<IPlayerPrefsManager>(prefs);
    ResourceSubstitute::AddSubstitute<ISceneLoadingManager, RecordingSceneLoader>();
    // The store is emptied before the bindings are made, so both of them find nothing registered
    // and use the default types named in the calls.
    ResourceSubstitute::Clear();

    ResourceSubstitute::BindFromSubstitute<IPlayerPrefsManager, PersistancePlayerPrefsManager>(
        container)
        .AsSingle();
    ResourceSubstitute::BindSubstituteInterfacesTo<ISceneLoadingManager, SceneLoadingManager>(
        container)
        .AsSingle();
    EXPECT_EQ(container.Resolve<IPlayerPrefsManager>().Kind(), "persistent");
    EXPECT_EQ(container.Resolve<ISceneLoadingManager>().Kind(), "real");
    EXPECT_FALSE(ResourceSubstitute::RemoveSubstitute<IPlayerPrefsManager>());
}

}  // namespace resource_substitute_test
