// The merchant item search window: every item the stalls the server reports offer, filtered by the
// words of the item name and sorted by price, paged into result rows that lead to the seller. The
// bag's merchant search item asks for the list; the server's answer opens the window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "core/ui/widgets/PageViewer.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "items/search/ItemSearchMerchantItemData.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace game {

class UIItemSearchLineElement;

class UIItemSearchController : public Singleton<UIItemSearchController> {
public:
    using Records = std::vector<ItemSearchMerchantItemData>;

    // A list asked for and not answered within this ends with a line.
    static constexpr double kReplyTimeoutSeconds = 10.0;
    static constexpr const char* kNoReply = "The merchant item search got no answer from the server.";

    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Button> _btnRefresh;
    engine::Handle<engine::ui::Button> _btnAsc;
    engine::Handle<engine::ui::Button> _btnDesc;
    engine::Handle<engine::ui::InputField> _inpItemSearch;
    std::vector<engine::Handle<UIItemSearchLineElement>> _lineElements;
    PageViewer<ItemSearchMerchantItemData> _merchantItems;
    Records _allItems;
    std::shared_ptr<const Records> _shownItems = std::make_shared<Records>();
    std::map<std::int32_t, std::string> _itemNames;

    UIItemSearchController();
    ~UIItemSearchController() override;

    void ReqOpen();
    void ReceivedPacketLogs(vnet::PacketReader& reader);
    void ReceivedMerchantItems(vnet::PacketReader& reader);
    void SearchItems();
    void SortByPriceAscending();
    void SortByPriceDescending();
    void ShowPage(const Records& page);
    void OnCloseClicked();

    bool IsWaiting() const { return waiting_; }

protected:
    void InitializeInstance() override;

private:
    void GivePager(Records list);
    void HideRows();

    ReceiverSet receivers_;
    bool initialised_ = false;
    bool waiting_ = false;
    // Runs out on real time while the window is still hidden, waiting for its list.
    engine::TweenRef replyTimer_;
};

}  // namespace game
