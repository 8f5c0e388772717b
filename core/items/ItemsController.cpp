/*
 * Loads the item tables, icons and pack models, and composes items from them on request.
 * LoadAllItems indexes base rows by id and extension rows by group; GetItem splits an id into
 * those keys, builds the item once and caches it until tables or icons are loaded again. Content
 * comes through one process-wide source, which must be installed before tables can be read. The
 * table and model loaders fill locals and assign members last, so a failed load keeps the earlier
 * data. Price packets change the shared base rows in place, while the export functions only parse
 * text into new rows.
 */
#include "core/items/ItemsController.h"
#include "core/items/TextReplace.h"

#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/prefs/PrefsBackend.h"
#include "core/services/StartScreenEvents.h"
#include "core/utils/FormatUtility.h"
#include "net/CompressDecompressController.h"
#include "net/PacketErrors.h"

namespace game {

using items_text::ReplaceAll;

namespace {

ItemContentSource& Source() {
    static ItemContentSource source;
    return source;
}

// JSON failures, from bad syntax to a field of the wrong type, are rethrown as ItemTableError with
// the asset's name in front, so the message tells which table is damaged.
template <typename Row>
std::vector<Row> ParseList(const std::string& text, const std::string& asset) {
    try {
        auto json = nlohmann::json::parse(text);
        if (!json.is_array()) {
            throw ItemTableError(asset + ": the table is not a list");
        }
        return json.get<std::vector<Row>>();
    } catch (const nlohmann::json::exception& ex) {
        throw ItemTableError(asset + ": " + ex.what());
    }
}

// Empty fields are kept because the exporters address columns by position: "a__b" split at '_'
// gives "a", "" and "b". Empty text gives one empty string, not an empty list.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return out;
        }
        start = end + 1;
    }
}

}  // namespace

void ItemsController::SetContentSource(ItemContentSource source) {
    Source() = std::move(source);
}

const ItemContentSource& ItemsController::ContentSource() {
    return Source();
}

void ItemsController::InitializeInstance() {
    // The callback captures a handle instead of this and does nothing once the handle yields no
    // controller. The token is kept so that OnDestroy can unsubscribe.
    engine::Handle<ItemsController> self(this);
    sceneLoadingToken_ = StartScreenEvents::OnSampleSceneLoading().Add([self] {
        if (auto* controller = self.get()) {
            controller->LoadItemIcons();
        }
    });
}

void ItemsController::OnDestroy() {
    // 0 stands for not subscribed, so a call before InitializeInstance or a second call does
    // nothing.
    if (sceneLoadingToken_ != 0) {
        StartScreenEvents::OnSampleSceneLoading().Remove(sceneLoadingToken_);
        sceneLoadingToken_ = 0;
    }
}

void ItemsController::LoadItemIcons() {
    // Cached items hold the old icon sprites; emptying the cache makes the next GetItem build them
    // with the new ones.
    _itemDatasDic.clear();
    std::map<std::string, engine::ui::SpritePtr> icons;
    // With no sprite source or no bundle the new map stays empty and still replaces the old icons.
    if (Source().Sprites) {
        if (auto sprites = Source().Sprites(kIconBundle)) {
            for (const auto& asset : *sprites) {
                if (asset && !asset->IsDestroyed()) {
                    // The packer keeps names unique; a repeat would only shadow the first.
                    icons.emplace(asset->Name(), asset->ToSprite());
                }
            }
        }
    }
    itemIcons = std::move(icons);
}

// The "|&|" replacement runs on the raw text before parsing, which works because an apostrophe
// needs no escape inside a JSON string: "King|&|s" is read as "King's". LoadAllItems asks for it
// on the base and extension tables but not on the set table.
std::string ItemsController::TableText(const std::string& asset, bool replaceApostrophes) const {
    if (!Source().Text) {
        throw ItemTableError(asset + ": no content source is installed");
    }
    auto text = Source().Text(kTableBundle, asset);
    if (!text || text->IsDestroyed()) {
        throw ItemTableError(asset + ": the table is missing from " + kTableBundle);
    }
    std::string out = text->Text();
    if (replaceApostrophes) {
        ReplaceAll(out, "|&|", "'");
    }
    return out;
}

// Until this has run, GetItem finds no rows and returns null. A missing table, malformed JSON or a
// duplicate base or extension id ends in ItemTableError.
void ItemsController::LoadAllItems() {
    // Everything is built aside first: a damaged table must not leave the game
    // with half the tables it had.
    auto baseRows = ParseList<game::ItemBase>(TableText(kBaseTable, true), kBaseTable);
    auto extRows = ParseList<game::ItemExt>(TableText(kExtTable, true), kExtTable);
    auto setRows = ParseList<SET_ITEM>(TableText(kSetTable, false), kSetTable);

    std::vector<std::shared_ptr<game::ItemBase>> bases;
    std::map<std::int32_t, std::shared_ptr<game::ItemBase>> basesById;
    for (auto& row : baseRows) {
        auto base = std::make_shared<game::ItemBase>(std::move(row));
        // emplace leaves the first row in place and reports false for a repeated id. The pointer
        // is copied here and moved only at the push_back, so the message can still read it.
        if (!basesById.emplace(base->ItemID, base).second) {
            throw ItemTableError(fmt::format("{}: item id {} appears twice", kBaseTable, base->ItemID));
        }
        bases.push_back(std::move(base));
    }

    std::vector<std::shared_ptr<ItemExtList>> groups;
    std::map<std::int32_t, std::shared_ptr<ItemExtList>> groupsById;
    for (auto& row : extRows) {
        auto ext = std::make_shared<game::ItemExt>(std::move(row));
        // operator[] adds a null entry for a group not seen before, which is filled at once. The
        // reference stays good because inserting into a std::map doesn't move its elements.
        auto& group = groupsById[ext->ExtGroupID];
        if (!group) {
            group = std::make_shared<ItemExtList>();
            // In ItemExtList, ExtID holds the group's number, the value a base row's ExtID is
            // matched with.
            group->ExtID = ext->ExtGroupID;
            groups.push_back(group);
        }
        // Extension ids have to be unique only within their group; the same id may occur in
        // several groups.
        if (!group->ItemExtsDic.emplace(ext->ExtID, ext).second) {
            throw ItemTableError(fmt::format("{}: extension {} appears twice in group {}", kExtTable,
                                             ext->ExtID, ext->ExtGroupID));
        }
        group->ItemExts.push_back(std::move(ext));
    }

    std::map<std::int32_t, std::shared_ptr<SET_ITEM>> sets;
    for (auto& row : setRows) {
        // For a repeated SetIndex the first row is kept, without an error.
        sets.emplace(row.SetIndex, std::make_shared<SET_ITEM>(std::move(row)));
    }

    // All parsing and checking is done by this point, so the five tables change together and stay
    // in step. The rows are new objects, so prices set by an earlier server update give way to the
    // table's.
    _itemBases = std::move(bases);
    _itemExts = std::move(groups);
    SetItems = std::move(sets);
    _itembasesDic = std::move(basesById);
    _itemExtsDic = std::move(groupsById);
    // Items composed before stay valid for their holders but are not handed out again.
    _itemDatasDic.clear();
}

// Id 0 means no item and isn't cached. An id that can't be built is cached as null, so asking for
// it again costs one lookup until the cache is cleared; callers have to expect null.
ItemDataPtr ItemsController::GetItem(std::int32_t id) {
    if (id == 0) {
        return nullptr;
    }
    if (auto it = _itemDatasDic.find(id); it != _itemDatasDic.end()) {
        return it->second;
    }
    ItemDataPtr item = Build(id);
    _itemDatasDic.emplace(id, item);
    _itemDatasTest.push_back(item);
    return item;
}

// Id 110110005 splits into extension 5 and base 110110000. That base row's ExtID names the
// extension group, and 5 is then looked up inside the group, so one group can serve many base
// items. A miss at either step gives null.
ItemDataPtr ItemsController::Build(std::int32_t id) {
    const std::int32_t ext = ItemData::ExtensionPart(id);
    auto base = GetItemBase(id - ext);
    if (!base) {
        return nullptr;
    }
    auto extension = GetItemExtData(base->ExtID, ext);
    if (!extension) {
        return nullptr;
    }
    auto item = std::make_shared<ItemData>(base, extension);
    // An extension icon name of one character or none falls back on the base row's, the same rule
    // the constructor uses for ModelID. An unknown name leaves the icon null.
    item->Icon = GetItemIcon(extension->IconID.size() > 1 ? extension->IconID : base->IconID);
    // This has to follow construction, since the filters read the composed type, grade, kind and
    // name. When no filter matches, Frame and BG stay empty.
    if (const auto* filter = GetItemFrameFilter(*item)) {
        item->Frame = filter->FrameSprite;
        item->BG = filter->BGSprite;
    }
    // Sets are keyed by the full item id, extension included, so two variants of one base item can
    // have different bonuses or none.
    if (auto it = SetItems.find(item->ID); it != SetItems.end()) {
        item->SetItemData = it->second;
    }
    return item;
}

// Hands out the table's own row, not a copy, so a holder sees later price updates.
std::shared_ptr<game::ItemBase> ItemsController::GetItemBase(std::int32_t baseId) const {
    auto it = _itembasesDic.find(baseId);
    return it == _itembasesDic.end() ? nullptr : it->second;
}

std::shared_ptr<game::ItemExt> ItemsController::GetItemExtData(std::int32_t groupId,
                                                               std::int32_t extId) const {
    auto group = _itemExtsDic.find(groupId);
    if (group == _itemExtsDic.end()) {
        return nullptr;
    }
    auto row = group->second->ItemExtsDic.find(extId);
    return row == group->second->ItemExtsDic.end() ? nullptr : row->second;
}

engine::ui::SpritePtr ItemsController::GetItemIcon(const std::string& name) const {
    auto it = itemIcons.find(name);
    return it == itemIcons.end() ? nullptr : it->second;
}

// Filters are tried in list order, so a broad rule placed early hides narrower ones after it. The
// result points into FrameFilters and mustn't be kept across a change to that list.
const ItemFrameFilter* ItemsController::GetItemFrameFilter(const ItemData& item) const {
    for (const auto& filter : FrameFilters) {
        if (filter.Matches(item)) {
            return &filter;
        }
    }
    return nullptr;
}

// Replaces the previous pack's models, placements and masks outright; nothing is merged. Bad
// placements or a body key redirected twice throw before any member is assigned.
void ItemsController::LoadItemModel(const ItemPacks& pack) {
    std::map<std::string, ItemModelPtr> models;
    for (const auto& model : pack.Items) {
        if (model) {
            // Where two models share a name, the first one is kept.
            models.emplace(model->Name(), model);
        }
    }

    std::vector<UserEquipmentRotPos> rows;
    try {
        // A pack without placements carries the default text "[]", which parses to an empty list
        // and loads normally.
        auto json = nlohmann::json::parse(pack.EquipmentRotPosDatas);
        if (!json.is_array()) {
            throw ItemTableError(pack.PackName + ": the placements are not a list");
        }
        rows = json.get<std::vector<UserEquipmentRotPos>>();
    } catch (const nlohmann::json::exception& ex) {
        throw ItemTableError(pack.PackName + ": placements: " + ex.what());
    }
    std::map<std::string, UserEquipmentRotPos> placements;
    for (auto& row : rows) {
        // The key is taken before the row is moved into the map, and as a separate string it
        // remains usable for the error message.
        std::string key = row.Key();
        if (!placements.emplace(key, std::move(row)).second) {
            throw ItemTableError(pack.PackName + ": placement " + key + " appears twice");
        }
    }

    std::map<std::string, std::string> masks;
    for (const auto& mask : pack.EquipmentRotPosDataMasks) {
        if (!masks.emplace(mask.SourceKey, mask.DestKey).second) {
            throw ItemTableError(pack.PackName + ": body key " + mask.SourceKey + " is redirected twice");
        }
    }

    itemModels = std::move(models);
    EquipmentRotPosDatas = std::move(placements);
    EquipmentRotPosKeyMaskData = std::move(masks);
}

// Returns false, leaving the current models alone, when there is no text source, the pack name is
// empty or the asset can't be had. A pack that is found but malformed throws ItemTableError
// instead.
bool ItemsController::LoadStoredItemPack() {
    const std::string packName = prefs::ReadString(kItemPackSetting, kDefaultItemPack);
    if (!Source().Text || packName.empty()) {
        return false;
    }
    // The pack name serves as both the bundle and the asset name.
    auto asset = Source().Text(packName, packName);
    if (!asset || asset->IsDestroyed()) {
        return false;
    }
    ItemPacks pack;
    try {
        pack = ItemPacks::FromJson(asset->Json());
    } catch (const nlohmann::json::exception& ex) {
        throw ItemTableError(packName + ": " + ex.what());
    }
    LoadItemModel(pack);
    return true;
}

const std::map<std::string, ItemModelPtr>& ItemsController::ItemModels() {
    // The function returns a reference, so the case without a controller needs an empty map that
    // outlives the call.
    static const std::map<std::string, ItemModelPtr> none;
    auto* controller = instance();
    return controller ? controller->itemModels : none;
}

// Nation 1, class 105 and race 2 give the body key "1_105_2"; with parent "hand" and object
// "sword" the lookup tries "1_105_2_hand_sword" and then "1_105_2_hand_no_item". Null means
// neither exists. The pointer leads into the placement map and is good only until the next
// LoadItemModel.
const UserEquipmentRotPos* ItemsController::GetUserEquipmentRotPos(const std::string& objectName,
                                                                   const std::string& parentName,
                                                                   std::int32_t nation, std::int32_t bClass,
                                                                   std::int32_t race) const {
    std::string body = fmt::format("{}_{}_{}", nation, bClass, race);
    // A mask swaps the whole body key, so one body can borrow another's placements. It is applied
    // once: the new key isn't looked up in the masks again.
    if (auto mask = EquipmentRotPosKeyMaskData.find(body); mask != EquipmentRotPosKeyMaskData.end()) {
        body = mask->second;
    }
    if (auto it = EquipmentRotPosDatas.find(body + "_" + parentName + "_" + objectName);
        it != EquipmentRotPosDatas.end()) {
        return &it->second;
    }
    if (auto it = EquipmentRotPosDatas.find(body + "_" + parentName + "_no_item");
        it != EquipmentRotPosDatas.end()) {
        return &it->second;
    }
    return nullptr;
}

// The packet holds an int length and a compressed block. Unpacked, the block is a short group
// count, then for each group an int price, a short item count and that many pairs of int base id
// and byte code.
void ItemsController::ReceivedItemBaseUpdatePackets(vnet::PacketReader& reader) {
    const std::int32_t length = reader.ReadInt();
    // The length is signed, so a negative value is refused before the cast to an unsigned type.
    if (length < 0 || static_cast<std::size_t>(length) > reader.Remaining()) {
        throw vnet::ProtocolError(
            fmt::format("ITEM_BASE_UPDATE: block of {} bytes with {} left", length, reader.Remaining()));
    }
    const auto compressed = reader.ReadBytes(length);
    const auto block = vnet::CompressDecompressController::Decompress(compressed);
    vnet::PacketReader prices(block, false);

    struct Update {
        std::int32_t baseId;
        std::int32_t price;
        std::uint8_t code;
    };
    // The whole block is read before any price changes, so a cut-off block changes nothing.
    std::vector<Update> updates;
    const std::int16_t groups = prices.ReadShort();
    for (std::int16_t g = 0; g < groups; ++g) {
        const std::int32_t price = prices.ReadInt();
        const std::int16_t count = prices.ReadShort();
        // Each entry takes 5 bytes, 4 for the id and 1 for the code, so a count of 3 needs 15
        // bytes left. A count the block can't hold is refused before its entries are read; zero or
        // a negative count reads none.
        if (count > 0 && static_cast<std::size_t>(count) * 5 > prices.Remaining()) {
            throw vnet::ProtocolError(
                fmt::format("ITEM_BASE_UPDATE: group {} names {} items with {} bytes left", g, count,
                            prices.Remaining()));
        }
        for (std::int16_t i = 0; i < count; ++i) {
            const std::int32_t baseId = prices.ReadInt();
            const std::uint8_t code = prices.ReadByte();
            updates.push_back({baseId, price, code});
        }
    }
    for (const auto& update : updates) {
        // Ids without a base row are skipped. If an id occurs twice, the later entry wins.
        if (auto it = _itembasesDic.find(update.baseId); it != _itembasesDic.end()) {
            it->second->BuyPrice = update.price;
            // The code selects the rule in ItemData::GetSellPrice: price 6000 with code 0 sells
            // for 1000 without premium. Composed items share this row, so the cache needn't be
            // cleared.
            it->second->SellPrice = update.code;
        }
    }
}

// The text comes from exportTables under the base table's name; without an entry there the result
// is an empty list.
std::vector<game::ItemBase> ItemsController::ExportItemOrg(const std::string&) {
    auto it = exportTables.find(kBaseTable);
    return it == exportTables.end() ? std::vector<game::ItemBase>{} : ExportItemOrgFrom(it->second);
}

std::vector<game::ItemBase> ItemsController::ExportItemOrgFrom(const std::string& text) {
    std::vector<game::ItemBase> out;
    for (const auto& line : Split(text, '\n')) {
        const auto c = Split(line, '_');
        // Column 36 is the highest one read, so a line needs at least 37 columns. Shorter lines
        // are skipped, among them the empty piece after a final line break.
        if (c.size() <= 36) {
            continue;
        }
        // The fallback passed here is -1, whereas the members themselves default to 0.
        auto num = [&](std::size_t i) { return FormatUtility::ParseIntOrDefault(c[i], -1); };
        game::ItemBase row;
        // No column fills ItemGrade or Range, so both keep their defaults.
        row.ItemID = num(0);
        row.ExtID = num(1);
        row.Name = c[2];
        row.Description = c[3];
        row.ModelID = c[6];
        row.IconID = c[7];
        row.Kind = num(10);
        row.EquipSlot = num(12);
        row.ReqClass = num(14);
        row.Attack = num(15);
        row.Duration = num(19);
        row.BuyPrice = num(20);
        row.SellPrice = num(21);
        row.Defance = num(22);
        // The fallback of -1 counts as not countable.
        row.IsCountable = num(23) > 0;
        row.SkillID = num(24);
        row.Weight = static_cast<float>(num(25) / 10);
        row.ReqMinLevel = num(26);
        row.ReqMaxLevel = num(27);
        row.ReqStr = num(30);
        row.ReqHp = num(31);
        row.ReqDex = num(32);
        // ReqIntel comes before ReqMp in the columns, the reverse of the struct's order.
        row.ReqIntel = num(33);
        row.ReqMp = num(34);
        row.UpgradeType = num(36);
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<game::ItemExt> ItemsController::ExportItemExtFrom(const std::string& text) {
    std::vector<game::ItemExt> out;
    for (const auto& line : Split(text, '\n')) {
        const auto c = Split(line, '_');
        // Column 55 is the last one read, hence at least 56 columns.
        if (c.size() < 56) {
            continue;
        }
        if (c[0] == "6" && c[1] == "7" && c[2] == "6" && c[3] == "7" && c[4] == "6" && c[5] == "6") {
            continue;
        }
        auto num = [&](std::size_t i) { return FormatUtility::ParseIntOrDefault(c[i], -1); };
        game::ItemExt row;
        // ExtGroupID is the one member no column fills. It stays 0, so rows from several groups
        // can't be told apart by it.
        row.ExtID = num(0);
        row.strName = c[1];
        row.BaseItemID = num(2);
        row.FXID = num(4);
        row.ModelID = c[5];
        row.IconID = c[6];
        row.ItemType = num(7);
        row.Damage = num(8);
        row.Duration = num(12);
        row.AC = num(14);
        row.DefenseRateDagger = num(15);
        // The column numbers have gaps, here from 15 to 17 and later from 40 to 42, so they can't
        // be derived by counting members.
        row.DefenseRateSword = num(17);
        row.DefenseRateClub = num(18);
        row.DefenseRateAxe = num(19);
        row.DefenseRateSpear = num(20);
        row.DefenseRateArrow = num(21);
        row.DamageFire = num(22);
        row.DamageIce = num(23);
        row.DamageLightning = num(24);
        row.DamagePoison = num(25);
        row.StillHP = num(27);
        row.StillMP = num(28);
        row.BonusStr = num(31);
        row.BonusHp = num(32);
        row.BonusDex = num(33);
        // As with the requirements further down, the Intel column precedes the Mp column.
        row.BonusIntel = num(34);
        row.BonusMp = num(35);
        row.BonusHealth = num(36);
        row.BonusMana = num(37);
        row.FireResist = num(38);
        row.IceResist = num(39);
        row.LightningResist = num(40);
        row.PoisonResist = num(42);
        row.RebirthItemGrade = num(44);
        row.ReqStr = num(49);
        row.ReqHp = num(50);
        row.ReqDex = num(51);
        row.ReqIntel = num(52);
        row.ReqMp = num(53);
        row.NeedUnsealItemCount = num(55);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace game
