/*
 * Switches a toggle on or off and keeps the members of a group exclusive. Changes run through
 * Toggle::Set, which asks the group whether switching off is allowed and, on switching on, has the
 * group turn the others off through their own Set. The group holds its toggles by handle and
 * judges its rules only by the members that Members returns.
 */
#include "engine/ui/controls/Toggle.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) {
        return;
    }
    if (ToggleGroup* old = group_.get()) {
        old->Unregister(*this);
    }
    group_ = group;
    if (group) {
        group->Register(*this);
        // The newcomer wins: if it is on, the members already there are switched off and their
        // listeners told.
        if (isOn_ && isActiveAndEnabled()) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) {
        Color t = g->tint();
        t.a = isOn_ ? 1.f : 0.f;
        g->SetTint(t);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    // The group's rules apply only while both the group and this object are active; otherwise the
    // toggle changes freely.
    ToggleGroup* group = group_.get();
    bool grouped = group && group->isActiveAndEnabled() && gameObject().activeInHierarchy();
    if (grouped && !on && !group->allowSwitchOff && !group->AnyTogglesOnExcept(*this)) {
        return;  // the last one on in a group that must keep one on stays on
    }
    // Must be set before the group is notified. When B is switched on while A is on, A's own Set
    // looks for another member that is on, finds B and agrees to go off; with the old value still
    // here, A would refuse. A's listeners therefore hear false before B's hear true.
    isOn_ = on;
    ShowGraphic();
    if (grouped && on) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) {
        g->Unregister(*this);
    }
}

// Inactive, disabled or dying toggles do not count, so a hidden one that is on cannot satisfy the
// rule that one stays on. The result is a separate list, so listeners may register or unregister
// toggles while a caller loops over it.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_) {
        if (Toggle* t = h.get();
            t && !t->destroyPending() && t->gameObject().activeInHierarchy() && t->enabled()) {
            out.push_back(t);
        }
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members()) {
        if (t->isOn()) {
            return true;
        }
    }
    return false;
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle& except) const {
    for (Toggle* t : Members()) {
        if (t != &except && t->isOn()) {
            return true;
        }
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members()) {
        if (t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool saved = allowSwitchOff;
    // Lifted for the loop, since the last member on would otherwise refuse to go off.
    allowSwitchOff = true;
    for (Toggle* t : Members()) {
        t->Set(false, notify);
    }
    allowSwitchOff = saved;
}

void ToggleGroup::Start() {
    auto members = Members();
    if (!allowSwitchOff && !members.empty() && !AnyTogglesOn()) {
        // The first is the earliest registered among the active members, and its listeners are
        // notified.
        members.front()->SetIsOn(true);
    }
}

void ToggleGroup::Register(Toggle& t) {
    // Dead handles are swept out here, and registering twice leaves a single entry in its old
    // place, which keeps the order Start relies on.
    std::erase_if(toggles_, [](const engine::Handle<Toggle>& h) { return !h; });
    for (const auto& h : toggles_) {
        if (h.get() == &t) {
            return;
        }
    }
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&t](const engine::Handle<Toggle>& h) { return !h || h.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : Members()) {
        if (t != &on) {
            t->Set(false, notify);
        }
    }
}

}  // namespace engine::ui
