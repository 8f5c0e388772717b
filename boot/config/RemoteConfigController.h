// Applies the remote configuration once per start: asks the service for its
// document, writes every value into the static field or component that uses
// it (each with a built-in default for a key that is not delivered or not
// usable), then raises OnFetchCompleted, which starts the version check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boot/config/RemoteServerData.h"
#include "core/data/ObservableEvent.h"
#include "core/singleton/Singleton.h"

namespace platform {
struct ConfigResponse;
}

namespace game {

// A recharge site of the in-game store.
struct UIEpinSiteData {
    std::string EpinSiteName;
    std::string EpinSiteUrl;
    std::string EpinSiteLogoUrl;
};

// Every applied value. Targets that live in screens not built yet read them
// from here (the patcher's download mode and base address, the login notices,
// the content-pack switch, the unit and store tunings).
struct RemoteConfigValues {
    std::int32_t Robot_MaxUseSkillCount = 200;
    std::int32_t ItemEquipmentCooldown = 3;
    std::int32_t MemoryClearTime = 1800;
    std::int32_t PartyLeaderTargetSelectWaitTimer = 60;
    float MOVE_PACKET_SPEED = 0.35f;
    std::int32_t CHALLANGE_COUNT = 4;
    bool EquippedCapeClothAnimationEnabled = true;
    bool TRYAgainOnDisconnected = true;
    std::int32_t DownloadType = 5;
    std::int32_t DownloadBaseURLsTestKey = 0;
    // The key the server record was read from.
    std::string ServerRecordKey = "RemoteServerDataOthers";
    // The link record as a JSON object (members named like the links).
    std::string GameURLDatas = "{}";
    std::string strLoginNotice1;
    std::string strLoginNotice2;
    std::int32_t UnitCountForLod2 = 20;
    std::vector<UIEpinSiteData> EpinSiteDatas;
    std::int32_t MaxCharacterCount = 4;
    std::int32_t FAST_MS_PRICE = 4;
    std::string DebugVersion;
    bool RemoveClientSideBuffOverTime = false;
    bool PlayerDeadFXEnabled = true;
    bool EnemyPlayerSpawnFxEnabled = true;
    bool DLCActive = false;
    std::vector<std::string> DLCUrls;
    // The download base address chosen from the server record.
    std::string DownloadBaseURL;

    // The built-in defaults (addresses from the deployment settings).
    static RemoteConfigValues Defaults();
};

class RemoteConfigController : public Singleton<RemoteConfigController> {
public:
    static constexpr const char* kDefaultLoginNotice1 =
        "Başka Oyunlarda PVP'lerde Kullandiginiz Sifreleri Burada Kullanmayiniz ! Her Ay Düzenli Olarak "
        "Sifre "
        "Yenileyiniz. Şifrelerinizi Güçlü Olacak Şekilde Ayarlayınız. Oyun Icerisinde Sol Ust Kilit Kisimdan "
        "Guvenli Cihaz Aktif Ediniz.";
    static constexpr const char* kDefaultLoginNotice2 =
        "Do not use the passwords you use in PVPs in other games here! Renew Your Password Regularly Every "
        "Month. Set your passwords to be strong. Activate the Secure Device from the upper left lock section "
        "in the game.";

    // Raised after all values have been applied.
    static ObservableEvent<>& OnFetchCompleted();

    static inline std::int32_t ItemEquipmentCooldown = 3;
    static inline std::string DebugVersion;
    // The last applied server record.
    static game::RemoteServerData& ServerRecord();
    static RemoteConfigValues& Values();
    // A link of the applied link record; the deployment's site for a link the
    // record does not carry.
    static std::string GameUrl(const std::string& name);
    // Back to the built-in defaults (a new start, or between tests).
    static void ResetDefaults();

    // The build's test key when no game controller holds the build's record;
    // the same number in "DownloadBaseURLsTestKey" selects the test server record.
    static inline std::int32_t BuildDownloadBaseURLsTestKey = 2121;
    // Which test record a matching key selects.
    static inline bool IsIOS = false;

    bool FetchCompleted = false;

    // Reads every key from the service's document and applies it.
    void ConfigManager_FetchCompleted(const platform::ConfigResponse& response);

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    std::size_t subscription_ = 0;
};

}  // namespace game
