#include <gtest/gtest.h>

#include "boot/content/BundleName.h"

namespace {

TEST(BundleName, HashNameFollowsTheLowerCasedAsciiKey) {
    struct {
        const char* key;
        const char* hash;
    } cases[] = {
        {"Zone_21", "CC8C13A033030595BEC98CD2D9A3AAAD"},
        {"zone_21", "CC8C13A033030595BEC98CD2D9A3AAAD"},
        {"ZONE_21", "CC8C13A033030595BEC98CD2D9A3AAAD"},
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::BundleHashName(c.key), c.hash) << c.key;
    }
    EXPECT_EQ(game::BundleFileName("Zone_21"), "CC8C13A033030595BEC98CD2D9A3AAAD.v");
}

TEST(BundleName, NonAsciiCharactersCountAsQuestionMarks) {
    // One '?' per character, however many bytes its UTF-8 form takes.
    EXPECT_EQ(game::BundleHashName("zon\xC3\xA9"), game::BundleHashName("zon?"));
    EXPECT_EQ(game::BundleHashName("\xE2\x82\xAC_pack"), game::BundleHashName("?_pack"));
    EXPECT_NE(game::BundleHashName("zon\xC3\xA9"), game::BundleHashName("zone"));
    // Only A-Z fold; other characters are kept as they are.
    EXPECT_NE(game::BundleHashName("a-b"), game::BundleHashName("a_b"));
}

}  // namespace
