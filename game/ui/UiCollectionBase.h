#pragma once
// The common base of the UI collections: a component that makes child views from one view
// template through its scope (so the children get their dependencies), places them under its
// root node and shows them. The families below it differ in how they keep, remove and reuse
// their views. A collection does not follow window states: hiding the window's view hides the
// collection's root, and the children with it.
//
// In scene data a collection names its template and root:
//   "RowList": {"viewTemplate": "Templates/Row", "collectionRoot": "Panel/Rows"}

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ui/IParametrizedView.h"
#include "game/ui/IUiView.h"
#include "game/ui/UiCollectionInterfaces.h"
#include "game/ui/ViewFactory.h"
#include "kit/di/Container.h"
#include "kit/di/Deps.h"
#include "kit/di/TypeName.h"

namespace game {

template <typename TView>
class UiCollectionBase : public engine::Component, public IUiCollectionBase<TView> {
public:
    static_assert(std::is_base_of_v<IUiView, TView> && std::is_base_of_v<engine::Component, TView>,
                  "a collection's view type is a component implementing IUiView");

    using InjectMethod = kit::di::Deps<kit::di::Container&>;

    UiCollectionBase() = default;
    /// A copy keeps the settings, not the views or the scope.
    UiCollectionBase(const UiCollectionBase& other)
        : engine::Component(other),
          _viewTemplate(other._viewTemplate),
          _collectionRoot(other._collectionRoot) {}

    template <typename TBuilder>
    static void Describe(TBuilder& t) {
        t.Field("viewTemplate", &UiCollectionBase::_viewTemplate);
        t.Field("collectionRoot", &UiCollectionBase::_collectionRoot);
    }

    /// Receives the scope that creates the views; called by the container.
    void Construct(kit::di::Container& container) { _container = &container; }

    /// The template is only read; it must outlive the collection's creations.
    void SetViewTemplate(const engine::GameObject& viewTemplate) {
        // Ref holds a mutable pointer; the collection never changes the template.
        _viewTemplate = const_cast<engine::GameObject*>(&viewTemplate);
    }
    void SetCollectionRoot(engine::Transform* root) { _collectionRoot = root; }
    engine::Transform* CollectionRoot() const { return _collectionRoot.Get(); }

protected:
    /// Re-parents a new (or reused) view under the root, keeping its local placement, and
    /// shows it.
    virtual void OnCreated(TView& view) {
        view.SetParent(_collectionRoot.Get());
        view.Show();
    }

    /// A new copy of the template made through the scope, at first under the root.
    TView& InstantiateView() {
        const engine::GameObject* viewTemplate = _viewTemplate.Get();
        if (viewTemplate == nullptr) {
            throw std::logic_error(Owner() +
                                   " has no view template; set viewTemplate in the scene data "
                                   "or call SetViewTemplate before creating views");
        }
        if (_container == nullptr) {
            throw std::logic_error(Owner() +
                                   " has no scope to create views with; inject the collection's "
                                   "object from its scope (InjectHierarchy) first");
        }
        return ViewFactory::InstantiateFor<TView>(*viewTemplate, *_container,
                                                  _collectionRoot.Get());
    }

    /// Calls the view's Parametrize with values.
    template <typename... TParams>
    void Parametrize(TView& view, const TParams&... values) const {
        if constexpr (sizeof...(TParams) > 0) {
            if constexpr (std::is_base_of_v<IParametrizedView<TParams...>, TView>) {
                static_cast<IParametrizedView<TParams...>&>(view).Parametrize(values...);
            } else {
                auto* parametrized = dynamic_cast<IParametrizedView<TParams...>*>(&view);
                if (parametrized == nullptr) {
                    throw std::logic_error(Owner() + " creates views with " +
                                           std::to_string(sizeof...(TParams)) + " values, but " +
                                           kit::di::TypeName<TView>() +
                                           " does not take them; implement the IParametrizedView "
                                           "of the collection's value types on the view");
                }
                parametrized->Parametrize(values...);
            }
        }
    }

    /// "The collection of <view type> on \"Path/To/Object\"", for messages.
    std::string Owner() const {
        return "The collection of " + kit::di::TypeName<TView>() + " on \"" +
               (HasGameObject() ? GetGameObject().Path() : std::string("(no object)")) + "\"";
    }

private:
    engine::Ref<engine::GameObject> _viewTemplate;
    engine::Ref<engine::Transform> _collectionRoot;
    kit::di::Container* _container = nullptr;
};

/// Finds view in views and returns its index, or throws the caller error of removing a view the
/// collection does not hold.
template <typename TView>
int IndexOfView(const std::vector<TView*>& views, const TView& view, const std::string& owner) {
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i] == &view) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument(owner + " does not hold the view on \"" +
                                view.GetGameObject().Path() + "\"; remove only its own views");
}

}  // namespace game
