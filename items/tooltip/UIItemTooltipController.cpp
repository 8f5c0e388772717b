/*
 * Runs a single reusable item tooltip: fills its widgets, places it beside a slot and closes it
 * again. Show clears the buttons and calls ShowTooltip, which writes the composed text into a
 * fixed pool of lines and places the tooltip while still transparent. LayoutAfterFrame then fades
 * it in and starts the delayed final placement. Callers add buttons after Show, because Show
 * removes them. Update keeps the tooltip on screen and closes it on a press elsewhere. Delayed
 * steps hold handles and check them, since the tooltip or the slot may be gone by then.
 */
#include "items/tooltip/UIItemTooltipController.h"

#include <type_traits>

#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "items/widgets/UIItemBase.h"
#include "items/widgets/UIItemBasev2.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

// A missing part is skipped. Components have no active state of their own here, so they are
// switched through the object they sit on; the choice is made at compile time because a GameObject
// is that object itself.
template <class T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* p = part.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            p->SetActive(shown);
        } else {
            p->gameObject().SetActive(shown);
        }
    }
}

void Rebuild(engine::ui::RectTransform* rect) {
    if (rect != nullptr) {
        engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    }
}

}  // namespace

// Has to run once before the tooltip is used: it fills `_buttons`, which HideAllButtons walks, and
// it attaches the click listeners. It leaves the tooltip and its buttons hidden.
void UIItemTooltipController::InitializeInstance() {
    engine::Handle<UIItemTooltipController> self(this);
    if (engine::ui::Button* close = _btnClose.get()) {
        close->onClick.AddListener([self] {
            if (UIItemTooltipController* t = self.get()) {
                t->Hide();
            }
        });
    }
    _buttons = {&_btnEquip,   &_btnRemove,    &_btnUnEquip, &_btnExchange,
                &_btnUseSelf, &_btnUseTarget, &_btnCustom};
    for (BtnActionData* data : _buttons) {
        engine::ui::Button* button = data->_btn.get();
        if (button == nullptr) {
            continue;
        }
        // The action first, then the tooltip goes: an action may open a prompt over it.
        button->onClick.AddListener([data] {
            if (data->_action) {
                // Runs a copy because the action may open the tooltip again, and HideAllButtons
                // would then clear `_action` while it is still executing.
                auto action = data->_action;
                action();
            }
        });
        button->onClick.AddListener([self] {
            if (UIItemTooltipController* t = self.get()) {
                t->Hide();
            }
        });
        button->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

// A `userName` set beforehand replaces only the name; class, level and stats still come from the
// local player. With no player present they stay 0, so stat requirements on show appear in red.
TooltipViewer UIItemTooltipController::Viewer() const {
    TooltipViewer viewer;
    viewer.name = userName;
    if (const MainPlayer* me = MainPlayer::Instance()) {
        if (viewer.name.empty()) {
            viewer.name = me->strName;
        }
        viewer.bClass = me->bClass;
        viewer.level = me->bLevel.Value();
        for (std::size_t i = 0; i < viewer.stats.size() && i < me->Stats.size(); ++i) {
            viewer.stats[i] = me->Stats[i].Value();
        }
    }
    return viewer;
}

// Also false when the tooltip is active itself but something above it is hidden.
bool UIItemTooltipController::IsShown() const {
    return gameObject().activeInHierarchy();
}

// Drops the actions along with the buttons, so an action meant for the previous item cannot run
// for the next one.
void UIItemTooltipController::HideAllButtons() {
    for (BtnActionData* data : _buttons) {
        data->_action = nullptr;
        SetShown(data->_btn, false);
    }
}

// Call this after Show, which clears the buttons. The layout is rebuilt because another button can
// change the tooltip's size.
void UIItemTooltipController::ShowButton(BtnActionData& button, Action action) {
    button._action = std::move(action);
    SetShown(button._btn, true);
    Rebuild(_rectTransform.get());
}

void UIItemTooltipController::ShowCustomButton(const std::string& label, Action action) {
    if (engine::ui::Text* caption = _txtCustom.get()) {
        caption->SetText(label);
    }
    ShowButton(_btnCustom, std::move(action));
}

void UIItemTooltipController::Show(engine::ui::RectTransform* host, UIItemBasev2& slot,
                                   const std::string& custom) {
    HideAllButtons();
    ShowTooltip(slot.ItemData.get(), host, 0, custom);
    // ShowTooltip does not report whether it showed anything, so the item is checked again. The
    // expiry line must come after it, since ShowTooltip hides the whole line pool first.
    if (slot.iExpireTime() > 0 && slot.ItemData) {
        AddNewLine(UIExtensions::Colorize("Expiration  : " + ItemTooltipText::ExpiryText(slot.iExpireTime()),
                                          engine::Color::yellow()));
        // An item without stat lines has had this container hidden, and the expiry line inside it
        // would stay invisible.
        SetShown(_statContainer, true);
    }
}

void UIItemTooltipController::Show(engine::ui::RectTransform* host, UIItemBase& slot,
                                   const std::string& custom) {
    HideAllButtons();
    // Remembers the slot the tooltip was opened for, until Hide clears it.
    _currentItem = engine::Handle<UIItemBase>(&slot);
    ShowTooltip(slot.ItemData.get(), host, 0, custom);
    if (slot.UserItemData && slot.UserItemData->iExpireTime > 0 && slot.ItemData) {
        AddNewLine(UIExtensions::Colorize(
            "Expiration  : " + ItemTooltipText::ExpiryText(slot.UserItemData->iExpireTime),
            engine::Color::yellow()));
        SetShown(_statContainer, true);
    }
}

void UIItemTooltipController::ShowTooltip(const ItemData* item, engine::ui::RectTransform* host, std::int32_t,
                                          const std::string& custom) {
    // An empty slot changes nothing here: a tooltip already open stays open with its old text,
    // though Show has already taken its buttons away.
    if (item == nullptr || item->ID == 0) {
        return;
    }
    if (UIItemBasev2* picture = _itemBase.get()) {
        picture->SetItemData(item->ID, 1, 0);
    }
    // Cancels the final placement still pending from an earlier slot, which would otherwise move
    // the tooltip back beside that one.
    _positioning = false;
    _positionTween.Kill();
    HideAllButtons();
    for (const auto& line : _imgLines) {
        SetShown(line, false);
    }
    for (const auto& text : _txtStats) {
        SetShown(text, false);
    }

    const ItemTooltipText text = ItemTooltipText::Compose(*item, Viewer(), _colors);
    // A name set for this tooltip (another player's items) must not follow onto the next one.
    userName.clear();
    // The index is never negative, so only the upper end is checked; without a sprite for it the
    // previous picture stays.
    if (engine::ui::Image* bg = _imgItemBG.get();
        bg != nullptr && text.backgroundIndex < static_cast<std::int32_t>(_itemBgSprites.size())) {
        bg->SetSprite(_itemBgSprites[static_cast<std::size_t>(text.backgroundIndex)]);
    }
    if (engine::ui::Text* name = _txtItemName.get()) {
        name->SetText(text.name);
    }
    if (engine::ui::Text* type = _txtItemGrade.get()) {
        type->SetText(text.typeLine);
    }
    if (engine::ui::Text* line = _txtCustomMessage.get()) {
        line->SetText(custom);
        line->gameObject().SetActive(!custom.empty());
    }
    SetShown(_txtDuration, false);

    std::size_t used = 0;
    for (const TooltipLine& line : text.lines) {
        if (used >= _txtStats.size()) {
            break;  // the pool is full: the rest is dropped
        }
        if (engine::ui::Text* t = _txtStats[used].get()) {
            t->SetText(line.text);
            t->SetColor(line.color);
            t->gameObject().SetActive(true);
        }
        ++used;
    }
    const bool statBlock = used > 0;
    SetShown(_statContainer, statBlock);
    // The first two dividers belong to the stat block and go with it; the later ones are shown for
    // every item.
    for (std::size_t i = 0; i < _imgLines.size(); ++i) {
        SetShown(_imgLines[i], i >= 2 || statBlock);
    }
    if (engine::ui::Text* description = _txtDescription.get()) {
        description->SetText(text.description);
    }

    if (host != nullptr) {
        gameObject().SetParent(&host->gameObject(), false);
    }
    // Stays transparent until LayoutAfterFrame, so the provisional position is not seen.
    if (engine::ui::CanvasGroup* group = _canvasGroup.get()) {
        group->SetAlpha(0.f);
    }
    gameObject().SetActive(true);
    // Update compares against this frame so that the opening press is not taken for a press
    // outside.
    shownFrame_ = engine::Time::frameCount();
    Rebuild(_rectTransform.get());
    PlaceBeside(host);
    engine::Handle<engine::ui::RectTransform> hostHandle(host);
    engine::Handle<UIItemTooltipController> self(this);
    engine::Tweens::DelayedCall(
        *this, 0.f,
        [self, hostHandle] {
            if (UIItemTooltipController* t = self.get()) {
                t->LayoutAfterFrame(hostHandle);
            }
        },
        true);
}

void UIItemTooltipController::LayoutAfterFrame(engine::Handle<engine::ui::RectTransform> host) {
    if (engine::ui::CanvasGroup* group = _canvasGroup.get()) {
        // Showing the tooltip again during a fade would leave two tweens writing the same alpha.
        // The new fade starts from the current alpha, which ShowTooltip has set to 0.
        engine::Tweens::KillTweensOf(*group);
        engine::Handle<engine::ui::CanvasGroup> handle(group);
        engine::Tweens::Float(group->alpha(), 1.f, kFadeIn,
                              [handle](float a) {
                                  if (engine::ui::CanvasGroup* g = handle.get()) {
                                      g->SetAlpha(a);
                                  }
                              })
            .SetTarget(*group)
            .SetUpdate(true);
    }
    Rebuild(_rectTransform.get());
    // If the slot has gone meanwhile, the tooltip keeps its first position.
    if (engine::ui::RectTransform* target = host.get()) {
        SetPositionByPivotRight(target);
    }
}

// While `_positioning` is set, Update leaves the position alone. Killing the earlier call first
// means only the latest target is used.
void UIItemTooltipController::SetPositionByPivotRight(engine::ui::RectTransform* target) {
    _positionTween.Kill();
    _positioning = true;
    engine::Handle<engine::ui::RectTransform> targetHandle(target);
    engine::Handle<UIItemTooltipController> self(this);
    _positionTween = engine::Tweens::DelayedCall(
        *this, kPlaceAfter,
        [self, targetHandle] {
            UIItemTooltipController* t = self.get();
            if (t == nullptr) {
                return;
            }
            // Placement comes before the screen check, which needs the final rectangle. If the
            // target is gone, PlaceBeside does nothing, but the flag is still cleared so Update
            // resumes its own check.
            t->PlaceBeside(targetHandle.get());
            t->_positioning = false;
            t->KeepOnScreen();
        },
        true);
}

void UIItemTooltipController::PlaceBeside(engine::ui::RectTransform* slot) {
    engine::ui::RectTransform* rect = _rectTransform.get();
    if (slot == nullptr || rect == nullptr) {
        return;
    }
    // Its right edge a little left of the slot, its top level with the slot's top: never under the
    // finger that tapped the slot.
    const engine::ui::Rect s = slot->worldRect();
    const engine::ui::Rect r = rect->worldRect();
    const engine::Vector3 pivot = rect->position();
    // Moves the pivot by the distance between the edges, so it works for any pivot. With the
    // slot's left edge at 400, the tooltip's right edge at 600 and the pivot at 500, the new x is
    // 500 + 390 - 600 = 290, which puts the right edge at 390.
    rect->SetPosition({pivot.x + (s.xMin() - 10.f) - r.xMax(), pivot.y + s.yMax() - r.yMax(), pivot.z});
}

// Shifts the tooltip by exactly the overhang: on a screen 1000 wide, a right edge at 1040 gives dx
// = -40. The position is written only when something sticks out, as this runs on most frames.
void UIItemTooltipController::KeepOnScreen() {
    engine::ui::RectTransform* rect = _rectTransform.get();
    if (rect == nullptr) {
        return;
    }
    const engine::ui::Rect r = rect->worldRect();
    const float width = engine::ui::Screen::width();
    const float height = engine::ui::Screen::height();
    float dx = 0.f;
    float dy = 0.f;
    if (r.xMin() < 0.f) {
        dx = -r.xMin();
    } else if (r.xMax() > width) {
        dx = width - r.xMax();
    }
    if (r.yMax() > height) {
        dy = height - r.yMax();
    } else if (r.yMin() < 0.f) {
        dy = -r.yMin();
    }
    if (dx != 0.f || dy != 0.f) {
        const engine::Vector3 p = rect->position();
        rect->SetPosition({p.x + dx, p.y + dy, p.z});
    }
}

void UIItemTooltipController::Update() {
    if (!_positioning) {
        KeepOnScreen();
    }
    // The press that opened the tooltip does not close it.
    if (!engine::Input::GetMouseButtonDown(0) || engine::Time::frameCount() == shownFrame_) {
        return;
    }
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events == nullptr) {
        return;
    }
    const auto hits = events->RaycastAll(engine::Input::mouseDownPosition(0));
    // Only the first hit counts, so something lying over the tooltip is outside it, and so is a
    // press that hits nothing. A press on a child keeps the tooltip open, which its buttons need
    // to receive their click.
    const bool onTooltip =
        !hits.empty() && hits.front().gameObject != nullptr &&
        (hits.front().gameObject == &gameObject() || hits.front().gameObject->IsChildOf(gameObject()));
    if (!onTooltip) {
        gameObject().SetActive(false);
    }
}

// Takes the first unused line of the pool; when all are in use the text is dropped. The line's own
// colour is reset to white, as it may still carry that of an earlier stat.
void UIItemTooltipController::AddNewLine(const std::string& text) {
    for (const auto& handle : _txtStats) {
        engine::ui::Text* line = handle.get();
        // Asks for the line's own state, because the container may be hidden and lines in use
        // would then look free.
        if (line != nullptr && !line->gameObject().activeSelf()) {
            line->SetText(text);
            line->SetColor(engine::Color::white());
            line->gameObject().SetActive(true);
            Rebuild(_rectTransform.get());
            return;
        }
    }
}

void UIItemTooltipController::Hide() {
    _currentItem = {};
    gameObject().SetActive(false);
}

// ShowTooltip leaves the tooltip as a child of the last host; this moves it back under its default
// parent and hides it.
void UIItemTooltipController::SetDefaultParent() {
    if (engine::GameObject* parent = _defaultParent.get()) {
        gameObject().SetParent(parent, false);
    }
    gameObject().SetActive(false);
}

// Returns the used lines in pool order, including an added expiry line. It goes by each line's own
// state, so the last lines are still returned after Hide.
std::vector<std::string> UIItemTooltipController::ShownLines() const {
    std::vector<std::string> lines;
    for (const auto& handle : _txtStats) {
        if (const engine::ui::Text* line = handle.get(); line != nullptr && line->gameObject().activeSelf()) {
            lines.push_back(line->text());
        }
    }
    return lines;
}

}  // namespace game
