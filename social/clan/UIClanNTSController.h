// The clan's nation transfer list: before a clan moves to the other nation as
// a whole, the server lists its members coloured by their status, and the
// player confirms the move with one button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Templates.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIClanNTSLineElement : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtCharName;

    // The name in the colour of the first status that applies: red, then blue, else green.
    void SetData(const std::string& name, int32_t first, int32_t second);
    static engine::Color StatusColor(int32_t first, int32_t second);
};

class UIClanNTSController : public Singleton<UIClanNTSController> {
public:
    // Set by the layout builder: lines are made from the template under `_linesParent`.
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Button> _btnProcess;
    engine::TemplateBuilder _prefab;
    engine::Handle<engine::GameObject> _linesParent;

    std::vector<engine::Handle<UIClanNTSLineElement>> lines;

    // CLAN_NTS from the server. Throws the reader's errors.
    void ReceivedClanNTSPackets(vnet::PacketReader& reader);
    void Process();
    void Close();

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    void DestroyLines();
};

// The window's layout, hidden until a list arrives.
void BuildClanNTSPanel(engine::GameObject& root);

}  // namespace game
