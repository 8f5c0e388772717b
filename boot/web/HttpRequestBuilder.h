#pragma once
// One web request, built up and sent once. The asynchronous sends run on the
// web worker and call back on the main thread; SendForText blocks its caller.
// Text results require a 2xx status: any other status is a failure whose
// message names the status, never a reply text.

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

    // The whole response, whatever its status.
    void Send(std::function<void(const HttpResponse&)> onResponse, ErrorAction onError);
    void SendForTextAsync(std::function<void(const std::string&)> onText, ErrorAction onError);
    // Blocks; any failure comes back as "Error : " followed by its message.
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
    HttpResponse Perform(bool requireSuccess);
    void StartAsync(bool requireSuccess, std::function<void(const HttpResponse&)> onResponse,
                    ErrorAction onError);

    HttpRequestInfo request_;
    bool sent_ = false;
};

}  // namespace game
