// The chat panels of the game screen, built as the client builds them, with
// a local player and helpers to hand the chat its packets.
#pragma once

#include <algorithm>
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

// Texts keyed by sibling index, in sibling order.
inline std::vector<std::string> TopToBottom(std::vector<std::pair<std::size_t, std::string>> rows) {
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
        if (line->gameObject().activeSelf()) {
            rows.emplace_back(line->gameObject().siblingIndex(), line->text());
        }
    }
    return TopToBottom(std::move(rows));
}

class ChatTest : public SocialTest {
protected:
    static constexpr int kLines = 12;

    void SetUp() override {
        SocialTest::SetUp();
        ZoneSettings::Reset();
        UITessarKnightControllers::TessarKnightsActive = false;
        info = Build<UIInfoBarController>("InfoBar", [](engine::GameObject& r) { BuildInfoBar(r, 6); });
        chat = Build<UIChatBarController>("ChatBar", [](engine::GameObject& r) { BuildChatBar(r, kLines); });
        messenger = Build<UIPrivateMessageController>("Messenger", &BuildMessenger);
        window = UIPrivateMessageContentController::instance();
        knights = engine::GameObject::Create("Knights", canvas)->AddComponent<UITessarKnightControllers>();
        party = engine::GameObject::Create("Party", canvas)->AddComponent<UIPartyController>();
        UnitTemplates::Register();
        units =
            engine::Templates::Instantiate(UnitTemplates::kUnitController)->GetComponent<UnitController>();
        me = engine::GameObject::Create("Me")->AddComponent<MainPlayer>();
        me->SocketID = 1;
        me->strName = "Hero";
        me->bNation = 1;
        engine.Step(0.02f);
    }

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
        units->Register(player);
        return player;
    }

    void ChatLine(ChatNormalOpcodes channel, const std::string& text, const std::string& sender = "",
                  int32_t socketId = -1, uint8_t nation = 0) {
        Receive(vnet::Packets::CHAT_NORMAL, static_cast<int32_t>(channel), text, sender, socketId, nation);
    }

    // The lines as a reader sees them, top to bottom, empty lines left out.
    std::vector<std::string> ShownLines() const {
        std::vector<std::pair<std::size_t, std::string>> rows;
        for (const auto& line : chat->lineElements) {
            const std::string text = engine::ui::StripRichText(line->Text()->text());
            if (!text.empty()) {
                rows.emplace_back(line->gameObject().parent()->siblingIndex(), text);
            }
        }
        return TopToBottom(std::move(rows));
    }
    std::string NewestLine() const {
        const auto lines = ShownLines();
        return lines.empty() ? std::string() : lines.back();
    }
    std::vector<std::string> InfoLines() const { return InfoLinesOf(*info); }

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
