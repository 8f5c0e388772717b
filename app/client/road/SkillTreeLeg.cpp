/*
 * Drives the skill tree, the skill bar, the buff bar and the inventory through one fixed sequence,
 * a stage per call of Step. A press, a tap or a drag is made in one stage, and its result is
 * looked for in a later one, so slow answers only make the leg wait. The shout's skill record
 * links the stages: it tells when the skill is learnt, and it must be the same record that turns
 * up in the bar's slot. While a stage can't go on, why_ carries the reason that Waiting reports.
 */
#include "app/client/road/SkillTreeLeg.h"

#include <fmt/format.h>

#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillController.h"
#include "combat/buffs/UIBuffLineController.h"
#include "combat/skills/SkillController.h"
#include "combat/tree/UISkillInfo.h"
#include "combat/tree/UISkillTreeController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/UITaskBarController.h"
#include "items/inventory/UIInventoryController.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

// The task bar's Skills button, or the tree's own on a screen without a task bar.
engine::ui::Button* TreeButton(const game::UISkillTreeController* tree) {
    const game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    if (bar != nullptr && bar->_btnSkill) {
        return bar->_btnSkill.get();
    }
    // The result can be null even when a tree exists, so the caller tests it before pressing.
    return tree != nullptr ? tree->_btnOpenTree.get() : nullptr;
}

}  // namespace

ZoneLeg::Progress SkillTreeLeg::Step(ZoneLegContext& context) {
    game::UISkillTreeController* tree = game::UISkillTreeController::instanceSafely();
    game::UISkillController* bar = game::UISkillController::instanceSafely();
    game::SkillController* skills = game::SkillController::instanceSafely();
    game::MainPlayer* me = game::MainPlayer::Instance();
    game::SkillData* shout = skills != nullptr ? skills->GetSkill(kShout) : nullptr;
    // More than kItemSlot buttons means at least seven, which makes index 6 valid and with it the
    // shout's index 5. Both slots are read right after this check, whatever the stage.
    if (tree == nullptr || bar == nullptr || shout == nullptr || me == nullptr ||
        bar->ButtonCount() <= kItemSlot) {
        why_ = "the skill tree, the bar and the shout's record";
        return Progress::Waiting;
    }
    game::UISkillButton* shoutSlot = bar->SkillButtons()[kShoutSlot].get();
    game::UISkillButton* itemSlot = bar->SkillButtons()[kItemSlot].get();
    switch (stage_) {
        case Stage::OpenTree:
            // The button is pressed only if one was found; a missing button and a refused press
            // both leave the stage as it is for the next call.
            if (engine::ui::Button* open = TreeButton(tree);
                open != nullptr && context.press(&open->gameObject())) {
                context.say("road: presses Skills to open the skill tree");
                stage_ = Stage::PickCategory;
                return Progress::Acted;
            }
            return Progress::Waiting;
        case Stage::PickCategory:
            // Index 2 needs at least three category buttons, and the tree must be open before one
            // of them is pressed.
            if (!tree->IsOpen() || static_cast<int>(tree->_btnCategories.size()) <= kCategory) {
                why_ = "the skill tree to open";
                return Progress::Waiting;
            }
            if (!context.press(&tree->_btnCategories[kCategory]->gameObject())) {
                return Progress::Waiting;
            }
            // Names and upgrade buttons are counted from one lower than the category buttons:
            // button 2 goes with name 1 here and with upgrade button 1 in the next stage.
            context.say(fmt::format("road: the skill tree shows {} free points; picks {}",
                                    tree->_txtFreeSkillPoints->text(),
                                    game::UISkillTreeController::CategoryName(me->bClass, kCategory - 1)));
            stage_ = Stage::SpendPoint;
            return Progress::Acted;
        case Stage::SpendPoint: {
            const game::UISkillInfo* row = tree->ShownRow(kShout);
            const int upgrade = kCategory - 1;
            // The shout's row being shown is the sign that the picked category is on display.
            // Without this wait the upgrade button could be pressed before the tree had changed
            // over.
            if (row == nullptr || static_cast<int>(tree->_btnSkillUpgrade.size()) <= upgrade) {
                why_ = "the shout's row";
                return Progress::Waiting;
            }
            if (!context.press(&tree->_btnSkillUpgrade[static_cast<std::size_t>(upgrade)]->gameObject())) {
                why_ = "the upgrade button";
                return Progress::Waiting;
            }
            // The lock is reported as it stands right after the press. Whether the point has
            // counted is decided in AwaitPoint, not here.
            context.say(fmt::format("road: {} is {}; spends a point in its category", shout->Name,
                                    game::UISkillInfo::SkillLocked(shout) ? "locked" : "open"));
            stage_ = Stage::AwaitPoint;
            return Progress::Acted;
        }
        case Stage::AwaitPoint:
            // The skill record is the measure of success: once it no longer counts as locked the
            // shout can be dragged, so the drag is held back until then.
            if (game::UISkillInfo::SkillLocked(shout)) {
                why_ = "the server's skill points";
                return Progress::Waiting;
            }
            context.say(fmt::format("road: the server's points make {} learnt ({} free left)", shout->Name,
                                    tree->_txtFreeSkillPoints->text()));
            context.picture(RoadScreen::ZoneSkillTree);
            stage_ = Stage::Drag;
            return Progress::Acted;
        case Stage::Drag: {
            // The row is looked up again, since the one found in SpendPoint isn't kept between
            // calls.
            const game::UISkillInfo* row = tree->ShownRow(kShout);
            // The slot has to be reachable because it is where the drag ends; an open window over
            // it would catch the drop instead.
            if (row == nullptr || shoutSlot == nullptr ||
                !context.driver.IsReachable(shoutSlot->gameObject())) {
                why_ = "the shout's row and an empty slot in reach";
                return Progress::Waiting;
            }
            // Drag takes the object to grab and an offset, not an end point. With the row's centre
            // at (300, 400) and the slot's at (500, 100) the offset is (200, -300).
            context.driver.Drag(row->gameObject(), engine::ui::UiDriver::CenterOf(shoutSlot->gameObject()) -
                                                       engine::ui::UiDriver::CenterOf(row->gameObject()));
            // Slots are indexed from 0 but told from 1, so index 5 is reported as slot 6.
            context.say(
                fmt::format("road: drags {} onto slot {} of the skill bar", shout->Name, kShoutSlot + 1));
            stage_ = Stage::AwaitSlot;
            return Progress::Acted;
        }
        case Stage::AwaitSlot:
            // This compares pointers: the slot has to hold the very record that GetSkill returned,
            // so another skill in that slot doesn't pass.
            if (shoutSlot->GetSkillData() != shout) {
                why_ = "the shout to land on the bar";
                return Progress::Waiting;
            }
            stage_ = Stage::CloseTree;
            return Progress::Acted;
        case Stage::CloseTree: {
            game::UIWindow* window = tree->gameObject().GetComponent<game::UIWindow>();
            // The window is fetched from the tree's own object, and the stage advances only once
            // its close button has taken the press.
            if (window == nullptr || !context.press(ObjectOf(window->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("road: closes the skill tree");
            stage_ = Stage::UseShout;
            return Progress::Acted;
        }
        case Stage::UseShout:
            // The order matters: while the tree is open the test ends at IsOpen and the slot isn't
            // pressed at all. The press is tried only after the tree has gone.
            if (tree->IsOpen() || !context.press(&shoutSlot->gameObject())) {
                why_ = "the tree to close";
                return Progress::Waiting;
            }
            context.say(fmt::format("road: presses {} in slot {}", shout->Name, kShoutSlot + 1));
            stage_ = Stage::AwaitBuff;
            return Progress::Acted;
        case Stage::AwaitBuff: {
            const game::UIBuffLineController* buffs = game::UIBuffLineController::instanceSafely();
            // The buff is found under the same id as the skill, so an icon for kShout shows that
            // the press of the slot took effect.
            const game::UIBuffElement* icon = buffs != nullptr ? buffs->ElementOf(kShout) : nullptr;
            if (icon == nullptr) {
                why_ = "the shout's buff";
                return Progress::Waiting;
            }
            context.say(
                fmt::format("road: the buff bar shows {} with {} left", shout->Name,
                            icon->_txtRemainingTime ? icon->_txtRemainingTime->text() : std::string()));
            // The picture is taken in the step that first sees the icon, while the buff is sure to
            // be on the bar.
            context.picture(RoadScreen::ZoneBuffBar);
            stage_ = Stage::PressItem;
            return Progress::Acted;
        }
        case Stage::PressItem:
            // The slot is checked for an item first, because the message after the press reads the
            // item's name.
            if (itemSlot == nullptr || itemSlot->CurrentItemBase() == nullptr) {
                why_ = "the quick item on the bar";
                return Progress::Waiting;
            }
            if (!context.press(&itemSlot->gameObject())) {
                return Progress::Waiting;
            }
            context.say(fmt::format("road: presses the quick item {} in slot {}",
                                    itemSlot->CurrentItemBase()->Name, kItemSlot + 1));
            stage_ = Stage::AwaitEquip;
            return Progress::Acted;
        case Stage::AwaitEquip: {
            const game::UIInventoryController* bag = game::UIInventoryController::instanceSafely();
            const game::UserItemData* held =
                bag != nullptr ? bag->GetUserItem(game::UIInventoryController::LEFTHAND) : nullptr;
            // Any other item in the left hand keeps the leg waiting too. Only the shield's id ends
            // it, so an item that was worn before can't be mistaken for the result.
            if (held == nullptr || held->ItemID != kShield) {
                why_ = "the server to put the shield on";
                return Progress::Waiting;
            }
            context.say("road: the quick item is worn in the left hand");
            stage_ = Stage::Done;
            return Progress::Done;
        }
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
