/*
 * Carries remote configuration into the login and character select screens, once for a fetch that
 * has already finished and again on each later one.
 */
#include "account/loginscene/UILoginNoticeController.h"

#include "account/character/UICharacterSelectController.h"
#include "account/login/UILoginController.h"
#include "boot/config/RemoteConfigController.h"
#include "engine/ui/Text.h"

namespace game {

void UILoginNoticeController::SetNotices(const std::string& notice1, const std::string& notice2) {
    if (_txtNotice1) {
        _txtNotice1->SetText(notice1);
    }
    if (_txtNotice2) {
        _txtNotice2->SetText(notice2);
    }
}

void ApplyLoginSceneConfig(const RemoteConfigValues& values) {
    // Replaces the whole record, so a link from an earlier fetch is not kept when this one leaves
    // it out.
    UILoginController::GameURLDatas = GameURLDatas::FromJson(values.GameURLDatas);
    UICharacterSelectController::MaxCharacterCount = values.MaxCharacterCount;
    if (UILoginNoticeController* notices = UILoginNoticeController::instance()) {
        notices->SetNotices(values.strLoginNotice1, values.strLoginNotice2);
    }
}

ObservableEvent<>::Token InstallLoginSceneConfig() {
    // A fetch that ended before this call raises no event for the new subscriber, so its values
    // are applied by hand here.
    RemoteConfigController* config = RemoteConfigController::instanceSafely();
    if (config != nullptr && config->FetchCompleted) {
        ApplyLoginSceneConfig(RemoteConfigController::Values());
    }
    return RemoteConfigController::OnFetchCompleted().Add(
        [] { ApplyLoginSceneConfig(RemoteConfigController::Values()); });
}

void RemoveLoginSceneConfig(ObservableEvent<>::Token token) {
    RemoteConfigController::OnFetchCompleted().Remove(token);
}

}  // namespace game
