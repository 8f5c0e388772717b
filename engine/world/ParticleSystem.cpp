/*
 * Keeps a playing flag and a clock that Update advances while the flag is set. Play restarts the
 * clock from zero, Stop leaves it where it is, and Clear zeroes it without changing the flag.
 */
#include "engine/world/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // Each system is called with false, so the cascade happens once and does not start again
        // from every child.
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            p->Play(false);
        }
        return;
    }
    playing_ = true;
    time_ = 0.0;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            p->Stop(false);
        }
        return;
    }
    playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            p->Clear(false);
        }
        return;
    }
    time_ = 0.0;
}

void ParticleSystem::Update() {
    if (!playing_) {
        return;
    }
    time_ += Time::deltaTime();
    // The small tolerance ends the effect on the frame where summed frame times fall just short of
    // duration. A looping system's clock is not wrapped.
    if (!loop && time_ + 1e-6 >= duration) {
        playing_ = false;
    }
}

}  // namespace engine
