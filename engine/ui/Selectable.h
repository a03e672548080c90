#pragma once
// The base of every interactive control: its selection state (normal, highlighted, pressed,
// selected, disabled) driven by the pointer, the selection and its interactable flag (and the
// canvas groups above it), shown by tinting its target graphic with a fade; and keyboard and
// game-pad navigation to the nearest control in a direction.
//
// The state is Disabled when the control is not interactable, else Pressed while the primary
// button is held on it, else Selected while it is the selected object, else Highlighted while
// the pointer is over it, else Normal. Pointer events and selection re-evaluate it; switching
// the interactable flag, or a canvas group above changing, applies it too.
//
// Navigation (FindSelectableOnLeft and friends): Explicit mode answers its set neighbour; a
// mode that includes the direction's axis searches: from the point on this control's edge in
// the direction, every other interactable, navigable control whose centre lies ahead scores
// dot / squared distance (dot: the offset's length along the direction), the best score wins;
// with wrap-around in a horizontal or vertical mode, when nothing lies ahead the control
// furthest behind is taken (score -dot x squared distance).
//
// Everything a derived control may refine is virtual, so a game's own controls layer on this.

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/NamedEnumField.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;
class SceneRuntime;
class Selectable;

enum class ESelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

enum class ETransition { None = 0, ColorTint = 1 };

/// Navigation modes are flags: Automatic is Horizontal | Vertical.
enum class ENavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

template <>
struct EnumNames<ETransition> {
    static constexpr std::array<std::pair<std::string_view, ETransition>, 2> Items{{
        {"None", ETransition::None},
        {"ColorTint", ETransition::ColorTint},
    }};
};
template <>
struct FieldTraits<ETransition> : NamedEnumTraits<ETransition> {};
template <>
struct EnumNames<ENavigationMode> {
    static constexpr std::array<std::pair<std::string_view, ENavigationMode>, 5> Items{{
        {"None", ENavigationMode::None},
        {"Horizontal", ENavigationMode::Horizontal},
        {"Vertical", ENavigationMode::Vertical},
        {"Automatic", ENavigationMode::Automatic},
        {"Explicit", ENavigationMode::Explicit},
    }};
};
template <>
struct FieldTraits<ENavigationMode> : NamedEnumTraits<ENavigationMode> {};

/// The tints of the selection states, multiplied by colorMultiplier, and the fade between them.
struct ColorBlock {
    Color NormalColor = Color::White();
    Color HighlightedColor = Color::FromRgba8(245, 245, 245);
    Color PressedColor = Color::FromRgba8(200, 200, 200);
    /// The control keeps its colour when selected: the ring and the size mark the selection.
    Color SelectedColor = Color::White();
    Color DisabledColor = Color::FromRgba8(200, 200, 200, 128);
    float ColorMultiplier = 1.0f;
    /// Seconds of real time a tint change takes.
    float FadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
    /// In files: normalColor, highlightedColor, pressedColor, selectedColor, disabledColor,
    /// colorMultiplier, fadeDuration.
    static void Describe(RecordBuilder<ColorBlock>& r);
};

struct Navigation {
    ENavigationMode Mode = ENavigationMode::Automatic;
    /// Horizontal and vertical modes wrap to the far end when nothing lies ahead.
    bool WrapAround = false;
    /// Explicit mode's neighbours.
    Ref<Selectable> SelectOnUp;
    Ref<Selectable> SelectOnDown;
    Ref<Selectable> SelectOnLeft;
    Ref<Selectable> SelectOnRight;

    /// In files: mode, wrapAround, selectOnUp, selectOnDown, selectOnLeft, selectOnRight.
    static void Describe(RecordBuilder<Navigation>& r);
};

class Selectable : public DerivedComponent<Selectable, Component>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    static constexpr std::string_view TypeName = "Selectable";
    /// How much larger a selected control is drawn than at rest.
    static constexpr float DefaultSelectedScale = 1.08f;
    /// Width in canvas units of the ring drawn inside a selected rounded control's edge.
    static constexpr float SelectedRingWidth = 7.0f;
    static constexpr Color SelectedRingColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// In files: interactable, transition, targetGraphic, colors, navigation, selectedScale.
    static void Describe(TypeBuilder<Selectable>& t) { DescribeSelectable(t); }
    template <typename D>
    static void DescribeSelectable(TypeBuilder<D>& t) {
        t.Field("interactable", &Selectable::_interactable);
        t.Field("transition", &Selectable::_transition);
        t.Field("targetGraphic", &Selectable::_targetGraphic);
        t.Field("colors", &Selectable::_colors);
        t.Field("navigation", &Selectable::_navigation);
        t.Field("selectedScale", &Selectable::_selectedScale);
    }

    Selectable();
    Selectable(const Selectable& other);
    ~Selectable() override;

    /// The control's own flag; IsInteractable also asks the canvas groups above.
    bool Interactable() const { return _interactable; }
    /// Switching it off while selected deselects the control; the state follows at once.
    void SetInteractable(bool value);
    /// The own flag and every canvas group above allow interaction.
    virtual bool IsInteractable() const;
    /// Enabled, on an active object in a live scene.
    bool IsActive() const { return IsActiveAndEnabled(); }

    ETransition Transition() const { return _transition; }
    void SetTransition(ETransition transition) { _transition = transition; }
    /// The graphic the tints go to (by default the first graphic on the control's object).
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    /// The selected look's scale factor on the control's own transform (1: no scaling).
    float SelectedScale() const { return _selectedScale; }
    void SetSelectedScale(float scale) { _selectedScale = scale; }
    const Navigation& GetNavigation() const { return _navigation; }
    void SetNavigation(const Navigation& navigation) { _navigation = navigation; }

    /// The state the control shows now.
    ESelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _isPointerInside; }
    bool IsPointerDown() const { return _isPointerDown; }
    bool HasSelection() const { return _hasSelection; }

    /// Makes this the selected object (nothing happens while a selection is being made).
    void Select();

    virtual Selectable* FindSelectableOnLeft();
    virtual Selectable* FindSelectableOnRight();
    virtual Selectable* FindSelectableOnUp();
    virtual Selectable* FindSelectableOnDown();
    /// The standard directional search in world space (see the top of this file).
    virtual Selectable* FindSelectable(Vector3 direction);

    /// Every enabled selectable on an active object of the runtime's scenes, in scene order.
    static std::vector<Selectable*> AllSelectables(SceneRuntime& runtime);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    /// Selects the neighbour found in the move's direction, if it is active.
    void OnMove(AxisEventData& eventData) override;

protected:
    /// Shows state: tints the target graphic (at once when instant). Derived controls add to it.
    virtual void DoStateTransition(ESelectionState state, bool instant);
    /// Applies the current state with a fade, when the control is active and interactable.
    void EvaluateAndTransitionToSelectionState();
    /// Clears pointer and selection flags and shows the normal tint at once.
    virtual void InstantClearState();
    /// Sets eventData's selection to target when target is active.
    void Navigate(AxisEventData& eventData, Selectable* target);
    /// The point on rect's edge in direction (local space), from the centre.
    static Vector3 GetPointOnRectEdge(const RectTransform* rect, Vector2 direction);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Notices canvas groups above changing and applies the state.
    void Update() override;

    EventSystem* CurrentEventSystem() const;
    /// The world rotation of the control's rectangle: navigation directions turn with it.
    Quaternion GetRectTransformRotation() const;

private:
    void StartColorTween(Color target, bool instant);
    // The tint alone cannot mark a selection on every background, so it also grows.
    void ApplySelectedScale(ESelectionState state);
    void ApplySelectedRing(bool selected);

    bool _interactable = true;
    ETransition _transition = ETransition::ColorTint;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    Navigation _navigation;
    float _selectedScale = DefaultSelectedScale;
    Vector3 _restScale = Vector3::One();
    bool _scaled = false;
    float _restOutlineWidth = 0.0f;
    Color _restOutlineColor;
    bool _ringShown = false;

    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;
    bool _lastInteractable = true;
};

}  // namespace engine
