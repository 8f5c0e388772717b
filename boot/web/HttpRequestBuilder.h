#pragma once
// One web request, built up and sent once. The asynchronous sends run on the
// web worker and call back on the main thread; SendForText blocks its caller.
// No send looks at the status: a 4xx or 5xx reply delivers its body like any
// other, and callers that care read the status from the whole response.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/web/HttpTransfer.h"
#include "boot/web/TextTransfer.h"

namespace game {

class HttpRequestBuilder {
public:
    using ErrorAction = std::function<void(const std::string& message)>;

    // Throws InvalidAddressError when `address` is not an absolute http(s) address.
    explicit HttpRequestBuilder(std::string address);

    HttpRequestBuilder& WithMethod(HttpMethod method);
    // The caller names the body's content type ("application/json; charset=utf-8").
    HttpRequestBuilder& WithContent(std::string body, std::string contentType);
    HttpRequestBuilder& WithContent(MultipartForm form);

    // The whole response (status, head and body), whatever its status.
    void Send(std::function<void(const HttpResponse&)> onResponse, ErrorAction onError);
    // The body, whatever its status.
    void SendForTextAsync(std::function<void(const std::string&)> onText, ErrorAction onError);
    // Blocks; the body whatever its status, or "Error : " followed by the
    // failure's message when no response arrived.
    std::string SendForText();
    // Blocks; the whole response whatever its status (a HEAD gives the
    // length without a body). Throws WebError when no response arrives.
    HttpResponse SendBlocking();
    // SendForText, parsed as JSON into a T; a parse failure is thrown to the caller.
    template <typename T>
    T SendForObject() {
        return nlohmann::json::parse(SendForText()).get<T>();
    }

    const HttpRequestInfo& Request() const { return request_; }

private:
    void MarkSent();
    HttpResponse Perform();

    HttpRequestInfo request_;
    bool sent_ = false;
};

}  // namespace game
