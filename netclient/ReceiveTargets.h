// Where each received payload goes. The receive tables of both server
// connections name one target per opcode; the subsystem that owns a target
// installs its receiver when its controller starts and keeps the token until
// it stops. A payload whose target has no receiver is dropped with one log
// line naming the target. See "Receive targets" in the README. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "net/PacketReader.h"

namespace game {

// Every target of both receive tables, in the game table's order, then the
// login table's own. M(Class, Method) is the target "Class.Method"; B(NAME)
// a target named by itself (the handlers that read their fields).
// clang-format off
#define VC_RECEIVE_TARGETS(M, B) \
    M(UILoginController, GameServerConnected) \
    B(UINationSelectController) \
    M(UICharacterCreateController, ReceivedCharacterCreate) \
    M(UICharacterSelectController, ReceiveCharacterSelect) \
    M(UICharacterSelectController, ReceivedCharacterInfos) \
    M(GameController, ServerBundleID) \
    B(GAME_START) \
    M(MainPlayer, ReceivedMyInfo) \
    M(UnitController, ReceivedOtherInfo) \
    M(UnitController, ReceivedDestroyUnit) \
    M(UnitController, ReceivedUnitDead) \
    M(UnitController, DestroyAllUnits) \
    B(MOVE) \
    B(BASIC_ATTACK) \
    M(SkillController, ReceivedMagic) \
    M(UIBuffLineController, ReceivedBuff) \
    B(BASIC_NPC_ATTACK) \
    B(SELECT_TARGET) \
    M(UITargetBar, ReceivedTargetInfo) \
    M(UIOtherCharacterInfoController, ReceivedOtherInfos) \
    B(SELECT_TARGET_PARTY_LEADER) \
    M(UIInventoryController, ReceivedItemSlotUpdate) \
    M(UIWarehouseController, ReceivedWarehousePackets) \
    M(UIVipStorageController, ReceivedVipStoragePackets) \
    M(UIClanWarehouseController, ReceivedWarehousePackets) \
    M(UIInventoryController, ReceivedEquipmentVisualUpdate) \
    B(COSPRE_VISUAL_TOGGLE) \
    B(DROP_LOOT) \
    M(UIDropController, ReceivedDropItemList) \
    M(FairyController, ReceivedFairyDropList) \
    M(UIPartyController, ReceivedPartyPacket) \
    M(UIFriendsController, ReceivedFriendPackets) \
    M(UISeekingPartyController, ReceivedSeekingPartyPackets) \
    M(UIChatBarController, ReceivedChatNormal) \
    M(UIInfoBarController, ReceivedPacket) \
    M(UINoticeController, ReceivedNoticePackets) \
    M(UIPrivateMessageController, ReceivedPrivateMessagesPackets) \
    M(UIErrorMessages, ReceivedErrorMessagesPackets) \
    M(UIClanPanelController, ReceiveClanPackets) \
    M(UICloakController, ReceivedCloakPackets) \
    M(UIWarpController, ReceivedWarpPackets) \
    M(UIWarpController, ReceivedTeleportPackets) \
    M(UITradeController, ReceivedTradePackets) \
    M(UIMerchantController, ReceivedMerchantPackets) \
    B(SLAVE) \
    M(UISkillController, ReceivedSkillShortcuts) \
    M(UIItemUpgradeController, ReceivedItemUpgradePackets) \
    M(MagicAnvilController, ReceivedMagicAnvilPackets) \
    M(UIFastItemUpgradeController, ReceivedFastUpgradePacket) \
    M(NpcInteractionController, ReceivedNpcInteractionPackets) \
    M(UITransactionController, ReceivedTransactionPackets) \
    M(UIQuestController, ReceivedQuestPackets) \
    M(UIPowerUpStoreController, ReceivedPUSPackets) \
    M(UIPowerUpStoreV2Controller, ReceivedPusV2) \
    M(UIDamageNumberController, ReceivedDamageNumberPackets) \
    M(UIPremiumController, ReceivedPremiumPackets) \
    M(ZoneSettings, ReceivedZoneSettings) \
    M(UIItemExchangeController, ReceivedExchangeItemPackets) \
    M(UIShojinController, ReceivedShojinPackets) \
    M(UIChaoticGeneratorController, ReceivedChaoticExchangePackets) \
    M(UIZoneRankController, ReceivedZoneRankPackets) \
    M(UIEventRegisterController, ReceivedEventPackets) \
    M(UIEventOnlyTimerController, ReceivedOnlyTimerPackets) \
    M(UIZoneEventTimer, ReceivedZoneEventTimerPackets) \
    M(CSWGateController, ReceivedGatePackets) \
    M(PlayerBase, RecievedStealthState) \
    M(UITessarKnightControllers, ReceivedTessarKnights) \
    M(ChickenController, ReceivedChickenPackets) \
    M(MainPlayer, ReceiveCustomFieldChanged) \
    M(LuaEventController, ReceivedLuaEventPackets) \
    M(UIEventTimerListController, ReceivedEventTimerListPackets) \
    M(UINationChangeController, ReceivedPackets) \
    B(NCS) \
    B(CLAN_NCS) \
    M(UILevelGiftController, ReceivedLevelGiftPackets) \
    B(NPC_CUSTOM_FIELD) \
    B(HEALTHBAR_STATE) \
    M(ItemsController, ReceivedItemBaseUpdatePackets) \
    M(UIMilitaryCampController, ReceivedMilitaryCampPackets) \
    M(GenieController, ReceivedGeniePackets) \
    M(UIMaintanceController, ReceivedMaintancePackets) \
    M(UIRefundItemController, ReceivedRefundItemPackets) \
    M(UIItemSealController, ReceivedItemSealPackets) \
    M(UIItemSearchController, ReceivedPacketLogs) \
    B(LOGIN_QUEUE) \
    M(UIMSController, ReceivedMSPackets) \
    M(UIGambleEventController, ReceivedPackets) \
    M(UIRobotController, ReceivedRobotPacket) \
    M(UICharacterSelectController, ReceivedDeleteCharacterPacket) \
    M(UICollectionRaceController, ReceivedPackets) \
    M(UIClanNTSController, ReceivedClanNTSPackets) \
    M(UISpecialGiftController, ReceivedSpecialGiftPackets) \
    M(UISafeDeviceController, ReceivedSafeDevicePackets) \
    M(UIMapController, ReceivedMapPackets) \
    M(UICharacterSealController, ReceivedCSSPackets) \
    M(UIPremiumController, ReceivedBonusInfoPackets) \
    M(UICrossExchangeController, ReceivedCrossExchangePackets) \
    M(UISkillTreeController, ReceivedUnlockedSkills) \
    M(UIItemDismemberController, ReceivedPackets) \
    M(UIDailyGiftsController, ReceivedDailyGift) \
    M(UITicketsController, ReceivedTicketsPackets) \
    M(UIChatBarController, ReceivedDeathNoticePackets) \
    M(UIPartyController, ReceivePartyVoicePackets) \
    M(UIEmailVerifyController, ReceivedEmailVerifyPackets) \
    M(PlayerBase, ReceivedLevelUPFX) \
    M(MainPlayer, ReceivedKillFX) \
    B(TEAM_ID) \
    M(UIPopUpController, ReceivedPopupPackets) \
    M(UIMessageBoxController, CreateMessageBox) \
    B(FIELD_CHANGED) \
    M(UILoginController, ReceiveLoginPacket) \
    M(UILoginController, ReceivedOTP) \
    M(UILoginController, ReceivedChangePassword) \
    M(UILoginController, ReceivedDeleteAccount) \
    M(UIPatternLockController, ReceivedPatternPackets) \
    M(UILoginController, ReceiveServerList)
// clang-format on

enum class ReceiveTarget : uint8_t {
#define VC_TARGET_M(Class, Method) Class##_##Method,
#define VC_TARGET_B(Name) Name,
    VC_RECEIVE_TARGETS(VC_TARGET_M, VC_TARGET_B)
#undef VC_TARGET_M
#undef VC_TARGET_B
};

inline constexpr std::size_t kReceiveTargetCount = 0
#define VC_TARGET_COUNT(...) +1
    VC_RECEIVE_TARGETS(VC_TARGET_COUNT, VC_TARGET_COUNT)
#undef VC_TARGET_COUNT
    ;

// "UIPartyController.ReceivedPartyPacket", "MOVE", ...
std::string_view NameOf(ReceiveTarget target);

// One installed receiver; removes it when it goes. Move-only.
class ReceiverToken {
public:
    ReceiverToken() = default;
    ReceiverToken(ReceiverToken&& other) noexcept;
    ReceiverToken& operator=(ReceiverToken&& other) noexcept;
    ReceiverToken(const ReceiverToken&) = delete;
    ReceiverToken& operator=(const ReceiverToken&) = delete;
    ~ReceiverToken() { Reset(); }

    void Reset();
    explicit operator bool() const { return id_ != 0; }

private:
    friend class ReceiveTargets;
    ReceiverToken(ReceiveTarget target, uint64_t id) : target_(target), id_(id) {}

    ReceiveTarget target_{};
    uint64_t id_ = 0;
};

class ReceiveTargets {
public:
    using Receiver = std::function<void(vnet::PacketReader&)>;

    // The newest installation of a target receives; when its token goes the
    // one before it receives again (a duplicate controller that installs and
    // is then removed leaves the first one in place).
    [[nodiscard]] static ReceiverToken Install(ReceiveTarget target, Receiver receiver);
    static bool IsInstalled(ReceiveTarget target);
    // Hands the reader, positioned after the opcode, to the target's
    // receiver. Without one: a warning naming the target and the opcode, and
    // false. The receiver's own errors reach the caller.
    static bool Deliver(ReceiveTarget target, vnet::PacketReader& reader);

private:
    friend class ReceiverToken;
    static void Remove(ReceiveTarget target, uint64_t id);
};

// The receivers one controller installs, removed together when it stops (or
// when the set goes with the controller).
class ReceiverSet {
public:
    void Add(ReceiveTarget target, ReceiveTargets::Receiver receiver) {
        tokens_.push_back(ReceiveTargets::Install(target, std::move(receiver)));
    }
    // A method of the owner; nothing happens once the owner is gone.
    template <class T>
    void Add(ReceiveTarget target, T& owner, void (T::*method)(vnet::PacketReader&)) {
        engine::Handle<T> handle(&owner);
        Add(target, [handle, method](vnet::PacketReader& reader) {
            if (T* self = handle.get()) {
                (self->*method)(reader);
            }
        });
    }
    // A method called without the reader (the rest of the payload is not read).
    template <class T>
    void Add(ReceiveTarget target, T& owner, void (T::*method)()) {
        engine::Handle<T> handle(&owner);
        Add(target, [handle, method](vnet::PacketReader&) {
            if (T* self = handle.get()) {
                (self->*method)();
            }
        });
    }
    // A method of the singleton T, reached through T::instance() when the
    // payload arrives: a controller installs these from its constructor, so
    // a screen built hidden (not awake yet) receives too.
    template <class T>
    void AddForInstance(ReceiveTarget target, void (T::*method)(vnet::PacketReader&)) {
        Add(target, [method](vnet::PacketReader& reader) {
            if (T* self = T::instance()) {
                (self->*method)(reader);
            }
        });
    }
    template <class T>
    void AddForInstance(ReceiveTarget target, void (T::*method)()) {
        Add(target, [method](vnet::PacketReader&) {
            if (T* self = T::instance()) {
                (self->*method)();
            }
        });
    }
    void Clear() { tokens_.clear(); }
    bool empty() const { return tokens_.empty(); }

private:
    std::vector<ReceiverToken> tokens_;
};

}  // namespace game
