#include "boot/startup/IntroLayout.h"

#include "boot/startup/UIIntroController.h"
#include "boot/startup/UIRequireFilesChecker.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void BuildIntroScene(engine::Scene& /*scene*/, const IntroClipInfo& clip) {
    engine::Engine::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("UIIntro");
    auto* rootRect = root->AddComponent<engine::ui::RectTransform>();
    rootRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rootRect->StretchToParent();
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(20);

    engine::GameObject* video = engine::GameObject::Create("Video", root);
    auto* videoRect = video->AddComponent<engine::ui::RectTransform>();
    videoRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    videoRect->StretchToParent();
    // The presenter shows a placeholder frame here while the clip runs.
    auto* frame = video->AddComponent<engine::ui::Image>();
    frame->SetColor({0.f, 0.f, 0.f, 1.f});
    auto* player = video->AddComponent<engine::VideoPlayer>();
    player->clip = {clip.name, clip.lengthSeconds};

    engine::GameObject* circle = engine::GameObject::Create("Circle", root);
    auto* circleRect = circle->AddComponent<engine::ui::RectTransform>();
    circleRect->SetSizeDelta({64.f, 64.f});
    circleRect->SetAnchoredPosition({560.f, -300.f});
    circle->AddComponent<engine::ui::Image>()->SetColor({0.9f, 0.9f, 0.9f, 0.9f});

    auto* intro = root->AddComponent<UIIntroController>();
    intro->videoPlayer = player;
    intro->_circle = circle;
    intro->_imgIntro = frame;

    engine::GameObject* checker = engine::GameObject::Create("UIRequireFilesChecker");
    auto* files = checker->AddComponent<UIRequireFilesChecker>();
    engine::GameObject* progress = engine::GameObject::Create("Progress", checker);
    progress->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({400.f, 30.f});
    files->_txtRequireFiles = progress->AddComponent<engine::ui::Text>();

    engine::GameObject::Create("UIInitializer")->AddComponent<UIInitializer>();
}

}  // namespace game
