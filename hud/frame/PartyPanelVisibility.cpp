#include "hud/frame/PartyPanelVisibility.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "social/party/UIPartyController.h"

namespace game {

void SetPartyPanelVisible(bool visible) {
    UIPartyController* party = UIPartyController::instance();
    engine::ui::CanvasGroup* group = party != nullptr ? party->CanvasGroup() : nullptr;
    if (group == nullptr) {
        return;
    }
    group->SetAlpha(visible ? 1.f : 0.f);
    // Turned edge-on, the rows take no taps either; the canvas has no turn about that axis.
    group->SetBlocksRaycasts(visible);
}

}  // namespace game
