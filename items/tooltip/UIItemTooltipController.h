// The one item tooltip every item panel opens: the item's name, type, stat and set lines, class,
// weapon and grade lines, description, an optional custom and expiry line, and up to seven action
// buttons the calling panel sets. It is shown inside the panel that asked for it, placed beside the
// slot, kept on screen, and hidden by a press outside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/items/ItemData.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventHandlers.h"
#include "items/tooltip/ItemTooltipText.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemBase;
class UIItemBasev2;

// One action button of the tooltip and what it runs.
struct BtnActionData {
    engine::Handle<engine::ui::Button> _btn;
    std::function<void()> _action;
};

// Presses and drags on the tooltip stay with it: it sits inside the slot it describes, and must not
// count as a tap on that slot.
class UIItemTooltipController : public Singleton<UIItemTooltipController>,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler,
                                public engine::ui::IDragHandler {
public:
    using Action = std::function<void()>;

    // How long the placement beside the slot waits (real time) and how long the fade-in takes.
    static constexpr float kPlaceAfter = 0.05f;
    static constexpr float kFadeIn = 0.15f;

    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    engine::Handle<engine::ui::Text> _txtItemName;
    engine::Handle<engine::ui::Text> _txtItemGrade;
    engine::Handle<engine::ui::Text> _txtDuration;
    engine::Handle<engine::ui::Text> _txtDescription;
    engine::Handle<engine::ui::Text> _txtCustomMessage;
    engine::Handle<engine::ui::Text> _txtCustom;
    std::vector<engine::Handle<engine::ui::Text>> _txtStats;
    engine::Handle<engine::GameObject> _statContainer;
    std::vector<engine::Handle<engine::ui::Image>> _imgLines;
    TooltipColors _colors;
    BtnActionData _btnEquip;
    BtnActionData _btnRemove;
    BtnActionData _btnUnEquip;
    BtnActionData _btnExchange;
    BtnActionData _btnUseSelf;
    BtnActionData _btnUseTarget;
    BtnActionData _btnCustom;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    engine::Handle<engine::ui::Image> _imgItemBG;
    std::vector<engine::ui::SpritePtr> _itemBgSprites;
    engine::Handle<UIItemBasev2> _itemBase;
    engine::Handle<engine::GameObject> _defaultParent;
    std::vector<BtnActionData*> _buttons;
    engine::Handle<UIItemBase> _currentItem;
    bool _positioning = false;
    engine::TweenRef _positionTween;
    // The owner's name for the next tooltip only (rich text, escaped); empty: the local player's.
    std::string userName;

    void Show(engine::ui::RectTransform* host, UIItemBasev2& slot, const std::string& custom);
    void Show(engine::ui::RectTransform* host, UIItemBase& slot, const std::string& custom);
    void ShowTooltip(const ItemData* item, engine::ui::RectTransform* host, std::int32_t ignored,
                     const std::string& custom);

    void ShowEquipButton(Action action) { ShowButton(_btnEquip, std::move(action)); }
    void ShowUnEquipButton(Action action) { ShowButton(_btnUnEquip, std::move(action)); }
    void ShowExchangeButton(Action action) { ShowButton(_btnExchange, std::move(action)); }
    void ShowUseSelfButton(Action action) { ShowButton(_btnUseSelf, std::move(action)); }
    void ShowUseTargetButton(Action action) { ShowButton(_btnUseTarget, std::move(action)); }
    void ShowRemoveButton(Action action) { ShowButton(_btnRemove, std::move(action)); }
    void ShowCustomButton(const std::string& label, Action action);

    // The next free stat text takes the line; nothing happens when every one is in use.
    void AddNewLine(const std::string& text);
    void Hide();
    void SetDefaultParent();
    void SetPositionByPivotRight(engine::ui::RectTransform* target);

    bool IsShown() const;
    // The texts of the stat lines now shown, in order (for the run's lines and the tests).
    std::vector<std::string> ShownLines() const;

    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}

protected:
    void InitializeInstance() override;
    void Update() override;

private:
    void ShowButton(BtnActionData& button, Action action);
    void HideAllButtons();
    void LayoutAfterFrame(engine::Handle<engine::ui::RectTransform> host);
    void PlaceBeside(engine::ui::RectTransform* slot);
    void KeepOnScreen();
    TooltipViewer Viewer() const;

    std::uint64_t shownFrame_ = 0;
};

}  // namespace game
