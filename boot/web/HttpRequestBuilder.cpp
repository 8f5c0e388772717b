/*
 * Collects one request and hands it to a TextTransfer, either on the shared worker or on the
 * calling thread. Each send first goes through MarkSent, so a second one throws. Asynchronous
 * results travel from the worker to the main thread before the caller's actions run, while the
 * blocking sends share Perform and differ in how they report failure.
 */
#include "boot/web/HttpRequestBuilder.h"

#include "boot/web/WebErrors.h"
#include "boot/web/WebWorker.h"

namespace game {

HttpRequestBuilder::HttpRequestBuilder(std::string address) {
    CheckAbsoluteAddress(address);
    request_.url = std::move(address);
}

HttpRequestBuilder& HttpRequestBuilder::WithMethod(HttpMethod method) {
    request_.method = method;
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::WithContent(std::string body, std::string contentType) {
    // Body and form exclude each other. HttpTransfer looks at the form first, so one left from an
    // earlier call would win over this body.
    request_.form.reset();
    request_.body = std::move(body);
    request_.contentType = std::move(contentType);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::WithContent(MultipartForm form) {
    request_.body.reset();
    // The library writes the multipart header itself, because it must name the boundary it
    // generated.
    request_.contentType.clear();
    request_.form = std::move(form);
    return *this;
}

void HttpRequestBuilder::MarkSent() {
    if (sent_)
        throw WebError("a request is sent once; make a new builder for " + request_.url);
    sent_ = true;
}

void HttpRequestBuilder::Send(std::function<void(const HttpResponse&)> onResponse, ErrorAction onError) {
    MarkSent();
    WebWorker& worker = WebWorker::Shared();
    auto transfer = std::make_shared<TextTransfer>(
        request_, WebSettings::Current(),
        [&worker, onResponse = std::move(onResponse), onError = std::move(onError)](
            std::optional<std::string> error, HttpResponse response) {
            // The transfer finishes on the worker, so it only posts here. The queued action owns
            // the error and response, and calls at most one of the two actions.
            worker.PostToMain(
                [onResponse, onError, error = std::move(error), response = std::move(response)] {
                    if (error) {
                        if (onError)
                            onError(*error);
                    } else if (onResponse) {
                        onResponse(response);
                    }
                });
        });
    worker.Start(std::move(transfer));
}

void HttpRequestBuilder::SendForTextAsync(std::function<void(const std::string&)> onText,
                                          ErrorAction onError) {
    // Stays empty when onText is empty, so Send skips it; wrapping an empty function would throw
    // when called.
    std::function<void(const HttpResponse&)> onResponse;
    if (onText)
        onResponse = [onText = std::move(onText)](const HttpResponse& response) { onText(response.body); };
    Send(std::move(onResponse), std::move(onError));
}

HttpResponse HttpRequestBuilder::Perform() {
    MarkSent();
    std::optional<std::string> failure;
    HttpResponse result;
    // Capturing locals by reference works because the callback runs inside transfer.Perform(),
    // before this method returns.
    TextTransfer transfer(request_, WebSettings::Current(),
                          [&](std::optional<std::string> error, HttpResponse response) {
                              failure = std::move(error);
                              result = std::move(response);
                          });
    transfer.Perform();
    if (failure)
        throw TransferError(*failure);
    return result;
}

HttpResponse HttpRequestBuilder::SendBlocking() {
    return Perform();
}

std::string HttpRequestBuilder::SendForText() {
    try {
        return Perform().body;
    } catch (const std::exception& e) {
        return std::string("Error : ") + e.what();
    }
}

}  // namespace game
