// One request per builder: address checks, bodies and forms, the raw
// response, and the blocking text send.

#include <nlohmann/json.hpp>

#include "boot/tests/test_web_support.h"
#include "boot/web/HttpRequestBuilder.h"
#include "boot/web/WebErrors.h"

namespace game::webtest {
namespace {

using RequestBuilderTest = WebTest;

TEST_F(RequestBuilderTest, OnlyAbsoluteHttpAddressesAreAccepted) {
    for (const char* bad : {"", "not an address", "/relative/path", "ftp://127.0.0.1/file",
                            "file:///etc/passwd", "http://", "gopher://127.0.0.1/", "127.0.0.1/echo"}) {
        EXPECT_THROW(HttpRequestBuilder{bad}, InvalidAddressError) << bad;
    }
    for (const char* good : {"http://127.0.0.1:1/", "https://localhost/a?b=c", "HTTP://example.invalid/x"}) {
        EXPECT_NO_THROW(HttpRequestBuilder{good}) << good;
    }
}

// SendForText runs the transfer on the calling thread, so this test reads its results without
// stepping the engine.
TEST_F(RequestBuilderTest, SendForTextReturnsTheBodyOrTheFailure) {
    struct Case {
        std::string url;
        std::string expectPrefix;
    };
    // The last two cases never get a reply: one connection is refused, the other server's
    // certificate comes from an authority the fixture's settings do not add. Their prefix stops
    // before the address and the library's own wording.
    const std::vector<Case> cases = {
        {Url("/status/200"), R"({"error":"status route","status":200})"},
        // The status is not looked at: an error reply is a reply text too.
        {Url("/status/404"), R"({"error":"status route","status":404})"},
        {Url("/status/500"), R"({"error":"status route","status":500})"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", "Error : request to"},
        {servers_->Untrusted().BaseUrl() + "/echo", "Error : request to"},
    };
    for (const auto& c : cases) {
        HttpRequestBuilder builder(c.url);
        const std::string text = builder.SendForText();
        // rfind with position 0 can match only at the start, so 0 means "begins with" and a
        // mismatch gives npos.
        EXPECT_EQ(text.rfind(c.expectPrefix, 0), 0u) << c.url << " gave " << text;
    }
}

struct StatusReply {
    int status = 0;
    std::string error;
};
// The JSON library finds this by argument-dependent lookup, so it has to stay in StatusReply's
// namespace. at() throws on a missing key, so a reply of another shape fails instead of leaving
// the defaults.
void from_json(const nlohmann::json& j, StatusReply& r) {
    j.at("status").get_to(r.status);
    j.at("error").get_to(r.error);
}

TEST_F(RequestBuilderTest, SendForObjectParsesOrThrows) {
    const auto reply = HttpRequestBuilder(Url("/status/200")).SendForObject<StatusReply>();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.error, "status route");
    EXPECT_EQ(HttpRequestBuilder(Url("/status/500")).SendForObject<StatusReply>().status, 500);
    // The failure text is not JSON, so the caller sees a parse failure.
    EXPECT_THROW(HttpRequestBuilder("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/")
                     .SendForObject<StatusReply>(),
                 nlohmann::json::exception);
}

// Send returns before the reply is in. The callback runs inside a pumped frame on this thread, so
// the captured locals need no lock.
TEST_F(RequestBuilderTest, RawSendDeliversAnyStatusWithItsBody) {
    bool got = false;
    HttpResponse response;
    HttpRequestBuilder(Url("/status/500"))
        .Send(
            [&](const HttpResponse& r) {
                got = true;
                // The referenced response lives only as long as the queued action, so the test
                // keeps a copy.
                response = r;
            },
            nullptr);
    ASSERT_TRUE(PumpUntil([&] { return got; }));
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(nlohmann::json::parse(response.body)["status"], 500);
    // Header names are stored in lower case and compared exactly, so the lookup name must be lower
    // case as well.
    EXPECT_EQ(response.head.Header("content-type"), "application/json");
}

TEST_F(RequestBuilderTest, BlockingSendGivesHeadAndStatusOfAnyReply) {
    struct Case {
        HttpMethod method;
        std::string path;
        long status;
        std::int64_t length;
        std::size_t bodySize;
    };
    // A HEAD reply announces a length but carries no body, hence 12345 with 0 bytes. With no
    // Content-Length the length reads -1, although 5000 bytes arrive.
    const std::vector<Case> cases = {
        {HttpMethod::Head, "/large?size=12345", 200, 12345, 0},
        {HttpMethod::Get, "/large?size=12345", 200, 12345, 12345},
        {HttpMethod::Head, "/StandaloneWindows/missing.bin", 404, 9, 0},
        {HttpMethod::Get, "/nolength?size=5000", 200, -1, 5000},
    };
    for (const auto& c : cases) {
        HttpRequestBuilder builder(Url(c.path));
        const HttpResponse r = builder.WithMethod(c.method).SendBlocking();
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.head.contentLength, c.length) << c.path;
        EXPECT_EQ(r.body.size(), c.bodySize) << c.path;
    }
    // Where SendForText would turn a refused connection into text, SendBlocking throws.
    HttpRequestBuilder refused("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    EXPECT_THROW(refused.SendBlocking(), WebError);
}

TEST_F(RequestBuilderTest, AsyncTextOfAnErrorStatusIsItsBody) {
    std::string error, text;
    int texts = 0;
    HttpRequestBuilder(Url("/status/503"))
        .SendForTextAsync(
            [&](const std::string& t) {
                ++texts;
                text = t;
            },
            [&](const std::string& e) { error = e; });
    // Waiting for either outcome lets an unexpected error show in the checks below at once, not
    // after the full pump timeout.
    ASSERT_TRUE(PumpUntil([&] { return texts > 0 || !error.empty(); }));
    // A second callback would arrive in these extra frames, so the count of 1 below means exactly
    // once.
    PumpBriefly();
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(text, R"({"error":"status route","status":503})");
}

TEST_F(RequestBuilderTest, MultipartFormCarriesNamedParts) {
    std::string reply;
    HttpRequestBuilder builder(Url("/echo"));
    builder.WithMethod(HttpMethod::Post)
        .WithContent(
            MultipartForm{}.Add("subject", "Lost item").Add("content", "line 1\nline 2").Add("group", "3"));
    // With no error action a failed request stays silent and shows up as PumpUntil returning
    // false.
    builder.SendForTextAsync([&](const std::string& text) { reply = text; }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !reply.empty(); }));
    const auto echo = nlohmann::json::parse(reply);
    EXPECT_EQ(echo["method"], "POST");
    // The boundary is generated per request, so only the fixed start of the header can be
    // compared.
    EXPECT_EQ(echo["contentType"].get<std::string>().rfind("multipart/form-data; boundary=", 0), 0u);
    // JSON objects compare by key and value, so the order of the parts does not matter. The
    // newline inside "content" must survive the trip.
    const nlohmann::json expected = {{"subject", "Lost item"}, {"content", "line 1\nline 2"}, {"group", "3"}};
    EXPECT_EQ(echo["form"], expected);
}

TEST_F(RequestBuilderTest, MethodsAndTextBodiesGoOutAsSet) {
    struct Case {
        HttpMethod method;
        const char* name;
    } cases[] = {{HttpMethod::Post, "POST"}, {HttpMethod::Put, "PUT"}, {HttpMethod::Get, "GET"}};
    for (const auto& c : cases) {
        // Declared inside the loop so each case waits for its own reply; text left from the
        // previous case would end the pump immediately.
        std::string reply;
        HttpRequestBuilder builder(Url("/echo"));
        builder.WithMethod(c.method);
        if (c.method != HttpMethod::Get)
            builder.WithContent("plain words", "text/plain; charset=utf-8");
        builder.SendForTextAsync([&](const std::string& text) { reply = text; }, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !reply.empty(); })) << c.name;
        const auto echo = nlohmann::json::parse(reply);
        EXPECT_EQ(echo["method"], c.name);
        if (c.method != HttpMethod::Get) {
            EXPECT_EQ(echo["body"], "plain words");
            EXPECT_EQ(echo["contentType"], "text/plain; charset=utf-8");
        }
    }
}

TEST_F(RequestBuilderTest, ABuilderSendsOnce) {
    HttpRequestBuilder builder(Url("/status/200"));
    EXPECT_EQ(builder.SendForText().rfind("{", 0), 0u);
    // The refusal is thrown inside SendForText's try block, so it comes back as "Error : " text.
    EXPECT_EQ(builder.SendForText().rfind("Error : a request is sent once", 0), 0u);
    // The asynchronous send throws straight to its caller, before anything is queued, so the null
    // actions are never reached.
    EXPECT_THROW(builder.SendForTextAsync(nullptr, nullptr), WebError);
    // The servers are shared by the whole test program and other tests ask for this route too, so
    // an exact count would depend on which tests ran before.
    EXPECT_EQ(servers_->Plain().CountRequests("/status/200") > 0, true);
}

}  // namespace
}  // namespace game::webtest
