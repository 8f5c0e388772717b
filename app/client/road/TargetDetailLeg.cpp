/*
 * Selects a nearby player by tapping on the world, then reads what the interface shows about that
 * player: the detail panel, the worn equipment and one item's tooltip. Selecting needs only the
 * units and the camera, so Step hands that stage to Select before it asks for the two window
 * controllers. From then on each call runs one stage, and the leg waits for windows to settle
 * before it reads them. The name kept at the selection is used by Waiting while the equipment is
 * on its way.
 */
#include "app/client/road/TargetDetailLeg.h"

#include <fmt/format.h>

#include "core/items/ItemsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/RichText.h"
#include "engine/world/Camera.h"
#include "hud/target/UIOtherCharacterInfoController.h"
#include "hud/target/UITargetDetailController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitController.h"

namespace app {

namespace {

using Progress = ZoneLeg::Progress;

// The nearest other player who is no enemy.
game::PlayerBase* NearestFriend(const game::MainPlayer& me) {
    game::UnitController* units = game::UnitController::instance();
    if (units == nullptr) {
        return nullptr;
    }
    // A null best stands for "none yet", so the first match is taken whatever its distance. Of two
    // players equally far away the one met first stays.
    game::PlayerBase* best = nullptr;
    float bestDistance = 0.f;
    for (const auto& [id, handle] : units->Units()) {
        // The cast gives null both for an empty handle and for a unit that isn't a player, so one
        // test drops them together with the player itself and enemies.
        auto* player = dynamic_cast<game::PlayerBase*>(handle.get());
        if (player == nullptr || player == &me || me.IsEnemy(player)) {
            continue;
        }
        const float distance = (player->transform().position() - me.transform().position()).magnitude();
        if (best == nullptr || distance < bestDistance) {
            best = player;
            bestDistance = distance;
        }
    }
    return best;
}

// An unset handle counts as not shown, so a missing button is reported like a hidden one.
bool Shown(const engine::Handle<engine::ui::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
}

std::string ItemName(int32_t id) {
    game::ItemsController* items = game::ItemsController::instance();
    const game::ItemDataPtr item = items != nullptr ? items->GetItem(id) : nullptr;
    // An item without a record is still told, by its number, so that the list of worn items has no
    // gaps.
    return item ? item->Name : fmt::format("item {}", id);
}

}  // namespace

std::string TargetDetailLeg::Waiting() const {
    switch (stage_) {
        case Stage::Select:
            return "another player to tap and select";
        case Stage::ReadPanel:
            return "the target detail panel beside the target bar";
        case Stage::AskEquipment:
            return "the panel's equipment button";
        case Stage::ReadEquipment:
            return "the server's answer with " + name_ + "'s equipment";
        case Stage::TouchItem:
        case Stage::ReadTooltip:
            return "the tooltip of a worn item";
        case Stage::Close:
            return "the equipment window to close";
        case Stage::Done:
            break;
    }
    return "nothing";
}

Progress TargetDetailLeg::Select(ZoneLegContext& context) {
    game::MainPlayer* me = game::MainPlayer::Instance();
    const engine::Camera* camera = engine::Camera::main();
    // The nearest player is worked out again on every call. If somebody else comes closer before
    // the selection is made, the taps and the check below move to that player.
    game::PlayerBase* other = me != nullptr ? NearestFriend(*me) : nullptr;
    if (other == nullptr || camera == nullptr) {
        return Progress::Waiting;
    }
    // This comes before the tap limit, so a selection that has worked is noticed at once and no
    // further tap is sent.
    if (me->SelectedTarget() == other) {
        name_ = other->strName;
        context.say(fmt::format("target detail: {} ({}) is the target", name_, other->SocketID));
        stage_ = Stage::ReadPanel;
        return Progress::Acted;
    }
    const auto now = std::chrono::steady_clock::now();
    // A tap needs time to become a selection. The limit keeps a call on every frame from sending a
    // stream of taps meanwhile.
    if (now - lastTap_ < kTapEvery) {
        return Progress::Waiting;
    }
    // The unit's position is raised by 1 before it is projected, so the tap is aimed at the body
    // and not at the ground point it stands on.
    const engine::Vector3 at =
        camera->WorldToScreenPoint(other->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f});
    // A depth of zero or less means the point isn't in front of the camera, and its x and y would
    // be no place to tap. lastTap_ isn't touched here, so the next call may tap straight away.
    if (at.z <= 0.0f) {
        return Progress::Waiting;
    }
    context.driver.Tap({at.x, at.y});
    lastTap_ = now;
    context.say(fmt::format("target detail: taps {} at ({:.0f}, {:.0f})", other->strName, at.x, at.y));
    return Progress::Acted;
}

Progress TargetDetailLeg::Step(ZoneLegContext& context) {
    if (stage_ == Stage::Select) {
        return Select(context);
    }
    game::UITargetDetailController* panel = game::UITargetDetailController::instanceSafely();
    game::UIOtherCharacterInfoController* window = game::UIOtherCharacterInfoController::instanceSafely();
    if (panel == nullptr || window == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        // Never reached, as Select was dealt with above; the case keeps the switch complete over
        // the stages.
        case Stage::Select:
            break;
        case Stage::ReadPanel:
            // The panel can be active and still folded, so both are needed before its buttons are
            // read.
            if (!panel->gameObject().activeInHierarchy() || !panel->Expanded()) {
                return Progress::Waiting;
            }
            // The parts are joined as they are, each optional one bringing its own comma. With
            // only the party button shown the text is "an invitation, no equipment".
            context.say(fmt::format("target detail: the panel offers {}{}{}",
                                    Shown(panel->_btnSendParty) ? "an invitation, " : "",
                                    Shown(panel->_btnWhisper) ? "a message, " : "",
                                    Shown(panel->_btnCharacterInfo) ? "the equipment" : "no equipment"));
            context.picture(RoadScreen::ZoneTargetDetail);
            stage_ = Stage::AskEquipment;
            return Progress::Acted;
        case Stage::AskEquipment:
            if (!context.press(ObjectOf(panel->_btnCharacterInfo))) {
                return Progress::Waiting;
            }
            stage_ = Stage::ReadEquipment;
            return Progress::Acted;
        case Stage::ReadEquipment: {
            // The window has to be up, the answer has to be in and the opening movement has to be
            // over. Reading sooner could report empty slots as "nothing" worn.
            if (!window->IsShown() || panel->WaitingForEquipment() || !window->_window ||
                window->_window->IsAniming()) {
                return Progress::Waiting;
            }
            std::string worn;
            for (std::size_t i = 0; i < window->_itemBases.size(); ++i) {
                const game::UIItemBasev2* slot = window->_itemBases[i].get();
                // An item id of 0 marks an empty slot. The index i goes into the text, so the slot
                // numbers here count from 0.
                if (slot != nullptr && slot->ItemID() != 0) {
                    worn +=
                        fmt::format("{}{} in slot {}", worn.empty() ? "" : ", ", ItemName(slot->ItemID()), i);
                }
            }
            context.say(fmt::format("target detail: {} wears {}",
                                    window->_txtCharacterName ? window->_txtCharacterName->text() : "?",
                                    worn.empty() ? "nothing" : worn));
            context.picture(RoadScreen::ZoneOtherCharacterInfo);
            stage_ = Stage::TouchItem;
            return Progress::Acted;
        }
        case Stage::TouchItem:
            for (const auto& slot : window->_itemBases) {
                if (slot && slot->ItemID() != 0) {
                    // Only the first worn item is pressed. If it refuses, the leg waits and tries
                    // the same one again rather than going on to the next slot.
                    if (!context.press(&slot->gameObject())) {
                        return Progress::Waiting;
                    }
                    stage_ = Stage::ReadTooltip;
                    return Progress::Acted;
                }
            }
            // Nothing worn: no tooltip to read.
            stage_ = Stage::Close;
            return Progress::Acted;
        case Stage::ReadTooltip: {
            game::UIItemTooltipController* tooltip = game::UIItemTooltipController::instanceSafely();
            // While the tooltip is still being positioned it is treated as not ready, even though
            // it is shown already.
            if (tooltip == nullptr || !tooltip->IsShown() || tooltip->_positioning) {
                return Progress::Waiting;
            }
            const engine::ui::Text* title = tooltip->_txtItemName.get();
            // The title may carry rich text tags, for instance for a colour, which are stripped so
            // that the message holds the plain name.
            context.say("target detail: the tooltip reads " +
                        engine::ui::StripRichText(title != nullptr ? title->text() : std::string()));
            stage_ = Stage::Close;
            return Progress::Acted;
        }
        case Stage::Close:
            if (window->IsShown()) {
                // The close button is left alone during the window's movement. The result of the
                // press isn't used: the stage stays here and presses again until the window is no
                // longer shown, and that alone ends the leg.
                if (window->_window && !window->_window->IsAniming() && window->_window->_btnClose) {
                    context.press(&window->_window->_btnClose->gameObject());
                }
                return Progress::Waiting;
            }
            context.say("target detail: the equipment window is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
