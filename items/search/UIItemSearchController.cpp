/*
 * Asks the server for the stalls' items, keeps the answer and shows it page by page. ReqOpen sends
 * the request and starts a timeout; ReceivedMerchantItems ends the wait, merges the records into
 * _allItems and opens the window. Searching filters _allItems, while the price sorts reorder
 * _shownItems, the list now in the pager. Each of these paths ends in GivePager, and the pager's
 * page event calls ShowPage to fill the rows.
 */
#include "items/search/UIItemSearchController.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/services/InfoBar.h"
#include "core/ui/window/UIWindow.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "items/inventory/InventoryHooks.h"
#include "items/search/UIItemSearchLineElement.h"
#include "net/PacketErrors.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using vnet::MERCHANT_ITEM_SEARCH_OPCODES;

// The words of a search text at every space; empty words stay and match every name.
std::vector<std::string> Words(const std::string& text) {
    // "iron bow" gives "iron" and "bow"; two spaces between them add an empty word, and an empty
    // text gives one empty word. The result is therefore never empty.
    std::vector<std::string> words;
    std::size_t from = 0;
    while (true) {
        const std::size_t space = text.find(' ', from);
        words.push_back(text.substr(from, space == std::string::npos ? std::string::npos : space - from));
        if (space == std::string::npos) {
            return words;
        }
        from = space + 1;
    }
}

}  // namespace

UIItemSearchController::UIItemSearchController() {
    receivers_.AddForInstance(ReceiveTarget::UIItemSearchController_ReceivedPacketLogs,
                              &UIItemSearchController::ReceivedPacketLogs);
    InventoryHooks::OpenItemSearch = [] {
        if (UIItemSearchController* window = instance()) {
            window->ReqOpen();
        }
    };
}

UIItemSearchController::~UIItemSearchController() {
    replyTimer_.Kill();
    // Clears the hook only when this is the current instance or none is left, so destroying a
    // duplicate does not cut off the live window.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        InventoryHooks::OpenItemSearch = nullptr;
    }
}

void UIItemSearchController::InitializeInstance() {
    // A second run would add the page handler and the clicks again.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIItemSearchController> self(this);
    // Subscribed before Initialize, so a page update raised during that call would not be missed.
    _merchantItems.OnPageUpdated.Add([self](const Records& page) {
        if (UIItemSearchController* window = self.get()) {
            window->ShowPage(page);
        }
    });
    _merchantItems.Initialize(_shownItems);
    engine::ui::WireClick(_btnRefresh, self, &UIItemSearchController::SearchItems);
    engine::ui::WireClick(_btnAsc, self, &UIItemSearchController::SortByPriceAscending);
    engine::ui::WireClick(_btnDesc, self, &UIItemSearchController::SortByPriceDescending);
    engine::ui::WireClick(_btnClose, self, &UIItemSearchController::OnCloseClicked);
}

void UIItemSearchController::ReqOpen() {
    // One list on its way at a time.
    if (waiting_) {
        return;
    }
    // Cleared by a complete list or by the timeout; until then further requests are dropped.
    waiting_ = true;
    GameSend::Send(vnet::Packets::MERCHANT_ITEM_SEARCH,
                   static_cast<std::int32_t>(MERCHANT_ITEM_SEARCH_OPCODES::GET_ALL_ITEMS));
    engine::Handle<UIItemSearchController> self(this);
    replyTimer_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(*this), static_cast<float>(kReplyTimeoutSeconds),
        [self] {
            // The window may be gone by now, or the list may have arrived; either way there is
            // nothing to report.
            if (UIItemSearchController* window = self.get(); window != nullptr && window->waiting_) {
                window->waiting_ = false;
                InfoBar::WriteText(kNoReply);
            }
        },
        true);
}

void UIItemSearchController::ReceivedPacketLogs(vnet::PacketReader& reader) {
    if (static_cast<MERCHANT_ITEM_SEARCH_OPCODES>(reader.ReadInt()) ==
        MERCHANT_ITEM_SEARCH_OPCODES::GET_ALL_ITEMS) {
        ReceivedMerchantItems(reader);
    }
}

void UIItemSearchController::ReceivedMerchantItems(vnet::PacketReader& reader) {
    // A count of -1 is the clear marker handled below; the loop does not run for it.
    const std::int16_t stalls = reader.ReadShort();
    // The whole list is read before anything changes, so a list cut short changes nothing.
    Records received;
    std::map<std::int32_t, std::string> names;
    for (std::int16_t k = 0; k < stalls; ++k) {
        const std::int32_t slave = reader.ReadInt();
        const std::string owner = reader.ReadString();
        const std::uint8_t n = reader.ReadByte();
        // Checks the stall's whole block before reading it: 3 records need 60 bytes, so 59 left
        // throws. A throw here leaves waiting_ and the timer as they were, so a pending request
        // still ends by timeout.
        if (n * ItemSearchMerchantItemData::kWireBytes > reader.Remaining()) {
            throw vnet::ProtocolError(
                fmt::format("MERCHANT_ITEM_SEARCH: {} records of stall {} do not fit the {} bytes left", n,
                            slave, reader.Remaining()));
        }
        for (std::uint8_t i = 0; i < n; ++i) {
            ItemSearchMerchantItemData record;
            record.Read(reader);
            record.SlaveID = slave;
            record.strUserID = owner;
            // A record whose id is not in the item table is read, to keep the reader in step, and
            // then dropped. Lower-case names are kept once per id, ready for SearchItems.
            if (record.ItemData) {
                names[record.ItemID] = FormatUtility::ToLower(record.ItemData->Name);
                received.push_back(std::move(record));
            }
        }
    }
    replyTimer_.Kill();
    waiting_ = false;
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Open();
    } else {
        gameObject().SetActive(true);
    }
    // The rows are hidden directly, without relying on the pager to report a page for an empty
    // list.
    if (stalls == -1) {
        _allItems.clear();
        _itemNames.clear();
        HideRows();
    }
    // A list that follows another without a clear marker adds its stalls to the ones kept.
    _allItems.insert(_allItems.end(), std::make_move_iterator(received.begin()),
                     std::make_move_iterator(received.end()));
    for (auto& [id, name] : names) {
        _itemNames[id] = std::move(name);
    }
    // Groups equal items together; being stable, it leaves records kept from before ahead of new
    // ones with the same id.
    std::stable_sort(_allItems.begin(), _allItems.end(),
                     [](const auto& a, const auto& b) { return a.ItemID < b.ItemID; });
    // The full list is shown again, so an old search text would no longer match what is on screen.
    if (engine::ui::InputField* input = _inpItemSearch.get()) {
        input->SetTextWithoutNotify("");
    }
    GivePager(_allItems);
}

// Puts the list in a new shared object instead of changing the old one, so any other holder of the
// old list still sees it unchanged.
void UIItemSearchController::GivePager(Records list) {
    _shownItems = std::make_shared<const Records>(std::move(list));
    _merchantItems.SetElements(_shownItems);
}

void UIItemSearchController::HideRows() {
    for (const auto& row : _lineElements) {
        if (UIItemSearchLineElement* line = row.get()) {
            line->gameObject().SetActive(false);
        }
    }
}

// Hiding all rows first keeps a short page from leaving old ones visible: with 2 records, rows 0
// and 1 show and rows 2 to 4 stay hidden.
void UIItemSearchController::ShowPage(const Records& page) {
    HideRows();
    for (std::size_t i = 0; i < page.size() && i < _lineElements.size(); ++i) {
        if (UIItemSearchLineElement* line = _lineElements[i].get()) {
            line->gameObject().SetActive(true);
            line->SetData(page[i]);
        }
    }
}

void UIItemSearchController::SearchItems() {
    const engine::ui::InputField* input = _inpItemSearch.get();
    // The player's words are only ever compared with names: they never change what is matched.
    const std::vector<std::string> words =
        Words(FormatUtility::ToLower(input != nullptr ? input->text() : std::string()));
    // Filled in ascending order because _itemNames is a map; the binary search below depends on
    // that.
    std::vector<std::int32_t> ids;
    for (const auto& entry : _itemNames) {
        const std::string& name = entry.second;
        // Each word may stand anywhere in the name, in any order: "bow iron" finds "iron longbow".
        // An empty field matches everything and brings back the full list.
        if (std::all_of(words.begin(), words.end(),
                        [&name](const std::string& w) { return name.find(w) != std::string::npos; })) {
            ids.push_back(entry.first);
        }
    }
    HideRows();
    Records shown;
    // Starts from _allItems, so a new search is not narrowed by the last one and drops any price
    // order.
    for (const ItemSearchMerchantItemData& record : _allItems) {
        if (std::binary_search(ids.begin(), ids.end(), record.ItemID)) {
            shown.push_back(record);
        }
    }
    GivePager(std::move(shown));
}

void UIItemSearchController::SortByPriceAscending() {
    // The shown list is const, so a copy is sorted. Equal prices keep their order.
    Records sorted = *_shownItems;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.ItemPrice < b.ItemPrice; });
    GivePager(std::move(sorted));
}

void UIItemSearchController::SortByPriceDescending() {
    Records sorted = *_shownItems;
    // Compares with > instead of reversing an ascending list, so equal prices keep their order
    // here too: 10a, 20, 10b becomes 20, 10a, 10b.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.ItemPrice > b.ItemPrice; });
    GivePager(std::move(sorted));
}

// Only hides the window: the records stay, and a pending request keeps waiting.
void UIItemSearchController::OnCloseClicked() {
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Close();
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
