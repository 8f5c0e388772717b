// The casting bar: while the local player casts a skill it shows the skill's name, a fill that runs
// from empty to full over the cast time and the seconds left. The skill code reaches it through the
// hook below, raised when a cast starts, ends or is cancelled, so the skills need no screen.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/support/PacketInbox.h"

namespace game {

struct CastingBarHook {
    // A cast of that many seconds started (a new one replaces a running one).
    static inline engine::Event<float, std::string> OnCastStarted;
    // The cast went through.
    static inline engine::Event<> OnCastEnded;
    static inline engine::Event<> OnCastCancelled;
};

class UICastingBar : public InboxController<UICastingBar> {
public:
    engine::Handle<engine::ui::Image> _imgFill;
    engine::Handle<engine::ui::Text> _txtCastTime;
    engine::Handle<engine::ui::Text> _txtSkillName;

    void StartCasting(float seconds, const std::string& skillName);
    void Cancel();
    // The cast ended: the bar goes even if its countdown has a frame left.
    void Finish() { Cancel(); }
    bool IsShown() const;

    void InitializeInstance() override;
    void OnDestroy() override;

private:
    void Stop();
    void WriteTime(float seconds);

    engine::TweenRef countdown_;
    std::size_t startedToken_ = 0;
    std::size_t endedToken_ = 0;
    std::size_t cancelledToken_ = 0;
};

}  // namespace game
