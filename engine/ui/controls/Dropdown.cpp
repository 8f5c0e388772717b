/*
 * Keeps a chosen index into a list of options and mirrors it in a caption, and builds the pop-up
 * list from scratch on each opening. A click toggles Show and Hide; picking an item closes the
 * list and then goes through Set, which clamps the index, refreshes the caption and notifies. The
 * pop-up objects hang under the root canvas, not under the dropdown, so the dropdown must remove
 * them itself when it is disabled or destroyed. An open list is not rebuilt when the options
 * change.
 */
#include "engine/ui/controls/Dropdown.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"

namespace engine::ui {
namespace {

// The list sorts at 30000 and its click catcher at 29999, so the items stay above the catcher.
constexpr int kListSortingOrder = 30000;

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // A shorter list can leave the old index out of range: with value_ 5 and three new options
    // this picks 2 and notifies. It must run before anything reads options_[value_].
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        options_.push_back({t, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Goes back to 0 without raising onValueChanged, unlike SetOptions.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // Empty options give 0, since std::clamp needs an upper bound no lower than its lower one.
    int clamped = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) {
        RefreshShownValue();
        return;
    }
    value_ = clamped;
    RefreshShownValue();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_ = t;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Indexing needs no check here because value_ is kept inside the options whenever there are
    // any.
    const OptionData* shown = options_.empty() ? nullptr : &options_[static_cast<size_t>(value_)];
    if (Text* t = captionText_.get()) {
        t->SetText(shown ? shown->text : "");
    }
    if (Image* i = captionImage_.get()) {
        i->SetSprite(shown ? shown->image : nullptr);
        i->gameObject().SetActive(shown && shown->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) {
        if (IsExpanded()) {
            Hide();
        } else {
            Show();
        }
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) {
        return;
    }
    RectTransform* own = RectTransform::Of(gameObject());
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!own || !canvas) {
        return;
    }
    Canvas* root = canvas->rootCanvas();
    RectTransform* rootRect = RectTransform::Of(root->gameObject());
    if (!rootRect) {
        return;
    }
    float scale = root->EffectiveScaleFactor();
    Rect ownScreen = own->worldRect();
    // World sizes are in screen pixels and the list is sized in canvas units, hence the division:
    // 60 pixels at scale 2 make 30 units.
    float height = (itemHeight > 0.f ? itemHeight : ownScreen.height / scale);
    float width = ownScreen.width / scale;
    float fontSize = itemFontSize > 0.f ? itemFontSize : (captionText_ ? captionText_->fontSize() : 14.f);

    Engine::BuildScope scope;
    // A full-screen catcher under the list closes it on a click anywhere else.
    GameObject* blocker = GameObject::Create("Blocker", &root->gameObject());
    auto* blockerRect = blocker->AddComponent<RectTransform>();
    blockerRect->StretchToParent();
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    blockerCanvas->SetSortingOrder(kListSortingOrder - 1);
    auto* blockerImage = blocker->AddComponent<Image>();
    blockerImage->SetColor(Color::clear());
    auto* blockerButton = blocker->AddComponent<Button>();
    // The listeners hold a handle, not a bare this, because the objects they sit on live outside
    // the dropdown's own hierarchy.
    engine::Handle<Dropdown> self(this);
    blockerButton->onClick.AddListener([self] {
        if (self) {
            self->Hide();
        }
    });
    blocker_ = blocker;

    GameObject* list = GameObject::Create("Dropdown List", &root->gameObject());
    auto* listRect = list->AddComponent<RectTransform>();
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    list->AddComponent<Image>()->SetColor(listColor);
    listRect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    listRect->SetPivot({0.f, 1.f});
    float listHeight = height * static_cast<float>(options_.size());
    listRect->SetSizeDelta({width, listHeight});
    // Below the dropdown; above it when there is no room below.
    float top = ownScreen.yMin();
    // With four items of 30 units at scale 2 the list is 240 pixels tall. If the dropdown spans y
    // 200 to 260, 200 - 240 is below 0, so the list's top goes to 260 + 240 = 500.
    if (top - listHeight * scale < 0.f) {
        top = ownScreen.yMax() + listHeight * scale;
    }
    listRect->SetPosition({ownScreen.xMin(), top, 0.f});
    list_ = list;
    items_.clear();
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options_[i].text, list);
        auto* itemRect = item->AddComponent<RectTransform>();
        itemRect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        itemRect->SetPivot({0.5f, 1.f});
        itemRect->SetSizeDelta({0.f, height});
        // Items hang from the list's top edge: at height 30, item 2 sits at -60.
        itemRect->SetAnchoredPosition({0.f, -height * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->SetColor(static_cast<int>(i) == value_ ? selectedItemColor : itemColor);
        auto* button = item->AddComponent<Button>();
        int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (self) {
                // Closing first means onValueChanged listeners already see the dropdown collapsed.
                self->Hide();
                self->SetValue(index);
            }
        });
        GameObject* label = GameObject::Create("Item Label", item);
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->StretchToParent();
        labelRect->SetOffsetMin({10.f, 0.f});
        labelRect->SetOffsetMax({-10.f, 0.f});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->SetFontSize(fontSize);
        text->SetColor(itemTextColor);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetSupportRichText(false);
        // The label takes no pointer hits, so a press lands on the item behind it.
        text->SetRaycastTarget(false);
        items_.emplace_back(item);
    }
}

void Dropdown::Hide() {
    Engine* engine = Engine::Current();
    for (GameObject* o : {list_.get(), blocker_.get()}) {
        if (o && engine) {
            // Deactivating first hides the object at once, whenever the destruction itself takes
            // effect.
            o->SetActive(false);
            engine->Destroy(o);
        }
    }
    // Handles are dropped even without an engine, so IsExpanded turns false in either case.
    list_.reset();
    blocker_.reset();
    items_.clear();
}

std::vector<GameObject*> Dropdown::ListItems() const {
    std::vector<GameObject*> out;
    for (const auto& h : items_) {
        if (h) {
            out.push_back(h.get());
        }
    }
    return out;
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace engine::ui
