#pragma once
// One HTTP exchange over libcurl: the request options every request of the
// client shares (time-outs, trust, allowed protocols), the final response's
// head, and the body handed to a subclass piece by piece. Transfers run on
// the web worker (or blocking on the caller's thread); their hooks run there.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/web/WebSettings.h"

typedef void CURL;
struct curl_slist;
struct curl_mime;

namespace game {

enum class HttpMethod { Get, Post, Put, Delete, Patch, Head };
const char* HttpMethodName(HttpMethod method);

// Named text values sent as multipart/form-data.
struct MultipartForm {
    std::vector<std::pair<std::string, std::string>> parts;
    MultipartForm& Add(std::string name, std::string value) {
        parts.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

struct HttpRequestInfo {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::optional<std::string> body;
    std::string contentType;  // sent with `body`
    std::optional<MultipartForm> form;
};

struct ResponseHead {
    long status = 0;
    std::int64_t contentLength = -1;                           // -1: the reply states none
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string Header(std::string_view lowerName) const;
};

// Throws InvalidAddressError unless `url` is an absolute http or https address with a host.
void CheckAbsoluteAddress(const std::string& url);

class HttpTransfer {
public:
    enum class Limit { Request, Download };
    HttpTransfer(const HttpRequestInfo& request, Limit limit, const WebSettings& settings);
    virtual ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* Easy() const { return easy_; }
    const std::string& Url() const { return url_; }

    // Any thread: the transfer ends with `reason` soon (at once when it is
    // still waiting for a connection).
    void Cancel(std::string reason);
    bool IsCancelled() const { return cancelled_; }
    // Called by Cancel so the thread running the transfer notices at once.
    void SetWaker(std::function<void()> waker);
    // Runs the whole transfer on the calling thread.
    void Perform();
    // The worker's report that the transfer has ended; runs OnDone once.
    void Finish(int curlCode);

protected:
    // The final response's head is in (redirects and interim replies are skipped).
    // Return false to read no body; Fail() first to make that a failure.
    virtual bool OnResponseHead(const ResponseHead& head) { return true; }
    // Return false to stop with a failure (call Fail() to say why).
    virtual bool OnBody(const char* data, std::size_t size) = 0;
    // Exactly once; `error` is empty on success.
    virtual void OnDone(const std::optional<std::string>& error) = 0;

    void Fail(std::string message);
    const ResponseHead& Head() const { return head_; }
    bool HeadSeen() const { return headSeen_; }

private:
    static std::size_t HeaderThunk(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t WriteThunk(char* data, std::size_t size, std::size_t count, void* self);
    static int ProgressThunk(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
    bool HandleHeaderLine(std::string_view line);
    bool DeliverHead();

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string url_;
    std::string body_;
    char errorBuffer_[256] = {};

    ResponseHead head_;
    ResponseHead pending_;
    bool sawLocation_ = false;
    bool headSeen_ = false;
    bool stoppedAfterHead_ = false;
    bool done_ = false;

    std::mutex failureMutex_;
    std::optional<std::string> failure_;
    std::atomic<bool> cancelled_{false};
    std::function<void()> waker_;  // guarded by failureMutex_
};

}  // namespace game
