#include "app/client/road/AutoHuntLeg.h"

#include <fmt/format.h>

#include "combat/genie/GenieController.h"
#include "combat/genie/UIGenieRightTop.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/ui/controls/Button.h"
#include "world/units/MainPlayer.h"

namespace app {

namespace {

// The warrior's attacks the road gives the companion, and its two potions.
constexpr int32_t kAttacks[] = {105040, 105001, 105010};
constexpr int32_t kHpPotion = 490010;
constexpr int32_t kMpPotion = 490011;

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
        case Stage::Fill:
            return "the companion's widget at the top right";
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
    game::MainPlayer* me = game::MainPlayer::Instance();
    if (genie == nullptr || widget == nullptr || me == nullptr || !widget->Shown()) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::Fill: {
            // What the detail panel stores when skills are dropped on its slots.
            engine::Settings& settings = engine::Settings::Default();
            std::string names;
            for (std::size_t i = 0; i < std::size(kAttacks); ++i) {
                settings.SetInt(
                    game::GenieController::SlotKey(game::GenieController::kAttackKey, static_cast<int>(i)),
                    kAttacks[i]);
            }
            settings.SetInt(game::GenieController::SlotKey(game::GenieController::kPotionKey, 0), kHpPotion);
            settings.SetInt(game::GenieController::SlotKey(game::GenieController::kPotionKey, 1), kMpPotion);
            genie->Initialize();
            genie->LoadSkillSlots();
            genie->SetBasicAttack(true);
            for (const auto& skill : genie->AttackSkills) {
                if (skill) {
                    names += (names.empty() ? "" : ", ") + skill->Name;
                }
            }
            context.say(
                fmt::format("road: the companion's attack slots hold {}; basic attack between skills on",
                            names.empty() ? "nothing" : names));
            stage_ = Stage::Start;
            return Progress::Acted;
        }
        case Stage::Start:
            if (!widget->_btnStart || !context.press(&widget->_btnStart->gameObject())) {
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
            if (!widget->_btnStop || !context.press(&widget->_btnStop->gameObject())) {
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
