// Plays the road from start screen into the world the way a person would:
// it looks at the screen in front, and presses its buttons or types into its
// fields through the UI event system, one step at a time, so every screen's
// own logic runs exactly as for a player. Each screen reached, each press and
// each retry is reported in one line. Each screen has its own leg (ActOn...);
// a new screen of the road adds its leg beside them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/RoadScreens.h"
#include "app/client/ZoneLeg.h"
#include "engine/ui/events/UiDriver.h"

namespace app {

struct ScriptedAccount {
    std::string account;
    std::string password;
    std::string characterName;
};

class ScriptedPlayer {
public:
    using LineSink = std::function<void(const std::string&)>;

    ScriptedPlayer(engine::ui::EventSystem& events, ScriptedAccount account, LineSink out);
    ~ScriptedPlayer();

    // Call once per frame with the real time since start; acts at most once
    // per `stepSeconds`.
    void Tick(double now);

    RoadScreen screen() const { return screen_; }
    bool inZone() const { return screen_ == RoadScreen::Zone; }
    // In the zone with every zone leg walked.
    bool roadDone() const { return inZone() && leg_ >= zoneLegs_.size(); }
    // A zone leg gave up: what it waited for is in the output.
    bool roadFailed() const { return legFailed_; }
    // How long a zone leg may wait for the game before it gives up.
    double legSeconds = 30.0;
    // Screens reached so far in order (repeats folded).
    const std::vector<RoadScreen>& reached() const { return reached_; }
    // Called once for every screen when it first comes to the front.
    std::function<void(RoadScreen)> onScreen;
    // Lets game time pass faster than the frames' own (a wait a person would sit through).
    std::function<void(double seconds)> passGameTime;

    double stepSeconds = 0.03;
    // How long a screen must stay in front, with no fade or slide under way, before it counts as
    // reached.
    double settleSeconds = 0.05;
    // How long a screen whose transitions keep running stays in front before it counts all the same.
    double movingSeconds = 5.0;
    // A screen that stays in front this long after its last step is stepped again from the start.
    double retrySeconds = 15.0;
    // How often a screen was stepped again because nothing came of its last step, or a login was
    // tried again after the last one ended back on the login screen.
    int retries() const { return retries_; }

private:
    // What one look at the screen came to: nothing to do yet, a press that keeps the leg at its
    // step (the screen answers at the next look), or the step done.
    enum class Did { Nothing, Pressed, Step };
    static Did StepIf(bool stepped);

    void Act(double now);
    // The legs: one step on the screen in front.
    Did ActOnStartScreen();
    Did ActOnPrivacy();
    Did ActOnMessageBox();
    Did ActOnLogin();
    Did ActOnServerList();
    Did ActOnNationSelect();
    Did ActOnCharacterCreate();
    Did ActOnCharacterSelect();
    Did ActOnZone(double now);
    bool ClickReachable(const engine::GameObject* object);
    std::optional<engine::Vector2> PressPoint(const engine::GameObject& object) const;

    engine::ui::EventSystem& events_;
    engine::ui::UiDriver driver_;
    ScriptedAccount account_;
    LineSink out_;
    RoadScreen screen_ = RoadScreen::None;
    std::vector<RoadScreen> reached_;
    int step_ = 0;
    double lastAction_ = -1e9;
    RoadScreen candidate_ = RoadScreen::None;
    double candidateSince_ = 0.0;
    double stillSince_ = 0.0;
    std::string lastStatus_;
    bool sawAnimatedBackground_ = false;
    bool openedGroup_ = false;
    int retries_ = 0;
    int loginPresses_ = 0;
    std::vector<std::unique_ptr<ZoneLeg>> zoneLegs_;
    std::size_t leg_ = 0;
    double legSince_ = -1.0;
    bool legFailed_ = false;
};

}  // namespace app
