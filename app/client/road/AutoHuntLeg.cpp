#include "app/client/road/AutoHuntLeg.h"

#include <fmt/format.h>

#include "combat/genie/GenieController.h"
#include "combat/genie/UIGenieDetail.h"
#include "combat/genie/UIGenieRightTop.h"
#include "combat/tree/UISkillInfo.h"
#include "combat/tree/UISkillTreeController.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputQueue.h"
#include "engine/ui/events/UiDriver.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

// What the road drops on the companion's slots: the warrior's attacks, then its two potions.
struct Drop {
    int32_t skill;
    const char* slots;  // "attack" or "potion"
    std::size_t index;
};
constexpr Drop kDrops[] = {
    {105040, "attack", 0}, {105001, "attack", 1}, {105010, "attack", 2},
    {490010, "potion", 0}, {490011, "potion", 1},
};

// The warriors' attack skills.
constexpr int kAttackCategory = 1;

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out.empty() ? "nobody" : out;
}

}  // namespace

std::string AutoHuntLeg::Waiting() const {
    switch (stage_) {
        case Stage::OpenDetail:
            return "the companion's detail button";
        case Stage::Drop:
            return "the companion's slots";
        case Stage::BasicAttack:
            return "the companion's basic attack option";
        case Stage::Close:
            return "the companion panel's close button";
        case Stage::Start:
            return "the companion's start button";
        case Stage::AwaitStart:
            return "the server to start the companion";
        case Stage::Hunt:
            return "the companion's hunt";
        case Stage::Stop:
            return "the companion's stop button";
        case Stage::AwaitStop:
            return "the server to stop the companion";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress AutoHuntLeg::Step(ZoneLegContext& context) {
    game::GenieController* genie = game::GenieController::instanceSafely();
    game::UIGenieRightTop* widget = game::UIGenieRightTop::instanceSafely();
    game::UIGenieDetail* detail = game::UIGenieDetail::instance();
    game::MainPlayer* me = game::MainPlayer::Instance();
    if (genie == nullptr || widget == nullptr || detail == nullptr || me == nullptr || !widget->Shown()) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::OpenDetail:
            if (!context.press(ObjectOf(widget->_btnDetail))) {
                return Progress::Waiting;
            }
            context.say("road: opens the companion's detail panel");
            stage_ = Stage::Drop;
            return Progress::Acted;
        case Stage::Drop: {
            if (!detail->IsShown()) {
                return Progress::Waiting;
            }
            if (dropped_ == std::size(kDrops)) {
                stage_ = Stage::BasicAttack;
                return Progress::Acted;
            }
            const Drop& drop = kDrops[dropped_];
            const auto& areas =
                std::string(drop.slots) == "attack" ? detail->_attackSkillAreas : detail->_hpMpSkillAreas;
            game::UIGenieSkillArea* slot = drop.index < areas.size() ? areas[drop.index].get() : nullptr;
            game::SkillDataPtr skill = game::GenieController::FindSkill(drop.skill);
            if (slot == nullptr || skill == nullptr) {
                return Progress::Waiting;
            }
            if (slot->CurrentSkillData == skill) {
                if (!dragging_) {
                    context.say(fmt::format("road: {} slot {} already holds {}", drop.slots, drop.index + 1,
                                            skill->Name));
                }
                dragging_ = false;
                ++dropped_;
                return Progress::Acted;
            }
            // Attacks come from the skill tree the panel opened beside it: its attack category, then a
            // drag from the skill's row onto the slot.
            if (std::string(drop.slots) == "attack") {
                game::UISkillTreeController* tree = game::UISkillTreeController::instanceSafely();
                if (tree == nullptr || !tree->IsOpen() ||
                    static_cast<int>(tree->_btnCategories.size()) <= kAttackCategory) {
                    return Progress::Waiting;
                }
                if (tree->SelectedCategory != kAttackCategory) {
                    return context.press(&tree->_btnCategories[kAttackCategory]->gameObject())
                               ? Progress::Acted
                               : Progress::Waiting;
                }
                const game::UISkillInfo* row = tree->ShownRow(drop.skill);
                if (dragging_ || row == nullptr || !context.driver.IsReachable(slot->gameObject())) {
                    return Progress::Waiting;
                }
                context.driver.Drag(row->gameObject(), engine::ui::UiDriver::CenterOf(slot->gameObject()) -
                                                           engine::ui::UiDriver::CenterOf(row->gameObject()));
                dragging_ = true;
                context.say(fmt::format("road: drags {} from the skill tree onto the companion's {} slot {}",
                                        skill->Name, drop.slots, drop.index + 1));
                return Progress::Acted;
            }
            // The pointer comes to rest on the slot, then the drag from the bag ends there.
            if (game::UIGenieDetail::GenieSkillArea.get() != slot) {
                if (!hovering_) {
                    if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) {
                        events->queue().Push(engine::ui::InputEvent::MouseMove(
                            engine::ui::UiDriver::CenterOf(slot->gameObject())));
                    }
                    hovering_ = true;
                }
                return Progress::Waiting;
            }
            hovering_ = false;
            detail->DropOnHoveredSlot(skill);
            context.say(fmt::format("road: drops {} on the companion's {} slot {}", skill->Name, drop.slots,
                                    drop.index + 1));
            ++dropped_;
            return Progress::Acted;
        }
        case Stage::BasicAttack: {
            engine::ui::Toggle* toggle = detail->BasicAttackToggle.get();
            if (toggle == nullptr) {
                return Progress::Waiting;
            }
            if (!toggle->isOn()) {
                // A person ticks the box at the start of the line.
                engine::GameObject* box = toggle->gameObject().Find("Box");
                if (!context.press(box != nullptr ? box : &toggle->gameObject())) {
                    return Progress::Waiting;
                }
                context.say("road: ticks the companion's basic attack between skills");
                return Progress::Acted;
            }
            std::string names;
            for (const auto& skill : genie->AttackSkills) {
                if (skill) {
                    names += (names.empty() ? "" : ", ") + skill->Name;
                }
            }
            context.say(
                fmt::format("road: the companion's attack slots hold {}; basic attack between skills on",
                            names.empty() ? "nothing" : names));
            context.picture(RoadScreen::ZoneAutoHuntDetail);
            stage_ = Stage::Close;
            return Progress::Acted;
        }
        case Stage::Close:
            if (!context.press(ObjectOf(detail->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("road: closes the companion's detail panel");
            stage_ = Stage::Start;
            return Progress::Acted;
        case Stage::Start:
            if (detail->IsShown() || !context.press(ObjectOf(widget->_btnStart))) {
                return Progress::Waiting;
            }
            context.say(
                fmt::format("road: presses Start on the companion ({} minutes left)", widget->GenieTime));
            stage_ = Stage::AwaitStart;
            return Progress::Acted;
        case Stage::AwaitStart:
            if (!game::GenieController::GenieStarted) {
                return Progress::Waiting;
            }
            startedAt_ = std::chrono::steady_clock::now();
            context.say(fmt::format("road: the companion hunts within {:.0f} of ({:.1f}, {:.1f})",
                                    genie->AttackRange(), genie->GenieStartPosition.x,
                                    genie->GenieStartPosition.z));
            stage_ = Stage::Hunt;
            return Progress::Acted;
        case Stage::Hunt:
            if (!game::GenieController::GenieStarted) {
                context.say("road: the companion stopped by itself");
                stage_ = Stage::AwaitStop;
                return Progress::Acted;
            }
            if (!pictured_ && genie->Done().attacks > 0) {
                pictured_ = true;
                context.picture(RoadScreen::ZoneAutoHunt);
            }
            if (std::chrono::steady_clock::now() - startedAt_ < kHuntFor) {
                return Progress::Waiting;
            }
            stage_ = Stage::Stop;
            return Progress::Acted;
        case Stage::Stop:
            if (!context.press(ObjectOf(widget->_btnStop))) {
                return Progress::Waiting;
            }
            context.say("road: presses Stop on the companion");
            stage_ = Stage::AwaitStop;
            return Progress::Acted;
        case Stage::AwaitStop: {
            if (game::GenieController::GenieStarted) {
                return Progress::Waiting;
            }
            const game::GenieController::Tally& done = genie->Done();
            context.say(fmt::format(
                "road: the companion stopped: {} skill uses on {}, {} heals, {} buffs, {} potions, {} "
                "keep-alive",
                done.attacks, Joined(done.targets), done.heals, done.buffs, done.potions, done.keepAlives));
            stage_ = Stage::Done;
            return Progress::Done;
        }
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
