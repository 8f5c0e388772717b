#include "app/client/ClientServices.h"

#include "boot/content/LoadingScreenLayout.h"
#include "boot/content/NewBundleLoader.h"
#include "boot/items/ItemContentFromBundles.h"
#include "boot/patcher/dlc/UIDlcPanelController.h"
#include "boot/web/ImageDownloadController.h"
#include "boot/web/WebApiController.h"
#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/sound/SettingsController.h"
#include "core/sound/SoundController.h"
#include "core/ui/messagebox/MessageBoxLayouts.h"
#include "core/ui/theme/UITheme.h"
#include "core/ui/widgets/effects/AnimatedLoaderBGLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "netclient/GameClientController.h"
#include "netclient/LoginClientController.h"

namespace app {

void BuildRunLongServices() {
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->SetSurviveSceneLoad(true);
    // The look of every screen, before the first one is built.
    services->AddComponent<game::UITheme>();
    services->AddComponent<game::NewBundleLoader>();
    services->AddComponent<game::ItemsController>();
    game::InstallItemContentFromBundles();
    services->AddComponent<game::LoginClientController>();
    services->AddComponent<game::GameClientController>();
    services->AddComponent<game::GameController>();
    services->AddComponent<game::SoundController>();
    services->AddComponent<game::SettingsController>();
    services->AddComponent<game::ImageDownloadController>();
    // The web login service's requests go through it.
    services->AddComponent<game::WebApiController>();

    // In front of every screen, in every scene: the boxes, and the line the servers' errors show on.
    engine::GameObject* boxes = engine::GameObject::Create("MessageBoxCanvas");
    boxes->SetSurviveSceneLoad(true);
    engine::GameObject* panels = engine::GameObject::Create("MessagePanelsCanvas");
    panels->SetSurviveSceneLoad(true);
    {
        engine::Engine::BuildScope scope;
        game::BuildMessageBoxCanvas(*boxes);
        game::BuildMessagePanelsCanvas(*panels);
    }

    // Shown by the zone loads, which replace every scene but this one.
    engine::GameObject* loading = engine::GameObject::Create("LoadingScreen");
    loading->SetSurviveSceneLoad(true);
    game::BuildLoadingScreen(*loading);

    // The content-pack panel waits, hidden, for the settings window to open it.
    engine::GameObject* packs = engine::GameObject::Create("ContentPackCanvas");
    packs->SetSurviveSceneLoad(true);
    {
        engine::Engine::BuildScope scope;
        engine::ui::MakeCanvas(*packs, 60);
        game::BuildDlcPanel(*engine::GameObject::Create("UIDlcPanel", packs));
    }

    // What the content bundles instantiate by name (the world registers the unit registry's).
    game::RegisterAnimatedLoaderBGTemplate();
}

}  // namespace app
