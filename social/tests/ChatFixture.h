// The chat panels of the game screen, built as the client builds them, with
// a local player and helpers to hand the chat its packets.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "social/chat/UIChatBarController.h"
#include "social/chat/UIInfoBarController.h"
#include "social/clan/UITessarKnightControllers.h"
#include "social/party/UIPartyController.h"
#include "social/pm/UIPrivateMessageContentController.h"
#include "social/pm/UIPrivateMessageController.h"
#include "social/tests/SocialFixture.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/units/UnitTemplates.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {

using vnet::ChatNormalOpcodes;

// One member record of a party list, as the server writes it.
struct PartyMemberRecord {
    // The defaults let a test name only what it is about: {true, 7, "Ann"} is a leader of nation 1
    // and class 1 with 100 of 100 health, 50 of 100 mana and no buffs or debuffs.
    PartyMemberRecord(bool isLeader, int32_t id, std::string memberName, uint8_t memberNation = 1,
                      uint8_t memberClass = 1, int32_t health = 100, int32_t maxHealth = 100,
                      int32_t mana = 50, int32_t maxMana = 100, uint8_t hpLook = 0,
                      std::vector<int32_t> buffIds = {}, std::vector<int32_t> debuffIds = {})
        : leader(isLeader),
          socketId(id),
          name(std::move(memberName)),
          nation(memberNation),
          bClass(memberClass),
          hp(health),
          maxHp(maxHealth),
          mp(mana),
          maxMp(maxMana),
          look(hpLook),
          buffs(std::move(buffIds)),
          debuffs(std::move(debuffIds)) {}
    // PartyInfoPayload hands these fields to WriteObject as they are, so their types decide how
    // they are written. Widening a uint8_t here would change the payload.
    bool leader;
    int32_t socketId;
    std::string name;
    uint8_t nation;
    uint8_t bClass;
    int32_t hp;
    int32_t maxHp;
    int32_t mp;
    int32_t maxMp;
    uint8_t look;
    std::vector<int32_t> buffs;
    std::vector<int32_t> debuffs;
};

// A PARTY_INFO payload listing `count` members (the records' number unless given), records after the
// list's count.
inline std::vector<uint8_t> PartyInfoPayload(const std::vector<PartyMemberRecord>& members,
                                             std::optional<int32_t> count = std::nullopt) {
    vnet::PacketWriter w(vnet::Packets::PARTY);
    w.WriteObject(vnet::PARTY_OPCODES::PARTY_INFO);
    // A count that differs from the records makes a list that does not match its own length: two
    // records with a count of 3 end before the third.
    w.WriteObject(count.value_or(static_cast<int32_t>(members.size())));
    for (const PartyMemberRecord& m : members) {
        w.WriteObject(m.leader);
        w.WriteObject(m.socketId);
        w.WriteObject(m.name);
        w.WriteObject(m.nation);
        w.WriteObject(m.bClass);
        w.WriteObject(m.hp);
        w.WriteObject(m.maxHp);
        w.WriteObject(m.mp);
        w.WriteObject(m.maxMp);
        w.WriteObject(m.look);
        // The number of buffs goes out as one byte, so a record can carry at most 255; 256 would
        // be written as 0 with all the ids still following. The same holds for the debuffs below.
        w.WriteObject(static_cast<uint8_t>(m.buffs.size()));
        for (int32_t id : m.buffs) {
            w.WriteObject(id);
        }
        w.WriteObject(static_cast<uint8_t>(m.debuffs.size()));
        for (int32_t id : m.debuffs) {
            w.WriteObject(id);
        }
    }
    return w.ToArray();
}

// Texts keyed by sibling index, in sibling order.
inline std::vector<std::string> TopToBottom(std::vector<std::pair<std::size_t, std::string>> rows) {
    // Pairs compare by index first and by text only when the indexes are equal; the index is
    // dropped once the order is settled.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> out;
    for (auto& row : rows) {
        out.push_back(std::move(row.second));
    }
    return out;
}

// The information bar's shown lines, top to bottom.
inline std::vector<std::string> InfoLinesOf(const UIInfoBarController& bar) {
    std::vector<std::pair<std::size_t, std::string>> rows;
    for (const auto& line : bar._txtLines) {
        // Hidden lines are skipped, and the sibling index gives the order, so the result does not
        // depend on how _txtLines is arranged.
        if (line->gameObject().activeSelf()) {
            rows.emplace_back(line->gameObject().siblingIndex(), line->text());
        }
    }
    return TopToBottom(std::move(rows));
}

class ChatTest : public SocialTest {
protected:
    static constexpr int kLines = 12;

    // Builds the scene anew for each test. The order matters in places: the window is found
    // through its singleton only after the messenger's layout has been built, and the unit
    // templates are registered before the unit controller is made from one.
    void SetUp() override {
        SocialTest::SetUp();
        // The zone settings and the flag below are static and outlive a test, so they are put back
        // before any panel is built.
        ZoneSettings::Reset();
        UITessarKnightControllers::TessarKnightsActive = false;
        info = Build<UIInfoBarController>("InfoBar", [](engine::GameObject& r) { BuildInfoBar(r, 6); });
        chat = Build<UIChatBarController>("ChatBar", [](engine::GameObject& r) { BuildChatBar(r, kLines); });
        messenger = Build<UIPrivateMessageController>("Messenger", &BuildMessenger);
        window = UIPrivateMessageContentController::instance();
        knights = engine::GameObject::Create("Knights", canvas)->AddComponent<UITessarKnightControllers>();
        party = Build<UIPartyController>("Party", &BuildPartyPanel);
        UnitTemplates::Register();
        units =
            engine::Templates::Instantiate(UnitTemplates::kUnitController)->GetComponent<UnitController>();
        me = engine::GameObject::Create("Me")->AddComponent<MainPlayer>();
        // The local player takes socket id 1 and nation 1, so other players in a test need a
        // different id, and a nation other than 1 makes them foreign to this one.
        me->SocketID = 1;
        me->strName = "Hero";
        me->bNation = 1;
        // Runs one short frame, so the test body starts with a scene that has been stepped once.
        engine.Step(0.02f);
    }

    // Builds a layout under the canvas and returns the first T found in it. T may sit anywhere
    // below the root, so a builder is free to nest its controller.
    template <class T>
    T* Build(const char* name, engine::TemplateBuilder builder) {
        engine::GameObject* root = engine::Templates::Instantiate(builder, canvas, name);
        return root->GetComponentInChildren<T>(true);
    }

    PlayerBase* AddPlayer(int32_t id, const std::string& name, uint8_t nation) {
        auto* player = engine::GameObject::Create(name)->AddComponent<PlayerBase>();
        player->SocketID = id;
        player->strName = name;
        player->bNation = nation;
        // Registered last, so the unit controller is given a player whose id, name and nation are
        // already set.
        units->Register(player);
        return player;
    }

    // Sends the list through the game's packet handling and not straight to the panel, so the
    // routing of PARTY packets is exercised as well.
    void PartyList(const std::vector<PartyMemberRecord>& members) {
        vnet::PacketReader reader(PartyInfoPayload(members), true);
        game->HandlePacket(reader);
    }

    // The arguments are written in the order given: channel, text, sender, socket id, nation. The
    // defaults make a line without a sender, with socket id -1 and nation 0.
    void ChatLine(ChatNormalOpcodes channel, const std::string& text, const std::string& sender = "",
                  int32_t socketId = -1, uint8_t nation = 0) {
        Receive(vnet::Packets::CHAT_NORMAL, static_cast<int32_t>(channel), text, sender, socketId, nation);
    }

    // The lines as a reader sees them, top to bottom, empty lines left out.
    std::vector<std::string> ShownLines() const {
        std::vector<std::pair<std::size_t, std::string>> rows;
        for (const auto& line : chat->lineElements) {
            // Tags are stripped before the test for empty, so a line holding nothing but tags is
            // left out too.
            const std::string text = engine::ui::StripRichText(line->Text()->text());
            if (!text.empty()) {
                // The parent's index is used because it is the parent objects, and not the text
                // elements inside them, that are ordered from top to bottom.
                rows.emplace_back(line->gameObject().parent()->siblingIndex(), text);
            }
        }
        return TopToBottom(std::move(rows));
    }
    std::string NewestLine() const {
        const auto lines = ShownLines();
        // With no lines this gives an empty string, since back() on an empty vector is undefined;
        // a test then fails on the comparison and does not crash.
        return lines.empty() ? std::string() : lines.back();
    }
    std::vector<std::string> InfoLines() const { return InfoLinesOf(*info); }

    // Plain pointers filled in by SetUp. The components belong to their game objects, so a test
    // must not delete them.
    UIInfoBarController* info = nullptr;
    UIChatBarController* chat = nullptr;
    UIPrivateMessageController* messenger = nullptr;
    UIPrivateMessageContentController* window = nullptr;
    UITessarKnightControllers* knights = nullptr;
    UIPartyController* party = nullptr;
    UnitController* units = nullptr;
    MainPlayer* me = nullptr;
};

}  // namespace game::testing
