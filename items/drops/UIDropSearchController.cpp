/*
 * Builds the drop index, searches it and shows the results through two paged lists. A search fills
 * the monster list, whose page handler fills the lines; a line's toggle calls SelectedDropData,
 * which fills the drop list, whose page handler fills the slots. A click on a group slot comes
 * back through ShowDropGroup and replaces the drop list with the group's items. The index has to
 * be built before a search can find anything, which OnEnable and ShowDropByNpcID see to.
 */
#include "items/drops/UIDropSearchController.h"

#include <algorithm>

#include "account/character/UICharacterSelectController.h"
#include "combat/bars/UITargetBar.h"
#include "core/items/ItemsController.h"
#include "core/ui/window/UIWindow.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "items/drops/UIDropItemBase.h"
#include "items/drops/UIDropMonsterLine.h"

namespace game {

namespace {

// The second argument must already be lower case, as only the name is lowered here: "Red Wolf"
// contains "wol" but not "Wol". An empty text is found in every name.
bool Contains(const std::string& name, const std::string& lowered) {
    return FormatUtility::ToLower(name).find(lowered) != std::string::npos;
}

// A text asset's bytes; none when the bundle or the asset is missing.
std::optional<std::vector<std::uint8_t>> TableBytes(const char* asset) {
    const ItemContentSource& source = ItemsController::ContentSource();
    // The source may have no text loader set; that ends like a missing asset, with a warning and
    // no bytes.
    std::shared_ptr<engine::TextAsset> text =
        source.Text ? source.Text(UIDropSearchController::kBundle, asset) : nullptr;
    if (!text) {
        engine::Log::Warning(std::string("Drop table ") + asset + " is missing from the game data");
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text->Text().begin(), text->Text().end());
}

}  // namespace

UIDropSearchController::UIDropSearchController() {
    // Both hooks look the window up when they fire instead of capturing this one, and the token is
    // kept so that the destructor can remove the listener.
    listToken_ = UICharacterSelectController::OnCharacterListLoaded().Add([] {
        if (UIDropSearchController* search = instance()) {
            search->Initialize(true);
        }
    });
    UITargetBar::ShowDropByNpcID = [](std::int32_t npcId) {
        if (UIDropSearchController* search = instance()) {
            search->ShowDropByNpcID(npcId);
        }
    };
}

UIDropSearchController::~UIDropSearchController() {
    UICharacterSelectController::OnCharacterListLoaded().Remove(listToken_);
    // The target bar has a single hook, so it is cleared only when this window is the current
    // instance or none is left; otherwise the hook still serves another instance.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        UITargetBar::ShowDropByNpcID = nullptr;
    }
}

void UIDropSearchController::InitializeInstance() {
    // A second run would add every listener again, and each click, page or search would then be
    // handled twice. This flag covers the wiring only; _initialized covers the index.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    engine::Handle<UIDropSearchController> self(this);
    engine::ui::WireClick(_btnClose, self, &UIDropSearchController::Hide);
    // The page handlers are added before the lists get their contents, so a page raised by
    // Initialize finds them in place.
    _monsterList.OnPageUpdated.Add([self](const std::vector<MonsterDropData>& page) {
        if (UIDropSearchController* search = self.get()) {
            search->ShowMonsterPage(page);
        }
    });
    _dropList.OnPageUpdated.Add([self](const std::vector<DropEntry>& page) {
        if (UIDropSearchController* search = self.get()) {
            search->ShowDropPage(page);
        }
    });
    _monsterList.Initialize(monsterResults_);
    _dropList.Initialize(_drops);
    if (engine::ui::InputField* input = _inputSearch.get()) {
        input->onEndEdit.AddListener([self](const std::string& text) {
            if (UIDropSearchController* search = self.get()) {
                search->Search(text);
            }
        });
    }
    HideAll();
}

void UIDropSearchController::OnEnable() {
    // Builds the index the first time the window is enabled and does nothing on later ones.
    Initialize(false);
    if (CloseVariousWindow) {
        CloseVariousWindow();
    }
}

void UIDropSearchController::Initialize(bool force) {
    if (!force && _initialized) {
        return;
    }
    const auto dropBytes = TableBytes(kDropList);
    const auto groupBytes = TableBytes(kDropGroupList);
    // A missing table and a damaged one both end as none here, and Build gets an empty list in
    // their place.
    const auto drops = dropBytes ? DropIndex::ReadTable<DropListRow>(*dropBytes, kDropList) : std::nullopt;
    const auto groups =
        groupBytes ? DropIndex::ReadTable<DropGroupRow>(*groupBytes, kDropGroupList) : std::nullopt;
    // A damaged group table leaves the monsters' own items searchable; a damaged drop list leaves nothing.
    ItemsController* items = ItemsController::instance();
    DropIndex index = DropIndex::Build(
        drops.value_or(std::vector<DropListRow>{}), groups.value_or(std::vector<DropGroupRow>{}),
        [items](std::int32_t id) { return items ? items->GetItem(id) : nullptr; });
    // All three parts are replaced together, so groups and names match the monsters. Results
    // already on show are copies and stay as they are until the next search.
    _monsters = std::move(index.monsters);
    _groups = std::move(index.groups);
    _itemNames = std::move(index.itemNames);
    // Set even when a table could not be read, so only a forced call reads the tables again.
    _initialized = true;
}

void UIDropSearchController::HideAll() {
    for (const auto& line : _monsterLines) {
        if (UIDropMonsterLine* l = line.get()) {
            l->gameObject().SetActive(false);
        }
    }
    for (const auto& slot : _dropItemBases) {
        if (UIDropItemBase* s = slot.get()) {
            s->gameObject().SetActive(false);
        }
    }
}

void UIDropSearchController::GiveMonsters(std::vector<MonsterDropData> list) {
    // Each result is a new vector behind a shared pointer, so a list still holding the earlier one
    // never sees it change.
    monsterResults_ = std::make_shared<const std::vector<MonsterDropData>>(std::move(list));
    _monsterList.SetElements(monsterResults_);
}

void UIDropSearchController::Search(const std::string& text) {
    HideAll();
    // The player's text is only ever looked for inside names.
    const std::string q = FormatUtility::ToLower(text);
    std::vector<MonsterDropData> found;
    const engine::ui::Toggle* byMonster = _toggleMonster.get();
    // Without the monster toggle the search goes by monster name.
    if (byMonster == nullptr || byMonster->isOn()) {
        for (const MonsterDropData& m : _monsters) {
            if (Contains(m.NpcName, q)) {
                found.push_back(m);
            }
        }
        GiveMonsters(std::move(found));
        return;
    }
    // The ids come out of a map in ascending order, which the binary search below depends on;
    // filling this from an unordered source would need a sort first.
    std::vector<std::int32_t> ids;
    for (const auto& [id, name] : _itemNames) {
        if (Contains(name, q)) {
            ids.push_back(id);
        }
    }
    auto wanted = [&ids](std::int32_t id) { return std::binary_search(ids.begin(), ids.end(), id); };
    for (const MonsterDropData& m : _monsters) {
        bool hit = std::any_of(m.ItemDrops.begin(), m.ItemDrops.end(),
                               [&](const DropEntry& d) { return wanted(d.ID); });
        // Groups are looked into only when no direct item matched, and the loop ends at the first
        // group that holds a wanted item, so a monster is listed once however many of its drops
        // match.
        for (auto group = m.GroupDrops.begin(); !hit && group != m.GroupDrops.end(); ++group) {
            const auto rows = _groups.find(group->ID);
            const std::vector<DropGroupRow>& items = rows != _groups.end() ? rows->second : EmptyGroup;
            hit = std::any_of(items.begin(), items.end(),
                              [&](const DropGroupRow& r) { return wanted(r.ItemID); });
        }
        if (hit) {
            found.push_back(m);
        }
    }
    GiveMonsters(std::move(found));
}

void UIDropSearchController::ShowMonsterPage(const std::vector<MonsterDropData>& page) {
    // All lines go first: a page of three monsters then leaves the other lines hidden instead of
    // showing the previous page.
    for (const auto& line : _monsterLines) {
        if (UIDropMonsterLine* l = line.get()) {
            l->gameObject().SetActive(false);
        }
    }
    for (std::size_t i = 0; i < page.size() && i < _monsterLines.size(); ++i) {
        if (UIDropMonsterLine* l = _monsterLines[i].get()) {
            l->SetMonsterData(page[i]);
            l->gameObject().SetActive(true);
        }
    }
}

void UIDropSearchController::ShowDropPage(const std::vector<DropEntry>& page) {
    for (const auto& slot : _dropItemBases) {
        if (UIDropItemBase* s = slot.get()) {
            s->gameObject().SetActive(false);
        }
    }
    ItemsController* items = ItemsController::instance();
    for (std::size_t i = 0; i < page.size() && i < _dropItemBases.size(); ++i) {
        UIDropItemBase* slot = _dropItemBases[i].get();
        if (slot == nullptr) {
            continue;
        }
        // The same bound that Build splits by, so 999999 is drawn as a group and 1000001 as an
        // item.
        if (page[i].ID < DropIndex::kItemIdFloor) {
            slot->SetIcon(_spGroupIcon, page[i].ID, page[i].Rate);
        } else {
            // With no item to show, the slot still appears, with its default picture and no
            // chance.
            slot->SetData(items != nullptr ? items->GetItem(page[i].ID) : nullptr, page[i].Rate);
        }
        slot->gameObject().SetActive(true);
    }
}

void UIDropSearchController::SelectedDropData(const MonsterDropData& monster) {
    // Works on copies, since the monster belongs to the caller and must keep its order.
    std::vector<DropEntry> drops = monster.GroupDrops;
    std::vector<DropEntry> items = monster.ItemDrops;
    // Items of equal rate keep their table order: rates 10, 300, 10 become 300, first 10, second
    // 10, all after the groups.
    std::stable_sort(items.begin(), items.end(),
                     [](const DropEntry& a, const DropEntry& b) { return a.Rate > b.Rate; });
    drops.insert(drops.end(), items.begin(), items.end());
    // Hidden here because a monster without drops gives an empty list, which would leave the
    // previous drops on the slots.
    for (const auto& slot : _dropItemBases) {
        if (UIDropItemBase* s = slot.get()) {
            s->gameObject().SetActive(false);
        }
    }
    _drops = std::make_shared<const std::vector<DropEntry>>(std::move(drops));
    _dropList.SetElements(_drops);
}

void UIDropSearchController::ShowDropGroup(std::int32_t groupId, std::int32_t rate) {
    // The group is passed on as a nameless monster with item drops only, so it takes the same path
    // as a real one. An unknown group id gives an empty list.
    MonsterDropData group;
    const auto rows = _groups.find(groupId);
    for (const DropGroupRow& row : rows != _groups.end() ? rows->second : EmptyGroup) {
        // An item listed twice in the group is shown once. Every entry gets the group's rate, so
        // the later sort leaves the table order alone.
        if (std::none_of(group.ItemDrops.begin(), group.ItemDrops.end(),
                         [&row](const DropEntry& d) { return d.ID == row.ItemID; })) {
            group.ItemDrops.push_back({row.ItemID, rate});
        }
    }
    SelectedDropData(group);
}

void UIDropSearchController::ShowDropByNpcID(std::int32_t npcId) {
    // The target bar can call this before the window was ever enabled, when there is no index yet.
    Initialize(false);
    // The first entry wins when an id occurs in several zones; an unknown id leaves the window as
    // it was.
    const auto it = std::find_if(_monsters.begin(), _monsters.end(),
                                 [npcId](const MonsterDropData& m) { return m.NpcID == npcId; });
    if (it == _monsters.end()) {
        return;
    }
    // A copy, so that it stays valid whatever opening the window does to _monsters.
    const MonsterDropData monster = *it;
    Show();
    // An empty list redraws no lines, so the lines of an earlier search go by hand.
    HideAll();
    GiveMonsters({});
    // Comes after HideAll, which would otherwise hide the slots filled here.
    SelectedDropData(monster);
}

void UIDropSearchController::Show() {
    // A UIWindow on the object does the opening itself; without one the object is just switched
    // on. Hide mirrors this.
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Open();
    } else {
        gameObject().SetActive(true);
    }
}

void UIDropSearchController::Hide() {
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Close();
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
