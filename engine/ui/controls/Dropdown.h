// A control showing one of several options; a click opens the option list over everything
// else, and picking an option (or clicking outside the list) closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    UiEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged on a change.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i) { captionImage_ = i; }

    // Look of the option list.
    Color listColor{1.f, 1.f, 1.f, 1.f};
    Color itemColor{1.f, 1.f, 1.f, 1.f};
    Color selectedItemColor{0.8f, 0.85f, 1.f, 1.f};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1.f};
    float itemHeight = 0.f;    // 0: the dropdown's own height
    float itemFontSize = 0.f;  // 0: the caption's size

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The list's option buttons while it is shown, in option order (for tests and scripts).
    std::vector<GameObject*> ListItems() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    engine::Handle<Text> captionText_;
    engine::Handle<Image> captionImage_;
    engine::Handle<GameObject> list_;
    engine::Handle<GameObject> blocker_;
    std::vector<engine::Handle<GameObject>> items_;
};

}  // namespace engine::ui
