/*
 * Holds one party member's data and shows it in a panel row: name, class icon, health and mana
 * bars, buffs and debuffs. The controller fills the row with ReadData and then shows it, and that
 * order matters because showing acts on the member's socket id. Later packets change single values
 * through the same small setters that ReadData uses. The row's toggle selects the member and opens
 * the leader's actions, whose requests share the controller's single pending state. The selected
 * member is a static value common to the rows.
 */
#include "social/party/UIPartyElement.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "social/party/UIPartyController.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// 150 of 600 gives 0.25. A value above the maximum gives a full bar and a negative one an empty
// bar. The casts are needed because an integer division would yield 0 for anything below the
// maximum.
float Fill(int32_t value, int32_t maximum) {
    // A member without a maximum shows an empty bar rather than a quotient of nothing.
    if (maximum <= 0) {
        return 0.f;
    }
    return std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.f, 1.f);
}

void SetFill(const engine::Handle<engine::ui::Image>& image, float amount) {
    if (engine::ui::Image* fill = image.get()) {
        fill->SetFillAmount(amount);
    }
}

// The selection of a run does not carry into the next.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("UIPartyElement", [] { UIPartyElement::CurrentSelectedPartyPlayer = 0; });

UnitBase* UnitOf(int32_t socketId) {
    UnitController* units = UnitController::instanceSafely();
    return units != nullptr ? units->GetUnit(socketId) : nullptr;
}

}  // namespace

void UIPartyElement::Awake() {
    // The listeners get a handle instead of a bare this, so a toggle event that comes after the
    // row is gone does nothing.
    engine::Handle<UIPartyElement> self(this);
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            if (self) {
                self->OnToggleChanged(on);
            }
        });
    }
    engine::ui::WireClick(_btnActions, self, &UIPartyElement::FlipInlinePanel);
    engine::ui::WireClick(_btnKickout, self, &UIPartyElement::Kick);
    engine::ui::WireClick(_btnMakeLeader, self, &UIPartyElement::MakeLeader);
}

bool UIPartyElement::IsShown() const {
    return gameObject().activeSelf();
}

// The whole record is read before any widget is touched. The field order must match
// SkipMemberRecord in the controller, which steps over the same record without a row.
void UIPartyElement::ReadData(vnet::PacketReader& reader) {
    IsPartyLeader = reader.ReadBool();
    SocketID = reader.ReadInt();
    strName = reader.ReadString();
    const uint8_t nation = reader.ReadByte();
    const uint8_t bClass = reader.ReadByte();
    const int32_t hp = reader.ReadInt();
    const int32_t maxHp = reader.ReadInt();
    const int32_t mp = reader.ReadInt();
    const int32_t maxMp = reader.ReadInt();
    const uint8_t look = reader.ReadByte();
    buffs.clear();
    for (int i = reader.ReadByte(); i > 0; --i) {
        // The id is taken from the reader even if AddBuff then drops it as unknown, so the next
        // read still starts in the right place.
        AddBuff(reader.ReadInt());
    }
    debuffs.clear();
    for (int i = reader.ReadByte(); i > 0; --i) {
        AddDeBuff(reader.ReadInt());
    }

    if (engine::ui::Text* name = _txtName.get()) {
        name->SetText(strName);
    }
    if (engine::ui::Image* job = _imgJob.get()) {
        // Nation 1 uses the first icon list and any other value the second.
        const auto& icons = nation == 1 ? _classSpritesNation1 : _classSpritesNation2;
        // A class the icon lists do not hold shows no icon rather than another class's.
        const bool known = bClass >= 1 && bClass <= icons.size();
        // Classes count from 1, so class 1 takes icons[0]. The test also keeps class 0 from
        // indexing before the start of the list.
        job->SetSprite(known ? icons[bClass - 1u] : nullptr);
        job->gameObject().SetActive(known);
    }
    ChangeHPBarState(look);
    ChangeHP(hp, maxHp);
    ChangeMP(mp, maxMp);
}

void UIPartyElement::ChangeHP(int32_t value, int32_t maximum) {
    SetFill(_imgHpFill, Fill(value, maximum));
}

void UIPartyElement::ChangeMP(int32_t value, int32_t maximum) {
    SetFill(_imgManaFill, Fill(value, maximum));
}

void UIPartyElement::ChangeHPBarState(int32_t state) {
    engine::ui::Image* fill = _imgHpFill.get();
    UIPartyController* party = UIPartyController::instanceSafely();
    if (fill == nullptr || party == nullptr) {
        return;
    }
    const auto& looks = party->HealthSprites();
    // Only the low byte counts: 258 becomes 2 and -1 becomes 255. A negative state therefore
    // cannot turn into a huge index, and one beyond the list falls through to the first sprite.
    const auto index = static_cast<std::size_t>(state & 0xFF);
    // A state the panel has no look for shows the clean bar.
    if (index < looks.size()) {
        fill->SetSprite(looks[index]);
    } else if (!looks.empty()) {
        fill->SetSprite(looks.front());
    }
}

// FindSkill is a replaceable lookup. If it is unset or does not know the id, the buff is not
// recorded, so HasBuff will not report it.
void UIPartyElement::AddBuff(int32_t skillId) {
    if (!FindSkill) {
        return;
    }
    const std::optional<PartyBuff> skill = FindSkill(skillId);
    if (skill && std::find(buffs.begin(), buffs.end(), *skill) == buffs.end()) {
        buffs.push_back(*skill);
    }
}

// Removal goes by the stored id and needs no lookup, so it works even when FindSkill is unset.
void UIPartyElement::RemoveBuff(int32_t skillId) {
    std::erase_if(buffs, [skillId](const PartyBuff& b) { return b.SkillID == skillId; });
}

void UIPartyElement::AddDeBuff(int32_t skillId) {
    // Unlike buffs, debuffs may repeat. After two adds of the same id, one RemoveDeBuff leaves the
    // other entry and HasDeBuff stays true.
    debuffs.push_back(skillId);
}

void UIPartyElement::RemoveDeBuff(int32_t skillId) {
    if (auto it = std::find(debuffs.begin(), debuffs.end(), skillId); it != debuffs.end()) {
        debuffs.erase(it);
    }
}

bool UIPartyElement::HasBuff(int32_t skillId) const {
    const std::optional<PartyBuff> skill = FindSkill ? FindSkill(skillId) : std::nullopt;
    if (!skill) {
        return false;
    }
    // The comparison is by buff type and not by id: a different skill of the same type counts as
    // the buff being present.
    return std::any_of(buffs.begin(), buffs.end(),
                       [&skill](const PartyBuff& b) { return b.skillBuffType == skill->skillBuffType; });
}

bool UIPartyElement::HasDeBuff(int32_t skillId) const {
    return std::find(debuffs.begin(), debuffs.end(), skillId) != debuffs.end();
}

void UIPartyElement::ToggleVoiceIcon(bool on) {
    if (engine::ui::Image* icon = _voiceIcon.get()) {
        icon->gameObject().SetActive(on);
    }
}

void UIPartyElement::SetShown(bool shown) {
    // The active flag has to change first, because the IsInParty call below counts only shown
    // rows.
    gameObject().SetActive(shown);
    if (shown) {
        ToggleVoiceIcon(false);
    } else if (CurrentSelectedPartyPlayer == SocketID) {
        // -1 stands for no selected member, so a hidden row does not remain the selection.
        CurrentSelectedPartyPlayer = -1;
    }
    MainPlayer* me = MainPlayer::Instance();
    if (UnitController::instanceSafely() != nullptr && me != nullptr) {
        // The plate takes the party's colour and stays in sight at any distance (the unit's own
        // plate check reads the flag).
        if (UnitBase* unit = UnitOf(SocketID)) {
            UIPartyController* party = UIPartyController::instanceSafely();
            // The controller is asked instead of copying shown, since another shown row may carry
            // the same socket id.
            unit->NamePlateBehaviour.IsInParty = party != nullptr && party->IsInParty(SocketID);
        }
    }
}

void UIPartyElement::OnToggleChanged(bool on) {
    if (on) {
        MainPlayer* me = MainPlayer::Instance();
        const bool own = me != nullptr && me->SocketID == SocketID;
        // Choosing one's own row clears the party selection but still sets the target below.
        // Switching a toggle off changes neither and only refreshes the panel.
        CurrentSelectedPartyPlayer = own ? -1 : SocketID;
        if (me != nullptr) {
            me->SetSelectedTarget(UnitOf(SocketID));
        }
    }
    RefreshActionPanel();
}

void UIPartyElement::RefreshActionPanel() {
    MainPlayer* me = MainPlayer::Instance();
    UIPartyController* party = UIPartyController::instanceSafely();
    const bool on = _toggle && _toggle->isOn();
    // Leadership comes from the last list's leader id. If that id is 40 and the local player is
    // 40, the switched-on row of member 52 shows the actions, while row 40 does not because it is
    // the player's own.
    const bool leader = me != nullptr && party != nullptr && me->SocketID == party->PartyLeaderSocketID;
    const bool own = me != nullptr && me->SocketID == SocketID;
    if (engine::GameObject* panel = _actionPanel.get()) {
        panel->SetActive(on && leader && !own);
    }
    if (engine::GameObject* inlinePanel = _actionPanelInline.get()) {
        // The inline panel closes on each refresh, so it opens again only through the actions
        // button.
        inlinePanel->SetActive(false);
    }
}

void UIPartyElement::FlipInlinePanel() {
    if (engine::GameObject* inlinePanel = _actionPanelInline.get()) {
        inlinePanel->SetActive(!inlinePanel->activeSelf());
    }
}

void UIPartyElement::Kick() {
    UIPartyController* party = UIPartyController::instanceSafely();
    // A click during a pending request sends nothing, which keeps a kick, a hand-over and a leave
    // from overlapping. Without a controller the request still goes out, but no wait starts.
    if (party != nullptr && party->AwaitingReply()) {
        return;
    }
    GameClientController::Send(vnet::Packets::PARTY, vnet::PARTY_OPCODES::KICK_USER, SocketID);
    if (party != nullptr) {
        party->RequestSent();
    }
}

void UIPartyElement::MakeLeader() {
    UIPartyController* party = UIPartyController::instanceSafely();
    if (party != nullptr && party->AwaitingReply()) {
        return;
    }
    // Nothing changes locally on sending. The row and the leader id follow when the server's next
    // list is read.
    GameClientController::Send(vnet::Packets::PARTY, vnet::PARTY_OPCODES::MAKE_LEADER, SocketID);
    if (party != nullptr) {
        party->RequestSent();
    }
}

}  // namespace game
