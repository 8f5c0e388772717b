#include "app/client/road/CharacterInfoLeg.h"

#include <fmt/format.h>

#include "app/client/road/LegText.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "hud/character/UICharacterInfoPanelController.h"
#include "hud/frame/UIMSController.h"
#include "hud/frame/UITaskBarController.h"
#include "hud/frame/UIVariousController.h"

namespace app {

std::string CharacterInfoLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the task bar's character button";
        case Stage::Read:
            return "the character tab to slide open";
        case Stage::RaiseStat:
            return "the strength raise button";
        case Stage::AwaitStat:
            return "the server's new strength";
        case Stage::Close:
            return "the frame's close button";
        case Stage::AwaitClosed:
            return "the frame to slide closed";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress CharacterInfoLeg::Step(ZoneLegContext& context) {
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    game::UIVariousController* frame = game::UIVariousController::instance();
    game::UICharacterInfoPanelController* panel = game::UICharacterInfoPanelController::instance();
    if (bar == nullptr || frame == nullptr || panel == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::Open:
            if (!context.press(ObjectOf(bar->_btnCharacter))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Read;
            return Progress::Acted;
        case Stage::Read: {
            if (!frame->IsShown() || frame->IsAnimating() ||
                frame->CurrentTab() != game::UIVariousController::kCharacterTab) {
                return Progress::Waiting;
            }
            context.say(fmt::format(
                "character info: {} ({}, {}), level {}, HP {}, MP {}, exp {}", TextOf(panel->_txtName),
                TextOf(panel->_txtNation), TextOf(panel->_txtJob), TextOf(panel->_txtLevel),
                TextOf(panel->_txtHitPoint), TextOf(panel->_txtManaPoint), TextOf(panel->_txtExp)));
            std::string stats;
            for (const auto& text : panel->_txtStats) {
                stats += (stats.empty() ? "" : " ") + TextOf(text);
            }
            context.say("character info: stats " + stats + ", free points " + TextOf(panel->_txtStatPoints));
            if (game::UIMSController* ms = game::UIMSController::instanceSafely(); ms && ms->_txtMS) {
                context.say("latency: the corner shows " + ms->_txtMS->text());
            }
            context.picture(RoadScreen::ZoneCharacterInfo);
            stage_ = Stage::RaiseStat;
            return Progress::Acted;
        }
        case Stage::RaiseStat: {
            const auto& raise = panel->_btnStatUPs[0];
            before_ = TextOf(panel->_txtStats[0]);
            if (!context.press(ObjectOf(raise))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitStat;
            return Progress::Acted;
        }
        case Stage::AwaitStat:
            if (TextOf(panel->_txtStats[0]) == before_ || panel->WaitingForStats()) {
                return Progress::Waiting;
            }
            context.say(fmt::format("character info: strength {} -> {}, free points {}", before_,
                                    TextOf(panel->_txtStats[0]), TextOf(panel->_txtStatPoints)));
            stage_ = Stage::Close;
            return Progress::Acted;
        case Stage::Close:
            if (!context.press(ObjectOf(frame->_btnClose))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitClosed;
            return Progress::Acted;
        case Stage::AwaitClosed:
            if (frame->IsShown()) {
                return Progress::Waiting;
            }
            context.say("character info: the frame is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
