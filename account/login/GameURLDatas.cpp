/*
 * Builds the link record from JSON text. It starts from a record full of defaults and overwrites
 * just the members for which the object holds a string, so partial input gives a usable record.
 */
#include "account/login/GameURLDatas.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/Log.h"

namespace game {

GameURLDatas GameURLDatas::FromJson(std::string_view json) {
    GameURLDatas links;
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // is not an object and so takes the branch below.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Warning("GameURLDatas: the links are not a JSON object; defaults kept");
        return links;
    }
    // Each key is matched exactly, including case and spelling, so a key changed here no longer
    // finds the value sent under the old name.
    const std::pair<const char*, std::string GameURLDatas::*> fields[] = {
        {"WebSite", &GameURLDatas::WebSite},
        {"Register", &GameURLDatas::Register},
        {"Anoncements", &GameURLDatas::Anoncements},
        {"News", &GameURLDatas::News},
        {"EpinUserAgreement", &GameURLDatas::EpinUserAgreement},
        {"EpinTermOfService", &GameURLDatas::EpinTermOfService},
        {"EpinReturnPolicy", &GameURLDatas::EpinReturnPolicy},
        {"FormulaURL", &GameURLDatas::FormulaURL},
        {"PusBuyLink", &GameURLDatas::PusBuyLink},
        {"FacebookLink", &GameURLDatas::FacebookLink},
        {"InstagramLink", &GameURLDatas::InstagramLink},
        {"DiscordLink", &GameURLDatas::DiscordLink},
        {"ForumLink", &GameURLDatas::ForumLink},
        {"TicketApiUrl", &GameURLDatas::TicketApiUrl},
        {"DlcPrivacyUrl", &GameURLDatas::DlcPrivacyUrl},
        {"PatternResetURL", &GameURLDatas::PatternResetURL},
        {"WikiURL", &GameURLDatas::WikiURL},
    };
    for (const auto& [name, member] : fields) {
        const auto it = parsed.find(name);
        // With {"News": "x", "WikiURL": 5} only News changes. An empty string is still a string
        // and replaces the default.
        if (it != parsed.end() && it->is_string()) {
            links.*member = it->get<std::string>();
        }
    }
    return links;
}

}  // namespace game
