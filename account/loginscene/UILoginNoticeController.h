// The two notice texts of the login screen, written by remote configuration.
#pragma once

#include <string>

#include "core/data/ObservableEvent.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace game {

struct RemoteConfigValues;

class UILoginNoticeController : public Singleton<UILoginNoticeController> {
public:
    engine::Handle<engine::ui::Text> _txtNotice1;
    engine::Handle<engine::ui::Text> _txtNotice2;

    void SetNotices(const std::string& notice1, const std::string& notice2);

protected:
    // Nothing of its own: the notices show whatever SetNotices wrote last.
    void InitializeInstance() override {}
};

// What the account screens take from remote configuration: the two notices,
// the link record (a member the record leaves out keeps its default) and the
// character limit of character select.
void ApplyLoginSceneConfig(const RemoteConfigValues& values);
// Applies the values now when a fetch has completed, and after every later
// fetch; returns the subscription for RemoveLoginSceneConfig.
ObservableEvent<>::Token InstallLoginSceneConfig();
void RemoveLoginSceneConfig(ObservableEvent<>::Token token);

}  // namespace game
