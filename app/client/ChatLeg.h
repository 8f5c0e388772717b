// The road's chat in the zone: the player writes a line in the general chat,
// reads another player's reply in the bar and above her head, opens the
// private message she sends and answers it, and reads her answer.
#pragma once

#include <cstddef>
#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class ChatLeg : public ZoneLeg {
public:
    static constexpr const char* kGreeting = "Hello from the road";
    static constexpr const char* kAnswer = "Sure, meet at the gate";

    const char* Name() const override { return "chat"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage {
        FocusChat,
        SayHello,
        AwaitReply,
        OpenMessages,
        OpenConversation,
        FocusAnswer,
        Answer,
        AwaitAnswer,
        Done
    };
    Stage stage_ = Stage::FocusChat;
    std::size_t historySeen_ = 0;
    std::size_t messagesSeen_ = 0;
    std::string partner_;
};

}  // namespace app
