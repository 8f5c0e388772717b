/*
 * Implements the three kinds of option row, toggle, slider and picker, and the functions that
 * build them. SetData ties a row to a key, loads and checks the stored value, shows it and fires
 * the change event, so whoever listens must subscribe before that call. Afterwards the control's
 * own input updates the value, fires the event and saves under the key. An empty key is not
 * written to. The Make functions build the child objects and fill in the members that SetData and
 * the value methods rely on.
 */
#include "hud/settings/UIValueChangers.h"

#include <algorithm>
#include <cmath>

#include "core/prefs/LocalPrefs.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

void UIToggleValueChanger::SetData(const std::string& title, const std::string& key, bool defaultValue) {
    engine::ui::Toggle* toggle = _toggle.get();
    // Binds only once, so calling SetData again changes the title, key and value without making
    // each click count twice.
    if (toggle != nullptr && !_listenerBound) {
        _listenerBound = true;
        engine::Handle<UIToggleValueChanger> self(this);
        toggle->onValueChanged.AddListener([self](bool on) {
            if (self)
                self->Changed(on);
        });
    }
    // The key is replaced before the toggle is set, so that a notification caused by SetIsOn is
    // saved under the new key and not the old one.
    _prefsKey = key;
    const bool value = key.empty() ? defaultValue : LocalPrefs::GetBool(key, defaultValue);
    if (toggle != nullptr)
        toggle->SetIsOn(value);
    if (_txtTitle)
        _txtTitle->SetText(title);
    // Called explicitly so that handlers hear the value even if the toggle already stood at it, or
    // if there is no toggle at all.
    Changed(toggle != nullptr ? toggle->isOn() : value);
}

bool UIToggleValueChanger::Value() const {
    return _toggle && _toggle->isOn();
}

// Handlers run before the value is saved. One that reads the same key from the store still finds
// the old value, so it should use its argument.
void UIToggleValueChanger::Changed(bool on) {
    OnValueChange.Invoke(on);
    if (!_prefsKey.empty())
        LocalPrefs::SetBool(_prefsKey, on);
}

void UISliderValueChanger::Awake() {
    BindSlider();
}

void UISliderValueChanger::BindSlider() {
    // A panel set up while hidden has not woken its changers yet, so set-up binds too.
    if (_listenerBound)
        return;
    // With no slider yet the flag stays false, and the next call tries again.
    if (engine::ui::Slider* slider = _slider.get()) {
        _listenerBound = true;
        engine::Handle<UISliderValueChanger> self(this);
        slider->onValueChanged.AddListener([self](float value) {
            if (self)
                self->Changed(value);
        });
    }
}

void UISliderValueChanger::SetData(const std::string& title, const std::string& key, float min, float max,
                                   float defaultValue) {
    BindSlider();
    _prefsKey = key;
    engine::ui::Slider* slider = _slider.get();
    if (_txtTitle)
        _txtTitle->SetText(title);
    float stored = LocalPrefs::GetFloat(key, defaultValue);
    // A value written by hand or by an older range must not reach the handlers unchecked.
    if (!std::isfinite(stored))
        stored = defaultValue;
    // The finite check has to come first, because clamping leaves NaN as it is. For a range of 0.5
    // to 1, a stored 3 becomes 1. The minimum must not exceed the maximum.
    stored = std::clamp(stored, min, max);
    // Without a slider the handlers still get the stored value, so the option works even if it
    // cannot be shown.
    if (slider == nullptr) {
        OnValueChange.Invoke(stored);
        return;
    }
    // The stored value was read before the limits move, so nothing the slider does to its value
    // meanwhile can replace it. Raising the maximum first also avoids crossed limits when the new
    // range lies higher: going from 0-1 to 50-200 minimum first would briefly give 50 and 1.
    slider->SetMaxValue(max);
    slider->SetMinValue(min);
    slider->SetValue(stored);
    // Reports what the slider really holds after its own adjustments. The event is fired directly
    // and not through Changed, so this line saves nothing.
    OnValueChange.Invoke(slider->value());
}

float UISliderValueChanger::Value() const {
    return _slider ? _slider->value() : 0.f;
}

void UISliderValueChanger::SetValue(float value) {
    if (_slider)
        _slider->SetValue(value);
}

void UISliderValueChanger::Changed(float value) {
    OnValueChange.Invoke(value);
    if (!_prefsKey.empty())
        LocalPrefs::SetFloat(_prefsKey, value);
}

void UINextPrevValueChanger::Awake() {
    engine::Handle<UINextPrevValueChanger> self(this);
    engine::ui::WireClick(_btnNext, self, &UINextPrevValueChanger::Next);
    engine::ui::WireClick(_btnPrev, self, &UINextPrevValueChanger::Previous);
}

void UINextPrevValueChanger::SetData(const std::string& title, const std::string& key,
                                     std::vector<std::string> options, int defaultIndex) {
    _prefsKey = key;
    _selectedIndex = LocalPrefs::GetInt(key, defaultIndex);
    if (_txtTitle)
        _txtTitle->SetText(title);
    _options = std::move(options);
    // Done after the options are in place, since they set the upper bound. A stored 9 with five
    // options becomes 4; with no options the bound is 0 and so is the index.
    _selectedIndex = std::clamp(_selectedIndex, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    Refresh();
}

// Stops at the last option instead of wrapping round. Refresh runs even then, so handlers can be
// called again with an unchanged index.
void UINextPrevValueChanger::Next() {
    _selectedIndex = std::min(_selectedIndex + 1, std::max(0, static_cast<int>(_options.size()) - 1));
    Refresh();
}

void UINextPrevValueChanger::Previous() {
    _selectedIndex = std::max(_selectedIndex - 1, 0);
    Refresh();
}

// Saves before it fires the event, the reverse of the toggle and the slider, so a handler here
// finds the new index in the store.
void UINextPrevValueChanger::Refresh() {
    if (_txtValue)
        _txtValue->SetText(GetValue());
    if (!_prefsKey.empty())
        LocalPrefs::SetInt(_prefsKey, _selectedIndex);
    OnValueChanged.Invoke(_selectedIndex);
}

std::string UINextPrevValueChanger::GetValue() const {
    // Index 0 is out of range when there are no options, and the text is then empty.
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_options.size()))
        return {};
    return _options[static_cast<std::size_t>(_selectedIndex)];
}

namespace {

using engine::GameObject;
using engine::Vector2;

// Fills the left half of the row. In a row 400 wide it is 200 wide and centred at -100, so it runs
// from -200 to 0.
engine::ui::Text* Title(GameObject& row, Vector2 size) {
    return engine::ui::MakeLabel(row, "Title", {size.x * 0.5f, size.y}, {-size.x * 0.25f, 0.f}, 18.f,
                                 theme::Text().Aligned(engine::ui::TextAnchor::MiddleLeft));
}

}  // namespace

UIToggleValueChanger* MakeToggleChanger(GameObject& parent, const std::string& name, Vector2 size,
                                        Vector2 position) {
    GameObject* row = engine::ui::MakeChild(parent, name, size, position);
    auto* changer = row->AddComponent<UIToggleValueChanger>();
    changer->_txtTitle = Title(*row, size);
    // A square as high as the row, flush with the right edge: for 400 x 40 it is centred at 180
    // and covers 160 to 200.
    changer->_toggle = engine::ui::MakeToggle(*row, "Toggle", "", {size.y, size.y},
                                              {size.x * 0.5f - size.y * 0.5f, 0.f}, theme::Checkbox());
    return changer;
}

UISliderValueChanger* MakeSliderChanger(GameObject& parent, const std::string& name, Vector2 size,
                                        Vector2 position) {
    GameObject* row = engine::ui::MakeChild(parent, name, size, position);
    // The slider is made before the changer wakes, so the changer finds it to listen to.
    GameObject* track =
        engine::ui::MakeChild(*row, "Slider", {size.x * 0.45f, size.y * 0.45f}, {size.x * 0.25f, 0.f});
    theme::AddGauge(*track);
    auto* slider = track->AddComponent<engine::ui::Slider>();
    GameObject* fill = engine::ui::MakeStretchedChild(*track, "Fill");
    // Takes no pointer hits itself, so it does not get in the way of the track beneath it.
    engine::ui::AddImage(*fill, palette::kGold)->SetRaycastTarget(false);
    slider->SetFillRect(engine::ui::RectTransform::Of(*fill));
    auto* changer = row->AddComponent<UISliderValueChanger>();
    changer->_slider = slider;
    changer->_txtTitle = Title(*row, size);
    return changer;
}

UINextPrevValueChanger* MakeNextPrevChanger(GameObject& parent, const std::string& name, Vector2 size,
                                            Vector2 position) {
    GameObject* row = engine::ui::MakeChild(parent, name, size, position);
    const engine::ui::ButtonStyle arrows = theme::Button(theme::Action::Normal, 18.f);
    const float arrow = size.y;
    auto* prev = engine::ui::MakeButton(*row, "btnPrev", "<", {arrow, arrow},
                                        {size.x * 0.05f + arrow * 0.5f, 0.f}, arrows);
    auto* next = engine::ui::MakeButton(*row, "btnNext", ">", {arrow, arrow},
                                        {size.x * 0.5f - arrow * 0.5f, 0.f}, arrows);
    auto* changer = row->AddComponent<UINextPrevValueChanger>();
    changer->_btnPrev = prev;
    changer->_btnNext = next;
    changer->_txtTitle = Title(*row, size);
    // Fits exactly between the arrows. For 400 x 40 the left arrow covers 20 to 60 and the right
    // one 160 to 200, and this label is 100 wide, centred at 110. The row must be wide enough for
    // 0.45 of its width to exceed two arrows.
    changer->_txtValue = engine::ui::MakeLabel(*row, "Value", {size.x * 0.45f - 2.f * arrow, size.y},
                                               {size.x * 0.275f, 0.f}, 18.f, theme::Text());
    return changer;
}

}  // namespace game
