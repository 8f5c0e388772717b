// The chaotic generator, opened by its NPC: a stack of generator items dragged into the input slot is
// spun one unit per exchange into a random item the server picks, which lands in the middle of the
// display row. By hand the row spins until stop sends one exchange; automatically an exchange goes out
// every 0.2 s until the input is used up or stop is pressed, never more than the input holds.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/exchange/BagItemDrag.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class Image;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIItemBasev2;
class UIMoveArea;
class UIQuantityMessageBox;

class UIChaoticGeneratorController : public Singleton<UIChaoticGeneratorController> {
public:
    // Requests the server leaves unanswered this long end the run, which says so.
    static constexpr double kReplyTimeoutSeconds = 10.0;
    static constexpr float kAutoSpeed = 5.f;
    static constexpr const char* kNoReply = "The generator got no answer from the server and stopped.";
    static constexpr const char* kStaleSlot =
        "The generator's items have moved in the bag. Please place them again.";
    // Pictures for the spinning row only; the result always comes from the server.
    static constexpr std::array<std::int32_t, 36> kDisplayItemIds = {
        111310000, 121410000, 126610000, 131210000, 136310000, 141210000, 146310000, 156310000, 181210000,
        191210000, 119102000, 169302000, 189312000, 189102000, 189202000, 179102000, 206001000, 206002000,
        206003000, 206004000, 206005000, 237001000, 237002000, 237003000, 237004000, 237005000, 238001000,
        238002000, 238003000, 238004000, 238005000, 239001000, 239002000, 239003000, 239004000, 239005000};

    engine::Handle<engine::ui::Button> _btnStart;
    engine::Handle<engine::ui::Button> _btnStop;
    engine::Handle<engine::ui::Toggle> _toggleManuel;
    engine::Handle<engine::ui::Toggle> _toggleStockInnHostes;
    engine::Handle<UIItemBasev2> _exchangeItem;
    std::vector<engine::Handle<UIItemBasev2>> _animationItems;
    std::vector<engine::Handle<UIItemBasev2>> _inventoryItems;
    engine::Handle<UIMoveArea> _moveArea;
    engine::Handle<engine::ui::Image> _draggingImage;
    engine::Handle<UIQuantityMessageBox> _quantityMessageBox;
    bool running = false;
    float _animationSpeed = 5.f;

    UIChaoticGeneratorController();

    bool IsManual() const;
    // Requests sent and not answered yet.
    int Pending() const { return pending_; }
    void OnStartClicked();
    void OnStopClicked();
    void SendExchange();
    void OnDrag(UIItemBasev2& slot, engine::ui::PointerEventData& pointer);
    void PointerUp(UIItemBasev2& slot);
    void ReceivedChaoticExchangePackets(vnet::PacketReader& reader);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void Update() override;

private:
    bool InputHolds() const;
    void ClearDisplay();
    void Fill(UIItemBasev2& from, std::int32_t count);
    // The input's source shows what the bag holds less what the input still reserves; a source whose
    // item changed since it was placed ends the run and empties the input.
    void KeepSourceInStep();

    ReceiverSet receivers_;
    BagItemDrag drag_;
    bool initialised_ = false;
    float spinTimer_ = 0.f;
    float autoTimer_ = 0.f;
    int pending_ = 0;
    double sentAt_ = 0.0;
    std::minstd_rand random_{20261230};
};

}  // namespace game
