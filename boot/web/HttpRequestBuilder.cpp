#include "boot/web/HttpRequestBuilder.h"

#include "boot/web/WebErrors.h"
#include "boot/web/WebWorker.h"

namespace game {

HttpRequestBuilder::HttpRequestBuilder(std::string address) {
    CheckAbsoluteAddress(address);
    spec_.url = std::move(address);
}

HttpRequestBuilder& HttpRequestBuilder::WithMethod(HttpMethod method) {
    spec_.method = method;
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::WithContent(std::string body, std::string contentType) {
    spec_.form.reset();
    spec_.body = std::move(body);
    spec_.contentType = std::move(contentType);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::WithContent(MultipartForm form) {
    spec_.body.reset();
    spec_.contentType.clear();
    spec_.form = std::move(form);
    return *this;
}

void HttpRequestBuilder::MarkSent() {
    if (sent_)
        throw WebError("a request is sent once; make a new builder for " + spec_.url);
    sent_ = true;
}

void HttpRequestBuilder::StartAsync(bool requireSuccess, std::function<void(const HttpResponse&)> onResponse,
                                    ErrorAction onError) {
    MarkSent();
    WebWorker& worker = WebWorker::Shared();
    auto transfer = std::make_shared<TextTransfer>(
        spec_, WebSettings::Current(), requireSuccess,
        [&worker, onResponse = std::move(onResponse), onError = std::move(onError)](
            std::optional<std::string> error, HttpResponse response) {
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

void HttpRequestBuilder::Send(std::function<void(const HttpResponse&)> onResponse, ErrorAction onError) {
    StartAsync(false, std::move(onResponse), std::move(onError));
}

void HttpRequestBuilder::SendForTextAsync(std::function<void(const std::string&)> onText,
                                          ErrorAction onError) {
    std::function<void(const HttpResponse&)> onResponse;
    if (onText)
        onResponse = [onText = std::move(onText)](const HttpResponse& response) { onText(response.body); };
    StartAsync(true, std::move(onResponse), std::move(onError));
}

HttpResponse HttpRequestBuilder::Perform(bool requireSuccess) {
    MarkSent();
    std::optional<std::string> failure;
    HttpResponse result;
    TextTransfer transfer(spec_, WebSettings::Current(), requireSuccess,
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
    return Perform(false);
}

std::string HttpRequestBuilder::SendForText() {
    try {
        return Perform(true).body;
    } catch (const std::exception& e) {
        return std::string("Error : ") + e.what();
    }
}

}  // namespace game
