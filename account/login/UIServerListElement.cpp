/*
 * Fills one group line of the server list and builds the entries below it, keeping the chosen
 * server in step with the toggles. A line first gets its group through SetData; LoadAllSubServer
 * then turns the connectable rows into entries, either for the remembered server or when the
 * player opens the line. An entry's toggle reports back to a static handler here, which writes the
 * selection into UILoginController's static fields and the server's ID into LocalPrefs. The entry
 * list is static too, so loading one line removes the entries of another.
 */
#include "account/login/UIServerListElement.h"

#include "account/login/UILoginController.h"
#include "account/login/UIServerNameElement.h"
#include "boot/web/ImageDownloadController.h"
#include "core/prefs/LocalPrefs.h"
#include "core/ui/UIExtensions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

void UIServerListElement::Awake() {
    if (_toggle) {
        engine::Handle<UIServerListElement> self(this);
        _toggle->onValueChanged.AddListener([self](bool on) {
            if (UIServerListElement* line = self.get()) {
                line->OnToggleChanged(on);
            }
        });
    }
}

void UIServerListElement::SetData(const ServerGroup& group, const SelectAction& select) {
    // Stored before `select` can run, because that callback may call LoadAllSubServer, which reads
    // it.
    ServerMainData = group;
    if (_txtServerBaseName) {
        _txtServerBaseName->SetText(group.GroupName);
    }
    // Hidden until the download reports back, so a group with no icon address, or one whose image
    // has not arrived, shows no icon.
    UIExtensions::SetVisible(_imgIcon, false);
    if (!group.Header.IconUrl.empty() && _imgIcon) {
        if (ImageDownloadController* images = ImageDownloadController::instance()) {
            engine::Handle<engine::ui::Image> icon(_imgIcon.get());
            images->LoadImageMain(icon.get(), group.Header.IconUrl,
                                  [icon] { UIExtensions::SetVisible(icon, true); });
        }
    }
    const int32_t last = LocalPrefs::Instance().GetLastServerId();
    for (const ServerData& row : group.Servers) {
        if (row.ID == last && select) {
            select(true);
        }
    }
}

void UIServerListElement::LoadAllSubServer() {
    DestroyAllElements();
    UIServerNameElement* prefab = _serverNameElementPrefab.get();
    if (!ServerMainData || prefab == nullptr) {
        return;
    }
    engine::GameObject* parent = prefab->gameObject().parent();
    const int32_t last = LocalPrefs::Instance().GetLastServerId();
    // A copy: choosing an entry below may rebuild this line's data.
    const std::vector<ServerData> rows = ServerMainData->Servers;
    for (const ServerData& row : rows) {
        // Rows that cannot be connected to get no entry, so a group with servers can still end up
        // with an empty entry list.
        if (!row.IsConnectable()) {
            continue;
        }
        engine::GameObject* object = engine::Templates::Instantiate(UIServerNameElement::kTemplate, parent);
        UIServerNameElement* entry = object ? object->GetComponent<UIServerNameElement>() : nullptr;
        if (entry == nullptr) {
            engine::Log::Error("UIServerListElement: the server entry template makes no entry");
            return;
        }
        entry->SetServerData(row);
        if (entry->Toggle() && parent != nullptr) {
            entry->Toggle()->SetGroup(parent->GetComponent<engine::ui::ToggleGroup>());
        }
        serverNameElements.emplace_back(entry);
        // The remembered server is written to the static selection directly, so it is chosen even
        // if the entry has no toggle.
        if (row.ID == last) {
            UILoginController::LastSelectedServer = row;
            UILoginController::CurrentSelectedServerData = row;
            if (entry->Toggle()) {
                entry->Toggle()->SetIsOn(true);
            }
        }
        if (entry->_imgFill) {
            entry->_imgFill->SetFillAmount(ServerLoadFill(row.FullPercent));
        }
        object->SetActive(true);
    }
}

void UIServerListElement::DestroyAllElements() {
    UIExtensions::DestroyAllAndClear(serverNameElements);
}

void UIServerListElement::OnServerNameElementToggleChanged(UIServerNameElement& entry, bool on) {
    if (on) {
        UILoginController::CurrentSelectedServerData = entry.CurrentServerData;
        LocalPrefs::Instance().SetLastServerId(entry.CurrentServerData.ID);
        UILoginController::LastSelectedServer = entry.CurrentServerData;
        if (UILoginController* screen = UILoginController::instance()) {
            screen->OnSelectedServerChanged();
        }
    } else if (entry.CurrentServerData.ID == UILoginController::CurrentSelectedServerData.ID) {
        // Cleared only if this entry is still the chosen one. Going from server 3 to 5, an "off"
        // from 3 that arrives after the "on" from 5 no longer matches and leaves 5 chosen;
        // arriving before it, the 0 is overwritten by 5.
        UILoginController::CurrentSelectedServerData.ID = 0;
    }
}

void UIServerListElement::OnToggleChanged(bool on) {
    // The entries are about to be destroyed, so the choice is dropped first; if the group then
    // offers no entry, the connect button does nothing.
    UILoginController::CurrentSelectedServerData.ID = 0;
    UIExtensions::SetVisible(_serverListParent, on);
    DestroyAllElements();
    if (on) {
        LoadAllSubServer();
        if (!serverNameElements.empty()) {
            // Opening a group switches on its first entry, which gives the connect button a target
            // without another press.
            if (UIServerNameElement* first = serverNameElements.front().get(); first && first->Toggle()) {
                first->Toggle()->SetIsOn(true);
            }
        }
    }
}

}  // namespace game
