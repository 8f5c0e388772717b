#include "netclient/GameClientController.h"

#include <fmt/format.h>
#include <unistd.h>
#include <fstream>

#include "combat/CombatReceivers.h"
#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIErrorMessages.h"
#include "core/ui/widgets/effects/UIDamageNumberController.h"
#include "economy/EconomyReceivers.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "net/log/VLogger.h"
#include "netclient/LoginEvents.h"
#include "netclient/ReceiveTargets.h"
#include "world/WorldReceivers.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/SlaveController.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"

namespace game {

namespace {

using vnet::PacketReader;
using vnet::Packets;
using Self = GameClientController;

std::string ControllerOf(std::string_view target) {
    return std::string(target.substr(0, target.find('.')));
}

// The handler needs the local player and there is none: the payload is dropped.
class NoLocalPlayer : public std::runtime_error {
public:
    NoLocalPlayer() : std::runtime_error("no local player") {}
};

MainPlayer& RequireLocalPlayer() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        throw NoLocalPlayer();
    }
    return *me;
}

bool IsLocalPlayerId(int32_t id) {
    MainPlayer* me = MainPlayer::Instance();
    return me != nullptr && me->SocketID == id;
}

UnitController& Units() {
    UnitController* units = UnitController::instance();
    if (units == nullptr) {
        throw TargetMissing("UnitController");
    }
    return *units;
}

void SetVisible(engine::Component* component, bool visible) {
    if (component != nullptr) {
        component->gameObject().SetActive(visible);
    }
}

// --- forwarding handlers ---

template <class T, auto Method>
void ToController(Self&, PacketReader& reader, std::string_view target) {
    T* controller = T::instance();
    if (controller == nullptr) {
        throw TargetMissing(ControllerOf(target));
    }
    (controller->*Method)(reader);
}

template <auto Function>
void ToStatic(Self&, PacketReader& reader, std::string_view) {
    Function(reader);
}

template <auto Method>
void ToLocalPlayer(Self&, PacketReader& reader, std::string_view) {
    (RequireLocalPlayer().*Method)(reader);
}

template <auto Method>
void ToLoginEvents(Self&, PacketReader& reader, std::string_view target) {
    (LoginEvents::Require(ControllerOf(target).c_str()).*Method)(reader);
}

void ToNamed(Self&, PacketReader& reader, std::string_view target) {
    ReceiveTargets::Forward(target, reader);
}

// --- handlers that read their fields ---

void Login(Self&, PacketReader& reader, std::string_view) {
    const int32_t result = reader.ReadInt();
    LoginEvents::Require("UILoginController").GameServerConnected(result == 1);
}

void NationSelect(Self&, PacketReader& reader, std::string_view) {
    const int32_t nation = reader.ReadInt();
    LoginEvents& screens = LoginEvents::Require("UINationSelectController");
    const auto bNation = static_cast<uint8_t>(nation & 0xFF);
    screens.SetSelectedNation(bNation);
    screens.SetLoginPanelVisible(false);
    screens.DestroyNationSelectingMsgBox();
    if (bNation != 0) {
        screens.SetNationSelectVisible(false);
        screens.SetCharacterSelectVisible(true);
    } else {
        screens.SetNationSelectVisible(true);
    }
}

void ServerBundleId(Self&, PacketReader& reader, std::string_view) {
    GameController::ServerBundleID = reader.ReadInt();
}

void GameStart(Self&, PacketReader& reader, std::string_view) {
    const int32_t result = reader.ReadInt();
    if (result != 1) {
        return;
    }
    MainPlayer& me = RequireLocalPlayer();
    ReceiveTargets::Run("UILoadingScreenController.Hide");
    SetVisible(UIInGameController::instance(), true);
    me.gameObject().SetActive(true);
    me.IsInGame = true;
    ReceiveTargets::Run("UISettingsPusHidePanel.ApplySelfHide");
    const std::string pack = engine::Settings::Default().GetString("CurrentitemPacks", "defaultitempack");
    if (pack != "defaultitempack") {
        ReceiveTargets::Run("UIChatBarController.SendMessagePacket",
                            {static_cast<int64_t>(vnet::ChatNormalOpcodes::Party), 0, "+modactive"});
    }
}

void CospreVisualToggle(Self&, PacketReader& reader, std::string_view) {
    const int32_t playerId = reader.ReadInt();
    PlayerBase* player = Units().GetPlayer(playerId);
    if (player == nullptr) {
        return;
    }
    if (auto* me = dynamic_cast<MainPlayer*>(player); me != nullptr && !me->IsInGame) {
        return;
    }
    const uint8_t part = reader.ReadByte();
    const bool hidden = reader.ReadBool();
    if (part == 2) {
        player->UnitArmorBehaviour.HideCospreArmorPlayer = hidden;
    } else if (part == 1) {
        player->UnitArmorBehaviour.HideCospreHelmetPlayer = hidden;
    }
    player->UnitArmorBehaviour.UpdateVisiblityArmors();
}

void DropLoot(Self&, PacketReader& reader, std::string_view) {
    const int32_t npcId = reader.ReadInt();
    std::string key = reader.ReadString();
    auto* npc = dynamic_cast<Npc*>(Units().GetUnit(npcId));
    if (npc == nullptr) {
        return;
    }
    npc->NpcDropChestInteractable.DropKey = std::move(key);
    const int32_t maxHealth = npc->iMaxHealth.Value();
    const int size = maxHealth < 10000 ? 0 : (maxHealth < 50000 ? 1 : 2);
    npc->NpcDropChestInteractable.ShowDropChest(size);
}

SlaveController& Slaves() {
    SlaveController* slaves = SlaveController::instance();
    if (slaves == nullptr) {
        throw TargetMissing("SlaveController");
    }
    return *slaves;
}

void Slave(Self&, PacketReader& reader, std::string_view) {
    switch (static_cast<vnet::SLAVE_OPCODES>(reader.ReadInt())) {
        case vnet::SLAVE_OPCODES::SLAVE_INFO:
            Slaves().ReceivedSlaveInfo(reader);
            break;
        case vnet::SLAVE_OPCODES::SLAVE_REMOVE: {
            const int32_t id = reader.ReadInt();
            Slaves().DestroySlaveIfExist(id);
            break;
        }
        case vnet::SLAVE_OPCODES::SLAVE_MERCHANT_UPDATE:
            Slaves().ReceivedMerchantInfo(reader);
            break;
        default:
            break;
    }
}

void HealthbarState(Self&, PacketReader& reader, std::string_view) {
    const int32_t unitId = reader.ReadInt();
    const uint8_t state = reader.ReadByte();
    if (IsLocalPlayerId(unitId)) {
        if (UIStateBar* bar = UIStateBar::instance()) {
            bar->SetHpBarState(static_cast<vnet::HEALTHBAR_STATES>(state));
        }
    }
    ReceiveTargets::Run("UIPartyController.SetHpBarState", {unitId, state, {}});
}

void LoginQueue(Self& self, PacketReader& reader, std::string_view) {
    switch (static_cast<vnet::LOGIN_QUEUE_OPCODE>(reader.ReadInt())) {
        case vnet::LOGIN_QUEUE_OPCODE::QUEUE: {
            const int32_t position = reader.ReadInt();
            if (LoginEvents* screens = LoginEvents::Get()) {
                screens->DestroyGameServerConnectingMSGBox();
            }
            ClientDialogs& dialogs = ClientDialogs::Get();
            if (self.loginQueueBox == 0 || !dialogs.Exists(self.loginQueueBox)) {
                self.loginQueueBox = dialogs.CreateMessageBox(
                    "Login Queue", "", static_cast<int32_t>(MessageBoxType::Cancel), "", false);
                engine::Handle<GameClientController> owner(&self);
                dialogs.SetActionCancel(self.loginQueueBox, [owner] {
                    if (GameClientController* c = owner.get()) {
                        c->LeaveLoginQueue();
                    }
                });
            }
            dialogs.SetMessage(
                self.loginQueueBox,
                fmt::format("The server is currently full\nYour Place in the queue is : {0}\n"
                            "_______________________\n\nServer Şuanda Full\nOyuna Giriş Sıranız : {1}",
                            position, position));
            break;
        }
        case vnet::LOGIN_QUEUE_OPCODE::LOGINNED:
            if (self.loginQueueBox != 0) {
                ClientDialogs::Get().ScaleOutAndDestroy(self.loginQueueBox, 0.25f);
                self.loginQueueBox = 0;
            }
            break;
        default:
            break;
    }
}

void MessageBox(Self&, PacketReader& reader, std::string_view) {
    const std::string title = reader.ReadString();
    const std::string message = reader.ReadString();
    const int32_t type = reader.ReadInt();
    ClientDialogs::Get().CreateMessageBox(title, message, type, "", false);
}

#define FWD(T, M) &ToController<T, &T::M>
#define NAMED &ToNamed
#define LOGIN_EVENT(M) &ToLoginEvents<&LoginEvents::M>

// clang-format off
constexpr Self::ReceiveRow kReceiveTable[] = {
    {Packets::LOGIN, "UILoginController.GameServerConnected", &Login},
    {Packets::NATION_SELECT, "UINationSelectController", &NationSelect},
    {Packets::CHARACTER_CREATE, "UICharacterCreateController.ReceivedCharacterCreate", LOGIN_EVENT(ReceivedCharacterCreate)},
    {Packets::CHARACTER_SELECT, "UICharacterSelectController.ReceiveCharacterSelect", LOGIN_EVENT(ReceiveCharacterSelect)},
    {Packets::CHARACTER_SELECT_INFOS, "UICharacterSelectController.ReceivedCharacterInfos", LOGIN_EVENT(ReceivedCharacterInfos)},
    {Packets::SERVER_BUNDLE_ID, "GameController.ServerBundleID", &ServerBundleId},
    {Packets::GAME_START, "GAME_START", &GameStart},
    {Packets::MYINFO, "MainPlayer.ReceivedMyInfo", &ToStatic<&UnitReceivers::ReceivedMyInfo>},
    {Packets::OTHER_INFO, "UnitController.ReceivedOtherInfo", &ToStatic<&UnitReceivers::ReceivedOtherInfo>},
    {Packets::UNIT_DESTROY, "UnitController.ReceivedDestroyUnit", &ToStatic<&UnitReceivers::ReceivedDestroyUnit>},
    {Packets::UNIT_DEAD, "UnitController.ReceivedUnitDead", &ToStatic<&UnitReceivers::ReceivedUnitDead>},
    {Packets::UNIT_DESTROY_ALL, "UnitController.DestroyAllUnits", &ToStatic<&UnitReceivers::ReceivedDestroyAllUnits>},
    {Packets::MOVE, "MOVE", &ToStatic<&UnitReceivers::ReceivedMove>},
    {Packets::BASIC_ATTACK, "BASIC_ATTACK", &ToStatic<&UnitReceivers::ReceivedBasicAttack>},
    {Packets::USE_MAGIC, "SkillController.ReceivedMagic", FWD(SkillController, ReceivedMagic)},
    {Packets::BUFF, "UIBuffLineController.ReceivedBuff", FWD(UIBuffLineController, ReceivedBuff)},
    {Packets::BASIC_NPC_ATTACK, "BASIC_NPC_ATTACK", &ToStatic<&UnitReceivers::ReceivedBasicNpcAttack>},
    {Packets::SELECT_TARGET, "SELECT_TARGET", &ToStatic<&UnitReceivers::ReceivedSelectTarget>},
    {Packets::TARGET_INFO, "UITargetBar.ReceivedTargetInfo", FWD(UITargetBar, ReceivedTargetInfo)},
    {Packets::TARGET_PLAYER_INVENTORY, "UIOtherCharacterInfoController.ReceivedOtherInfos", NAMED},
    {Packets::SELECT_TARGET_PARTY_LEADER, "SELECT_TARGET_PARTY_LEADER", &ToStatic<&UnitReceivers::ReceivedSelectTargetPartyLeader>},
    {Packets::INVENTORY_SLOT_UPDATE, "UIInventoryController.ReceivedItemSlotUpdate", NAMED},
    {Packets::WAREHOUSE, "UIWarehouseController.ReceivedWarehousePackets", FWD(UIWarehouseController, ReceivedWarehousePackets)},
    {Packets::VIP_BAG, "UIVipStorageController.ReceivedVipStoragePackets", FWD(UIVipStorageController, ReceivedVipStoragePackets)},
    {Packets::CLAN_WAREHOUSE, "UIClanWarehouseController.ReceivedWarehousePackets", FWD(UIClanWarehouseController, ReceivedWarehousePackets)},
    {Packets::EQUIPMENT_VISUAL_UPDATE, "UIInventoryController.ReceivedEquipmentVisualUpdate", NAMED},
    {Packets::COSPRE_VISUAL_TOGGLE, "COSPRE_VISUAL_TOGGLE", &CospreVisualToggle},
    {Packets::DROP_LOOT, "DROP_LOOT", &DropLoot},
    {Packets::DROP_LOOT_ITEM_LIST, "UIDropController.ReceivedDropItemList", NAMED},
    {Packets::DROP_LOOT_ITEM_LIST_FAIRY, "FairyController.ReceivedFairyDropList", FWD(FairyController, ReceivedFairyDropList)},
    {Packets::PARTY, "UIPartyController.ReceivedPartyPacket", NAMED},
    {Packets::FRIEND, "UIFriendsController.ReceivedFriendPackets", NAMED},
    {Packets::SEEKING_PARTY, "UISeekingPartyController.ReceivedSeekingPartyPackets", NAMED},
    {Packets::CHAT_NORMAL, "UIChatBarController.ReceivedChatNormal", NAMED},
    {Packets::CHAT_INFO, "UIInfoBarController.ReceivedPacket", NAMED},
    {Packets::CHAT_NOTICE, "UINoticeController.ReceivedNoticePackets", NAMED},
    {Packets::CHAT_WHISPER, "UIPrivateMessageController.ReceivedPrivateMessagesPackets", NAMED},
    {Packets::CHAT_ERROR_MESSAGES, "UIErrorMessages.ReceivedErrorMessagesPackets", FWD(UIErrorMessages, ReceivedErrorMessagesPackets)},
    {Packets::CLAN, "UIClanPanelController.ReceiveClanPackets", NAMED},
    {Packets::CAPE, "UICloakController.ReceivedCloakPackets", NAMED},
    {Packets::WARP, "UIWarpController.ReceivedWarpPackets", FWD(UIWarpController, ReceivedWarpPackets)},
    {Packets::TELEPORT, "UIWarpController.ReceivedTeleportPackets", FWD(UIWarpController, ReceivedTeleportPackets)},
    {Packets::TRADE, "UITradeController.ReceivedTradePackets", FWD(UITradeController, ReceivedTradePackets)},
    {Packets::MERCHANT_SELL, "UIMerchantController.ReceivedMerchantPackets", FWD(UIMerchantController, ReceivedMerchantPackets)},
    {Packets::SLAVE, "SLAVE", &Slave},
    {Packets::SKILL_SHORTCUTS, "UISkillController.ReceivedSkillShortcuts", FWD(UISkillController, ReceivedSkillShortcuts)},
    {Packets::ITEM_UPGRADE, "UIItemUpgradeController.ReceivedItemUpgradePackets", NAMED},
    {Packets::MAGIC_ANVIL, "MagicAnvilController.ReceivedMagicAnvilPackets", NAMED},
    {Packets::ITEM_UPGRADE_FAST, "UIFastItemUpgradeController.ReceivedFastUpgradePacket", NAMED},
    {Packets::NPC_INTERACTION, "NpcInteractionController.ReceivedNpcInteractionPackets", FWD(NpcInteractionController, ReceivedNpcInteractionPackets)},
    {Packets::NPC_TRADING, "UITransactionController.ReceivedTransactionPackets", FWD(UITransactionController, ReceivedTransactionPackets)},
    {Packets::QUEST, "UIQuestController.ReceivedQuestPackets", NAMED},
    {Packets::PUS, "UIPowerUpStoreController.ReceivedPUSPackets", FWD(UIPowerUpStoreController, ReceivedPUSPackets)},
    {Packets::PUS_V2, "UIPowerUpStoreV2Controller.ReceivedPusV2", FWD(UIPowerUpStoreV2Controller, ReceivedPusV2)},
    {Packets::DAMAGE, "UIDamageNumberController.ReceivedDamageNumberPackets", FWD(UIDamageNumberController, ReceivedDamageNumberPackets)},
    {Packets::PREMIUM, "UIPremiumController.ReceivedPremiumPackets", FWD(UIPremiumController, ReceivedPremiumPackets)},
    {Packets::ZONE_SETTIGS, "ZoneSettings.ReceivedZoneSettings", &ToStatic<&ZoneSettings::ReceivedZoneSettings>},
    {Packets::EXCHANGE_ITEM, "UIItemExchangeController.ReceivedExchangeItemPackets", NAMED},
    {Packets::SHOJIN_EXCHANGE, "UIShojinController.ReceivedShojinPackets", NAMED},
    {Packets::CHAOTIC_EXCHANGE, "UIChaoticGeneratorController.ReceivedChaoticExchangePackets", NAMED},
    {Packets::ZONE_RANK, "UIZoneRankController.ReceivedZoneRankPackets", NAMED},
    {Packets::EVENT, "UIEventRegisterController.ReceivedEventPackets", NAMED},
    {Packets::EVENT_ONLY_TIMER, "UIEventOnlyTimerController.ReceivedOnlyTimerPackets", NAMED},
    {Packets::ZONE_EVENT_TIMER, "UIZoneEventTimer.ReceivedZoneEventTimerPackets", NAMED},
    {Packets::VARROW_GATE_STATE, "CSWGateController.ReceivedGatePackets", &ToStatic<&CSWGateController::ReceivedGatePackets>},
    {Packets::USER_STEALTH_STATE, "PlayerBase.RecievedStealthState", &ToStatic<&UnitReceivers::ReceivedStealthState>},
    {Packets::OSSEL_KNIGHTS, "UITessarKnightControllers.ReceivedTessarKnights", NAMED},
    {Packets::CHICKEN_SYSTEM, "ChickenController.ReceivedChickenPackets", FWD(ChickenController, ReceivedChickenPackets)},
    {Packets::CUSTOM_FIELDS, "MainPlayer.ReceiveCustomFieldChanged", &ToLocalPlayer<&MainPlayer::ReceiveCustomFieldChanged>},
    {Packets::LUA_EVENTS, "LuaEventController.ReceivedLuaEventPackets", NAMED},
    {Packets::EVENT_TIMER_LIST, "UIEventTimerListController.ReceivedEventTimerListPackets", NAMED},
    {Packets::NTS, "UINationChangeController.ReceivedPackets", LOGIN_EVENT(ReceivedNationChangePackets)},
    {Packets::NCS, "NCS", &ToStatic<&UnitReceivers::ReceivedNcs>},
    {Packets::CLAN_NCS, "CLAN_NCS", &ToStatic<&UnitReceivers::ReceivedClanNcs>},
    {Packets::LEVEL_GIFTS, "UILevelGiftController.ReceivedLevelGiftPackets", FWD(UILevelGiftController, ReceivedLevelGiftPackets)},
    {Packets::NPC_CUSTOM_FIELD, "NPC_CUSTOM_FIELD", &ToStatic<&UnitReceivers::ReceivedNpcCustomField>},
    {Packets::HEALTHBAR_STATE, "HEALTHBAR_STATE", &HealthbarState},
    {Packets::ITEM_BASE_UPDATE, "ItemsController.ReceivedItemBaseUpdatePackets", FWD(ItemsController, ReceivedItemBaseUpdatePackets)},
    {Packets::MILITARY_CAMP, "UIMilitaryCampController.ReceivedMilitaryCampPackets", FWD(UIMilitaryCampController, ReceivedMilitaryCampPackets)},
    {Packets::GENIE, "GenieController.ReceivedGeniePackets", FWD(GenieController, ReceivedGeniePackets)},
    {Packets::MAINTANCE_MESSAGES, "UIMaintanceController.ReceivedMaintancePackets", NAMED},
    {Packets::REFUNDABLE_ITEMS, "UIRefundItemController.ReceivedRefundItemPackets", FWD(UIRefundItemController, ReceivedRefundItemPackets)},
    {Packets::ITEM_SEAL, "UIItemSealController.ReceivedItemSealPackets", NAMED},
    {Packets::MERCHANT_ITEM_SEARCH, "UIItemSearchController.ReceivedPacketLogs", NAMED},
    {Packets::LOGIN_QUEUE, "LOGIN_QUEUE", &LoginQueue},
    {Packets::PING_PONG, "UIMSController.ReceivedMSPackets", NAMED},
    {Packets::GAMBLE, "UIGambleEventController.ReceivedPackets", FWD(UIGambleEventController, ReceivedPackets)},
    {Packets::ROBOT, "UIRobotController.ReceivedRobotPacket", FWD(UIRobotController, ReceivedRobotPacket)},
    {Packets::DELETE_CHARACTER, "UICharacterSelectController.ReceivedDeleteCharacterPacket", LOGIN_EVENT(ReceivedDeleteCharacterPacket)},
    {Packets::COLLECTION_RACE, "UICollectionRaceController.ReceivedPackets", NAMED},
    {Packets::CLAN_NTS, "UIClanNTSController.ReceivedClanNTSPackets", NAMED},
    {Packets::SPECIAL_GIFT, "UISpecialGiftController.ReceivedSpecialGiftPackets", FWD(UISpecialGiftController, ReceivedSpecialGiftPackets)},
    {Packets::SAFE_DEVICE, "UISafeDeviceController.ReceivedSafeDevicePackets", LOGIN_EVENT(ReceivedSafeDevicePackets)},
    {Packets::MAP, "UIMapController.ReceivedMapPackets", NAMED},
    {Packets::CHARACTER_SEAL, "UICharacterSealController.ReceivedCSSPackets", LOGIN_EVENT(ReceivedCSSPackets)},
    {Packets::BONUS_INFO, "UIPremiumController.ReceivedBonusInfoPackets", FWD(UIPremiumController, ReceivedBonusInfoPackets)},
    {Packets::CROSS_EXCHANGE, "UICrossExchangeController.ReceivedCrossExchangePackets", NAMED},
    {Packets::UNLOCKED_SKILLS, "UISkillTreeController.ReceivedUnlockedSkills", FWD(UISkillTreeController, ReceivedUnlockedSkills)},
    {Packets::ITEM_DISMEMBER, "UIItemDismemberController.ReceivedPackets", NAMED},
    {Packets::DAILY_GIFTS, "UIDailyGiftsController.ReceivedDailyGift", FWD(UIDailyGiftsController, ReceivedDailyGift)},
    {Packets::TICKETS, "UITicketsController.ReceivedTicketsPackets", NAMED},
    {Packets::DEATH_NOTICE, "UIChatBarController.ReceivedDeathNoticePackets", NAMED},
    {Packets::PARTY_VOICE, "UIPartyController.ReceivePartyVoicePackets", NAMED},
    {Packets::EMAIL_VERIFY, "UIEmailVerifyController.ReceivedEmailVerifyPackets", LOGIN_EVENT(ReceivedEmailVerifyPackets)},
    {Packets::LEVEL_FX, "PlayerBase.ReceivedLevelUPFX", &ToStatic<&UnitReceivers::ReceivedLevelFx>},
    {Packets::KILL_FX, "MainPlayer.ReceivedKillFX", &ToLocalPlayer<&MainPlayer::ReceivedKillFX>},
    {Packets::TEAM_ID, "TEAM_ID", &ToStatic<&UnitReceivers::ReceivedTeamId>},
    {Packets::POP_UP, "UIPopUpController.ReceivedPopupPackets", NAMED},
    {Packets::MESSAGE_BOX, "UIMessageBoxController.CreateMessageBox", &MessageBox},
    {Packets::FIELD_CHANGED, "FIELD_CHANGED", &ToStatic<&UnitReceivers::ReceivedFieldChanged>},
};
// clang-format on

#undef FWD
#undef NAMED
#undef LOGIN_EVENT

}  // namespace

std::span<const GameClientController::ReceiveRow> GameClientController::ReceiveTable() {
    return kReceiveTable;
}

void GameClientController::Awake() {
    instance_ = engine::Handle<GameClientController>(this);
    packetHandlers_.clear();
    for (const ReceiveRow& row : ReceiveTable()) {
        packetHandlers_.emplace(row.opcode, row);
    }
    engine::Handle<GameClientController> self(this);
    logListener_ = engine::Log::AddListener(
        [self](std::string_view message, std::string_view stackTrace, engine::LogLevel level) {
            if (GameClientController* c = self.get(); c != nullptr && level == engine::LogLevel::Error) {
                c->Application_logMessageReceived(std::string(message), std::string(stackTrace),
                                                  LogMessageType::Error);
            }
        });
}

void GameClientController::OnDestroy() {
    if (logListener_ != 0) {
        engine::Log::RemoveListener(logListener_);
        logListener_ = 0;
    }
    autoQuitTween.Kill(false);
    ClientController::OnDestroy();
}

void GameClientController::Send(vnet::PacketWriter& writer) {
    if (GameClientController* self = Instance()) {
        self->SendPacket(writer);
    } else {
        engine::Log::Error("Client Null");
    }
}

void GameClientController::SendLog(int32_t logType, const std::string& text, const std::string& detail) {
    SendPacket(Packets::LOG, logType, text, detail);
}

std::string GameClientController::MemoryReport(const MemoryCounts& c) {
    return fmt::format("Reserved={0}\nAllocate={1}\nMono={2}\ngfxMemory={3}", c.reserved / memoryUnit,
                       c.allocated / memoryUnit, c.managedHeap / memoryUnit, c.graphics / memoryUnit);
}

std::string GameClientController::MemoryReport() const {
    // The process's address space and resident set stand for the engine's
    // reserved and allocated memory; there is no managed heap or driver count.
    MemoryCounts counts;
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    if (statm >> pages >> resident) {
        const int64_t page = sysconf(_SC_PAGESIZE);
        counts.reserved = pages * page;
        counts.allocated = resident * page;
    }
    return MemoryReport(counts);
}

void GameClientController::Application_logMessageReceived(const std::string& condition,
                                                          const std::string& stackTrace,
                                                          LogMessageType type) {
    if (type == LogMessageType::Error || type == LogMessageType::Assert ||
        type == LogMessageType::Exception) {
        engine::Log::Info("ERROR:\n" + condition + "\n" + stackTrace);
    }
}

void GameClientController::HandlePacket(vnet::PacketReader& reader) {
    const uint16_t opcode = reader.Opcode();
    auto it = packetHandlers_.find(opcode);
    if (it == packetHandlers_.end()) {
        vnet::VLogger::Write(fmt::format("{0} - Opcode Missing = {1}", "GameClientController", opcode),
                             vnet::LogType::Normal);
        return;
    }
    try {
        it->second.handler(*this, reader, it->second.target);
    } catch (const std::exception& e) {
        Application_logMessageReceived(
            fmt::format("HandlePacket(PacketReader pkt) -> Opcode = {0} - {1}\n", opcode, e.what()), "",
            LogMessageType::Exception);
    }
}

void GameClientController::DisconnectedOnMainThread() {
    engine::Log::Info("GameClientController OnDisconnected");
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || !me->IsInGame) {
        GoToLoginServer();
        return;
    }
    engine::Application::SetScreenMaySleep(true);

    ClientDialogs& dialogs = ClientDialogs::Get();
    DcMessage = dialogs.CreateMessageBox("Disconnect", "Do You Want To Re-Login",
                                         static_cast<int32_t>(MessageBoxType::OkCancel), "", false);
    dialogs.ToggleRaycastTarget(DcMessage, true, false);
    engine::Handle<GameClientController> self(this);
    dialogs.SetActionOK(DcMessage, [self] {
        if (GameClientController* c = self.get()) {
            c->ReLogin();
        }
    });
    dialogs.SetActionCancel(DcMessage, [] { engine::Application::Quit(); });

    autoQuitTween.Kill(false);
    autoQuitTween = engine::Tweens::DelayedCall(
        kAutoQuitSeconds, [] { engine::Application::Quit(); }, /*realtime=*/true);

    ReceiveTargets::Run("UIPartyController.LeaveCurrentPartyChannel", {1, 0, {}});
}

void GameClientController::ReLogin() {
    if (autoQuitTween) {
        autoQuitTween.Kill(false);
    }
    autoQuitTween = engine::TweenRef();
    GoToLoginServer();
}

void GameClientController::LeaveLoginQueue() {
    loginQueueBox = 0;
    Disconnect();
}

void GameClientController::GoToLoginServer() {
    engine::Application::SetScreenMaySleep(false);
    SetVisible(UIInGameController::instance(), false);
    if (UnitController* units = UnitController::instance()) {
        units->DestroyAllUnits();
    }
    if (SlaveController* slaves = SlaveController::instance()) {
        slaves->DestroyAllSlaves();
    }
    MainPlayer* me = MainPlayer::Instance();
    SetVisible(me, false);
    if (LoginEvents* screens = LoginEvents::Get()) {
        screens->GameServerDisconnected();
    }
    ReceiveTargets::Run("UIPartyController.Hide");
    if (UILevelGiftController* gifts = UILevelGiftController::instance()) {
        gifts->ClearAll();
    }
    ReceiveTargets::Run("UIChatBarController.ClearAllText");
    InfoBar::ClearAllText();
    if (DcMessage != 0) {
        ClientDialogs::Get().ScaleOutAndDestroy(DcMessage, 0.25f);
        DcMessage = 0;
    }
    if (GenieController* genie = GenieController::instance()) {
        genie->ToggleGenie(false);
    }
    if (UIBuffLineController* buffs = UIBuffLineController::instance()) {
        buffs->Clear();
    }
    ReceiveTargets::Run("UIEventRegisterController.Hide");
    ReceiveTargets::Run("UIEventOnlyTimerController.Hide");
    ReceiveTargets::Run("UIPrivateMessageController.ClearAllMessages");
    ReceiveTargets::Run("UICollectionRaceController.Hide");
    ReceiveTargets::Run("UIQuestController.RemoveAllQuests");
    if (me != nullptr) {
        me->UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    }
}

}  // namespace game
