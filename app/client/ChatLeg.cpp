#include "app/client/ChatLeg.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/RichText.h"
#include "social/chat/UIChatBarController.h"
#include "social/pm/UIPrivateMessageContentController.h"
#include "social/pm/UIPrivateMessageController.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace app {

namespace {

using Progress = ZoneLeg::Progress;

game::UIPrivateMessageHeader* Conversation(const std::string& name) {
    game::UIPrivateMessageController* messenger = game::UIPrivateMessageController::instanceSafely();
    if (messenger == nullptr) {
        return nullptr;
    }
    auto it = messenger->conversations.find(name);
    return it != messenger->conversations.end() ? it->second.get() : nullptr;
}

}  // namespace

std::string ChatLeg::Waiting() const {
    switch (stage_) {
        case Stage::FocusChat:
        case Stage::SayHello:
            return "the chat bar's input line";
        case Stage::AwaitReply:
            return "another player's reply in the chat";
        case Stage::OpenMessages:
            return "a private message";
        case Stage::OpenConversation:
        case Stage::FocusAnswer:
        case Stage::Answer:
            return "the conversation with " + partner_;
        case Stage::AwaitAnswer:
            return partner_ + "'s answer";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress ChatLeg::Step(ZoneLegContext& context) {
    game::UIChatBarController* chat = game::UIChatBarController::instanceSafely();
    game::UIPrivateMessageController* messenger = game::UIPrivateMessageController::instanceSafely();
    game::MainPlayer* me = game::MainPlayer::Instance();
    if (chat == nullptr || messenger == nullptr || me == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::FocusChat:
            if (!context.press(ObjectOf(chat->_inputChat))) {
                return Progress::Waiting;
            }
            historySeen_ = chat->allHistory.size();
            stage_ = Stage::SayHello;
            return Progress::Acted;
        case Stage::SayHello:
            context.driver.Type(kGreeting);
            context.driver.Press(engine::ui::Key::Enter);
            context.say(std::string("chat: ") + me->strName + " says \"" + kGreeting +
                        "\" in the general chat");
            stage_ = Stage::AwaitReply;
            return Progress::Acted;
        case Stage::AwaitReply: {
            for (std::size_t i = historySeen_; i < chat->allHistory.size(); ++i) {
                const game::ChatHistoryEntry& entry = chat->allHistory[i];
                if (entry.senderName.empty() || entry.senderName == me->strName) {
                    continue;
                }
                partner_ = entry.senderName;
                context.say("chat: " + engine::ui::StripRichText(entry.text));
                if (game::UnitController* units = game::UnitController::instanceSafely()) {
                    game::UnitBase* speaker = units->GetUnit(entry.senderSocketID);
                    if (speaker != nullptr && speaker->NamePlateBehaviour.ChatMessageShown()) {
                        context.say("chat: above " + partner_ + "'s head: " +
                                    engine::ui::StripRichText(speaker->NamePlateBehaviour.chatMessage));
                    }
                }
                context.picture(RoadScreen::ZoneChat);
                stage_ = Stage::OpenMessages;
                return Progress::Acted;
            }
            historySeen_ = chat->allHistory.size();
            return Progress::Waiting;
        }
        case Stage::OpenMessages: {
            game::UIPrivateMessageHeader* header = Conversation(partner_);
            if (header == nullptr || header->MessageDatas.empty()) {
                return Progress::Waiting;
            }
            if (!context.press(ObjectOf(messenger->_btnOpenMessages))) {
                return Progress::Waiting;
            }
            stage_ = Stage::OpenConversation;
            return Progress::Acted;
        }
        case Stage::OpenConversation: {
            game::UIPrivateMessageHeader* header = Conversation(partner_);
            if (header == nullptr || !context.press(ObjectOf(header->_btnOpen))) {
                return Progress::Waiting;
            }
            context.say("private message from " + partner_ + ": " +
                        engine::ui::StripRichText(header->MessageDatas.back().text));
            messagesSeen_ = header->MessageDatas.size();
            stage_ = Stage::FocusAnswer;
            return Progress::Acted;
        }
        case Stage::FocusAnswer: {
            game::UIPrivateMessageContentController* window = messenger->_contentController.get();
            if (window == nullptr || !context.press(ObjectOf(window->_inpMsg))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Answer;
            return Progress::Acted;
        }
        case Stage::Answer:
            context.driver.Type(kAnswer);
            context.driver.Press(engine::ui::Key::Enter);
            context.say("private message to " + partner_ + ": " + kAnswer);
            ++messagesSeen_;
            stage_ = Stage::AwaitAnswer;
            return Progress::Acted;
        case Stage::AwaitAnswer: {
            game::UIPrivateMessageHeader* header = Conversation(partner_);
            if (header == nullptr || header->MessageDatas.size() <= messagesSeen_ ||
                header->MessageDatas.back().isSelf) {
                return Progress::Waiting;
            }
            context.say("private message from " + partner_ + ": " +
                        engine::ui::StripRichText(header->MessageDatas.back().text));
            context.picture(RoadScreen::ZoneMessages);
            stage_ = Stage::Done;
            return Progress::Done;
        }
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
