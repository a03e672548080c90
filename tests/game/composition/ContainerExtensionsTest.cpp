#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/composition/ContainerExtensions.h"
#include "kit/di/Container.h"

namespace game {
namespace {

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
struct FixedClock : IClock {
    explicit FixedClock(int now) : Value(now) {}
    int Now() const override { return Value; }
    int Value;
};

TEST(ContainerExtensionsTest, RebindValueFallsBackToTheFormerValueWhenTheFactoryHasNone) {
    FixedClock system(1);
    FixedClock test(2);
    struct Case {
        IClock* Made;
        int Expected;
    };
    // The null case is the fallback: the factory has no value, so the scene gets the 1 it would
    // have had from its parent.
    for (const Case& c : {Case{&test, 2}, Case{nullptr, 1}}) {
        kit::di::Container project;
        project.Bind<IClock>().FromInstance(static_cast<IClock&>(system));
        auto scene = project.CreateChild("scene");
        int asked = 0;
        ContainerExtensions::RebindValue<IClock>(*scene, [&]() -> IClock* {
            ++asked;
            return c.Made;
        });
        EXPECT_EQ(scene->Resolve<IClock>().Now(), c.Expected);
        EXPECT_EQ(scene->Resolve<IClock>().Now(), c.Expected);
        // Two Resolve calls, one factory call: the outcome is kept, also when the factory gave
        // null and the fallback was used.
        EXPECT_EQ(asked, 1) << "one shared value";
        EXPECT_EQ(project.Resolve<IClock>().Now(), 1) << "the parent keeps its own";
    }
}

struct IShape {
    virtual ~IShape() = default;
    virtual std::string Name() const = 0;
};
struct Square : IShape {
    explicit Square(int side) : Side(side) {}
    std::string Name() const override { return "square " + std::to_string(Side); }
    int Side;
};
struct SquareFactory : IFactory<IShape, int> {
    std::unique_ptr<IShape> Create(int side) override { return std::make_unique<Square>(side); }
};

TEST(ContainerExtensionsTest, AFactoryInterfaceIsOneSharedFactoryThatMakesFromItsParameters) {
    kit::di::Container scope;
    ContainerExtensions::BindFactoryInterface<IShape, SquareFactory, int>(scope);
    using ShapeFactory = IFactory<IShape, int>;
    auto& factory = scope.Resolve<ShapeFactory>();
    EXPECT_EQ(&factory, &scope.Resolve<ShapeFactory>());
    // Create hands ownership to the caller; the temporary square lives until the end of this
    // statement.
    EXPECT_EQ(factory.Create(3)->Name(), "square 3");
    EXPECT_EQ(scope.TryResolve<IFactory<IShape>>(), nullptr) << "the parameters are part of it";
}

class Journal : public kit::di::IInstaller {
public:
    Journal(std::vector<std::string>& lines, std::string name)
        : _lines(lines), _name(std::move(name)) {}
    void InstallBindings(kit::di::Container& container) override {
        // The suffix records the scope's state. The expected lines lack it, so they also show that
        // the installers ran before the scope started.
        _lines.push_back(_name + (container.IsStarted() ? " (started)" : ""));
    }

private:
    std::vector<std::string>& _lines;
    std::string _name;
};

TEST(ContainerExtensionsTest, ADecoratorRunsItsThreeListsIntoTheScopeInOrder) {
    std::vector<std::string> lines;
    Journal late(lines, "late"), bindings(lines, "scene bindings"), installer(lines, "installer");
    DecoratorContext decorator;
    // The calls go in another order than the expected run, so the result shows that the kind of
    // list decides and not the order of adding.
    decorator.AddLateDecoratorInstaller(late)
        .AddDecoratorInstaller(installer)
        .AddDecoratorSceneBinding(bindings);
    kit::di::Container scope;
    ContainerContextExtensions::Run(decorator, scope);
    EXPECT_EQ(lines, (std::vector<std::string>{"scene bindings", "installer", "late"}));
    EXPECT_EQ(decorator.Container(), &scope);
}

}  // namespace
}  // namespace game
