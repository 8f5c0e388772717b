/*
 * Drives the friends window through its buttons, one stage per Step, and reports what the window
 * shows. A press that fails or data that has not arrived leaves stage_ as it is, so the same stage
 * is tried again on the next call. The list must be read on its first page before the next page is
 * asked for, and the request is answered while the friends window is still open. Page turns the
 * visible rows into the text that is said for both pages.
 */
#include "app/client/road/FriendsLeg.h"

#include "app/client/road/OpenBox.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/RichText.h"
#include "hud/frame/UITaskBarController.h"
#include "social/friends/UIFriendsController.h"

namespace app {

namespace {

// The names on the page shown, with the page number.
std::string Page(const game::UIFriendsController& panel) {
    // Rows come out as a comma separated list. With "1" as the page text, a first row Ann with
    // bStatus 1 and a second row Bob with bStatus 0 give "page 1: Ann (online), Bob".
    std::string names;
    for (const auto& handle : panel._friendLineElements) {
        const game::UIFriendLineElement* row = handle.get();
        // The row elements are reused by the window, so an inactive one is left out whatever its
        // friendData holds.
        if (row != nullptr && row->gameObject().activeSelf()) {
            names += (names.empty() ? "" : ", ") + row->friendData.strUserID +
                     (row->friendData.bStatus == 1   ? " (online)"
                      : row->friendData.bStatus == 2 ? " (party)"
                                                     : "");
        }
    }
    return "page " + panel._txtPage->text() + ": " + names;
}

}  // namespace

// NextPage and AwaitPage share one text, since pressing the button and seeing the page change are
// one wait to the reader.
std::string FriendsLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the friends button";
        case Stage::AwaitList:
            return "the friend list";
        case Stage::NextPage:
        case Stage::AwaitPage:
            return "the friends window's next page";
        case Stage::AwaitRequest:
            return "a friend request";
        case Stage::Close:
            return "the friends window's close button";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress FriendsLeg::Step(ZoneLegContext& context) {
    // The window opens from the task bar's row of windows.
    game::UITaskBarController* bar = game::UITaskBarController::instanceSafely();
    // The opener is pressed in the first stage only, but it is required in all of them: without
    // the task bar's button the leg waits at whatever stage it has reached.
    engine::GameObject* opener =
        bar != nullptr && bar->_btnFriends ? &bar->_btnFriends->gameObject() : nullptr;
    game::UIFriendsController* panel = game::UIFriendsController::instanceSafely();
    if (opener == nullptr || panel == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::Open:
            if (!context.press(opener)) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitList;
            return Progress::Acted;
        case Stage::AwaitList:
            // The window can be open before its list is filled, so an empty list means waiting.
            // The leg needs at least one friend to get past this stage.
            if (panel->friends.empty()) {
                return Progress::Waiting;
            }
            context.say("friends: " + std::to_string(panel->friends.size()) + " friends, " + Page(*panel));
            stage_ = Stage::NextPage;
            return Progress::Acted;
        case Stage::NextPage:
            if (!context.press(ObjectOf(panel->_btnUp))) {
                return Progress::Waiting;
            }
            stage_ = Stage::AwaitPage;
            return Progress::Acted;
        case Stage::AwaitPage:
            // The press only asks for the page; the label shows when it has turned. The test is
            // for exactly "2", so the button has to be pressed from page 1, and the picture then
            // shows the second page.
            if (panel->_txtPage->text() != "2") {
                return Progress::Waiting;
            }
            context.say("friends: " + Page(*panel));
            context.picture(RoadScreen::ZoneFriends);
            stage_ = Stage::AwaitRequest;
            return Progress::Acted;
        case Stage::AwaitRequest: {
            // The request arrives as a message box and is recognised by its title, so other open
            // boxes are not accepted by mistake. Until such a box exists, or while its OK button
            // can't be pressed, the leg waits.
            game::UIMessageBox* box = OpenBoxTitled(game::UIFriendsController::kInviteTitle);
            if (box == nullptr || !context.press(&box->_btnOK->gameObject())) {
                return Progress::Waiting;
            }
            // The box's message carries rich text tags, which are stripped to keep the spoken line
            // plain.
            context.say("friends: " + engine::ui::StripRichText(box->_txtMessage->text()) + " - accepted");
            stage_ = Stage::Close;
            return Progress::Acted;
        }
        case Stage::Close:
            if (!context.press(ObjectOf(panel->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("friends: the friends window is closed");
            stage_ = Stage::Done;
            // The leg ends with the successful press itself and does not wait for the window to
            // disappear.
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
