// The mark hung above every enemy player: a plain sprite, and the one that
// shows which player the party leader has selected. Either kind can be hidden
// for every player by a setting.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class PlayerTargetSelectBehaviour : public engine::Component {
public:
    static inline bool HideTargetMark = false;
    static inline bool HidePartyLeaderTargetMark = false;
    // The stored settings the two switches are kept under.
    static constexpr const char* kHideTargetMarkKey = "HideTargetMark";
    static constexpr const char* kHidePartyLeaderTargetMarkKey = "HidePartyLeaderTargetMark";
    // The pool's template.
    static constexpr const char* kTemplate = "PlayerTargetMark";

    engine::Handle<engine::GameObject> _target;
    engine::Handle<engine::GameObject> _leaderTarget;

    void ChangeSelectTarget(bool leader);
    void HideAll();
    bool PlainShown() const;
    bool LeaderShown() const;

    // Reads both switches from the stored settings.
    static void LoadSettings();
    // Builds the mark: the object with two sprite children.
    static void RegisterTemplate();

    void OnEnable() override;
};

}  // namespace game
