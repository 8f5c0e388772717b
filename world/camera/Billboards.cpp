/*
 * Keeps the camera's shared billboard lists in step with the components that exist, and pins an
 * object to the local player. A billboard adds its handle at Start and removes it on destroy,
 * sweeping out dead handles too; SmoothLookAt's late step then turns the listed LookCams.
 */
#include "world/camera/Billboards.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "world/camera/SmoothLookAt.h"
#include "world/units/MainPlayer.h"

namespace game {

void LookCam::Start() {
    SmoothLookAt::m_LookCams.emplace_back(this);
}

void LookCam::OnDestroy() {
    std::erase_if(SmoothLookAt::m_LookCams, [this](const auto& h) { return !h || h.get() == this; });
}

void SizeByCameraDistance::Start() {
    SmoothLookAt::m_SizeByCameraDistance.emplace_back(this);
}

void SizeByCameraDistance::OnDestroy() {
    std::erase_if(SmoothLookAt::m_SizeByCameraDistance,
                  [this](const auto& h) { return !h || h.get() == this; });
}

void MainPlayerFollowerBehaviour::Start() {
    // Looked up once: with no player yet, the handle stays empty and LateUpdate moves nothing.
    if (MainPlayer* me = MainPlayer::Instance()) {
        mainPlayerObject = engine::Handle<engine::GameObject>(&me->gameObject());
    }
}

void MainPlayerFollowerBehaviour::LateUpdate() {
    if (engine::GameObject* me = mainPlayerObject.get()) {
        transform().SetPosition(me->transform().position());
    }
}

}  // namespace game
