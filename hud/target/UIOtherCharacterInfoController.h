// The window that shows another player's equipment: the name and the 49 worn-item slots of the
// server's answer to an equipment request. Touching a slot shows its tooltip in that player's name.
#pragma once

#include <cstddef>
#include <vector>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Text;
}

namespace game {

class UIItemBasev2;
class UIWindow;

class UIOtherCharacterInfoController : public Singleton<UIOtherCharacterInfoController> {
public:
    static constexpr std::size_t kSlotCount = 49;

    UIOtherCharacterInfoController();

    std::vector<engine::Handle<UIItemBasev2>> _itemBases;
    engine::Handle<engine::ui::Text> _txtCharacterName;
    engine::Handle<UIWindow> _window;

    // TARGET_PLAYER_INVENTORY from the server: the name and every slot, then the window opens.
    // Throws the reader's errors; a short answer changes nothing.
    void ReceivedOtherInfos(vnet::PacketReader& reader);
    bool IsShown() const;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    void ShowTooltip(UIItemBasev2& slot);

    ReceiverSet receivers_;
    Subscription left_;
};

}  // namespace game
