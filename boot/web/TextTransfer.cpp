/*
 * Gathers a reply body in memory up to a byte limit, checked first against the declared length and
 * again as chunks arrive, then hands the outcome to the stored callback.
 */
#include "boot/web/TextTransfer.h"

#include "boot/web/WebErrors.h"

namespace game {

TextTransfer::TextTransfer(const HttpRequestInfo& request, const WebSettings& settings, Done done)
    : HttpTransfer(request, Limit::Request, settings),
      maxBytes_(settings.maxTextReplyBytes),
      done_(std::move(done)) {}

bool TextTransfer::OnResponseHead(const ResponseHead& head) {
    if (head.contentLength > 0 && static_cast<std::uint64_t>(head.contentLength) > maxBytes_) {
        Fail("reply from " + Url() + " is too large (" + std::to_string(head.contentLength) + " bytes)");
        return false;
    }
    if (head.contentLength > 0)
        body_.reserve(static_cast<std::size_t>(head.contentLength));
    return true;
}

bool TextTransfer::OnBody(const char* data, std::size_t size) {
    // Needed even after the check of the head, since a reply may declare no length. With a limit
    // of 10 and 8 bytes held, 2 more fit and 3 fail.
    if (body_.size() + size > maxBytes_) {
        Fail("reply from " + Url() + " is larger than " + std::to_string(maxBytes_) + " bytes");
        return false;
    }
    body_.append(data, size);
    return true;
}

void TextTransfer::OnDone(const std::optional<std::string>& error) {
    HttpResponse response;
    response.head = Head();
    response.status = Head().status;
    // After an error the caller gets the head and status but no partial body.
    if (!error)
        response.body = std::move(body_);
    done_(error, std::move(response));
}

}  // namespace game
