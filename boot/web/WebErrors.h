#pragma once
// Failures of the web layer. Each carries a message a person can act on; the
// error actions of the layer receive that message (or, for JSON requests, only
// learn that the request failed).

#include <stdexcept>
#include <string>

namespace game {

class WebError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text given as an address is not an absolute http or https address.
class InvalidAddressError : public WebError {
public:
    using WebError::WebError;
};

// The server answered with a status outside 200 to 299.
class HttpStatusError : public WebError {
public:
    HttpStatusError(long status, const std::string& url)
        : WebError("HTTP status " + std::to_string(status) + " from " + url), status_(status) {}
    long Status() const { return status_; }

private:
    long status_;
};

// Connect, TLS, time-out or transfer failure reported by the HTTP client.
class TransferError : public WebError {
public:
    using WebError::WebError;
};

// The local file system failed while a download was written or moved.
class DownloadFileError : public WebError {
public:
    using WebError::WebError;
};

}  // namespace game
