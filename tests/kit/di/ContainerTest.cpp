// Registration and resolution: scopes, lifetimes, contracts, identifiers, lists, arguments,
// instances, factories, method injection and the error texts.

#include "kit/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace container_test {

using kit::di::Container;
using kit::di::ContainerError;
using kit::di::Deps;
using kit::di::FixedName;
using kit::di::Optional;
using kit::di::WithId;
using testing::ElementsAre;
using testing::HasSubstr;

// The contract most tests ask for. Value tells which class answered: 7 for Service, 9 for
// OtherService.
class IService {
public:
    virtual ~IService() = default;
    virtual int Value() const = 0;
};

// A second contract, unrelated to IService, so that one object can be registered under two
// interfaces or under just one of them.
class IOther {
public:
    virtual ~IOther() = default;
    virtual std::string Tag() const = 0;
};

// Two bases with virtual functions: the IOther part does not sit at the start of the object, so
// a wrong cast shows up as a wrong address or a wrong call.
class Service : public IService, public IOther {
public:
    using Interfaces = kit::di::Interfaces<IService, IOther>;
    int Value() const override { return 7; }
    std::string Tag() const override { return "service"; }
};

// Implements IService alone and returns a different number from Service, so a test can tell which
// registration was used without comparing addresses.
class OtherService : public IService {
public:
    int Value() const override { return 9; }
};

// Keeps the address of what was injected, which lets tests check identity and not just behaviour.
struct Consumer {
    using Inject = Deps<IService&>;
    explicit Consumer(IService& service) : Service(&service) {}
    IService* Service = nullptr;
};

// Asks for the same contract as Consumer, but as a pointer. Both forms lead to the same
// registration, so the two consumers can be compared.
struct SecondConsumer {
    using Inject = Deps<IService*>;
    explicit SecondConsumer(IService* service) : Service(service) {}
    IService* Service = nullptr;
};

// Turns a ContainerError into its text, so that error cases can be checked with HasSubstr. Other
// exception types are not caught and fail the test. If nothing is thrown, the placeholder text
// shows up in the failed comparison.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ContainerError& error) {
        return error.what();
    }
    return "(no error)";
}

// --- Scopes ------------------------------------------------------------------------------------

TEST(ContainerScopes, ChildSeesParentRegistrationsAndParentNeverSeesChildOnes) {
    Container root;
    root.Bind<IService>().To<Service>().AsSingle();
    std::unique_ptr<Container> child = root.CreateChild("level");
    child->Bind<IOther>().To<Service>().AsSingle();

    // The child has no IService of its own, so the request goes up to root. The single is built
    // once there and shared by both scopes.
    EXPECT_EQ(&child->Resolve<IService>(), &root.Resolve<IService>());
    EXPECT_TRUE(child->HasBinding<IService>());
    // TryResolve answers a missing registration with null, where Resolve would throw.
    EXPECT_EQ(root.TryResolve<IOther>(), nullptr);
    EXPECT_FALSE(root.HasBinding<IOther>());
    EXPECT_EQ(child->Parent(), &root);
}

TEST(ContainerScopes, ParentObjectIsBuiltFromParentRegistrationsOnly) {
    Container root;
    root.Bind<Consumer>().AsSingle();
    std::unique_ptr<Container> child = root.CreateChild("level");
    child->Bind<IService>().To<Service>().AsSingle();

    // The request starts in the child, but the dependencies of Consumer are looked up from root,
    // the scope that registered it. The child's Service is therefore not found and the message
    // names 'project'. Otherwise a root single could hold on to an object of a shorter-lived
    // scope.
    const std::string error = ErrorOf([&] { child->Resolve<Consumer>(); });
    EXPECT_THAT(error, HasSubstr("No registration of 'container_test::IService' in scope "
                                 "'project' or its parents, asked for by "
                                 "'container_test::Consumer'"));
}

TEST(ContainerScopes, ChildRegistrationHidesTheParentOneForTheChildOnly) {
    Container root;
    root.Bind<IService>().To<Service>().AsSingle();
    std::unique_ptr<Container> child = root.CreateChild("level");
    child->Bind<IService>().To<OtherService>().AsSingle();

    // Instantiate builds an unregistered Consumer from the child's point of view, and the nearest
    // registration wins. The parent's IService does not count as a second candidate, so there is
    // no error about two registrations.
    EXPECT_EQ(child->Instantiate<Consumer>()->Service->Value(), 9);
    EXPECT_EQ(root.Resolve<IService>().Value(), 7);
}

// --- Lifetimes ---------------------------------------------------------------------------------

TEST(ContainerLifetimes, SingleIsSharedAndTransientIsNewForEveryConsumer) {
    struct Case {
        const char* Name;
        bool Transient;
    };
    for (const Case& c : {Case{"single", false}, Case{"transient", true}}) {
        SCOPED_TRACE(c.Name);
        Container root;
        // The binder is kept in a variable so that the same registration can be given either
        // lifetime, depending on the case.
        kit::di::Binder binder = root.Bind<IService>().To<Service>();
        c.Transient ? binder.AsTransient() : binder.AsSingle();
        root.Bind<Consumer>().AsTransient();
        root.Bind<SecondConsumer>().AsSingle();

        IService* first = root.Resolve<Consumer>().Service;
        IService* second = root.Resolve<SecondConsumer>().Service;
        // Two different consumers ask for IService. As a single they hold the same pointer; as a
        // transient each holds its own object.
        EXPECT_EQ(first == second, !c.Transient);
        // The lifetime belongs to the registration asked for: Consumer is transient in both cases,
        // so two requests give two objects whatever the lifetime of IService.
        EXPECT_EQ(&root.Resolve<Consumer>() == &root.Resolve<Consumer>(), false);
        EXPECT_EQ(&root.Resolve<SecondConsumer>(), &root.Resolve<SecondConsumer>());
    }
}

// Counts its own constructions in a variable owned by the test.
struct Counted {
    using Inject = Deps<int&>;
    explicit Counted(int& made) { ++made; }
};

TEST(ContainerLifetimes, EagerIsMadeAtStartAndLazyOnFirstNeed) {
    int eagerMade = 0;
    int lazyMade = 0;
    Container root;
    // std::ref carries the reference through the stored argument, so the constructor raises
    // eagerMade itself and not a copy of it.
    root.Bind<Counted>().WithId("eager").AsSingle().Eager().WithArguments(std::ref(eagerMade));
    root.Bind<Counted>().WithId("lazy").AsSingle().WithArguments(std::ref(lazyMade));

    EXPECT_EQ(eagerMade, 0);
    root.Start();
    EXPECT_EQ(eagerMade, 1);
    EXPECT_EQ(lazyMade, 0);
    // Two requests but one construction: the first builds the single and the second returns it.
    root.Resolve<Counted>("lazy");
    root.Resolve<Counted>("lazy");
    EXPECT_EQ(lazyMade, 1);
    EXPECT_EQ(eagerMade, 1);
}

// --- Contracts ---------------------------------------------------------------------------------

TEST(ContainerContracts, InterfacesOnlyIsOneObjectNotResolvableByItsOwnType) {
    Container root;
    // The contracts come from Service::Interfaces, which lists IService and IOther but not
    // Service. That is why a request for Service itself fails below.
    root.BindInterfacesTo<Service>().AsSingle();

    IService& service = root.Resolve<IService>();
    IOther& other = root.Resolve<IOther>();
    // Compared as untyped addresses, the two base parts of one object differ.
    ASSERT_NE(static_cast<void*>(&service), static_cast<void*>(&other));
    // Casting both references back to Service undoes the offset, so equal results show that a
    // single object stands behind both contracts.
    EXPECT_EQ(dynamic_cast<Service*>(&service), dynamic_cast<Service*>(&other));
    EXPECT_EQ(other.Tag(), "service");
    EXPECT_EQ(service.Value(), 7);
    EXPECT_EQ(root.TryResolve<Service>(), nullptr);
    EXPECT_THAT(ErrorOf([&] { root.Resolve<Service>(); }),
                HasSubstr("No registration of 'container_test::Service'"));
}

TEST(ContainerContracts, InterfacesAndSelfAnswerEveryContractWithTheSameObject) {
    Container root;
    root.BindInterfacesAndSelfTo<Service>().AsSingle();
    // A second registration of the same class, with its contracts listed by hand and identifier 2.
    // It has its own single, separate from the one registered without an identifier.
    root.Bind<IService, IOther>().To<Service>().WithId(2).AsSingle();

    Service& self = root.Resolve<Service>();
    EXPECT_EQ(&self, dynamic_cast<Service*>(&root.Resolve<IService>()));
    EXPECT_EQ(&self, dynamic_cast<Service*>(&root.Resolve<IOther>()));

    IOther& listed = root.Resolve<IOther>(2);
    EXPECT_EQ(dynamic_cast<Service*>(&listed), dynamic_cast<Service*>(&root.Resolve<IService>(2)));
    EXPECT_NE(dynamic_cast<Service*>(&listed), &self);
}

// GameCamera is 0 so that the test can check that the plain integer 0 does not match it.
enum class ECameraType { GameCamera = 0, ProjectCamera = 1 };

struct Camera {
    int Depth = 0;
};

// Asks for the same type three times, told apart only by identifier: an enum value, none, and a
// fixed name. The identifiers appear in Inject alone; the constructor takes ordinary references
// and pointers, in the same order.
struct CameraUser {
    using Inject = Deps<WithId<Camera&, ECameraType::GameCamera>, Camera&,
                        WithId<Camera*, FixedName{"minimap"}>>;
    CameraUser(Camera& game, Camera& plain, Camera* minimap)
        : Game(&game), Plain(&plain), Minimap(minimap) {}
    Camera* Game = nullptr;
    Camera* Plain = nullptr;
    Camera* Minimap = nullptr;
};

TEST(ContainerIdentifiers, RequestsMatchOnlyRegistrationsWithAnEqualIdentifier) {
    Camera game{10};
    Camera plain{0};
    Camera minimap{3};
    Container root;
    root.Bind<Camera>().WithId(ECameraType::GameCamera).FromInstance(game);
    root.Bind<Camera>().FromInstance(plain);
    root.Bind<Camera>().WithId("minimap").FromInstance(minimap);

    EXPECT_EQ(&root.Resolve<Camera>(ECameraType::GameCamera), &game);
    // A request without an identifier matches only the registration without one. Otherwise the
    // three cameras would make it ambiguous.
    EXPECT_EQ(&root.Resolve<Camera>(), &plain);
    // The registration used a string literal, this request a std::string and CameraUser a
    // FixedName. All three are equal as identifiers when the text is equal.
    EXPECT_EQ(&root.Resolve<Camera>(std::string("minimap")), &minimap);
    std::unique_ptr<CameraUser> user = root.Instantiate<CameraUser>();
    EXPECT_EQ(user->Game, &game);
    EXPECT_EQ(user->Plain, &plain);
    EXPECT_EQ(user->Minimap, &minimap);

    // The integer 0 is not the enum value 0, and another enum value matches nothing.
    EXPECT_EQ(root.TryResolve<Camera>(0), nullptr);
    // The message shows the enum type and the number of the value, here 1 for ProjectCamera.
    EXPECT_THAT(ErrorOf([&] { root.Resolve<Camera>(ECameraType::ProjectCamera); }),
                HasSubstr("'container_test::Camera' with identifier "
                          "container_test::ECameraType(1)"));
}

// --- Lists -------------------------------------------------------------------------------------

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual const std::string& Name() const = 0;
};

class NamedSystem : public ISystem {
public:
    using Inject = Deps<std::string>;
    // The name is filled from WithArguments, so several registrations of this one class can be
    // told apart in a list.
    explicit NamedSystem(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const override { return _name; }

private:
    std::string _name;
};

// Takes one list by value and the other by const reference, so both ways of declaring a list
// parameter are covered. Only the size of the second list is kept.
struct Bootstrap {
    using Inject = Deps<std::vector<ISystem*>, const std::vector<IOther*>&>;
    Bootstrap(std::vector<ISystem*> systems, const std::vector<IOther*>& others)
        : Systems(std::move(systems)), OtherCount(others.size()) {}
    std::vector<ISystem*> Systems;
    std::size_t OtherCount = 0;
};

// Reduces the pointers to names, so that a failed comparison prints readable text in list order.
std::vector<std::string> NamesOf(const std::vector<ISystem*>& systems) {
    std::vector<std::string> names;
    for (const ISystem* system : systems) {
        names.push_back(system->Name());
    }
    return names;
}

TEST(ContainerLists, VectorParameterGetsEveryRegistrationOfTheScopeInRegistrationOrder) {
    Container root;
    // Registered in the parent to show that it stays out of the child's list: a list does not mix
    // the registrations of two scopes.
    root.Bind<ISystem>().To<NamedSystem>().AsSingle().WithArguments("parent");
    std::unique_ptr<Container> level = root.CreateChild("level");
    for (const char* name : {"init", "timer", "cleanup"}) {
        // Several registrations of one contract without identifiers are fine for a list. They
        // would be an error for a request that needs exactly one ISystem.
        level->Bind<ISystem>().To<NamedSystem>().AsSingle().WithArguments(name);
    }
    level->Bind<Bootstrap>().AsSingle();

    const Bootstrap& bootstrap = level->Resolve<Bootstrap>();
    EXPECT_THAT(NamesOf(bootstrap.Systems), ElementsAre("init", "timer", "cleanup"));
    // Nothing is registered as IOther. For a list that means an empty vector, whereas a single
    // required dependency would throw.
    EXPECT_EQ(bootstrap.OtherCount, 0u);
    // Compares pointers, so it also shows that ResolveAll returns the same singles that were
    // injected.
    EXPECT_EQ(level->ResolveAll<ISystem>(), bootstrap.Systems);
    EXPECT_THAT(NamesOf(root.ResolveAll<ISystem>()), ElementsAre("parent"));
}

// --- Arguments ---------------------------------------------------------------------------------

struct Dao {
    using Inject = Deps<std::string, IService&>;
    // A mixed constructor: the file name comes from the registration's argument and the service
    // from the scope.
    Dao(std::string fileName, IService& service)
        : FileName(std::move(fileName)), Service(&service) {}
    std::string FileName;
    IService* Service = nullptr;
};

struct DaoUser {
    using Inject = Deps<Dao&>;
    explicit DaoUser(Dao& dao) : UsedDao(&dao) {}
    Dao* UsedDao = nullptr;
};

// Same shape as DaoUser but a separate type, so that two singles each ask for a Dao of their own.
struct DaoOtherUser {
    using Inject = Deps<Dao&>;
    explicit DaoOtherUser(Dao& dao) : UsedDao(&dao) {}
    Dao* UsedDao = nullptr;
};

TEST(ContainerArguments, TransientWithArgumentGivesEachConsumerItsOwnObjectForTheSameValue) {
    Container root;
    root.BindInterfacesTo<Service>().AsSingle();
    root.Bind<Dao>().AsTransient().WithArguments("gameState");
    root.Bind<DaoUser>().AsSingle();
    root.Bind<DaoOtherUser>().AsSingle();

    Dao* first = root.Resolve<DaoUser>().UsedDao;
    Dao* second = root.Resolve<DaoOtherUser>().UsedDao;
    // Each consumer triggered its own build of the transient Dao. Both objects carry "gameState",
    // so the stored argument has to survive the first build and serve the next.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->FileName, "gameState");
    EXPECT_EQ(second->FileName, "gameState");
    // Only the Dao is transient. Its service is still the shared single.
    EXPECT_EQ(first->Service, &root.Resolve<IService>());
}

// Two string parameters, one by value and one by const reference, with an int between them, to
// show that arguments are matched by type and not by position.
struct Labels {
    using Inject = Deps<std::string, int, const std::string&>;
    Labels(std::string first, int number, const std::string& second)
        : First(std::move(first)), Number(number), Second(second) {}
    std::string First;
    int Number = 0;
    std::string Second;
};

TEST(ContainerArguments, ParametersTakeArgumentsOfTheirTypeInOrderThenTheRegistrations) {
    Container root;
    // Passing a unique_ptr hands the value to the scope. These two registrations are the fallback
    // for parameters that get no argument.
    root.Bind<int>().FromInstance(std::make_unique<int>(42));
    root.Bind<std::string>().FromInstance(std::make_unique<std::string>("registered"));

    // "a" goes to the first string, 3 to the int although it is given last, and "b" to the second
    // string. The literal "a" also counts as a string argument. No parameter is left for the
    // registrations, so neither 42 nor "registered" appears.
    std::unique_ptr<Labels> both = root.Instantiate<Labels>("a", std::string("b"), 3);
    EXPECT_EQ(both->First, "a");
    EXPECT_EQ(both->Number, 3);
    EXPECT_EQ(both->Second, "b");

    // The first string parameter uses up the only argument. An argument serves one parameter, so
    // the second string falls back to the registered value, as does the int.
    std::unique_ptr<Labels> one = root.Instantiate<Labels>("only");
    EXPECT_EQ(one->First, "only");
    EXPECT_EQ(one->Number, 42);
    EXPECT_EQ(one->Second, "registered");
}

// --- Instances and factories -------------------------------------------------------------------

struct Tracked {
    // The flag lives outside the object, so it can still be read after the destructor has set it.
    explicit Tracked(bool& destroyed) : Destroyed(&destroyed) {}
    ~Tracked() { *Destroyed = true; }
    bool* Destroyed = nullptr;
};

TEST(ContainerInstances, OwnedInstanceEndsWithTheScopeAndBorrowedOneSurvives) {
    bool ownedDestroyed = false;
    bool borrowedDestroyed = false;
    // Declared outside the inner block, so it is still alive when root is destroyed. Its flag
    // could be set by then only if the scope had destroyed an object it does not own.
    Tracked borrowed(borrowedDestroyed);
    {
        Container root;
        // The argument type decides who owns the instance: a unique_ptr moves it into the scope,
        // while a plain reference, as below, only lends it.
        root.Bind<Tracked>().WithId("owned").FromInstance(
            std::make_unique<Tracked>(ownedDestroyed));
        root.Bind<Tracked>().WithId("borrowed").FromInstance(borrowed).AsSingle();
        EXPECT_EQ(&root.Resolve<Tracked>("borrowed"), &borrowed);
        EXPECT_FALSE(ownedDestroyed);
    }
    EXPECT_TRUE(ownedDestroyed);
    EXPECT_FALSE(borrowedDestroyed);
}

TEST(ContainerFactories, FactoryGetsTheScopeAndRunsOncePerSingleOrPerTransientConsumer) {
    Container root;
    std::unique_ptr<Container> level = root.CreateChild("level");
    int calls = 0;
    Container* seen = nullptr;
    // One factory serves two contracts. It records the scope it is given and counts its runs, and
    // it returns the concrete Service, which the container converts to the contract asked for.
    auto factory = [&](Container& scope) {
        ++calls;
        seen = &scope;
        return std::make_unique<Service>();
    };
    level->Bind<IService>().FromFactory(factory).AsSingle();
    level->Bind<IOther>().FromFactory(factory).AsTransient();

    EXPECT_EQ(&level->Resolve<IService>(), &level->Resolve<IService>());
    EXPECT_EQ(calls, 1);
    // The factory receives the scope that holds the registration, not the root above it.
    EXPECT_EQ(seen, level.get());
    EXPECT_NE(&level->Resolve<IOther>(), &level->Resolve<IOther>());
    // One call for the single plus one for each of the two transient requests makes 3.
    EXPECT_EQ(calls, 3);
}

// --- Method injection --------------------------------------------------------------------------

struct Widget {
    using InjectMethod = Deps<IService&, int, Optional<IOther>>;
    // Called by the container with the parameters listed in InjectMethod. The Optional one arrives
    // as a pointer and is null when nothing is registered, where the required ones would raise an
    // error.
    void Construct(IService& service, int size, IOther* other) {
        Service = &service;
        Size = size;
        Other = other;
    }
    IService* Service = nullptr;
    int Size = 0;
    // Starts as a non-null marker that is never dereferenced. A null after injection therefore
    // proves that Construct ran and was handed null, which a null default could not show.
    IOther* Other = reinterpret_cast<IOther*>(1);
};

TEST(ContainerInjection, InjectFillsAnObjectMadeOutsideTheContainer) {
    Container root;
    root.Bind<IService>().To<OtherService>().AsSingle();
    Widget widget;
    // Widget is not registered and stays owned by the test. The 5 fills the int parameter, just as
    // arguments do for constructors.
    root.Inject(widget, 5);
    EXPECT_EQ(widget.Service, &root.Resolve<IService>());
    EXPECT_EQ(widget.Size, 5);
    EXPECT_EQ(widget.Other, nullptr);
}

// Leader needs only references and pointers to Partner, so a declaration is enough until Partner
// is defined.
struct Partner;

// Has no constructor dependencies and receives its partner afterwards, through Construct. This is
// what lets the pair refer to each other.
struct Leader {
    using InjectMethod = Deps<Partner&>;
    void Construct(Partner& partner) { Other = &partner; }
    Partner* Other = nullptr;
};

struct Partner {
    using Inject = Deps<Leader&>;
    explicit Partner(Leader& leader) : Other(&leader) {}
    Leader* Other = nullptr;
};

TEST(ContainerInjection, SinglesMayReachEachOtherThroughTheirInjectMethod) {
    Container root;
    root.Bind<Leader>().AsSingle();
    root.Bind<Partner>().AsSingle();
    // Leader is constructed first, then its Construct asks for Partner, whose constructor asks for
    // Leader and gets the object just made. A single must therefore be known to the scope before
    // its inject method runs, or this request would start a second build or report a loop.
    Leader& leader = root.Resolve<Leader>();
    ASSERT_NE(leader.Other, nullptr);
    EXPECT_EQ(leader.Other->Other, &leader);
    EXPECT_EQ(&root.Resolve<Partner>(), leader.Other);
}

struct Window {
    using InjectMethod = Deps<Container&>;
    // Like the window framework: controllers are resolved right after injection.
    void Construct(Container& container) { Controller = &container.Resolve<Consumer>(); }
    Consumer* Controller = nullptr;
};

TEST(ContainerInjection, ResolvesInsideConstructAreAskedForByTheInjectedType) {
    Container root;
    root.Bind<Window>().AsSingle();
    root.Bind<Consumer>().AsSingle();
    // Consumer is requested by a Resolve call inside Construct, yet the message lists Window ahead
    // of it in the build chain. The container keeps track of what it is building while the inject
    // method runs.
    EXPECT_THAT(ErrorOf([&] { root.Resolve<Window>(); }),
                HasSubstr("asked for by 'container_test::Consumer' (building "
                          "container_test::Window -> container_test::Consumer)"));
    // Adding the missing registration is enough for the same request to succeed, so a failed build
    // must leave nothing behind that blocks the next try.
    root.Bind<IService>().To<Service>().AsSingle();
    EXPECT_EQ(root.Resolve<Window>().Controller, &root.Resolve<Consumer>());
}

// --- Conditions and unbinding ------------------------------------------------------------------

struct Audio {
    using Inject = Deps<IService&>;
    // Has the same dependency as Consumer, so the type of the consumer is the only thing the
    // condition can tell them apart by.
    explicit Audio(IService& sources) : Sources(&sources) {}
    IService* Sources = nullptr;
};

TEST(ContainerConditions, WhenInjectedIntoHidesTheObjectFromEveryOtherConsumer) {
    Container root;
    root.Bind<IService>().To<Service>().AsSingle().WhenInjectedInto<Audio>();
    root.Bind<Audio>().AsSingle();
    root.Bind<Consumer>().AsSingle();

    EXPECT_NE(root.Resolve<Audio>().Sources, nullptr);
    // For a consumer that does not meet the condition, the registration counts as absent, so the
    // usual missing-registration error appears.
    EXPECT_THAT(ErrorOf([&] { root.Resolve<Consumer>(); }),
                HasSubstr("No registration of 'container_test::IService'"));
    // A direct request has no consumer type at all, so it does not meet the condition either.
    EXPECT_EQ(root.TryResolve<IService>(), nullptr);
}

TEST(ContainerUnbind, UnbindRemovesOnlyTheContractAndIdentifierAsked) {
    Container root;
    root.BindInterfacesTo<Service>().AsSingle();
    root.Bind<IService>().To<OtherService>().WithId(1).AsSingle();
    // Returns true when something was removed. The second call finds nothing left under this
    // contract without an identifier and returns false, without throwing.
    EXPECT_TRUE(root.Unbind<IService>());
    EXPECT_FALSE(root.Unbind<IService>());
    EXPECT_EQ(root.TryResolve<IService>(), nullptr);
    EXPECT_EQ(root.Resolve<IService>(1).Value(), 9);
    // The same registration also answered for IOther. Removing its IService contract leaves this
    // one in place.
    EXPECT_EQ(root.Resolve<IOther>().Tag(), "service");
}

// --- Errors ------------------------------------------------------------------------------------

class ILoopA {
public:
    virtual ~ILoopA() = default;
};
class ILoopB {
public:
    virtual ~ILoopB() = default;
};
// LoopA needs ILoopB and LoopB needs ILoopA, both in the constructor, so neither can be finished
// first.
struct LoopA : ILoopA {
    using Inject = Deps<ILoopB&>;
    explicit LoopA(ILoopB&) {}
};
struct LoopB : ILoopB {
    using Inject = Deps<ILoopA&>;
    explicit LoopB(ILoopA&) {}
};
// Leads into the loop without being part of it, to check that the reported loop starts at LoopA
// and not here.
struct Entry {
    using Inject = Deps<ILoopA&>;
    explicit Entry(ILoopA&) {}
};

TEST(ContainerErrors, MessagesNameTheTypesAndSayWhatToDo) {
    // Action gets a fresh scope and is expected to throw at some point. Expected is a part of the
    // message, so a case can check only the words that matter to it.
    struct Case {
        const char* Name;
        std::function<void(Container&)> Action;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"missing registration",
         [](Container& c) {
             c.Bind<Consumer>().AsSingle();
             c.Resolve<Consumer>();
         },
         "No registration of 'container_test::IService' in scope 'project' or its parents, "
         "asked for by 'container_test::Consumer'. Bind 'container_test::IService' in an "
         "installer"},
        {"direct request", [](Container& c) { c.Resolve<IService>(); },
         "asked for by a direct Resolve call"},
        {"loop of singles",
         [](Container& c) {
             c.Bind<ILoopA>().To<LoopA>().AsSingle();
             c.Bind<ILoopB>().To<LoopB>().AsSingle();
             c.Resolve<ILoopA>();
         },
         "Found a loop in the dependencies: container_test::LoopA -> container_test::LoopB -> "
         "container_test::LoopA"},
        {"loop entered from outside it",
         [](Container& c) {
             // Transients this time: no stored single could stop the recursion, so the loop has to
             // be found from the chain of types being built.
             c.Bind<ILoopA>().To<LoopA>().AsTransient();
             c.Bind<ILoopB>().To<LoopB>().AsTransient();
             c.Instantiate<Entry>();
         },
         "Found a loop in the dependencies: container_test::LoopA -> container_test::LoopB -> "
         "container_test::LoopA ("},
        {"two registrations for one dependency",
         [](Container& c) {
             // Neither registration has an identifier or a condition, so the scope cannot choose
             // and reports both instead of taking the first or the last.
             c.Bind<IService>().To<Service>().AsSingle();
             c.Bind<IService>().To<OtherService>().AsSingle();
             c.Resolve<IService>();
         },
         "Found 2 registrations of 'container_test::IService' in scope 'project'"},
        {"no lifetime",
         [](Container& c) {
             // The statement is valid as it stands, since a lifetime may still be added to the
             // chain. The gap is reported when the scope starts.
             c.Bind<IService>().To<Service>();
             c.Start();
         },
         "'container_test::Service' as 'container_test::IService' in scope 'project' has no "
         "lifetime: add AsSingle() or AsTransient()"},
        {"no source",
         [](Container& c) {
             // IService is abstract and no To, instance or factory is given, so the registration
             // has a lifetime but no way to make an object.
             c.Bind<IService>().AsSingle();
             c.Start();
         },
         "has nothing to build"},
        {"two lifetimes",
         [](Container& c) { c.Bind<IService>().To<Service>().AsSingle().AsTransient(); },
         "is already AsSingle(); it cannot also be AsTransient()"},
        {"two sources",
         [](Container& c) {
             Service service;
             kit::di::ContractBinder<IService> binder = c.Bind<IService>();
             // The binder is kept so that two sources can be set on one registration. The second
             // call is refused and does not replace the first source.
             binder.To<Service>();
             binder.FromInstance(service);
         },
         "FromInstance on 'container_test::Service' as 'container_test::IService', which "
         "already has a source"},
        {"null instance", [](Container& c) { c.Bind<Dao>().FromInstance(std::unique_ptr<Dao>()); },
         "FromInstance got a null pointer for"},
        {"argument nobody takes",
         [](Container& c) {
             c.BindInterfacesTo<Service>().AsSingle();
             // "gameState" fills the string parameter, but Dao has no parameter for a double. A
             // leftover argument is an error and is not silently dropped.
             c.Bind<Dao>().AsSingle().WithArguments("gameState", 2.5);
             c.Resolve<Dao>();
         },
         "An argument of type 'double' given for 'container_test::Dao' matches no parameter"},
        {"arguments for an instance",
         [](Container& c) {
             // The instance already exists, so there is no constructor call left to take the
             // argument.
             c.Bind<Camera>().FromInstance(std::make_unique<Camera>()).WithArguments(1);
         },
         "WithArguments on 'container_test::Camera' as 'container_test::Camera'"},
        {"factory returning null",
         [](Container& c) {
             c.Bind<IService>()
                 .FromFactory([](Container&) -> IService* { return nullptr; })
                 .AsSingle();
             c.Resolve<IService>();
         },
         "The factory of 'container_test::IService' as 'container_test::IService' returned null"},
        {"eager after start",
         [](Container& c) {
             // Eager objects are built during Start, so the request would come too late to have
             // any effect.
             c.Start();
             c.Bind<Service>().AsSingle().Eager();
         },
         "Eager() on 'container_test::Service' as 'container_test::Service' comes after scope "
         "'project' was built"},
        {"resolving from an ended scope",
         [](Container& c) {
             // IService was never registered here, but the ended scope is reported first, ahead of
             // any lookup.
             c.Dispose();
             c.Resolve<IService>();
         },
         "Scope 'project' has ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs its own scope, because registrations, a Start or a Dispose from one case
        // would change the error of the next.
        Container root;
        EXPECT_THAT(ErrorOf([&] { c.Action(root); }), HasSubstr(c.Expected));
    }
}

}  // namespace container_test
