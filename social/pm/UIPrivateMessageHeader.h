// One private conversation, keyed by the partner's name: the partner's tags
// from the server's last record, the last 30 messages and the unread mark
// that makes the header's background blink.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct PrivateMessageData {
    // As shown, link tags included.
    std::string text;
    bool isSelf = false;
};

// The partner's tag before the name and the name's colour, by the first matching flag.
struct PrivateMessageTag {
    std::string shownName;
    engine::Color color;

    static PrivateMessageTag For(const std::string& name, bool isGM, bool isClanMember, bool isFriend,
                                 uint8_t level, bool withLevel);
};

class UIPrivateMessageHeader : public engine::Component {
public:
    static constexpr std::size_t kMaxMessages = 30;
    static constexpr float kBlinkSeconds = 0.5f;

    // Set by the layout builder.
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Button> _btnOpen;
    engine::Handle<engine::ui::Button> _btnRemove;
    engine::Handle<engine::ui::Image> _imgBG;
    engine::Handle<engine::ui::Text> _txtPMIndex;

    int32_t SocketID = 0;
    std::string strName;
    uint8_t bNation = 0;
    bool IsGM = false;
    bool IsClanMember = false;
    bool IsFriend = false;
    std::deque<PrivateMessageData> MessageDatas;
    bool HasNewMessage = false;
    float nextBlinkTime = 0.0f;

    void SetData(const std::string& name, int32_t socketId, uint8_t nation, bool isGM, bool isClanMember,
                 bool isFriend, uint8_t level);
    void AddMessage(const std::string& text, bool isSelf);
    // The header's number in the messenger, shown as "[n]"; the background starts hidden.
    void SetUp(int32_t index);
    void SetBackgroundVisible(bool visible);

    void Awake() override;
    void Update() override;
};

}  // namespace game
