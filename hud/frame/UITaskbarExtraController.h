// The task bar's command menu: a sliding window of the less frequent entries (party
// seeking, settings, exit and the community links; the stall, hired merchant, store and
// zone rank entries where those windows exist). Any entry closes the menu.
#pragma once

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class UIAnimatedPanel;

class UITaskbarExtraController : public Singleton<UITaskbarExtraController> {
public:
    engine::Handle<UIAnimatedPanel> _animatedPanel;
    engine::Handle<engine::ui::Button> _btnMerchantOpen;
    engine::Handle<engine::ui::Button> _btnSlaveMerchant;
    engine::Handle<engine::ui::Button> _btnPUS;
    engine::Handle<engine::ui::Button> _btnSeekingParty;
    engine::Handle<engine::ui::Button> _btnZoneRank;
    engine::Handle<engine::ui::Button> _btnSettings;
    engine::Handle<engine::ui::Button> _btnExit;
    engine::Handle<engine::ui::Button> _btnForum;
    engine::Handle<engine::ui::Button> _btnDiscord;
    engine::Handle<engine::ui::Button> _btnFacebook;
    engine::Handle<engine::ui::Button> _btnInstagram;

    void Open();
    void Close();
    bool IsShown() const;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
