// The three controls every local option is made of: a check box, a slider and
// an option picker, each bound to one key of LocalPrefs. Set-up reads the key
// (a missing key is stored with its default), hands the value to the change
// handlers at once and stores every later change immediately.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIToggleValueChanger : public engine::Component {
public:
    engine::Event<bool> OnValueChange;
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Text> _txtTitle;
    // Empty: the value lives in memory only.
    std::string _prefsKey;
    bool _listenerBound = false;

    void SetData(const std::string& title, const std::string& key, bool defaultValue);
    bool Value() const;

private:
    void Changed(bool on);
};

class UISliderValueChanger : public engine::Component {
public:
    engine::Event<float> OnValueChange;
    engine::Handle<engine::ui::Slider> _slider;
    engine::Handle<engine::ui::Text> _txtTitle;
    std::string _prefsKey;

    // A stored value outside min..max is brought into the range before it is applied.
    void SetData(const std::string& title, const std::string& key, float min, float max, float defaultValue);
    float Value() const;
    void SetValue(float value);

protected:
    void Awake() override;

private:
    void BindSlider();
    void Changed(float value);
    bool _listenerBound = false;
};

class UINextPrevValueChanger : public engine::Component {
public:
    engine::Handle<engine::ui::Button> _btnNext;
    engine::Handle<engine::ui::Button> _btnPrev;
    engine::Handle<engine::ui::Text> _txtTitle;
    engine::Handle<engine::ui::Text> _txtValue;
    engine::Event<int> OnValueChanged;
    std::vector<std::string> _options;
    int _selectedIndex = 0;
    std::string _prefsKey;

    // A stored index outside the options (an older option list) is kept within them.
    void SetData(const std::string& title, const std::string& key, std::vector<std::string> options,
                 int defaultIndex);
    // No wrap-around: at either end the index stays, but is stored and raised again.
    void Next();
    void Previous();
    void Refresh();
    int Value() const { return _selectedIndex; }
    std::string GetValue() const;

protected:
    void Awake() override;
};

// The three controls as rows of `size` under `parent`, in the game's theme.
UIToggleValueChanger* MakeToggleChanger(engine::GameObject& parent, const std::string& name,
                                        engine::Vector2 size, engine::Vector2 position);
UISliderValueChanger* MakeSliderChanger(engine::GameObject& parent, const std::string& name,
                                        engine::Vector2 size, engine::Vector2 position);
UINextPrevValueChanger* MakeNextPrevChanger(engine::GameObject& parent, const std::string& name,
                                            engine::Vector2 size, engine::Vector2 position);

}  // namespace game
