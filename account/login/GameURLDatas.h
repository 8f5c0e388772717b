// The outside web links the screens open in the system browser. Remote
// configuration replaces the record as a whole; a member it leaves out keeps
// its default. The defaults are the deployment's two web sites.
#pragma once

#include <string>
#include <string_view>

namespace game {

struct GameURLDatas {
    // Deployment settings: the maker's web site (default of the first
    // thirteen links) and the product's (the last four).
    static inline std::string MakerSiteUrl = "https://www.example.com/";
    static inline std::string ProductSiteUrl = "https://www.example.org/";

    std::string WebSite = MakerSiteUrl;
    std::string Register = MakerSiteUrl;
    std::string Anoncements = MakerSiteUrl;
    std::string News = MakerSiteUrl;
    std::string EpinUserAgreement = MakerSiteUrl;
    std::string EpinTermOfService = MakerSiteUrl;
    std::string EpinReturnPolicy = MakerSiteUrl;
    std::string FormulaURL = MakerSiteUrl;
    std::string PusBuyLink = MakerSiteUrl;
    std::string FacebookLink = MakerSiteUrl;
    std::string InstagramLink = MakerSiteUrl;
    std::string DiscordLink = MakerSiteUrl;
    std::string ForumLink = MakerSiteUrl;
    std::string TicketApiUrl = ProductSiteUrl;
    std::string DlcPrivacyUrl = ProductSiteUrl;
    std::string PatternResetURL = ProductSiteUrl;
    std::string WikiURL = ProductSiteUrl;

    // A record from a JSON object: members named like the fields replace the
    // defaults; missing or non-text members keep them. Text that is not a
    // JSON object yields the defaults (and a log line).
    static GameURLDatas FromJson(std::string_view json);

    bool operator==(const GameURLDatas&) const = default;
};

}  // namespace game
