// The knights order: which players belong to one (their plates show the
// order's name with a badge) and whether the local player does, which turns
// the clan tab's label into the order's name and sends clan-tab lines on the
// order's own channel.
#pragma once

#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Text;
}

namespace game {

class UITessarKnightControllers : public Singleton<UITessarKnightControllers> {
public:
    static constexpr const char* kClanLabel = "Clan";

    // The local player is a member of a knights order.
    static inline bool TessarKnightsActive = false;

    // Set by the layout builder: the clan tab's label.
    engine::Handle<engine::ui::Text> _txtClan;

    // The knights-order update from the server. Throws the reader's errors.
    void ReceivedTessarKnights(vnet::PacketReader& reader);

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
};

}  // namespace game
