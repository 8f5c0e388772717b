// The creature behind the server list: its animation calls these at its own
// moments; the clips play where the main camera is, on the other-sounds
// channel (so muting that channel silences them).
#pragma once

#include "engine/Audio.h"
#include "engine/Component.h"

namespace game {

class LoginOgreSoundBehaviour : public engine::Component {
public:
    engine::AudioClipPtr Roar1Sound;
    engine::AudioClipPtr Roar2Sound;
    engine::AudioClipPtr Breath2Sound;

    void Roar1() { Play(Roar1Sound); }
    void Roar2() { Play(Roar2Sound); }
    void Breath() { Play(Breath2Sound); }

private:
    static void Play(const engine::AudioClipPtr& clip);
};

// Part of the login scene's intro: when it goes, the background music stops.
class LoginIntroController : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
    unsigned long long token_ = 0;
};

// Registers the creature's template ("LoginSceneOgre", named by the login
// scene's bundle): an object carrying LoginOgreSoundBehaviour.
void RegisterLoginSceneTemplates();

}  // namespace game
