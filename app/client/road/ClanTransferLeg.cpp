#include "app/client/road/ClanTransferLeg.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/clan/UIClanNTSController.h"

namespace app {

std::string ClanTransferLeg::Waiting() const {
    return read_ ? "the transfer list's close button" : "the clan's nation transfer list";
}

ZoneLeg::Progress ClanTransferLeg::Step(ZoneLegContext& context) {
    game::UIClanNTSController* window = game::UIClanNTSController::instanceSafely();
    if (window == nullptr || !window->gameObject().activeInHierarchy()) {
        return read_ ? Progress::Done : Progress::Waiting;
    }
    if (!read_) {
        std::string names;
        for (const auto& line : window->lines) {
            names += (names.empty() ? "" : ", ") + line->_txtCharName->text();
        }
        context.say("clan transfer: the clan's members: " + names);
        context.picture(RoadScreen::ZoneClanTransfer);
        read_ = true;
        return Progress::Acted;
    }
    if (!context.press(ObjectOf(window->_btnClose))) {
        return Progress::Waiting;
    }
    context.say("clan transfer: closed without moving");
    return Progress::Acted;
}

}  // namespace app
