// The messenger of private conversations: the PM button with the number of
// conversations and a blinking mark for unread messages, the list of
// conversation headers, the PM on/off switch the server is told about, and
// the opcode of private messages in both directions. Names on the block list
// get nothing through in either direction.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "social/pm/UIPrivateMessageHeader.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIPrivateMessageContentController;

class UIPrivateMessageController : public Singleton<UIPrivateMessageController> {
public:
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr const char* kPmPassive = "PM PASSIVE";
    static constexpr const char* kPmActive = "PM ACTIVE";
    // A conversation the server has not opened within this time is given up, with a line saying so.
    static constexpr double kRequestSeconds = 10.0;
    static constexpr const char* kRequestUnanswered =
        "The private message could not be opened: no answer from the server.";

    // Set by the layout builder: the header template is built under the list's content.
    engine::TemplateBuilder _pmMessageHeaderPrefab;
    engine::Handle<engine::GameObject> _messageBase;
    engine::Handle<engine::ui::Button> _btnOpenMessages;
    engine::Handle<engine::ui::Text> _txtMessagePM;
    engine::Handle<engine::ui::Image> _imgNewMessage;
    engine::Handle<engine::GameObject> _allMessagesPanel;
    engine::Handle<engine::ui::RectTransform> _allPmsContentRectTransform;
    engine::Handle<engine::ui::Button> _btnMinimize;
    engine::Handle<engine::ui::Button> _btnRemoveAllPMs;
    engine::Handle<UIPrivateMessageContentController> _contentController;
    engine::Handle<engine::ui::Toggle> _togglePMBlock;
    engine::Handle<engine::ui::Text> _txtPMBlock;

    std::map<std::string, engine::Handle<UIPrivateMessageHeader>> conversations;
    int32_t ReceivedPMCounts = 0;
    bool hasNewMessage = false;
    float nextBlinkTime = 0.0f;
    // The conversation asked for and not yet opened: further requests wait until it opens or times out.
    bool requestPending = false;
    double requestSince = 0.0;

    // Asks the server to open a conversation with the player; ignored while an earlier request waits.
    static void RequestPM(int32_t socketId);
    // The two information lines for a blocked name, Turkish then English.
    static void WriteBlockLines(const std::string& name);

    void ClearAllMessages();
    void ShowAllMessages();
    void Minimize();
    void ShowContent(UIPrivateMessageHeader* header);
    void RemovePM(UIPrivateMessageHeader* header);
    void CheckNewMessage();
    // CHAT_WHISPER from the server. Throws the reader's errors.
    void ReceivedPrivateMessagesPackets(vnet::PacketReader& reader);
    UIPrivateMessageHeader* GetOrCreateHeader(const std::string& name);

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    Subscription leftWorld_;
    void ReceivedRequest(vnet::PacketReader& reader);
    void ReceivedMessage(vnet::PacketReader& reader);
    void WriteCount();
    void SetWindowVisible(bool visible);
};

// The messenger's layout: the PM button and switch, the conversation list, the conversation window
// and the block list page, on a root that covers the screen.
void BuildMessenger(engine::GameObject& root);

}  // namespace game
