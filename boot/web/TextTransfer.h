#pragma once
// A transfer whose reply is read whole into memory: JSON replies, pictures.

#include <functional>
#include <optional>
#include <string>

#include "boot/web/HttpTransfer.h"

namespace game {

struct HttpResponse {
    long status = 0;
    std::string body;
    ResponseHead head;
};

class TextTransfer : public HttpTransfer {
public:
    // Runs on the thread that ran the transfer, exactly once.
    using Done = std::function<void(std::optional<std::string> error, HttpResponse response)>;

    // Any status is a response: what it means is the caller's to decide.
    TextTransfer(const HttpRequestInfo& request, const WebSettings& settings, Done done);

protected:
    bool OnResponseHead(const ResponseHead& head) override;
    bool OnBody(const char* data, std::size_t size) override;
    void OnDone(const std::optional<std::string>& error) override;

private:
    std::size_t maxBytes_;
    Done done_;
    std::string body_;
};

}  // namespace game
