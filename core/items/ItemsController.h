// The static item tables: base rows, extension groups and set bonuses from the
// content bundles, composed on demand into cached ItemData by full item id;
// the item icons, the equipment models with their placements, and the
// server's price update. Lives for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/ObservableEvent.h"
#include "core/items/EquipmentPlacement.h"
#include "core/items/ItemData.h"
#include "core/items/ItemFrameFilter.h"
#include "core/items/ItemPacks.h"
#include "core/singleton/Singleton.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"

namespace game {

// A table that is missing, malformed or holds duplicate keys; the load stops
// and the tables loaded before stay in use.
class ItemTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the tables come from. The start-up layer installs the content bundles
// here (core does not see them); tests install fixtures.
struct ItemContentSource {
    // A text asset of a bundle by asset key ("gameminidata" is the chosen server's
    // table bundle); none when the bundle or the asset is missing.
    std::function<std::shared_ptr<engine::TextAsset>(const std::string& bundle, const std::string& asset)>
        Text;
    // Every sprite of a bundle; none when the bundle is missing.
    std::function<std::optional<std::vector<std::shared_ptr<engine::SpriteAsset>>>(const std::string& bundle)>
        Sprites;
};

class ItemsController : public Singleton<ItemsController> {
public:
    static inline const std::string kTableBundle = "gameminidata";
    static inline const std::string kBaseTable = "item_org_us.tbl";
    static inline const std::string kExtTable = "item_org_ext.tbl";
    static inline const std::string kSetTable = "setitemDatas";
    static inline const std::string kIconBundle = "itemicons";
    static inline const std::string kItemPackSetting = "CurrentitemPacks";
    static inline const std::string kDefaultItemPack = "defaultitempack";

    static void SetContentSource(ItemContentSource source);
    static const ItemContentSource& ContentSource();

    // (Re)loads the three tables and forgets the composed items. Throws
    // ItemTableError; on failure the previous tables stay as they were.
    void LoadAllItems();

    // The composed item of a full id, cached; none for 0 and for an id whose
    // base or extension row is missing (cached too, until the next load).
    ItemDataPtr GetItem(std::int32_t id);
    std::shared_ptr<game::ItemBase> GetItemBase(std::int32_t baseId) const;
    std::shared_ptr<game::ItemExt> GetItemExtData(std::int32_t groupId, std::int32_t extId) const;
    engine::ui::SpritePtr GetItemIcon(const std::string& name) const;
    const ItemFrameFilter* GetItemFrameFilter(const ItemData& item) const;

    // Installs a pack's models, placements and redirects. Throws ItemTableError
    // for a malformed placement text or duplicate keys, leaving the installed pack.
    void LoadItemModel(const ItemPacks& pack);
    // The pack named by the stored setting (the default pack when unset), when
    // its bundle holds it; false otherwise. The setting is not written.
    bool LoadStoredItemPack();

    const std::map<std::string, ItemModelPtr>& ItemModelsDictionary() const { return itemModels; }
    // The models of the current instance; empty without one.
    static const std::map<std::string, ItemModelPtr>& ItemModels();

    // The placement of a model object on a body, or none.
    const UserEquipmentRotPos* GetUserEquipmentRotPos(const std::string& objectName,
                                                      const std::string& parentName, std::int32_t nation,
                                                      std::int32_t bClass, std::int32_t race) const;

    // ITEM_BASE_UPDATE (380): new NPC prices for base items. Throws
    // vnet::ProtocolError for a damaged payload, which then changes nothing.
    void ReceivedItemBaseUpdatePackets(vnet::PacketReader& reader);

    // Rebuilds the icon map from the icon bundle and forgets the composed items
    // (the start screen's hand-over runs it).
    void LoadItemIcons();

    // The makers' conversion of the exported text table in exportTables.
    static std::vector<game::ItemBase> ExportItemOrg(const std::string& ignored);
    static std::vector<game::ItemBase> ExportItemOrgFrom(const std::string& text);
    // The companion conversion of one exported extension group table.
    static std::vector<game::ItemExt> ExportItemExtFrom(const std::string& text);

    // Text assets the export tool reads; filled only by the makers' tools.
    static inline std::map<std::string, std::string> exportTables;

    std::vector<std::shared_ptr<game::ItemBase>> _itemBases;
    std::vector<std::shared_ptr<ItemExtList>> _itemExts;
    std::map<std::string, engine::ui::SpritePtr> itemIcons;
    std::map<std::string, ItemModelPtr> itemModels;
    std::map<std::int32_t, std::shared_ptr<SET_ITEM>> SetItems;
    std::map<std::int32_t, ItemDataPtr> _itemDatasDic;
    std::map<std::int32_t, std::shared_ptr<game::ItemBase>> _itembasesDic;
    std::map<std::int32_t, std::shared_ptr<ItemExtList>> _itemExtsDic;
    std::vector<ItemDataPtr> _itemDatasTest;
    std::map<std::string, UserEquipmentRotPos> EquipmentRotPosDatas;
    std::vector<ItemFrameFilter> FrameFilters;
    std::map<std::string, std::string> EquipmentRotPosKeyMaskData;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    ItemDataPtr Build(std::int32_t id);
    std::string TableText(const std::string& asset, bool replaceApostrophes) const;

    ObservableEvent<>::Token sceneLoadingToken_ = 0;
};

}  // namespace game
