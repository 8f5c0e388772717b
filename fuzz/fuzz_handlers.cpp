// Feeds arbitrary payloads to the handlers of both client controllers through
// their dispatch edge, in a small world with a local player, units and every
// subsystem's receivers installed (the login and character screens without
// their layouts). Input: one byte choosing the controller (even: game, odd:
// login), then the payload (opcode first). A payload of fewer than two bytes
// is skipped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include <nlohmann/json.hpp>

#include "account/character/CharacterScreens.h"
#include "account/login/UILoginController.h"
#include "combat/CombatReceivers.h"
#include "combat/bars/UISkillController.h"
#include "combat/skills/SkillController.h"
#include "core/items/ItemsController.h"
#include "core/ui/messagebox/UIErrorMessages.h"
#include "core/ui/widgets/effects/UIDamageNumberController.h"
#include "economy/EconomyReceivers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/ui/LayoutKit.h"
#include "engine/world/Collider.h"
#include "hud/panels/ChatArea.h"
#include "hud/target/UIOtherCharacterInfoController.h"
#include "items/drops/DropSearchLayout.h"
#include "items/exchange/ExchangeLayout.h"
#include "items/inventory/InventoryLayout.h"
#include "items/loot/LootLayout.h"
#include "items/seal/SealLayout.h"
#include "items/search/ItemSearchLayout.h"
#include "items/upgrade/UpgradeLayout.h"
#include "netclient/ClientDialogs.h"
#include "netclient/GameClientController.h"
#include "netclient/LoginClientController.h"
#include "testserver/world/WorldSession.h"
#include "world/interact/FairyController.h"
#include "world/interact/NpcInteractionController.h"
#include "world/merchant/SlaveController.h"
#include "world/units/ChickenController.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"
#include "world/units/UnitTemplates.h"
#include "world/warp/UIWarpController.h"
#include "world/zone/UIMilitaryCampController.h"
#include "world/zone/WorldLayers.h"
#include "world/zone/ZoneSettings.h"

namespace {

// Every screen present, doing nothing.
class QuietDialogs final : public game::ClientDialogs {
public:
    BoxId CreateMessageBox(const std::string&, const std::string&, int32_t, const std::string&,
                           bool) override {
        return ++last_;
    }
    void SetMessage(BoxId, const std::string&) override {}
    void SetActionOK(BoxId, Action) override {}
    void SetActionCancel(BoxId, Action) override {}
    void ToggleRaycastTarget(BoxId, bool, bool) override {}
    void ScaleOutAndDestroy(BoxId, float) override {}
    bool Exists(BoxId) const override { return true; }

private:
    BoxId last_ = 0;
};

struct World {
    World() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        const auto data = std::filesystem::temp_directory_path() / "vc-fuzz-handlers";
        std::filesystem::create_directories(data);
        engine::Paths::SetDataFolder(data);
        game::ClientDialogs::Set(&dialogs);
        gameController = Add<game::GameClientController>("game");
        loginController = Add<game::LoginClientController>("login");
        game::UnitTemplates::Register();
        engine::GameObject* ground = engine::GameObject::Create("ground");
        ground->SetLayer(game::WorldLayers::Ground);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {500.0f, 2.0f, 500.0f};
        box->center = {0.0f, -1.0f, 0.0f};
        units = engine::Templates::Instantiate(game::UnitTemplates::kUnitController)
                    ->GetComponent<game::UnitController>();
        units->CurrentItemPacks =
            std::make_unique<game::ItemPacks>(game::ItemPacks::FromJson(nlohmann::json::parse(
                R"({"PackName": "fuzz", "PlayerClassDatasPrefabs": [{"name": "PlayerBody_1_1_1",
                 "fields": {"Nation": 1, "bClass": 1, "bRace": 1}}], "DefaultPlayerClassDatasPrefab": "PlayerBody_2_1_2"})")));
        units->_npcDefaultModels = {std::make_shared<engine::TemplateAsset>(
            game::UnitController::kFallbackNpcModel, nlohmann::json::object())};
        game::CSlave::RegisterTemplate();
        Add<game::SlaveController>("slaves");
        me = Add<game::MainPlayer>("me");
        me->SocketID = 1;
        me->bNation = 1;
        me->iCurrentHealth = 100;
        game::ZoneSettings::CanAttackOtherNation = true;
        AddReceivers();
    }

    template <class T>
    T* Add(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    void AddReceivers() {
        using namespace game;
        Add<UILoginController>("login screen");
        Add<CharacterScreens>("character screens");
        // The chat, information bar, messenger, knights order and notices, as the game screen has them.
        engine::GameObject* chat = engine::GameObject::Create("chat area");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*chat, 10);
            BuildChatArea(*chat);
            // The bag, whose slot and equipment updates read the server's slots and counts.
            BuildInventory(*chat);
            // The camp control, whose list makes a row per camp the server names.
            BuildMilitaryCampControl(*chat);
            // The item windows whose answers fill slots, rates, offers and lists: the upgrades and
            // dismember, the loot chest, the seal, both searches and the exchanges.
            BuildItemUpgrade(*chat);
            BuildLootWindow(*chat);
            BuildItemSeal(*chat);
            BuildItemSearch(*chat);
            BuildDropSearch(*chat);
            BuildItemExchanges(*chat);
        }
        Add<UIInGameController>("ingame");
        Add<UIStateBar>("statebar");
        Add<GenieController>("genie");
        Add<SkillController>("skill");
        Add<UIBuffLineController>("buffs");
        Add<UIRobotController>("robot");
        Add<UISkillController>("skills");
        Add<UISkillTreeController>("skilltree");
        Add<UITargetBar>("target");
        Add<UIOtherCharacterInfoController>("other character info");
        Add<UIClanWarehouseController>("clanwh");
        Add<UIDailyGiftsController>("daily");
        Add<UIGambleEventController>("gamble");
        Add<UIMerchantController>("merchant");
        Add<UIPowerUpStoreController>("pus");
        Add<UIPowerUpStoreV2Controller>("pus2");
        Add<UIRefundItemController>("refund");
        Add<UISpecialGiftController>("special");
        Add<UITradeController>("trade");
        Add<UITransactionController>("npctrade");
        Add<UIVipStorageController>("vip");
        Add<UIWarehouseController>("warehouse");
        Add<UILevelGiftController>("levelgifts");
        Add<UIPremiumController>("premium");
        Add<ChickenController>("chicken");
        Add<FairyController>("fairy");
        Add<NpcInteractionController>("npcinteraction");
        Add<UIWarpController>("warp");
        Add<UIDamageNumberController>("damage");
        Add<UIErrorMessages>("errors");
        Add<ItemsController>("items");
    }

    // Units the handlers can find, made from their records as the server sends them: an enemy
    // player and a monster, again after a destroy-all.
    void EnsureUnits() {
        if (!units->Units().empty() || !units->InfoPackets().empty()) {
            return;
        }
        testserver::WorldUnit player;
        player.id = 2;
        player.kind = testserver::WorldUnit::Kind::Player;
        player.name = "player";
        player.nation = 2;
        testserver::WorldUnit monster;
        monster.id = 3;
        monster.name = "npc";
        monster.spid = 2001;
        for (const auto& unit : {player, monster}) {
            vnet::PacketReader r(testserver::WorldSession::OtherInfo(unit, {1.0f, 0.0f, 2.0f}, 100), true);
            game::UnitReceivers::ReceivedOtherInfo(r);
        }
        engine.Step(0.02f);
        engine.Step(0.02f);
    }

    engine::Engine engine;
    QuietDialogs dialogs;
    game::GameClientController* gameController = nullptr;
    game::LoginClientController* loginController = nullptr;
    game::UnitController* units = nullptr;
    game::MainPlayer* me = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Never destroyed: the engine's own statics may go first at exit.
    static World& world = *new World;
    if (size < 3) {
        return 0;
    }
    world.EnsureUnits();
    const std::span<const uint8_t> payload(data + 1, size - 1);
    vnet::PacketReader reader(payload, true);
    if ((data[0] & 1) == 0) {
        world.gameController->HandlePacket(reader);
    } else {
        world.loginController->HandlePacket(reader);
    }
    // Frames after the payload: a queued record is spawned (and read) in the first, walks and
    // fades move on in the next.
    world.engine.Step(0.02f);
    world.engine.Step(0.5f);
    return 0;
}
