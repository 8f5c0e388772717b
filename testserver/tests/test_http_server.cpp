// The local HTTP server: content under StandaloneWindows/, failure routes,
// canned replies from scenarios, and HTTPS with throwaway authorities.

#include "testserver/http/HttpServer.h"
#include "testserver/http/TestCertificates.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>

namespace testserver {
namespace {

namespace fs = std::filesystem;

fs::path MakeTempDir(const std::string& tag) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("vc-http-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeTempDir("server");
        content_ = root_ / "content";
        WriteFile(content_ / "bundle.bin", "0123456789abcdef");
        WriteFile(content_ / "sub" / "tables.json", R"({"a":1})");
        WriteFile(root_ / "secret.txt", "outside");
        fs::create_symlink(root_ / "secret.txt", content_ / "link-out");
        HttpServerOptions options;
        options.contentDir = content_;
        options.largeFileSize = 3 * 1024 * 1024 + 17;
        server_ = std::make_unique<HttpServer>(options);
        server_->Start();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    }
    void TearDown() override {
        client_.reset();
        server_.reset();
        fs::remove_all(root_);
    }

    fs::path root_, content_;
    std::unique_ptr<HttpServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(HttpServerTest, BindsLoopbackOnAFreePort) {
    EXPECT_NE(server_->Port(), 0);
    EXPECT_EQ(server_->BaseUrl(), "http://127.0.0.1:" + std::to_string(server_->Port()));
}

TEST_F(HttpServerTest, ServesContentFilesWithLength) {
    auto res = client_->Get("/StandaloneWindows/bundle.bin");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "0123456789abcdef");
    EXPECT_EQ(res->get_header_value("Content-Length"), "16");

    res = client_->Get("/StandaloneWindows/sub/tables.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"a":1})");
}

TEST_F(HttpServerTest, HeadGivesLengthWithoutBody) {
    auto res = client_->Head("/StandaloneWindows/bundle.bin");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Length"), "16");
    EXPECT_TRUE(res->body.empty());

    res = client_->Head("/large");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(3 * 1024 * 1024 + 17));
}

TEST_F(HttpServerTest, AnswersByteRangesWith206) {
    auto res = client_->Get("/StandaloneWindows/bundle.bin", {{"Range", "bytes=10-15"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 206);
    EXPECT_EQ(res->body, "abcdef");
    EXPECT_EQ(res->get_header_value("Content-Range"), "bytes 10-15/16");

    const std::uint64_t size = 3 * 1024 * 1024 + 17;
    res = client_->Get("/large",
                       {{"Range", "bytes=" + std::to_string(size - 5) + "-" + std::to_string(size - 1)}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 206);
    ASSERT_EQ(res->body.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(res->body[i]), HttpServer::PatternByte(size - 5 + i));
}

TEST_F(HttpServerTest, RefusesNamesOutsideTheContentFolder) {
    const char* names[] = {
        "/StandaloneWindows/../secret.txt",
        "/StandaloneWindows/%2e%2e/secret.txt",
        "/StandaloneWindows/sub/../../secret.txt",
        "/StandaloneWindows//etc/passwd",
        "/StandaloneWindows/link-out",
        "/StandaloneWindows/missing.bin",
        "/StandaloneWindows/sub",
    };
    for (const char* name : names) {
        auto res = client_->Get(name);
        ASSERT_TRUE(res) << name;
        EXPECT_EQ(res->status, 404) << name;
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << name;
    }
}

TEST_F(HttpServerTest, StatusRoutesAnswerWithTheirCode) {
    for (int code : {200, 404, 500, 503}) {
        auto res = client_->Get("/status/" + std::to_string(code));
        ASSERT_TRUE(res) << code;
        EXPECT_EQ(res->status, code);
        EXPECT_EQ(nlohmann::json::parse(res->body)["status"], code);
    }
}

TEST_F(HttpServerTest, TruncatedReplyDeclaresMoreThanItSends) {
    auto res = client_->Get("/truncated?length=2000");
    // The client library sees the short body as a failed read.
    EXPECT_FALSE(res);
}

TEST_F(HttpServerTest, NoLengthReplyIsChunked) {
    auto res = client_->Get("/nolength?size=70000");
    ASSERT_TRUE(res);
    EXPECT_FALSE(res->has_header("Content-Length"));
    EXPECT_EQ(res->get_header_value("Transfer-Encoding"), "chunked");
    ASSERT_EQ(res->body.size(), 70000u);
    for (std::size_t i = 0; i < res->body.size(); i += 997)
        EXPECT_EQ(static_cast<std::uint8_t>(res->body[i]), HttpServer::PatternByte(i));
}

TEST_F(HttpServerTest, LargeFileFollowsThePattern) {
    auto res = client_->Get("/large");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->body.size(), 3u * 1024 * 1024 + 17);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < res->body.size(); ++i)
        wrong += static_cast<std::uint8_t>(res->body[i]) != HttpServer::PatternByte(i);
    EXPECT_EQ(wrong, 0u);
}

TEST(HttpPattern, FillMatchesTheBytewiseDefinition) {
    for (std::uint64_t offset : {0ull, 1ull, 255ull, 256ull, 65530ull, (1ull << 24) - 3, (1ull << 32) + 7}) {
        std::string buf(700, '\0');
        HttpServer::FillPattern(buf.data(), offset, buf.size());
        for (std::size_t i = 0; i < buf.size(); ++i)
            ASSERT_EQ(static_cast<std::uint8_t>(buf[i]), HttpServer::PatternByte(offset + i))
                << offset << "+" << i;
    }
}

TEST(HttpPattern, IsNotPeriodicOverCommonRangeSizes) {
    for (std::uint64_t period : {256ull, 1024ull, 65536ull, 262144ull}) {
        std::size_t same = 0;
        for (std::uint64_t i = 0; i < 4096; ++i)
            same += HttpServer::PatternByte(i) == HttpServer::PatternByte(i + period);
        EXPECT_LT(same, 4096u / 2) << period;
    }
}

TEST_F(HttpServerTest, EchoReportsMethodBodyAndContentType) {
    auto res = client_->Post("/echo", R"({"x":1})", "application/json; charset=utf-8");
    ASSERT_TRUE(res);
    auto echo = nlohmann::json::parse(res->body);
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["body"], R"({"x":1})");
    EXPECT_EQ(echo["contentType"], "application/json; charset=utf-8");

    res = client_->Get("/echo");
    ASSERT_TRUE(res);
    echo = nlohmann::json::parse(res->body);
    EXPECT_EQ(echo["method"], "GET");
    EXPECT_EQ(echo["hasContentType"], false);
}

TEST_F(HttpServerTest, RecordsEveryRequest) {
    client_->Get("/StandaloneWindows/bundle.bin");
    client_->Get("/StandaloneWindows/bundle.bin");
    client_->Post("/echo", "body", "text/plain");
    EXPECT_EQ(server_->CountRequests("/StandaloneWindows/bundle.bin"), 2u);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_EQ(requests[2].body, "body");
    EXPECT_EQ(requests[2].Header("content-type"), "text/plain");
    server_->ClearRequests();
    EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(HttpServerTest, CannedRepliesFromAScenario) {
    const auto scenario = root_ / "scenario.json";
    WriteFile(scenario, R"({"routes": [
        {"method": "post", "path": "/Login/Login", "json": {"Result": 1, "Message": "ok"}},
        {"path": "/Login/Login", "status": 500, "json": {"err": true}},
        {"path": "/notice.txt", "text": "hello", "contentType": "text/plain; charset=utf-8"}]})");
    server_->LoadScenario(scenario);

    auto res = client_->Post("/Login/Login", "{}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(nlohmann::json::parse(res->body)["Message"], "ok");

    res = client_->Get("/Login/Login");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);

    res = client_->Get("/notice.txt");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "hello");
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; charset=utf-8");

    server_->AddCannedReply({"GET", "/notice.txt", 200, "replaced", "text/plain"});
    res = client_->Get("/notice.txt");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "replaced");

    res = client_->Get("/nothing/here");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST(HttpScenario, MalformedScenariosAreRefusedWithTheirPlace) {
    const fs::path dir = MakeTempDir("scenario");
    struct Case {
        const char* text;
        const char* mention;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"routes": {}})", "not an array"},
        {R"({"routes": [1]})", "route 0"},
        {R"({"routes": [{"path": "/a"}, {"json": {}}]})", "route 1"},
        {R"({"routes": [{"path": "no-slash"}]})", "path"},
        {R"({"routes": [{"path": "/a", "status": 42}]})", "status"},
        {R"({"routes": [{"path": "/a", "method": 5}]})", "method"},
        {R"({"routes": [{"path": "/a", "text": 5}]})", "text"},
    };
    for (const auto& c : cases) {
        WriteFile(dir / "s.json", c.text);
        try {
            LoadCannedReplies(dir / "s.json");
            ADD_FAILURE() << c.text;
        } catch (const HttpServerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadCannedReplies(dir / "missing.json"), HttpServerError);
    WriteFile(dir / "s.json", "{}");
    EXPECT_TRUE(LoadCannedReplies(dir / "s.json").empty());
    fs::remove_all(dir);
}

TEST(HttpServerBind, BusyPortIsReported) {
    HttpServer first({});
    first.Start();
    HttpServerOptions options;
    options.port = first.Port();
    HttpServer second(options);
    EXPECT_THROW(second.Start(), HttpServerError);
}

TEST(HttpsServer, TrustsOnlyItsOwnAuthority) {
    const fs::path dir = MakeTempDir("tls");
    const auto good = MakeTestCertificates(dir, "good");
    const auto other = MakeTestCertificates(dir, "other");
    EXPECT_EQ(fs::status(good.serverKey).permissions() & fs::perms::others_read, fs::perms::none);

    HttpServerOptions options;
    options.tls = TlsIdentity{good.serverCert, good.serverKey};
    HttpServer server(options);
    server.Start();
    EXPECT_EQ(server.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);

    {
        httplib::SSLClient client("127.0.0.1", server.Port());
        client.set_ca_cert_path(good.authorityCert.c_str());
        client.enable_server_certificate_verification(true);
        auto res = client.Get("/status/200");
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
    }
    {
        httplib::SSLClient client("127.0.0.1", server.Port());
        client.set_ca_cert_path(other.authorityCert.c_str());
        client.enable_server_certificate_verification(true);
        auto res = client.Get("/status/200");
        EXPECT_FALSE(res);
    }
    HttpServerOptions missing;
    missing.tls = TlsIdentity{dir / "none.pem", dir / "none.key"};
    EXPECT_THROW(HttpServer(missing).Start(), HttpServerError);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace testserver
