// The small joins between the frameworks and scene objects: transform tweens, subscriptions that
// end with an object, injection into template copies.

#include <gtest/gtest.h>

#include "engine/scene/DisposeWithObject.h"
#include "engine/scene/Injection.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TransformTweens.h"
#include "kit/rx/Subject.h"

namespace engine {
namespace {

class SceneJoinsTest : public testing::Test {
protected:
    SceneRuntime runtime;
    Scene& scene = runtime.CreateScene("Test");
    kit::tween::TweenManager tweens;
};

TEST_F(SceneJoinsTest, TransformTweensMoveTurnAndDieWithTheirObject) {
    GameObject& o = runtime.CreateGameObject("Mover");
    DOMove(tweens, o.GetTransform(), {10, 0, 0}, 1.0f).SetEase(kit::tween::EEase::Linear);
    DORotate(tweens, o.GetTransform(), {0, 90, 0}, 1.0f).SetEase(kit::tween::EEase::Linear);
    tweens.Update(0.0f);
    tweens.Update(0.5f);
    EXPECT_TRUE(Vector3::Approximately(o.GetTransform().Position(), {5, 0, 0}));
    EXPECT_TRUE(Quaternion::Approximately(o.GetTransform().Rotation(), Quaternion::Euler(0, 45, 0), 0.05f));

    // Killing the transform's tweens leaves it where it is.
    EXPECT_EQ(DOKill(tweens, o.GetTransform()), 2);
    tweens.Update(0.5f);
    EXPECT_TRUE(Vector3::Approximately(o.GetTransform().Position(), {5, 0, 0}));

    // A tween whose object is gone runs out harmlessly.
    DOMove(tweens, o.GetTransform(), {0, 0, 0}, 1.0f);
    runtime.DestroyImmediate(o);
    tweens.Update(0.5f);
    tweens.Update(1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SceneJoinsTest, DefaultEaseIsTheQuadraticEaseOut) {
    GameObject& o = runtime.CreateGameObject("Glide");
    DOMove(tweens, o.GetTransform(), {0, 0, 4}, 2.0f);
    tweens.Update(0.0f);
    tweens.Update(0.5f);  // t = 0.25: progress 0.25 · 1.75 = 0.4375
    EXPECT_NEAR(o.GetTransform().Position().z, 4.0f * 0.4375f, 1e-4f);
}

TEST_F(SceneJoinsTest, SubscriptionsEndWhenTheirObjectIsDestroyed) {
    kit::rx::Subject<int> numbers;
    int seen = 0;
    GameObject& o = runtime.CreateGameObject("Listener");
    AddTo(numbers.Subscribe([&](int v) { seen += v; }), o);
    numbers.OnNext(1);
    runtime.Destroy(o);
    numbers.OnNext(10);  // still alive until the end of the frame
    runtime.FlushDestroyed();
    numbers.OnNext(100);
    EXPECT_EQ(seen, 11);
    EXPECT_FALSE(numbers.HasObservers());
}

struct Greeter {
    std::string Text = "hello";
};

class Greeted : public ComponentT<Greeted> {
public:
    using InjectMethod = kit::di::Deps<Greeter&>;
    void Construct(Greeter& greeter) { Heard = greeter.Text; }
    std::string Heard;
};

TEST_F(SceneJoinsTest, TemplateCopiesAreInjectedBeforeTheyWake) {
    kit::di::Container scope("Level");
    scope.Bind<Greeter>().AsSingle();
    scope.Start();

    GameObject& tmpl = GameObject::Create(runtime.TemplateScene(), "Tmpl");
    GameObject& child = GameObject::Create(runtime.TemplateScene(), "Child");
    child.GetTransform().SetParent(&tmpl.GetTransform(), false);
    child.AddComponent<Greeted>();
    child.SetActive(false);  // inactive parts are served too

    runtime.SetInstantiateHook([&](GameObject& root) { InjectHierarchy(root, scope); });
    GameObject& copy = runtime.Instantiate(tmpl);
    EXPECT_EQ(copy.Child(0).GetComponent<Greeted>()->Heard, "hello");
    EXPECT_EQ(child.GetComponent<Greeted>()->Heard, "");  // the template is left alone
    EXPECT_EQ(InjectHierarchy(copy, scope), 1);
}

}  // namespace
}  // namespace engine
