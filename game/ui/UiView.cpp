#include "game/ui/UiView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// Elements of object and of the descendants that are switched on, with every object between
// them and the view switched on too. The view's own flag is left out: a hidden view still lists
// what it would show.
void CollectElements(const engine::GameObject& object, std::vector<IUiElement*>& out) {
    for (const auto& component : object.Components()) {
        if (auto* element = dynamic_cast<IUiElement*>(component.get())) {
            out.push_back(element);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const engine::GameObject& child = object.Child(i);
        if (child.ActiveSelf()) {
            CollectElements(child, out);
        }
    }
}

}  // namespace

void UiView::Show() {
    GetGameObject().SetActive(true);
    _isShow = true;
    OnShow();
}

void UiView::Hide() {
    GetGameObject().SetActive(false);
    _isShow = false;
    OnHide();
}

std::vector<IUiElement*> UiView::GetUiElements() const {
    std::vector<IUiElement*> elements;
    CollectElements(GetGameObject(), elements);
    return elements;
}

void UiView::SetOrder(int order) {
    engine::Transform& transform = GetTransform();
    engine::Transform* parent = transform.Parent();
    if (parent == nullptr) {
        return;
    }
    transform.SetSiblingIndex(parent->ChildCount() - 1 - order);
}

void UiView::SetParent(engine::Transform* parent) {
    GetTransform().SetParent(parent, false);
}

void UiView::Destroy() {
    engine::GameObject& object = GetGameObject();
    object.GetScene().Runtime().Destroy(object);
}

}  // namespace game
