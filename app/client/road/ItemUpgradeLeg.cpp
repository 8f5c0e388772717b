/*
 * Takes the character to the anvil and through one upgrade, one stage per Step. Walking uses the
 * movement stick, and the rest goes through the buttons of the choice panel, the upgrade window
 * and its confirmation box. The item and the scroll are taken from fixed bag slots by way of the
 * window's own widgets, while the outcome is read from the player's real bag. The item's id is
 * stored when it is placed, because a different id in that slot is how the result is noticed.
 */
#include "app/client/road/ItemUpgradeLeg.h"

#include <fmt/format.h>

#include "core/items/ItemsController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/widgets/UICustomButtonController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/inventory/UIInventoryController.h"
#include "items/upgrade/UIItemUpgradeController.h"
#include "items/upgrade/UIItemUpgradeSelect.h"
#include "items/widgets/UIItemBasev2.h"
#include "world/interact/WorldInteractables.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

using Progress = ZoneLeg::Progress;

// Asks for the state in the hierarchy, so an object under a hidden parent counts as hidden even if
// it is active itself.
bool Shown(const engine::GameObject& object) {
    return object.activeInHierarchy();
}

// The number stands in for the name when the table is absent or has no such item.
std::string ItemName(int32_t id) {
    game::ItemsController* items = game::ItemsController::instance();
    game::ItemDataPtr item = items != nullptr ? items->GetItem(id) : nullptr;
    return item ? item->Name : fmt::format("item {}", id);
}

// The window's own bag widget over `slot`, or null.
game::UIItemBasev2* BagWidget(const game::UIItemUpgradeController& window, int32_t slot) {
    // The widgets are numbered from 0 and the bag slots from kBagFirst, so slot kBagFirst + 3 is
    // widget 3. A slot below kBagFirst gives a negative difference that turns into a huge unsigned
    // index, and the one bounds test rejects it too.
    const auto index = static_cast<std::size_t>(slot - game::UIInventoryController::kBagFirst);
    return index < window._inventoryItems.size() ? window._inventoryItems[index].get() : nullptr;
}

// Reads the player's inventory rather than the upgrade window's widgets, so it shows what the
// character really holds. No bag or no record gives 0.
int32_t BagItem(int32_t slot) {
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    const game::UserItemData* item = bag != nullptr ? bag->GetUserItem(slot) : nullptr;
    return item != nullptr ? item->ItemID : 0;
}

int32_t BagCount(int32_t slot) {
    game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
    const game::UserItemData* item = bag != nullptr ? bag->GetUserItem(slot) : nullptr;
    return item != nullptr ? item->Count : 0;
}

// The box's accepting button, whichever of its two the box shows.
engine::GameObject* AcceptButton(const game::UIMessageBox& box) {
    // The OK button is tried first, and a hidden or absent one is passed over. The cast takes away
    // the const of the loop variable, since the press needs an object it can change.
    for (const auto* button : {box._btnOK.get(), box._btnConfirm.get()}) {
        if (button != nullptr && Shown(button->gameObject())) {
            return &const_cast<engine::ui::Button*>(button)->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

std::string ItemUpgradeLeg::Waiting() const {
    switch (stage_) {
        case Stage::WalkToAnvil:
            return "the walk to the anvil";
        case Stage::PressOpen:
            return "the anvil's Open button";
        case Stage::PickItemUpgrade:
            return "the upgrade choice and its item upgrade button";
        case Stage::PlaceItem:
        case Stage::PlaceScroll:
            return "the item and the scroll in the upgrade window";
        case Stage::ReadQuote:
            return "the upgrade's rate and cost";
        case Stage::PressUpgrade:
        case Stage::Confirm:
            return "the upgrade button and its confirmation";
        case Stage::AwaitResult:
            return "the upgrade's result";
        case Stage::Close:
            return "the upgrade window's close";
        case Stage::Done:
            break;
    }
    return "nothing";
}

// The player must be in the game and all the controllers present at every stage, the walk
// included; otherwise the stage is kept and the leg waits.
ZoneLeg::Progress ItemUpgradeLeg::Step(ZoneLegContext& context) {
    game::MainPlayer* me = game::MainPlayer::Instance();
    game::UICustomButtonController* button = game::UICustomButtonController::instanceSafely();
    game::UIItemUpgradeSelect* select = game::UIItemUpgradeSelect::instance();
    game::UIItemUpgradeController* window = game::UIItemUpgradeController::instance();
    if (me == nullptr || !me->IsInGame || button == nullptr || select == nullptr || window == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::WalkToAnvil: {
            game::MagicAnvilInteractable* anvil =
                engine::FindFirstObjectOfType<game::MagicAnvilInteractable>();
            if (anvil == nullptr) {
                return Progress::Waiting;
            }
            // Arrival is judged by the action button, not by distance: it must offer a click and
            // have this very anvil as its source. The stick is released at that moment, or the
            // character would go on walking while the windows are used.
            if (button->Source.get() == anvil && button->hasClickAction()) {
                stick_.Release();
                context.say("upgrade: stands at the anvil");
                stage_ = Stage::PressOpen;
                return Progress::Acted;
            }
            const engine::Vector3 at = anvil->transform().position();
            if (!stick_.Toward(me->transform().position(), at)) {
                return Progress::Waiting;
            }
            // The stick is steered again in every step because the character's position changes,
            // but the walk is told only once, with the distance at its start.
            if (!told_) {
                told_ = true;
                context.say(fmt::format("upgrade: holds the movement stick toward the anvil ({:.1f} away)",
                                        engine::Vector3::Distance(me->transform().position(), at)));
            }
            return Progress::Acted;
        }
        case Stage::PressOpen:
            if (!context.press(ObjectOf(button->_btn))) {
                return Progress::Waiting;
            }
            context.say("upgrade: presses Open");
            stage_ = Stage::PickItemUpgrade;
            return Progress::Acted;
        case Stage::PickItemUpgrade:
            // The choice panel must be visible and its button present before the press, as it
            // opens only in answer to the anvil's Open.
            if (!Shown(select->gameObject()) || !select->_btnItemUpgrade ||
                !context.press(&select->_btnItemUpgrade->gameObject())) {
                return Progress::Waiting;
            }
            context.say("upgrade: picks the item upgrade");
            stage_ = Stage::PlaceItem;
            return Progress::Acted;
        // Placing works the same for both, so the stages share the code and differ only in the
        // slot they read and the stage they lead to.
        case Stage::PlaceItem:
        case Stage::PlaceScroll: {
            const int32_t slot = stage_ == Stage::PlaceItem ? kItemSlot : kScrollSlot;
            game::UIItemBasev2* widget = Shown(window->gameObject()) ? BagWidget(*window, slot) : nullptr;
            // Skips nothing: a hidden window, a missing widget or one without an item all mean
            // waiting, so the scroll can't be placed before the item.
            if (widget == nullptr || widget->ItemID() == 0 || !context.press(&widget->gameObject())) {
                return Progress::Waiting;
            }
            // A widget has to be pressed twice, in two separate steps. The first press brings the
            // counter to 1 and leaves the stage unchanged; the second brings it to 2 and places
            // the item. The reset to 0 lets the scroll start its own two presses.
            if (++presses_ < 2) {
                return Progress::Acted;
            }
            presses_ = 0;
            context.say(fmt::format("upgrade: places {} from bag slot {}", ItemName(widget->ItemID()), slot));
            if (stage_ == Stage::PlaceItem) {
                // Stored before the upgrade is started, as AwaitResult compares the bag slot with
                // it.
                itemBefore_ = widget->ItemID();
                stage_ = Stage::PlaceScroll;
            } else {
                stage_ = Stage::ReadQuote;
            }
            return Progress::Acted;
        }
        case Stage::ReadQuote:
            // A rate of "-" means there is no quote to read yet. Waiting for a real one also keeps
            // the Upgrade button from being pressed before the quote has been told and pictured.
            if (!window->_txtUpgradeRate || window->_txtUpgradeRate->text() == "-" ||
                !window->_txtNeedCoins) {
                return Progress::Waiting;
            }
            context.say(fmt::format("upgrade: rate {}, cost {} coins", window->_txtUpgradeRate->text(),
                                    window->_txtNeedCoins->text()));
            context.picture(RoadScreen::ZoneUpgrade);
            stage_ = Stage::PressUpgrade;
            return Progress::Acted;
        case Stage::PressUpgrade:
            if (!context.press(ObjectOf(window->_btnOK))) {
                return Progress::Waiting;
            }
            context.say("upgrade: presses Upgrade");
            stage_ = Stage::Confirm;
            return Progress::Acted;
        case Stage::Confirm: {
            // The box is taken from the window's own handle, so another message box that happens
            // to be open is not confirmed instead.
            game::UIMessageBox* box = window->_confirmBox.get();
            engine::GameObject* accept =
                box != nullptr && Shown(box->gameObject()) ? AcceptButton(*box) : nullptr;
            if (accept == nullptr || !context.press(accept)) {
                return Progress::Waiting;
            }
            context.say("upgrade: confirms");
            stage_ = Stage::AwaitResult;
            return Progress::Acted;
        }
        case Stage::AwaitResult: {
            const int32_t now = BagItem(kItemSlot);
            // The id in the item's slot must have changed and the window's two animation flags
            // must be clear. An upgrade that turned item 100 into 101 still waits while either
            // flag is set. An emptied slot reads as 0 and counts as a change.
            if (now == itemBefore_ || window->_isLinePlaying || window->_coversClosed) {
                return Progress::Waiting;
            }
            const game::UIItemBasev2* result = window->_resultItemBase.get();
            context.say(fmt::format("upgrade: the anvil gives {} (result slot {})", ItemName(now),
                                    result != nullptr ? ItemName(result->ItemID()) : "empty"));
            context.say(fmt::format("upgrade: the bag's slot {} holds {}, slot {} holds {} scrolls",
                                    kItemSlot, ItemName(now), kScrollSlot, BagCount(kScrollSlot)));
            stage_ = Stage::Close;
            return Progress::Acted;
        }
        case Stage::Close:
            // Closes the frame by a direct call, not by a button press, and ends the leg in the
            // same step without waiting for the window to vanish.
            if (game::UIWindow* frame = window->gameObject().GetComponent<game::UIWindow>()) {
                frame->Close();
            }
            context.say("upgrade: closes the upgrade window");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
