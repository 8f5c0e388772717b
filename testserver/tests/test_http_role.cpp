// The HTTP server as a role of the local test servers.

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <random>

#include "testserver/http/HttpRole.h"

namespace testserver {
namespace {

namespace fs = std::filesystem;

TEST(HttpRole, ServesItsScenarioAndContentOnTheBindAddress) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("vc-http-role-" + std::to_string(rd()));
    fs::create_directories(dir / "content");
    std::ofstream(dir / "content" / "version.json") << R"({"Version":3})";
    std::ofstream(dir / "scenario.json")
        << R"({"routes": [{"path": "/config", "json": {"DLCActive": true}}]})";

    HttpServerOptions options;
    options.contentDir = dir / "content";
    HttpRole role(options, {dir / "scenario.json"});
    EXPECT_EQ(role.Name(), "http");
    EXPECT_EQ(role.Port(), 0);
    role.Start("127.0.0.1");
    ASSERT_NE(role.Port(), 0);
    EXPECT_THROW(role.Start("127.0.0.1"), HttpServerError);

    httplib::Client client("127.0.0.1", role.Port());
    auto res = client.Get("/config");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"DLCActive":true})");
    res = client.Get("/StandaloneWindows/version.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"Version":3})");
    role.Stop();
    EXPECT_FALSE(client.Get("/config"));
    fs::remove_all(dir);
}

TEST(HttpRole, BadScenarioIsReportedBeforeListening) {
    HttpRole role({}, {"/nonexistent/scenario.json"});
    EXPECT_THROW(role.Start("127.0.0.1"), HttpServerError);
    EXPECT_EQ(role.Server(), nullptr);
}

}  // namespace
}  // namespace testserver
