#include "boot/config/RemoteConfigController.h"

#include <nlohmann/json.hpp>

#include "boot/config/DeploymentSettings.h"
#include "boot/patcher/VPatcherController.h"
#include "boot/patcher/dlc/UIDlcPanelController.h"
#include "boot/startup/UICheckAPKUpdate.h"
#include "core/game/GameController.h"
#include "core/utils/ListExtensions.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "netclient/LoginClientController.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace game {
namespace {

// Links that default to the product's own site; every other link defaults to
// the maker's.
bool IsProductLink(const std::string& name) {
    return name == "TicketApiUrl" || name == "DlcPrivacyUrl" || name == "PatternResetURL" ||
           name == "WikiURL";
}

std::string RandomEntry(const std::string& list, const char* what) {
    std::vector<std::string> entries = SplitAddressList(list);
    if (entries.empty()) {
        engine::Log::Warning(std::string("Remote configuration: no ") + what + " in the server record");
        return {};
    }
    return ListExtensions::RandomItem(entries);
}

// Splits "host:port"; the port is kept only when it is a number from 1 to 65535.
void ApplyAddress(const std::string& entry, std::string& host, std::int32_t& port, const char* what) {
    if (entry.empty()) {
        return;
    }
    const HostAndPort split = SplitHostAndPort(entry);
    host = split.host;
    if (split.badPort) {
        engine::Log::Warning(std::string("Remote configuration: the ") + what + " entry \"" + entry +
                             "\" has no usable port; the port stays " + std::to_string(port));
    } else if (split.port) {
        port = *split.port;
    }
}

std::vector<UIEpinSiteData> ParseEpinSites(const std::string& text) {
    std::vector<UIEpinSiteData> out;
    if (text.empty()) {
        return out;
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        engine::Log::Warning("Remote configuration: \"EpinSiteDatas\" is not a JSON list; no recharge sites");
        return out;
    }
    for (const auto& site : j) {
        if (!site.is_object()) {
            continue;
        }
        auto str = [&site](const char* key) {
            auto it = site.find(key);
            return it != site.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        out.push_back({str("EpinSiteName"), str("EpinSiteUrl"), str("EpinSiteLogoUrl")});
    }
    return out;
}

}  // namespace

RemoteConfigValues RemoteConfigValues::Defaults() {
    RemoteConfigValues v;
    v.strLoginNotice1 = RemoteConfigController::kDefaultLoginNotice1;
    v.strLoginNotice2 = RemoteConfigController::kDefaultLoginNotice2;
    const DeploymentSettings d = DeploymentSettings::Current();
    v.DLCUrls = SplitAddressList(d.ContentPackURL);
    v.DownloadBaseURL = d.DownloadBaseURL;
    return v;
}

ObservableEvent<>& RemoteConfigController::OnFetchCompleted() {
    static ObservableEvent<> event;
    return event;
}

RemoteServerData& RemoteConfigController::ServerRecord() {
    static RemoteServerData record = RemoteServerData::Defaults();
    return record;
}

RemoteConfigValues& RemoteConfigController::Values() {
    static RemoteConfigValues values = RemoteConfigValues::Defaults();
    return values;
}

void RemoteConfigController::ResetDefaults() {
    ServerRecord() = RemoteServerData::Defaults();
    Values() = RemoteConfigValues::Defaults();
    UIDlcPanelController::DLCActive = Values().DLCActive;
    UIDlcPanelController::DLCUrls = Values().DLCUrls;
    ItemEquipmentCooldown = 3;
    DebugVersion.clear();
}

namespace {
// Put back before every run, with the other statics that outlive one.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("RemoteConfigController", &RemoteConfigController::ResetDefaults);
}  // namespace

std::string RemoteConfigController::GameUrl(const std::string& name) {
    const nlohmann::json j = nlohmann::json::parse(Values().GameURLDatas, nullptr, false);
    if (j.is_object()) {
        auto it = j.find(name);
        if (it != j.end() && it->is_string()) {
            return it->get<std::string>();
        }
    }
    const DeploymentSettings d = DeploymentSettings::Current();
    return IsProductLink(name) ? d.ProductWebSite : d.MakerWebSite;
}

void RemoteConfigController::InitializeInstance() {
    platform::RemoteConfigService& service = platform::RemoteConfigService::Instance();
    engine::Handle<RemoteConfigController> self(this);
    subscription_ = service.AddFetchCompleted([self](const platform::ConfigResponse& response) {
        if (self) {
            self->ConfigManager_FetchCompleted(response);
        }
    });
    const std::string source = DeploymentSettings::Current().RemoteConfigSource;
    if (!source.empty() && service.source().empty()) {
        service.SetSource(source);
    }
    service.FetchConfigs({}, {});
}

void RemoteConfigController::OnDestroy() {
    if (subscription_ != 0) {
        platform::RemoteConfigService::Instance().RemoveFetchCompleted(subscription_);
        subscription_ = 0;
    }
}

void RemoteConfigController::ConfigManager_FetchCompleted(const platform::ConfigResponse& /*response*/) {
    if (FetchCompleted) {
        return;  // applied once per start
    }
    const platform::RemoteConfigService& rc = platform::RemoteConfigService::Instance();
    RemoteConfigValues& v = Values();

    // Published in Values(); the anti-macro prompt reads its own limit.
    v.Robot_MaxUseSkillCount = rc.GetInt("Robot_MaxUseSkillCount", 200);
    v.ItemEquipmentCooldown = ItemEquipmentCooldown = rc.GetInt("ItemEquipmentCooldown", 3);
    v.MemoryClearTime = rc.GetInt("MemoryClearTime", 1800);
    if (GameController* game = GameController::instanceSafely()) {
        game->MemoryClearTime = v.MemoryClearTime;
    }
    v.PartyLeaderTargetSelectWaitTimer = rc.GetInt("PartyLeaderTargetSelectWaitTimer", 60);
    v.MOVE_PACKET_SPEED = rc.GetFloat("MOVE_PACKET_SPEED", 0.35f);
    v.CHALLANGE_COUNT = LoginClientController::CHALLANGE_COUNT = rc.GetInt("CHALLANGE_COUNT", 4);
    v.EquippedCapeClothAnimationEnabled = rc.GetBool("EquippedCapeClothAnimationEnabled", true);
    // One setting for both connections that may drop before their first answer: the version check
    // and the login.
    v.TRYAgainOnDisconnected = UICheckAPKUpdate::TRYAgainOnDisconnected =
        LoginClientController::TRYAgainOnDisconnected = rc.GetBool("TRYAgainOnDisconnected", true);
    v.DownloadType = VPatcherController::DownloadType = rc.GetInt("DownloadType", 5);
    v.DownloadBaseURLsTestKey = rc.GetInt("DownloadBaseURLsTestKey", 0);

    // The server record.
    std::int32_t buildTestKey = BuildDownloadBaseURLsTestKey;
    if (GameController* game = GameController::instanceSafely()) {
        buildTestKey = game->GameVersionData.DownloadBaseURLsTestKey;
    }
    if (v.DownloadBaseURLsTestKey == buildTestKey) {
        v.ServerRecordKey = IsIOS ? "RemoteServerDataIOSTEST" : "RemoteServerDataAndroidTEST";
    } else {
        v.ServerRecordKey = "RemoteServerDataOthers";
    }
    const std::string recordText = rc.GetJson(v.ServerRecordKey, ServerRecord().ToJson());
    std::string error;
    if (auto record = RemoteServerData::FromJson(recordText, ServerRecord(), error)) {
        ServerRecord() = *record;
    } else {
        engine::Log::Warning("Remote configuration: \"" + v.ServerRecordKey + "\": " + error +
                             "; the current server record stays");
    }
    const RemoteServerData& servers = ServerRecord();
    const std::string login = RandomEntry(servers.LoginIPAddresses, "login server");
    const std::string version = RandomEntry(servers.VersionIPAddresses, "version server");
    const std::string download = RandomEntry(servers.DownloadBaseURLs, "download base address");
    if (!download.empty()) {
        v.DownloadBaseURL = VPatcherController::DownloadBaseURL = download;
    }
    ApplyAddress(login, LoginClientController::LoginServeRIPAddress, LoginClientController::LoginPort,
                 "login server");
    ApplyAddress(version, UICheckAPKUpdate::VersionServerIPAddress, UICheckAPKUpdate::LoginPort,
                 "version server");

    const std::string urls = rc.GetJson("GameURLDatas", v.GameURLDatas);
    const nlohmann::json urlRecord = nlohmann::json::parse(urls, nullptr, false);
    if (urlRecord.is_object()) {
        v.GameURLDatas = urlRecord.dump();
    } else {
        engine::Log::Warning("Remote configuration: \"GameURLDatas\" is not a JSON object; the links stay");
    }
    v.strLoginNotice1 = rc.GetString("strLoginNotice1", kDefaultLoginNotice1);
    v.strLoginNotice2 = rc.GetString("strLoginNotice2", kDefaultLoginNotice2);
    v.UnitCountForLod2 = rc.GetInt("UnitCountForLod2", 20);
    v.EpinSiteDatas = ParseEpinSites(rc.GetString("EpinSiteDatas", ""));
    v.MaxCharacterCount = rc.GetInt("MaxCharacterCount", 4);
    v.FAST_MS_PRICE = rc.GetInt("FAST_MS_PRICE", 4);
    v.DebugVersion = DebugVersion = rc.GetString("DebugVersion", "");
    v.RemoveClientSideBuffOverTime = rc.GetBool("RemoveClientSideBuffOverTime", false);
    v.PlayerDeadFXEnabled = rc.GetBool("PlayerDeadFXEnabled", true);
    v.EnemyPlayerSpawnFxEnabled = rc.GetBool("EnemyPlayerSpawnFxEnabled", true);
    v.DLCActive = UIDlcPanelController::DLCActive = rc.GetBool("DLCActive", false);
    v.DLCUrls = UIDlcPanelController::DLCUrls =
        SplitAddressList(rc.GetString("DLCUrls", DeploymentSettings::Current().ContentPackURL));

    FetchCompleted = true;
    if (OnFetchCompleted().HasSubscribers()) {
        OnFetchCompleted().Raise();
    }
}

}  // namespace game
