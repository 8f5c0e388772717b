/*
 * Builds the world's share of the game screen from code: BuildWorldButton makes the floating
 * action button, BuildWorldWindows the warp window and the NPC talk controller. Both follow one
 * pattern: create the widgets under the given root, hand them to a controller through handles, and
 * leave the visible part switched off until something shows it. Children made later lie over
 * earlier ones, so the order of the calls is also the drawing order.
 */
#include "world/interact/WorldInterfaceLayout.h"

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/widgets/UICustomButtonController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Toggle.h"
#include "world/interact/NpcInteractionController.h"
#include "world/units/MainPlayer.h"
#include "world/warp/UIWarpController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Rows made for the destination list. The list's height in BuildWorldWindows, 6 * 62, is written
// for the same count, so the two change together.
constexpr int kWarpRows = 6;

}  // namespace

// The holder stays active and carries the controller, while the button under it starts switched
// off. The returned object is the button's, not the holder's, so switching it on or off leaves the
// controller's own object alone.
GameObject* BuildWorldButton(GameObject& root) {
    GameObject* holder = engine::ui::MakeChild(root, "WorldButton", {1.f, 1.f});
    auto* holderRect = RectTransform::Of(*holder);
    // Anchors and pivot all sit at {0, 0}, so the holder's position is measured from that corner
    // of the root and not from its centre.
    holderRect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    holderRect->SetPivot({0.f, 0.f});
    engine::ui::Text* caption = nullptr;
    engine::ui::Button* button = engine::ui::MakeButton(*holder, "btnWorldAction", "Open", {150.f, 56.f}, {},
                                                        theme::Button(theme::Action::Main, 22.f), &caption);
    GameObject* picture =
        engine::ui::MakeChild(button->gameObject(), "imgCustom", {40.f, 40.f}, {-52.f, 0.f});
    engine::ui::Image* image = engine::ui::AddImage(*picture, engine::Color::white());
    // The picture lies on the button; without this it could catch the clicks meant for the button.
    image->SetRaycastTarget(false);
    picture->SetActive(false);
    auto* controller = holder->AddComponent<UICustomButtonController>();
    controller->_btn = engine::Handle<engine::ui::Button>(button);
    controller->_txtButtonName = engine::Handle<engine::ui::Text>(caption);
    controller->_imgCustomImage = engine::Handle<engine::ui::Image>(image);
    button->gameObject().SetActive(false);
    // The player is looked up again on each call instead of being captured, so the function holds
    // no pointer that could outlive the player. Before the player is in the game there is no
    // position, and the caller gets an empty optional.
    UICustomButtonController::SetLocalPlayerPosition([]() -> std::optional<engine::Vector3> {
        MainPlayer* me = MainPlayer::Instance();
        if (me == nullptr || !me->IsInGame) {
            return std::nullopt;
        }
        return me->transform().position();
    });
    return &button->gameObject();
}

UIWarpController* BuildWorldWindows(GameObject& root) {
    constexpr float kWidth = 640.f;
    constexpr float kHeight = 560.f;
    GameObject* window = engine::ui::MakePanel(root, "UIWarp", {kWidth, kHeight}, {0.f, 20.f}, theme::Panel(),
                                               std::string("Warp"));
    auto* frame = window->AddComponent<UIWindow>();
    auto* warp = window->AddComponent<UIWarpController>();
    warp->_window = engine::Handle<UIWindow>(frame);
    GameObject* list = engine::ui::MakeChild(*window, "List", {280.f, 6 * 62.f}, {-150.f, 10.f});
    // Every row is built once and hidden. Their order in _warpListElements is their order on
    // screen, top to bottom.
    for (int i = 0; i < kWarpRows; ++i) {
        engine::ui::Text* name = nullptr;
        // Centres the rows around the list's middle, 62 units apart: row 0 sits at (3 - 0.5 - 0) *
        // 62 = 155 and row 5 at -155.
        engine::ui::Toggle* toggle = engine::ui::MakeToggle(
            *list, "Row" + std::to_string(i), "", {270.f, 54.f}, {0.f, (kWarpRows / 2.f - 0.5f - i) * 62.f},
            theme::Tab(20.f), nullptr, &name);
        auto* row = toggle->gameObject().AddComponent<UIWarpListElement>();
        row->_toggle = engine::Handle<engine::ui::Toggle>(toggle);
        row->_txtZoneName = engine::Handle<engine::ui::Text>(name);
        toggle->gameObject().SetActive(false);
        warp->_warpListElements.emplace_back(row);
    }
    // Shares the list's centre and is made after it, so it covers the middle of the rows while
    // shown.
    GameObject* loading = engine::ui::MakeChild(*window, "LoadingPanel", {280.f, 60.f}, {-150.f, 10.f});
    engine::ui::AddImage(*loading, palette::kPanelDeep)->SetRaycastTarget(false);
    engine::ui::MakeLabel(*loading, "txtLoading", {280.f, 60.f}, {}, 20.f, theme::MutedText(), "Loading...")
        ->SetRaycastTarget(false);
    loading->SetActive(false);
    warp->_loadingPanel = engine::Handle<GameObject>(loading);
    engine::ui::Text* description =
        engine::ui::MakeLabel(*window, "txtDescription", {290.f, 320.f}, {150.f, 40.f}, 19.f,
                              theme::Text().Aligned(engine::ui::TextAnchor::UpperLeft), "");
    description->SetRaycastTarget(false);
    warp->_txtDescription = engine::Handle<engine::ui::Text>(description);
    warp->_btnOK = engine::Handle<engine::ui::Button>(
        engine::ui::MakeButton(*window, "btnOK", "OK", {160.f, 52.f}, {90.f, -kHeight / 2.f + 50.f},
                               theme::Button(theme::Action::Main)));
    warp->_btnCancel = engine::Handle<engine::ui::Button>(
        engine::ui::MakeButton(*window, "btnCancel", "Cancel", {160.f, 52.f}, {-90.f, -kHeight / 2.f + 50.f},
                               theme::Button(theme::Action::Refuse)));
    // Hidden only after all children and handles are in place. The talk controller below hangs on
    // the root, not on this window, so it is not switched off with it.
    window->SetActive(false);
    GameObject::Create("NpcInteraction", &root)->AddComponent<NpcInteractionController>();
    return warp;
}

}  // namespace game
