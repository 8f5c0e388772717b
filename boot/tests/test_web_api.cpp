// JSON requests of the web layer against the local server: what goes out,
// which single action comes back, and what the log holds.

#include <nlohmann/json.hpp>

#include "boot/tests/test_web_support.h"
#include "boot/web/WebApiController.h"
#include "testserver/http/RawHttpServer.h"

namespace game::webtest {
namespace {

// Fixture for requests sent through a WebApiController component on a new game object. A test
// starts a request, pumps until its task is done, then compares the counts its callbacks left in
// an Outcome.
class WebApiTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        api_ = engine::GameObject::Create("web")->AddComponent<WebApiController>();
    }

    // Outcome of one request: how often each action ran and what it got.
    struct Outcome {
        int replies = 0;
        int errors = 0;
        std::string reply;
    };
    // The action keeps a reference to the Outcome, so the Outcome must outlive the request. The
    // tests pump until the task is done before their locals go away.
    WebApiController::TextAction OnReply(Outcome& o) {
        return [&o](const std::string& text) {
            ++o.replies;
            o.reply = text;
        };
    }
    WebApiController::Action OnError(Outcome& o) {
        return [&o] { ++o.errors; };
    }

    // Set again by SetUp for each test and not deleted here.
    WebApiController* api_ = nullptr;
};

TEST_F(WebApiTest, PostSendsCompactJsonAndHandsBackTheReply) {
    Outcome o;
    const nlohmann::json data = {{"userId", "ann"}, {"otherDatas", {{"OTP", "123456"}}}, {"empty", nullptr}};
    WebTask task = api_->SendPost(Url("/echo"), data, OnReply(o), OnError(o));
    // The call only starts the request; the task completes later, while the test pumps.
    EXPECT_FALSE(task.IsDone());
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    // Pumping a little longer gives a wrongly repeated callback time to arrive, so the counts
    // below mean exactly once, not at least once.
    PumpBriefly();
    EXPECT_EQ(o.replies, 1);
    EXPECT_EQ(o.errors, 0);
    EXPECT_FALSE(task.IsFailed());
    const auto echo = nlohmann::json::parse(o.reply);
    EXPECT_EQ(echo["method"], "POST");
    // dump() without an indent gives compact text with sorted keys, and null members stay in:
    // {"empty":null,"otherDatas":{"OTP":"123456"},"userId":"ann"}.
    EXPECT_EQ(echo["body"], data.dump());
    EXPECT_EQ(echo["contentType"], "application/json; charset=utf-8");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, Url("/echo")));
}

// A null argument still produces a body, the four characters null. A GET without data differs: its
// body is empty.
TEST_F(WebApiTest, PostOfNothingSendsJsonNull) {
    Outcome o;
    WebTask task = api_->SendPost(Url("/echo"), nullptr, OnReply(o), OnError(o));
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    ASSERT_EQ(o.replies, 1);
    EXPECT_EQ(nlohmann::json::parse(o.reply)["body"], "null");
}

// An error status is a reply: its body (often the service's own message)
// reaches the caller, who decides what the status means.
TEST_F(WebApiTest, ErrorStatusesHandTheirBodyToTheCallBackWithTheStatus) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    const Case cases[] = {
        {"/status/500", 500, R"({"error":"status route","status":500})"},
        {"/status/404", 404, R"({"error":"status route","status":404})"},
        {"/status/401", 401, R"({"error":"status route","status":401})"},
        {"/no/such/route", 404, R"({"error":"no route","path":"/no/such/route"})"},
    };
    // Each row sends three requests side by side: a POST and a GET whose bodies are compared, and
    // a second POST that keeps only the status.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome post, get;
        long postStatus = 0, getStatus = 0;
        std::string getBody;
        WebTask a = api_->SendPost(Url(c.path), nlohmann::json::object(), OnReply(post), OnError(post));
        WebTask b = api_->SendGetForReply(
            Url(c.path),
            [&](long status, const std::string& body) {
                getStatus = status;
                getBody = body;
            },
            OnError(get));
        Outcome withStatus;
        WebTask d = api_->SendPostForReply(
            Url(c.path), nullptr, [&](long status, const std::string&) { postStatus = status; },
            OnError(withStatus));
        // The callbacks write to locals of this loop pass, so all three tasks have to end before
        // the next row begins.
        ASSERT_TRUE(PumpUntil([&] { return a.IsDone() && b.IsDone() && d.IsDone(); }));
        PumpBriefly();
        EXPECT_EQ(post.replies, 1);
        EXPECT_EQ(post.errors, 0);
        EXPECT_EQ(post.reply, c.body);
        // Counts cannot be negative, so a sum of 0 proves that neither error action ran.
        EXPECT_EQ(get.errors + withStatus.errors, 0);
        EXPECT_EQ(getBody, c.body);
        EXPECT_EQ(getStatus, c.status);
        EXPECT_EQ(postStatus, c.status);
        EXPECT_FALSE(a.IsFailed() || b.IsFailed() || d.IsFailed());
    }
}

// An exception thrown by the reply action is handed to the error action. The task itself does not
// count as failed, because the error action returned normally.
TEST_F(WebApiTest, CallbackFailureEndsInTheErrorActionOnce) {
    Outcome o;
    int calls = 0;
    WebTask task = api_->SendPost(
        Url("/echo"), nlohmann::json::object(),
        [&](const std::string& text) {
            ++calls;
            // parse throws on this text, so the check below it is not reached and the exception
            // leaves the callback.
            const auto parsed = nlohmann::json::parse("not json " + text);
            EXPECT_TRUE(parsed.is_null());
        },
        OnError(o));
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    PumpBriefly();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(o.errors, 1);
    EXPECT_FALSE(task.IsFailed());
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, ""));
}

// With no error action to call, a failed POST ends quietly: the task is not failed, and the log
// holds just the address at Info level, without the reason.
TEST_F(WebApiTest, UnreachableHostWithoutErrorActionLogsOnlyTheAddress) {
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/Login/Login";
    int replies = 0;
    WebTask task = api_->SendPost(
        url, nlohmann::json::object(), [&](const std::string&) { ++replies; }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    PumpBriefly();
    EXPECT_EQ(replies, 0);
    EXPECT_FALSE(task.IsFailed());
    const auto lines = log_->Lines();
    // Stops the test unless there is exactly one line, which makes lines[0] valid below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, url);
}

// Covers empty text, plain words, two schemes other than HTTP and a path without a host. Each has
// to end in the error action once, for POST and GET alike.
TEST_F(WebApiTest, InvalidAddressesFailAfterTheCallReturns) {
    for (const char* url :
         {"", "not an address", "ftp://127.0.0.1/x", "file:///etc/passwd", "/Login/Login"}) {
        Outcome post, get;
        WebTask a = api_->SendPost(url, nullptr, OnReply(post), OnError(post));
        WebTask b = api_->SendGet(url, OnReply(get), OnError(get));
        EXPECT_EQ(post.errors + get.errors, 0) << url;  // never inside the call
        ASSERT_TRUE(PumpUntil([&] { return a.IsDone() && b.IsDone(); })) << url;
        EXPECT_EQ(post.errors, 1) << url;
        EXPECT_EQ(get.errors, 1) << url;
        EXPECT_EQ(post.replies + get.replies, 0) << url;
    }
}

TEST_F(WebApiTest, GetWithoutDataHasNoBodyAndNoContentType) {
    Outcome o;
    WebTask task = api_->SendGet(Url("/echo"), OnReply(o), OnError(o));
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    ASSERT_EQ(o.replies, 1);
    const auto echo = nlohmann::json::parse(o.reply);
    EXPECT_EQ(echo["method"], "GET");
    EXPECT_EQ(echo["body"], "");
    EXPECT_EQ(echo["hasContentType"], false);
}

TEST_F(WebApiTest, GetWithDataCarriesTheJsonText) {
    // The server library drops GET bodies, so a bare responder shows what went out.
    testserver::RawHttpServer raw(
        [](const std::string&) { return testserver::RawHttpServer::Reply(200, "ok"); });
    raw.Start();
    Outcome o;
    WebTask task = api_->SendGet(raw.BaseUrl() + "/Wiki/List", OnReply(o), OnError(o), {{"page", 2}});
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    ASSERT_EQ(o.replies, 1);
    EXPECT_EQ(o.reply, "ok");
    const auto requests = raw.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the request
    // line as a prefix.
    EXPECT_EQ(requests[0].rfind("GET /Wiki/List HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos);
    // The body ends the raw request, and {"page":2} is 10 characters long, hence the last 10.
    EXPECT_EQ(requests[0].substr(requests[0].size() - 10), R"({"page":2})");
}

// Unlike a POST without an error action, a failed GET writes an Error line. The port is a handy
// search text because it is part of the address.
TEST_F(WebApiTest, GetFailureIsLoggedAsAnErrorThenReported) {
    Outcome o;
    const std::string port = std::to_string(ClosedPort());
    WebTask task = api_->SendGet("http://127.0.0.1:" + port + "/Wiki/List", OnReply(o), OnError(o));
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.replies, 0);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, port));
}

// The error action is the last stop for a failure. When it throws as well, the exception text
// becomes the task's failure and is logged as an error.
TEST_F(WebApiTest, FailingErrorActionFailsTheTask) {
    WebTask task = api_->SendPost("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/Login/Login",
                                  nullptr, nullptr, [] { throw std::runtime_error("box gone"); });
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(task.IsFailed());
    EXPECT_EQ(task.Failure(), "box gone");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "box gone"));
}

TEST_F(WebApiTest, CannedScenarioRepliesReachTheCaller) {
    // The reply must be registered before the request is sent, since the server answers from what
    // it holds when the request arrives.
    servers_->Plain().AddCannedReply({"POST", "/Login/Login", 200, R"({"Result":1,"Message":"hi"})"});
    Outcome o;
    WebTask task = api_->SendPost(Url("/Login/Login"), {{"id", "a"}}, OnReply(o), OnError(o));
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    ASSERT_EQ(o.replies, 1);
    EXPECT_EQ(nlohmann::json::parse(o.reply)["Message"], "hi");
}

// Both requests run at the same time, so this also shows that a refused certificate does not
// disturb the other connection. The refusal reaches the caller as an error and leaves an SSL line
// in the log.
TEST_F(WebApiTest, HttpsTrustsTheConfiguredAuthorityOnly) {
    Outcome trusted, untrusted;
    WebTask a = api_->SendGet(servers_->Trusted().BaseUrl() + "/echo", OnReply(trusted), OnError(trusted));
    WebTask b =
        api_->SendGet(servers_->Untrusted().BaseUrl() + "/echo", OnReply(untrusted), OnError(untrusted));
    ASSERT_TRUE(PumpUntil([&] { return a.IsDone() && b.IsDone(); }));
    EXPECT_EQ(trusted.replies, 1);
    EXPECT_EQ(trusted.errors, 0);
    EXPECT_EQ(untrusted.replies, 0);
    EXPECT_EQ(untrusted.errors, 1);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "SSL"));
}

TEST_F(WebApiTest, RequestTimeOutComesFromTheSettings) {
    WebSettings settings = WebSettings::Current();
    // The limit has to be in place before the request starts. At 200 ms it runs out long before
    // the 3000 ms asked of the server.
    settings.requestTimeoutMs = 200;
    WebSettings::SetCurrent(settings);
    Outcome o;
    WebTask task = api_->SendGet(Url("/slow?ms=3000"), OnReply(o), OnError(o));
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    EXPECT_EQ(o.replies, 0);
    EXPECT_EQ(o.errors, 1);
    // Leaving out the first letter lets the search match both "Timeout" and "timeout".
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "imeout"));
}

}  // namespace
}  // namespace game::webtest
