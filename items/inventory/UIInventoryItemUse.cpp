// Items used straight from the bag: scrolls that carry a skill, on the player or on a friendly
// player, and the service items whose buttons send one request or open another window. Nothing in
// the bag changes until the server sends its slot updates.
#include <fmt/format.h>

#include "account/character/UINationChangeController.h"
#include "account/character/gender/UIGenderChangeController.h"
#include "account/character/seal/UICharacterSealController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/text/RichText.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

using vnet::Packets;

// ShowItemUseButtons switches on these ids, so they must stay distinct: two equal case labels do
// not compile.
constexpr std::int32_t kNationChangeScroll = 810096000;
constexpr std::int32_t kClanTransferScroll = 800016000;
constexpr std::int32_t kNameChangeScroll = 800032000;
constexpr std::int32_t kClanNameChangeScroll = 800086000;
constexpr std::int32_t kCharacterSealScroll = 800111000;
constexpr std::int32_t kCharacterUnsealScroll = 800112000;
constexpr std::int32_t kMerchantSearchScroll = 810166000;
constexpr std::int32_t kAutoAttackScroll = 810305000;
constexpr std::int32_t kAutoAttackScroll2 = 810378000;
constexpr std::int32_t kGenderChangeScroll = 810594000;
constexpr std::int32_t kMonsterStone = 900144000;

// Turns a sub-opcode into a 32-bit integer, so GameSend::Send gets the same argument type whatever
// type underlies the enum.
template <class E>
std::int32_t Sub(E value) {
    return static_cast<std::int32_t>(value);
}

// The result can be null, and each caller checks it before attaching its OK action.
UIMessageBox* Prompt(const std::string& title, const std::string& message) {
    return UIMessageBoxController::Show(title, message, MessageBoxType::OkCancel);
}

}  // namespace

// Adds buttons to the tooltip according to the item id. The callbacks copy the slot, serial and
// ids instead of keeping the widget, since it may show another item or be gone by the time a
// button is pressed. The window is held through a handle that is resolved on the press, so a
// destroyed window makes the press do nothing.
void UIInventoryController::ShowItemUseButtons(UIItemBasev2& widget, const ItemData& item) {
    UIItemTooltipController* tooltip = UIItemTooltipController::instance();
    if (tooltip == nullptr) {
        return;
    }
    const std::int32_t slot = widget.SlotIndex;
    // The slot is sent as one byte. Clamping pins an outside value to the nearest end, 300 to 255
    // and -1 to 0, where a bare cast would wrap 300 to 44.
    const std::uint8_t wireSlot = static_cast<std::uint8_t>(std::clamp(slot, 0, 255));
    const std::int32_t itemId = widget.ItemID();
    const std::uint64_t serial = widget.iSerial();
    // An item without base data counts as having no skill, which keeps the skill buttons at the
    // end of this method away.
    const std::int32_t skillId = item.ItemBase ? item.ItemBase->SkillID : 0;
    engine::Handle<UIInventoryController> self(this);
    switch (itemId) {
        case kNationChangeScroll:
            tooltip->ShowExchangeButton([] {
                if (UINationChangeController* window = UINationChangeController::instance()) {
                    window->ReqOpen();
                }
            });
            break;
        case kClanTransferScroll:
            tooltip->ShowExchangeButton(
                [] { GameSend::Send(Packets::CLAN_NTS, Sub(vnet::CLAN_NTS_OPCODES::REQ_LIST)); });
            // Returning, here and in the cases below, skips the skill buttons even when the item
            // has a skill id.
            return;
        case kNameChangeScroll:
        case kClanNameChangeScroll: {
            // Both name scrolls share this branch; the flag, fixed when the tooltip opens, later
            // selects the texts and the packet in AskNameChange.
            const bool clan = itemId == kClanNameChangeScroll;
            tooltip->ShowExchangeButton([self, clan] {
                if (UIInventoryController* bag = self.get()) {
                    bag->AskNameChange(clan);
                }
            });
            return;
        }
        case kCharacterSealScroll:
            tooltip->ShowExchangeButton([] {
                if (UICharacterSealController* window = UICharacterSealController::instance()) {
                    window->Open();
                }
            });
            return;
        case kCharacterUnsealScroll:
            // The list request names the scroll by slot and serial, while the Info button below
            // sends the serial alone. Both values are those the widget had when the tooltip
            // opened.
            tooltip->ShowExchangeButton([wireSlot, serial] {
                GameSend::Send(Packets::CHARACTER_SEAL,
                               Sub(vnet::CHARACTER_SEAL_OPCODES::CHARACTER_LIST_FOR_UNSEAL), wireSlot,
                               serial);
            });
            tooltip->ShowCustomButton("Info", [serial] {
                GameSend::Send(Packets::CHARACTER_SEAL, Sub(vnet::CHARACTER_SEAL_OPCODES::CHARACTER_INFO),
                               serial);
            });
            return;
        case kMerchantSearchScroll:
            tooltip->ShowExchangeButton([] {
                // The hook is looked up at the press, not when the button is shown; while it is
                // unset the press does nothing.
                if (InventoryHooks::OpenItemSearch) {
                    InventoryHooks::OpenItemSearch();
                }
            });
            return;
        case kAutoAttackScroll:
        case kAutoAttackScroll2:
            tooltip->ShowExchangeButton([self, wireSlot] {
                if (UIInventoryController* bag = self.get()) {
                    bag->AskAutoAttack(wireSlot);
                }
            });
            return;
        case kGenderChangeScroll:
            tooltip->ShowExchangeButton([] {
                if (UIGenderChangeController* window = UIGenderChangeController::instance()) {
                    window->gameObject().SetActive(true);
                }
            });
            return;
        case kMonsterStone:
            // Both buttons lead to AskMonsterStone; the flag alone decides which text is asked and
            // which sub-opcode is sent.
            tooltip->ShowExchangeButton([self] {
                if (UIInventoryController* bag = self.get()) {
                    bag->AskMonsterStone(false);
                }
            });
            tooltip->ShowCustomButton("Fast", [self] {
                if (UIInventoryController* bag = self.get()) {
                    bag->AskMonsterStone(true);
                }
            });
            return;
        default:
            break;
    }
    // The nation change scroll may carry a skill too; then both use buttons show beside it.
    if (skillId > 0) {
        tooltip->ShowUseSelfButton([self, wireSlot, itemId, skillId] {
            if (UIInventoryController* bag = self.get()) {
                bag->UseScrollItem(wireSlot, itemId, skillId, true);
            }
        });
        tooltip->ShowUseTargetButton([self, wireSlot, itemId, skillId] {
            if (UIInventoryController* bag = self.get()) {
                bag->UseScrollItem(wireSlot, itemId, skillId, false);
            }
        });
    }
}

// Using the scroll on oneself sends at once, while using it on another player needs a selected
// target and a confirmation first. Without a local player nothing happens.
void UIInventoryController::UseScrollItem(std::uint8_t slot, std::int32_t itemId, std::int32_t skillId,
                                          bool onSelf) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    // Captures by value because the friend branch stores this lambda in the message box, where it
    // outlives the call. The arguments go out as skill, target, item, slot, and that order is part
    // of the packet.
    auto send = [slot, itemId, skillId](std::int32_t target) {
        GameSend::Send(Packets::USE_SCROLL, Sub(vnet::USE_SCROLL_OPCODES::USE), skillId, target, itemId,
                       slot);
    };
    if (onSelf) {
        send(me->SocketID);
        return;
    }
    UnitBase* target = me->SelectedTarget();
    // The prompt opens only for a selected player who is not an enemy; with no target, a
    // non-player unit or an enemy the call ends silently.
    if (target == nullptr || !target->IsPlayer() || me->IsEnemy(target)) {
        return;
    }
    // The name sits inside rich text, so it is escaped; otherwise angle brackets in it could be
    // read as tags and change how the message is drawn.
    UIMessageBox* box = Prompt("Item Use", "Do you use scroll on your friend?\n<b><color=yellow>" +
                                               engine::ui::EscapeRichText(target->strName) + "</color><b>");
    if (box == nullptr) {
        return;
    }
    // The target at the moment OK is pressed; gone by then, nothing is sent.
    box->ActionOK([send] {
        MainPlayer* player = MainPlayer::Instance();
        UnitBase* now = player != nullptr ? player->SelectedTarget() : nullptr;
        if (now != nullptr) {
            send(now->SocketID);
        }
    });
}

// Asks for the new name in a message box with an input field. The clan and the character version
// differ in their texts and in the packet, CLAN_NCS or NCS, but share the flow.
void UIInventoryController::AskNameChange(bool clan) {
    UIMessageBox* box =
        clan ? Prompt("Clan Name Change",
                      "Click on the clan ID you wold like to change. You can change the clan ID once with "
                      "the Change "
                      "Scroll, And , once changed,the former ID cannot be used. Please be discreet.")
             : Prompt("Name Change",
                      "Please enter the new ID you wish to use. You can use Scroll of Identity to change "
                      "your ID only "
                      "once. Onceyou select your new ID Your old ID will not be recoverable. Please select "
                      "your new "
                      "ID Carefully.");
    if (box == nullptr) {
        return;
    }
    box->SetInputField(clan ? "New Clan Name" : "New Character Name", nullptr);
    // The OK action has to read the typed text from the box itself, so it keeps a handle, which
    // turns null if the box is gone, rather than a raw pointer that would dangle.
    engine::Handle<UIMessageBox> handle(box);
    box->ActionOK([handle, clan] {
        const UIMessageBox* b = handle.get();
        const std::string name = b != nullptr ? b->GetInputFieldValue() : std::string();
        if (clan) {
            GameSend::Send(Packets::CLAN_NCS, Sub(vnet::CLAN_NCS_OPCODES::NCS_CHANGE), name);
        } else {
            GameSend::Send(Packets::NCS, Sub(vnet::NCS_OPCODES::NCS_CHANGE), name);
        }
    });
}

// The price is only shown: the request carries nothing but the sub-opcode. FAST_MS_PRICE is read
// when the box opens, so a later change to it does not alter a prompt already on screen.
void UIInventoryController::AskMonsterStone(bool fast) {
    UIMessageBox* box = fast ? Prompt("Monster Stone", "Do you want to fast exchange? (" +
                                                           FormatUtility::FormatN0(FAST_MS_PRICE) + " Coins)")
                             : Prompt("Monster Stone", "Teleport to a monster nest.\nDo you like to enter?");
    if (box == nullptr) {
        return;
    }
    box->ActionOK([fast] {
        GameSend::Send(Packets::MONSTER_STONE,
                       Sub(fast ? vnet::MONSTER_STONE_OPCODES::FAST_USE : vnet::MONSTER_STONE_OPCODES::USE));
    });
}

// Takes the slot already narrowed to a byte by ShowItemUseButtons and keeps it until OK is
// pressed. The request names the scroll by that slot alone, without an item id, so both auto
// attack scrolls can share it.
void UIInventoryController::AskAutoAttack(std::uint8_t slot) {
    UIMessageBox* box = Prompt("Auto Attack", "Would you like to use 'Auto Attack Scroll'?");
    if (box == nullptr) {
        return;
    }
    box->ActionOK([slot] { GameSend::Send(Packets::GENIE, Sub(vnet::GENIE_OPCODES::USE_GENIE_ITEM), slot); });
}

}  // namespace game
