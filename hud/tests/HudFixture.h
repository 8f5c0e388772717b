// The game screen for the HUD frame's tests: the chat area (information bar, party
// panel, settings window) and the frame around the world, the local player, and the
// payloads the HUD sends caught on their way to the game server.
#pragma once

#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "hud/frame/HudFrame.h"
#include "hud/panels/ChatArea.h"
#include "net/PacketReader.h"
#include "social/chat/UIInfoBarController.h"
#include "social/tests/SocialFixture.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"

namespace game::testing {

class HudTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        GameSend::Tap = [this](vnet::PacketWriter& pw) {
            vnet::PacketReader reader(pw.ToArray(), true);
            sent.push_back(reader);
        };
        engine::Templates::Instantiate(&BuildChatArea, canvas, "ChatArea");
        interfaceRoot = engine::Templates::Instantiate(&BuildHudFrame, canvas, "HudFrame");
        me = engine::GameObject::Create("Me")->AddComponent<MainPlayer>();
        me->strName = "Hero";
        me->IsInGame = true;
        engine.Step(0.02f);
        HideHudFrame(*interfaceRoot);
    }
    void TearDown() override {
        GameSend::Tap = nullptr;
        SocialTest::TearDown();
    }

    // The payloads sent with this opcode, read after the opcode.
    std::vector<vnet::PacketReader> SentWith(uint16_t opcode) const {
        std::vector<vnet::PacketReader> out;
        for (const vnet::PacketReader& r : sent) {
            if (r.Opcode() == opcode) {
                out.push_back(r);
            }
        }
        return out;
    }
    // Every line the information bar shows, oldest first as the ring holds them.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        if (UIInfoBarController* bar = UIInfoBarController::instance()) {
            for (const auto& line : bar->_txtLines) {
                if (line && !line->text().empty()) {
                    lines.push_back(line->text());
                }
            }
        }
        return lines;
    }
    float Now() const { return static_cast<float>(engine::Time::time()); }

    engine::GameObject* interfaceRoot = nullptr;
    MainPlayer* me = nullptr;
    std::vector<vnet::PacketReader> sent;
};

}  // namespace game::testing
