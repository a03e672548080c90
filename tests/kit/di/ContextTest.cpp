// Contexts: scopes described by a name and installer lists, started by name later.

#include "kit/di/Context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace context_test {

using kit::di::Container;
using kit::di::ContainerError;
using kit::di::Context;
using kit::di::Deps;
using kit::di::IInstaller;
using testing::ElementsAre;

using Log = std::vector<std::string>;

/// Registers a start-up hook that logs its installer's name, and logs its own installation.
class NamedInstaller : public IInstaller {
public:
    // Keeps a pointer to the caller's log, so the log must outlive both this installer and the
    // hooks it binds.
    NamedInstaller(Log& log, std::string name) : _log(&log), _name(std::move(name)) {}

    void InstallBindings(Container& container) override {
        _log->push_back("install " + _name);
        // Both interfaces go to one AsSingle Starter, so the object that logs "init" is also the
        // one that logs "dispose". std::ref hands over the log itself, matching the Log& in
        // Starter's Inject list; the hooks then write to the same log as the installer.
        container.Bind<kit::di::IInitializable, kit::di::IDisposable>()
            .To<Starter>()
            .AsSingle()
            .WithArguments(std::ref(*_log), _name);
    }

private:
    class Starter : public kit::di::IInitializable, public kit::di::IDisposable {
    public:
        using Inject = Deps<Log&, std::string>;
        Starter(Log& log, std::string name) : _log(&log), _name(std::move(name)) {}
        void Initialize() override {
            _log->push_back("init " + _name);
            // The name "broken" makes start-up fail, but only after "init broken" is logged, so a
            // test can see how far the start got.
            if (_name == "broken") {
                throw std::runtime_error("settings asset is missing");
            }
        }
        void Dispose() override { _log->push_back("dispose " + _name); }

    private:
        Log* _log = nullptr;
        std::string _name;
    };

    Log* _log = nullptr;
    std::string _name;
};

// The adding order is mixed on purpose: scene1, data1, scene2, data2. The log must still show the
// data installers first, with adding order kept within each kind. scene1 and data1 are passed by
// reference and stay owned by the test, so they are declared before the context and outlive it;
// the other two are handed over as unique_ptr.
TEST(Context, RunInstallsDataAssetInstallersThenSceneObjectInstallersThenStarts) {
    Log log;
    NamedInstaller scene1(log, "scene1");
    NamedInstaller data1(log, "data1");
    Container project;
    Context context("[GAME CONTEXT]");
    context.AddSceneObjectInstaller(scene1)
        .AddDataAssetInstaller(data1)
        .AddSceneObjectInstaller(std::make_unique<NamedInstaller>(log, "scene2"))
        .AddDataAssetInstaller(std::make_unique<NamedInstaller>(log, "data2"));

    EXPECT_FALSE(context.IsRunning());
    Container& scope = context.Run(project);
    EXPECT_TRUE(context.IsRunning());
    EXPECT_EQ(&context.Scope(), &scope);
    EXPECT_EQ(scope.Name(), "[GAME CONTEXT]");
    EXPECT_EQ(scope.Parent(), &project);
    EXPECT_TRUE(scope.IsStarted());
    EXPECT_THAT(log,
                ElementsAre("install data1", "install data2", "install scene1", "install scene2",
                            "init data1", "init data2", "init scene1", "init scene2"));
}

// Run throws while a scope is running, and a second End does nothing, which is why the log holds a
// single "dispose menu". The installers stay with the context, so the later Run installs and
// starts them again. That last scope is still running when the log is compared.
TEST(Context, EndEndsTheScopeAndAllowsAnotherRun) {
    Log log;
    Container project;
    Context context("[MENU CONTEXT]");
    context.AddSceneObjectInstaller(std::make_unique<NamedInstaller>(log, "menu"));
    context.Run(project);
    EXPECT_THROW(context.Run(project), ContainerError);
    context.End();
    context.End();
    EXPECT_FALSE(context.IsRunning());
    EXPECT_THROW(context.Scope(), ContainerError);
    context.Run(project);
    EXPECT_THAT(
        log, ElementsAre("install menu", "init menu", "dispose menu", "install menu", "init menu"));
}

// "dispose broken" is expected although its Initialize threw, and disposal goes in reverse order
// of start. The exception reaches the caller unchanged in type, and the context counts as not
// running afterwards.
TEST(Context, FailedStartEndsTheHalfBuiltScopeAndPropagates) {
    Log log;
    Container project;
    Context context("[GAME CONTEXT]");
    context.AddDataAssetInstaller(std::make_unique<NamedInstaller>(log, "ui"))
        .AddSceneObjectInstaller(std::make_unique<NamedInstaller>(log, "broken"));
    EXPECT_THROW(context.Run(project), std::runtime_error);
    EXPECT_FALSE(context.IsRunning());
    EXPECT_THAT(log, ElementsAre("install ui", "install broken", "init ui", "init broken",
                                 "dispose broken", "dispose ui"));
}

TEST(Context, RunAsProjectMakesARootScope) {
    Log log;
    Context context("ProjectContext");
    context.AddDataAssetInstaller(std::make_unique<NamedInstaller>(log, "prefabs"));
    Container& project = context.RunAsProject();
    // No parent is passed in, so the scope has none, unlike the one Run makes under a given
    // project.
    EXPECT_EQ(project.Parent(), nullptr);
    project.Tick();  // the root may be ticked
    EXPECT_THAT(log, ElementsAre("install prefabs", "init prefabs"));
}

}  // namespace context_test
