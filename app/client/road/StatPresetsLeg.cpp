/*
 * Takes the character's stats through a round trip of save, reset and activate, and compares the
 * shown figures before and after. Step handles one stage per call and moves on only when the
 * wanted press was accepted or the awaited state is on the screen. The text kept in stats_ at the
 * save is the reference for two later stages: a difference from it proves the reset, and equality
 * with it is what the final message reports. The preset panel is closed and opened again on the
 * way, as the reset is pressed on the tab beneath it.
 */
#include "app/client/road/StatPresetsLeg.h"

#include <fmt/format.h>

#include "app/client/road/LegText.h"
#include "combat/presets/UISkillStatSaveController.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "hud/character/UICharacterInfoPanelController.h"
#include "hud/frame/UITaskBarController.h"
#include "hud/frame/UIVariousController.h"

namespace app {

namespace {

// The tab's five stats and its free points, as shown.
std::string StatsOf(const game::UICharacterInfoPanelController& panel) {
    // The separator goes in before every stat but the first, giving for example "60 65 70 50 50,
    // free points 10". As the free points are part of the text, a change in them alone makes two
    // results differ.
    std::string stats;
    for (const auto& text : panel._txtStats) {
        stats += (stats.empty() ? "" : " ") + TextOf(text);
    }
    return stats + ", free points " + TextOf(panel._txtStatPoints);
}

}  // namespace

std::string StatPresetsLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the task bar's character button";
        case Stage::AwaitTab:
            return "the character tab to slide open";
        case Stage::OpenPresets:
        case Stage::ReopenPresets:
            return "the tab's stat presets button";
        case Stage::Save:
            return "the first preset's save button";
        case Stage::ClosePresets:
            return "the preset panel's close button";
        case Stage::Reset:
            return "the tab's reset button";
        case Stage::AwaitReset:
            return "the server to take the stat points back";
        case Stage::Activate:
            return "the first preset's activate button";
        case Stage::AwaitActivated:
            return "the server to give the preset's stats";
        case Stage::Close:
            return "the frame's close button";
        case Stage::AwaitClosed:
            return "the frame to slide closed";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress StatPresetsLeg::Step(ZoneLegContext& context) {
    using Kind = game::UISkillStatSaveController::Kind;
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    game::UIVariousController* frame = game::UIVariousController::instance();
    game::UICharacterInfoPanelController* panel = game::UICharacterInfoPanelController::instance();
    game::UISkillStatSaveController* presets = game::UISkillStatSaveController::instanceSafely();
    // The list is tested for being empty before its first entry is read. All stages work on that
    // first line, so without it none of them can run.
    if (bar == nullptr || frame == nullptr || panel == nullptr || presets == nullptr ||
        presets->_stats.empty() || !presets->_stats[0] || !presets->_statSavePanel) {
        return Progress::Waiting;
    }
    game::UIStatSaveLine& line = *presets->_stats[0];
    // This is read once, before the stage runs, so it tells the state from before any press made
    // in this call. A stage that opens or closes the panel therefore sees the effect in a later
    // call at the earliest.
    const bool panelShown = presets->_statSavePanel->activeInHierarchy();
    switch (stage_) {
        case Stage::Open:
            if (!context.press(ObjectOf(bar->_btnCharacter))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitTab;
            return Progress::Acted;
        case Stage::AwaitTab:
            // All three have to hold: the frame is up, its slide has ended and the character tab
            // is the one in front. Pressing earlier could miss a button that is still moving.
            if (!frame->IsShown() || frame->IsAnimating() ||
                frame->CurrentTab() != game::UIVariousController::kCharacterTab) {
                return Progress::Waiting;
            }
            stage_ = Stage::OpenPresets;
            return Progress::Acted;
        case Stage::OpenPresets:
            if (!context.press(ObjectOf(panel->_btnSaveStatPanelToggle))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Save;
            return Progress::Acted;
        case Stage::Save:
            if (!panelShown) {
                return Progress::Waiting;
            }
            context.say("stat presets: the first line shows " + TextOf(line._txtStatPoins));
            if (!context.press(ObjectOf(line._btnSave))) {
                return Progress::Waiting;
            }
            // The stats are noted at the moment of the save, before the reset can change them.
            stats_ = StatsOf(*panel);
            stage_ = Stage::ClosePresets;
            return Progress::Acted;
        case Stage::ClosePresets:
            // An empty saved_ means this is the first call in this stage. If the close button
            // refuses the press the stage is run again, and the test keeps the message from being
            // repeated.
            if (saved_.empty()) {
                saved_ = TextOf(line._txtStatPoins);
                context.say("stat presets: saves the first line as " + saved_);
            }
            if (!context.press(ObjectOf(presets->_btnCloseStatPanel))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Reset;
            return Progress::Acted;
        case Stage::Reset:
            // The reset is tried only when the panel is gone, since the test stops at panelShown
            // while it is still up.
            if (panelShown || !context.press(ObjectOf(panel->_btnStatReset))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitReset;
            return Progress::Acted;
        case Stage::AwaitReset:
            // The figures on the tab serve as the server's answer: as long as they read the same
            // as at the save, the reset hasn't arrived. For this to end, the reset has to change
            // at least one stat or the free points.
            if (StatsOf(*panel) == stats_) {
                return Progress::Waiting;
            }
            context.say("stat presets: the reset leaves stats " + StatsOf(*panel));
            stage_ = Stage::ReopenPresets;
            return Progress::Acted;
        case Stage::ReopenPresets:
            if (!context.press(ObjectOf(panel->_btnSaveStatPanelToggle))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Activate;
            return Progress::Acted;
        case Stage::Activate:
            // The panel was only asked to open in the stage before, so the line's button is left
            // alone until the panel is really there.
            if (!panelShown || !context.press(ObjectOf(line._btnActivate))) {
                return Progress::Waiting;
            }
            context.say("stat presets: activates " + TextOf(line._txtStatPoins));
            stage_ = Stage::AwaitActivated;
            return Progress::Acted;
        case Stage::AwaitActivated:
            // Here the controller's own pending flag is used rather than the figures, so the leg
            // goes on even if the stats come back different.
            if (presets->WaitingForActivation(Kind::Stats)) {
                return Progress::Waiting;
            }
            // A mismatch doesn't stop the leg; it is only told in the message as "not as saved".
            context.say(fmt::format("stat presets: the server gives stats {} ({})", StatsOf(*panel),
                                    StatsOf(*panel) == stats_ ? "as saved" : "not as saved"));
            context.picture(RoadScreen::ZoneStatPresets);
            stage_ = Stage::Close;
            return Progress::Acted;
        case Stage::Close:
            // Closing takes two rounds in the same stage. While the panel is up its own button is
            // pressed and stage_ stays at Close; a later call finds the panel gone and presses the
            // frame's button.
            if (panelShown) {
                return context.press(ObjectOf(presets->_btnCloseStatPanel)) ? Progress::Acted
                                                                            : Progress::Waiting;
            }
            if (!context.press(ObjectOf(frame->_btnClose))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitClosed;
            return Progress::Acted;
        case Stage::AwaitClosed:
            // The leg is done when the frame has left the screen, not when its button was pressed.
            if (frame->IsShown()) {
                return Progress::Waiting;
            }
            context.say("stat presets: the frame is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
