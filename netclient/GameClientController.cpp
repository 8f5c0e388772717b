/*
 * Runs the client's side of the game server connection. The constructor gives the sorted table to
 * the base class, and Awake installs the receivers this controller serves itself, for its own
 * boxes and for the core services. Outgoing packets find the live instance through the static
 * Send, which is also hooked into GameController::Links. A lost connection ends in
 * DisconnectedOnMainThread, which either goes straight to GoToLoginServer or opens a question box
 * with a countdown to quit. Boxes are kept as ids, with 0 for none, and callbacks that need the
 * controller hold a handle to it.
 */
#include "netclient/GameClientController.h"

#include <fmt/format.h>
#include <unistd.h>
#include <fstream>

#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/services/WorldEvents.h"
#include "core/ui/messagebox/UIErrorMessages.h"
#include "core/ui/widgets/effects/UIDamageNumberController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"

namespace game {

namespace {

using vnet::PacketReader;
using vnet::Packets;

// clang-format off
constexpr ClientController::ReceiveRow kReceiveTable[] = {
    {Packets::LOGIN, ReceiveTarget::UILoginController_GameServerConnected},
    {Packets::NATION_SELECT, ReceiveTarget::UINationSelectController},
    {Packets::CHARACTER_CREATE, ReceiveTarget::UICharacterCreateController_ReceivedCharacterCreate},
    {Packets::CHARACTER_SELECT, ReceiveTarget::UICharacterSelectController_ReceiveCharacterSelect},
    {Packets::CHARACTER_SELECT_INFOS, ReceiveTarget::UICharacterSelectController_ReceivedCharacterInfos},
    {Packets::SERVER_BUNDLE_ID, ReceiveTarget::GameController_ServerBundleID},
    {Packets::GAME_START, ReceiveTarget::GAME_START},
    {Packets::MYINFO, ReceiveTarget::MainPlayer_ReceivedMyInfo},
    {Packets::OTHER_INFO, ReceiveTarget::UnitController_ReceivedOtherInfo},
    {Packets::UNIT_DESTROY, ReceiveTarget::UnitController_ReceivedDestroyUnit},
    {Packets::UNIT_DEAD, ReceiveTarget::UnitController_ReceivedUnitDead},
    {Packets::UNIT_DESTROY_ALL, ReceiveTarget::UnitController_DestroyAllUnits},
    {Packets::MOVE, ReceiveTarget::MOVE},
    {Packets::BASIC_ATTACK, ReceiveTarget::BASIC_ATTACK},
    {Packets::USE_MAGIC, ReceiveTarget::SkillController_ReceivedMagic},
    {Packets::BUFF, ReceiveTarget::UIBuffLineController_ReceivedBuff},
    {Packets::BASIC_NPC_ATTACK, ReceiveTarget::BASIC_NPC_ATTACK},
    {Packets::SELECT_TARGET, ReceiveTarget::SELECT_TARGET},
    {Packets::TARGET_INFO, ReceiveTarget::UITargetBar_ReceivedTargetInfo},
    {Packets::TARGET_PLAYER_INVENTORY, ReceiveTarget::UIOtherCharacterInfoController_ReceivedOtherInfos},
    {Packets::SELECT_TARGET_PARTY_LEADER, ReceiveTarget::SELECT_TARGET_PARTY_LEADER},
    {Packets::INVENTORY_SLOT_UPDATE, ReceiveTarget::UIInventoryController_ReceivedItemSlotUpdate},
    {Packets::WAREHOUSE, ReceiveTarget::UIWarehouseController_ReceivedWarehousePackets},
    {Packets::VIP_BAG, ReceiveTarget::UIVipStorageController_ReceivedVipStoragePackets},
    {Packets::CLAN_WAREHOUSE, ReceiveTarget::UIClanWarehouseController_ReceivedWarehousePackets},
    {Packets::EQUIPMENT_VISUAL_UPDATE, ReceiveTarget::UIInventoryController_ReceivedEquipmentVisualUpdate},
    {Packets::COSPRE_VISUAL_TOGGLE, ReceiveTarget::COSPRE_VISUAL_TOGGLE},
    {Packets::DROP_LOOT, ReceiveTarget::DROP_LOOT},
    {Packets::DROP_LOOT_ITEM_LIST, ReceiveTarget::UIDropController_ReceivedDropItemList},
    {Packets::DROP_LOOT_ITEM_LIST_FAIRY, ReceiveTarget::FairyController_ReceivedFairyDropList},
    {Packets::PARTY, ReceiveTarget::UIPartyController_ReceivedPartyPacket},
    {Packets::FRIEND, ReceiveTarget::UIFriendsController_ReceivedFriendPackets},
    {Packets::SEEKING_PARTY, ReceiveTarget::UISeekingPartyController_ReceivedSeekingPartyPackets},
    {Packets::CHAT_NORMAL, ReceiveTarget::UIChatBarController_ReceivedChatNormal},
    {Packets::CHAT_INFO, ReceiveTarget::UIInfoBarController_ReceivedPacket},
    {Packets::CHAT_NOTICE, ReceiveTarget::UINoticeController_ReceivedNoticePackets},
    {Packets::CHAT_WHISPER, ReceiveTarget::UIPrivateMessageController_ReceivedPrivateMessagesPackets},
    {Packets::CHAT_ERROR_MESSAGES, ReceiveTarget::UIErrorMessages_ReceivedErrorMessagesPackets},
    {Packets::CLAN, ReceiveTarget::UIClanPanelController_ReceiveClanPackets},
    {Packets::CAPE, ReceiveTarget::UICloakController_ReceivedCloakPackets},
    {Packets::WARP, ReceiveTarget::UIWarpController_ReceivedWarpPackets},
    {Packets::TELEPORT, ReceiveTarget::UIWarpController_ReceivedTeleportPackets},
    {Packets::TRADE, ReceiveTarget::UITradeController_ReceivedTradePackets},
    {Packets::MERCHANT_SELL, ReceiveTarget::UIMerchantController_ReceivedMerchantPackets},
    {Packets::SLAVE, ReceiveTarget::SLAVE},
    {Packets::SKILL_SHORTCUTS, ReceiveTarget::UISkillController_ReceivedSkillShortcuts},
    {Packets::ITEM_UPGRADE, ReceiveTarget::UIItemUpgradeController_ReceivedItemUpgradePackets},
    {Packets::MAGIC_ANVIL, ReceiveTarget::MagicAnvilController_ReceivedMagicAnvilPackets},
    {Packets::ITEM_UPGRADE_FAST, ReceiveTarget::UIFastItemUpgradeController_ReceivedFastUpgradePacket},
    {Packets::NPC_INTERACTION, ReceiveTarget::NpcInteractionController_ReceivedNpcInteractionPackets},
    {Packets::NPC_TRADING, ReceiveTarget::UITransactionController_ReceivedTransactionPackets},
    {Packets::QUEST, ReceiveTarget::UIQuestController_ReceivedQuestPackets},
    {Packets::PUS, ReceiveTarget::UIPowerUpStoreController_ReceivedPUSPackets},
    {Packets::PUS_V2, ReceiveTarget::UIPowerUpStoreV2Controller_ReceivedPusV2},
    {Packets::DAMAGE, ReceiveTarget::UIDamageNumberController_ReceivedDamageNumberPackets},
    {Packets::PREMIUM, ReceiveTarget::UIPremiumController_ReceivedPremiumPackets},
    {Packets::ZONE_SETTIGS, ReceiveTarget::ZoneSettings_ReceivedZoneSettings},
    {Packets::EXCHANGE_ITEM, ReceiveTarget::UIItemExchangeController_ReceivedExchangeItemPackets},
    {Packets::SHOJIN_EXCHANGE, ReceiveTarget::UIShojinController_ReceivedShojinPackets},
    {Packets::CHAOTIC_EXCHANGE, ReceiveTarget::UIChaoticGeneratorController_ReceivedChaoticExchangePackets},
    {Packets::ZONE_RANK, ReceiveTarget::UIZoneRankController_ReceivedZoneRankPackets},
    {Packets::EVENT, ReceiveTarget::UIEventRegisterController_ReceivedEventPackets},
    {Packets::EVENT_ONLY_TIMER, ReceiveTarget::UIEventOnlyTimerController_ReceivedOnlyTimerPackets},
    {Packets::ZONE_EVENT_TIMER, ReceiveTarget::UIZoneEventTimer_ReceivedZoneEventTimerPackets},
    {Packets::VARROW_GATE_STATE, ReceiveTarget::CSWGateController_ReceivedGatePackets},
    {Packets::USER_STEALTH_STATE, ReceiveTarget::PlayerBase_RecievedStealthState},
    {Packets::OSSEL_KNIGHTS, ReceiveTarget::UITessarKnightControllers_ReceivedTessarKnights},
    {Packets::CHICKEN_SYSTEM, ReceiveTarget::ChickenController_ReceivedChickenPackets},
    {Packets::CUSTOM_FIELDS, ReceiveTarget::MainPlayer_ReceiveCustomFieldChanged},
    {Packets::LUA_EVENTS, ReceiveTarget::LuaEventController_ReceivedLuaEventPackets},
    {Packets::EVENT_TIMER_LIST, ReceiveTarget::UIEventTimerListController_ReceivedEventTimerListPackets},
    {Packets::NTS, ReceiveTarget::UINationChangeController_ReceivedPackets},
    {Packets::NCS, ReceiveTarget::NCS},
    {Packets::CLAN_NCS, ReceiveTarget::CLAN_NCS},
    {Packets::LEVEL_GIFTS, ReceiveTarget::UILevelGiftController_ReceivedLevelGiftPackets},
    {Packets::NPC_CUSTOM_FIELD, ReceiveTarget::NPC_CUSTOM_FIELD},
    {Packets::HEALTHBAR_STATE, ReceiveTarget::HEALTHBAR_STATE},
    {Packets::ITEM_BASE_UPDATE, ReceiveTarget::ItemsController_ReceivedItemBaseUpdatePackets},
    {Packets::MILITARY_CAMP, ReceiveTarget::UIMilitaryCampController_ReceivedMilitaryCampPackets},
    {Packets::GENIE, ReceiveTarget::GenieController_ReceivedGeniePackets},
    {Packets::MAINTANCE_MESSAGES, ReceiveTarget::UIMaintanceController_ReceivedMaintancePackets},
    {Packets::REFUNDABLE_ITEMS, ReceiveTarget::UIRefundItemController_ReceivedRefundItemPackets},
    {Packets::ITEM_SEAL, ReceiveTarget::UIItemSealController_ReceivedItemSealPackets},
    {Packets::MERCHANT_ITEM_SEARCH, ReceiveTarget::UIItemSearchController_ReceivedPacketLogs},
    {Packets::LOGIN_QUEUE, ReceiveTarget::LOGIN_QUEUE},
    {Packets::PING_PONG, ReceiveTarget::UIMSController_ReceivedMSPackets},
    {Packets::GAMBLE, ReceiveTarget::UIGambleEventController_ReceivedPackets},
    {Packets::ROBOT, ReceiveTarget::UIRobotController_ReceivedRobotPacket},
    {Packets::DELETE_CHARACTER, ReceiveTarget::UICharacterSelectController_ReceivedDeleteCharacterPacket},
    {Packets::COLLECTION_RACE, ReceiveTarget::UICollectionRaceController_ReceivedPackets},
    {Packets::CLAN_NTS, ReceiveTarget::UIClanNTSController_ReceivedClanNTSPackets},
    {Packets::SPECIAL_GIFT, ReceiveTarget::UISpecialGiftController_ReceivedSpecialGiftPackets},
    {Packets::SAFE_DEVICE, ReceiveTarget::UISafeDeviceController_ReceivedSafeDevicePackets},
    {Packets::MAP, ReceiveTarget::UIMapController_ReceivedMapPackets},
    {Packets::CHARACTER_SEAL, ReceiveTarget::UICharacterSealController_ReceivedCSSPackets},
    {Packets::BONUS_INFO, ReceiveTarget::UIPremiumController_ReceivedBonusInfoPackets},
    {Packets::CROSS_EXCHANGE, ReceiveTarget::UICrossExchangeController_ReceivedCrossExchangePackets},
    {Packets::UNLOCKED_SKILLS, ReceiveTarget::UISkillTreeController_ReceivedUnlockedSkills},
    {Packets::ITEM_DISMEMBER, ReceiveTarget::UIItemDismemberController_ReceivedPackets},
    {Packets::DAILY_GIFTS, ReceiveTarget::UIDailyGiftsController_ReceivedDailyGift},
    {Packets::TICKETS, ReceiveTarget::UITicketsController_ReceivedTicketsPackets},
    {Packets::DEATH_NOTICE, ReceiveTarget::UIChatBarController_ReceivedDeathNoticePackets},
    {Packets::PARTY_VOICE, ReceiveTarget::UIPartyController_ReceivePartyVoicePackets},
    {Packets::EMAIL_VERIFY, ReceiveTarget::UIEmailVerifyController_ReceivedEmailVerifyPackets},
    {Packets::LEVEL_FX, ReceiveTarget::PlayerBase_ReceivedLevelUPFX},
    {Packets::KILL_FX, ReceiveTarget::MainPlayer_ReceivedKillFX},
    {Packets::TEAM_ID, ReceiveTarget::TEAM_ID},
    {Packets::POP_UP, ReceiveTarget::UIPopUpController_ReceivedPopupPackets},
    {Packets::MESSAGE_BOX, ReceiveTarget::UIMessageBoxController_CreateMessageBox},
    {Packets::FIELD_CHANGED, ReceiveTarget::FIELD_CHANGED},
};
// clang-format on
static_assert(ClientController::IsSortedAndUnique(kReceiveTable));

// A receiver for a core service, which cannot install its own.
template <class T, auto Method>
void ToCoreService(ReceiverSet& set, ReceiveTarget target) {
    // Looks the service up for each packet rather than at registration, so it does not matter
    // whether the service exists when Awake runs. While there is no instance, packets are dropped
    // with a warning, not kept for later.
    set.Add(target, [target](PacketReader& reader) {
        T* service = T::instance();
        if (service == nullptr) {
            engine::Log::Warning(fmt::format("{0} has no instance; {1} dropped", NameOf(target),
                                             Packets::NameOf(reader.Opcode())));
            return;
        }
        (service->*Method)(reader);
    });
}

}  // namespace

GameClientController::GameClientController() : ClientController(kReceiveTable) {}

std::span<const ClientController::ReceiveRow> GameClientController::ReceiveTable() {
    return kReceiveTable;
}

ObservableEvent<>& GameClientController::OnLoginQueued() {
    static ObservableEvent<> event;
    return event;
}

// Publishes the instance first, since the static Send finds the controller through it. The
// receivers and the log listener are taken back in OnDestroy; the Links hook is not.
void GameClientController::Awake() {
    instance_ = engine::Handle<GameClientController>(this);
    receivers_.Add(ReceiveTarget::GameController_ServerBundleID,
                   [](PacketReader& reader) { GameController::ServerBundleID = reader.ReadInt(); });
    receivers_.Add(ReceiveTarget::LOGIN_QUEUE, *this, &GameClientController::ReceivedLoginQueue);
    receivers_.Add(ReceiveTarget::UIMessageBoxController_CreateMessageBox,
                   &ClientDialogs::ShowServerMessageBox);
    ToCoreService<UIErrorMessages, &UIErrorMessages::ReceivedErrorMessagesPackets>(
        receivers_, ReceiveTarget::UIErrorMessages_ReceivedErrorMessagesPackets);
    ToCoreService<UIDamageNumberController, &UIDamageNumberController::ReceivedDamageNumberPackets>(
        receivers_, ReceiveTarget::UIDamageNumberController_ReceivedDamageNumberPackets);
    ToCoreService<ItemsController, &ItemsController::ReceivedItemBaseUpdatePackets>(
        receivers_, ReceiveTarget::ItemsController_ReceivedItemBaseUpdatePackets);

    // A hook that is already installed wins. The lambda goes through the static Send and captures
    // no pointer, so it may stay installed after this controller is destroyed: a packet sent then
    // ends in the Client Null error instead of a call on a dead object.
    if (!GameController::Links.sendToGameServer) {
        GameController::Links.sendToGameServer = [](vnet::PacketWriter& writer) { Send(writer); };
    }

    engine::Handle<GameClientController> self(this);
    logListener_ = engine::Log::AddListener(
        [self](std::string_view message, std::string_view stackTrace, engine::LogLevel level) {
            // Only Error entries pass. The forwarded text is logged again at Info level, which
            // this test rejects, so one error cannot set off an endless chain of log calls.
            if (GameClientController* c = self.get(); c != nullptr && level == engine::LogLevel::Error) {
                c->Application_logMessageReceived(std::string(message), std::string(stackTrace),
                                                  LogMessageType::Error);
            }
        });
}

// Takes down what Awake set up before the base class does its own cleanup. Receivers go first, so
// that packets are no longer routed to a controller that is being destroyed.
void GameClientController::OnDestroy() {
    receivers_.Clear();
    if (logListener_ != 0) {
        engine::Log::RemoveListener(logListener_);
        logListener_ = 0;
    }
    // The countdown's callback quits the application without looking at the controller, so left
    // running it would still fire after the controller is gone.
    autoQuitTween.Kill(false);
    ClientController::OnDestroy();
}

// Reads a sub-opcode and, for QUEUE, the position that follows it. The first QUEUE opens the box,
// later ones only change its text, and LOGINNED closes it. Positions 12 and then 11 give one box
// whose text goes from 12 to 11.
void GameClientController::ReceivedLoginQueue(PacketReader& reader) {
    switch (static_cast<vnet::LOGIN_QUEUE_OPCODE>(reader.ReadInt())) {
        case vnet::LOGIN_QUEUE_OPCODE::QUEUE: {
            const int32_t position = reader.ReadInt();
            // Raised for each QUEUE packet, not just the first, so subscribers must cope with
            // repeats.
            OnLoginQueued().Raise();
            ClientDialogs& dialogs = ClientDialogs::Get();
            // A nonzero id is not enough, because the box can have closed while its id stayed
            // here. In that case a new box is made and its id replaces the old one.
            if (loginQueueBox == 0 || !dialogs.Exists(loginQueueBox)) {
                loginQueueBox = dialogs.CreateMessageBox(
                    "Login Queue", "", static_cast<int32_t>(MessageBoxType::Cancel), "", false);
                // The box is held by the dialogs and can outlive this controller, so its Cancel
                // action goes through a handle and does nothing once the controller is gone.
                engine::Handle<GameClientController> owner(this);
                dialogs.SetActionCancel(loginQueueBox, [owner] {
                    if (GameClientController* c = owner.get()) {
                        c->LeaveLoginQueue();
                    }
                });
            }
            // Stands outside the creation branch because a new box starts with an empty message;
            // new and existing boxes both get their text here.
            dialogs.SetMessage(
                loginQueueBox,
                fmt::format("The server is currently full\nYour Place in the queue is : {0}\n"
                            "_______________________\n\nServer Şuanda Full\nOyuna Giriş Sıranız : {1}",
                            position, position));
            break;
        }
        case vnet::LOGIN_QUEUE_OPCODE::LOGINNED:
            if (loginQueueBox != 0) {
                ClientDialogs::Get().ScaleOutAndDestroy(loginQueueBox, 0.25f);
                // Cleared at once because the box may still exist while it shrinks for a quarter
                // of a second; a QUEUE arriving in that time then opens a new box instead of
                // writing into the vanishing one.
                loginQueueBox = 0;
            }
            break;
        default:
            break;
    }
}

// Logs an error when there is no controller, whereas the template overload in the header drops the
// packet silently. Neither keeps it for later.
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

// Integer division by memoryUnit, 1048576, cuts fractions off: 1572864 bytes print as 1, and
// anything below one unit prints as 0.
std::string GameClientController::MemoryReport(const MemoryCounts& c) {
    return fmt::format("Reserved={0}\nAllocate={1}\nMono={2}\ngfxMemory={3}", c.reserved / memoryUnit,
                       c.allocated / memoryUnit, c.managedHeap / memoryUnit, c.graphics / memoryUnit);
}

// Takes the first two fields of statm, total and resident size, which the kernel gives in pages,
// and turns them into bytes. With 4096-byte pages, 25600 pages become 104857600 bytes, which the
// static overload prints as 100.
std::string GameClientController::MemoryReport() const {
    // The process's address space and resident set stand for the engine's
    // reserved and allocated memory; there is no managed heap or driver count.
    MemoryCounts counts;
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    // If the file cannot be opened or either number cannot be read, the counts stay at their zero
    // defaults and the report is still produced, with 0 in every field.
    if (statm >> pages >> resident) {
        const int64_t page = sysconf(_SC_PAGESIZE);
        counts.reserved = pages * page;
        counts.allocated = resident * page;
    }
    return MemoryReport(counts);
}

// Warning and Log entries are passed over silently. The output must stay at Info level: at Error
// level the listener from Awake would pick it up and call this method again.
void GameClientController::Application_logMessageReceived(const std::string& condition,
                                                          const std::string& stackTrace,
                                                          LogMessageType type) {
    if (type == LogMessageType::Error || type == LogMessageType::Assert ||
        type == LogMessageType::Exception) {
        engine::Log::Info("ERROR:\n" + condition + "\n" + stackTrace);
    }
}

// Outside the world the client goes to the login panel without asking. In the world it waits for
// an answer: OK leads to ReLogin, while Cancel and the end of the countdown both quit the
// application.
void GameClientController::DisconnectedOnMainThread() {
    engine::Log::Info("GameClientController OnDisconnected");
    const auto& inWorld = GameController::Links.localPlayerInGame;
    // An empty hook must not be called, so it is tested first; with none installed the player
    // counts as not in the world.
    if (!inWorld || !inWorld()) {
        GoToLoginServer();
        return;
    }
    // The question can stay unanswered for minutes, so the screen is allowed to sleep meanwhile;
    // GoToLoginServer takes this back.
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

    // ReLogin and OnDestroy can only stop the countdown that autoQuitTween refers to, so an
    // earlier one is killed before the reference is overwritten. Otherwise it could quit the game
    // although the player had chosen to log in again.
    autoQuitTween.Kill(false);
    autoQuitTween = engine::Tweens::DelayedCall(
        kAutoQuitSeconds, [] { engine::Application::Quit(); }, /*realtime=*/true);

    // Comes last, so subscribers already find the box and the countdown in place.
    WorldEvents::OnConnectionLostInWorld().Raise();
}

// The countdown must be stopped here because GoToLoginServer leaves it alone. It lasts 300
// seconds, so if it kept running, a player who pressed OK after four minutes would be thrown out
// of the login panel one minute later.
void GameClientController::ReLogin() {
    if (autoQuitTween) {
        autoQuitTween.Kill(false);
    }
    autoQuitTween = engine::TweenRef();
    GoToLoginServer();
}

// Forgets the id before disconnecting, so nothing that follows from the disconnect can act on this
// box, and a later QUEUE packet opens a new one.
void GameClientController::LeaveLoginQueue() {
    loginQueueBox = 0;
    Disconnect();
}

// Serves both a connection lost outside the world, where there may be no question box, and
// ReLogin, where DcMessage still names one. Clearing that id makes a repeated call skip the box.
void GameClientController::GoToLoginServer() {
    engine::Application::SetScreenMaySleep(false);
    // The world, the login screens and every in-game feature reset themselves.
    WorldEvents::OnLeftWorld().Raise();
    if (DcMessage != 0) {
        ClientDialogs::Get().ScaleOutAndDestroy(DcMessage, 0.25f);
        DcMessage = 0;
    }
}

}  // namespace game
