// An on/off control; in a group, at most one member is on (and, unless the group allows
// switching off, exactly one once any is on).
#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    // Shown while on (its tint's alpha follows the value).
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    engine::Handle<ToggleGroup> group_;
    engine::Handle<Graphic> graphic_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    bool AnyTogglesOnExcept(const Toggle& except) const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every member off (even when switching off is not allowed).
    void SetAllTogglesOff(bool notify = true);

    // Without allowSwitchOff, a group whose members are all off turns its first member on.
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& on, bool notify);
    std::vector<Toggle*> Members() const;

    std::vector<engine::Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
