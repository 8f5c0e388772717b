/*
 * Drives one HTTP request through a curl easy handle. The constructor turns the request and
 * settings into options, then either Perform runs the handle or an outside loop does and passes
 * the result to Finish. Curl's callbacks go through static thunks, which split header lines into a
 * head, deliver it once to OnResponseHead and then pass body bytes to OnBody. Finish ends with a
 * single OnDone. Cancel and Fail record a reason under a lock, and the first one recorded is what
 * OnDone receives.
 */
#include "boot/web/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "boot/web/WebErrors.h"

namespace game {
namespace {

void GlobalInit() {
    // curl's global setup should run once, before other use of the library. CheckAbsoluteAddress
    // calls this and the constructor starts with that check, so no handle is created earlier.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // above 127 can give.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Line ends are stripped as well, so the "\r\n" that closes a head becomes empty, which
    // HandleHeaderLine relies on.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Head:
            return "HEAD";
    }
    return "GET";
}

std::string ResponseHead::Header(std::string_view lowerName) const {
    // The first match wins when a header repeats. A missing header and one with an empty value
    // both give an empty string.
    for (const auto& [name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

void CheckAbsoluteAddress(const std::string& url) {
    GlobalInit();
    CURLU* u = curl_url();
    if (!u)
        throw InvalidAddressError("cannot parse address");
    const CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
    char* scheme = nullptr;
    char* host = nullptr;
    bool ok = rc == CURLUE_OK && curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        const std::string s = Lower(scheme);
        ok = (s == "http" || s == "https") && host[0] != '\0';
    }
    // Freed before the throw below. Either string may still be null here, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    if (!ok)
        throw InvalidAddressError("not an absolute http(s) address: \"" + url + "\"");
}

HttpTransfer::HttpTransfer(const HttpRequestInfo& request, Limit limit, const WebSettings& settings)
    : url_(request.url) {
    CheckAbsoluteAddress(request.url);
    easy_ = curl_easy_init();
    if (!easy_)
        throw TransferError("cannot create an HTTP transfer");

    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    // Keeps curl from using signals for its timeouts, which matters because transfers also run on
    // a worker thread.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                     limit == Limit::Download ? settings.downloadTimeoutMs : settings.requestTimeoutMs);
    // Ends a transfer that stays below the byte rate for the given seconds. If either value is 0
    // the check is left out.
    if (settings.lowSpeedBytesPerSecond > 0 && settings.lowSpeedTimeS > 0) {
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedTimeS);
    }
    // The system's authorities stay trusted (their folder is the library's
    // default); the file adds one more.
    if (!settings.extraCaFile.empty())
        curl_easy_setopt(easy_, CURLOPT_CAINFO, settings.extraCaFile.c_str());
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);

    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::HeaderThunk);
    // curl keeps this pointer, so the object must stay at one address for as long as the handle
    // lives.
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::WriteThunk);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::ProgressThunk);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    // curl calls the progress function only when this is 0. That call lets a cancel take effect
    // even while no data arrives.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);

    for (const auto& h : request.headers)
        headerList_ = curl_slist_append(headerList_, h.c_str());
    // Bodies go out at once rather than after a 100-continue round trip.
    headerList_ = curl_slist_append(headerList_, "Expect:");

    if (request.form) {
        mime_ = curl_mime_init(easy_);
        for (const auto& [name, value] : request.form->parts) {
            curl_mimepart* part = curl_mime_addpart(mime_);
            curl_mime_name(part, name.c_str());
            // The explicit size keeps zero bytes inside a value; curl copies the data into the
            // part.
            curl_mime_data(part, value.data(), value.size());
        }
        curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
    } else if (request.body) {
        // curl does not copy POSTFIELDS, so the bytes live in a member that lasts as long as the
        // handle. The size is set separately, so zero bytes in the body are sent too.
        body_ = *request.body;
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        if (!request.contentType.empty())
            headerList_ = curl_slist_append(headerList_, ("Content-Type: " + request.contentType).c_str());
    }
    switch (request.method) {
        case HttpMethod::Get:
            // A body turns the request into a POST unless the method is named.
            if (request.body || request.form)
                curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "GET");
            break;
        case HttpMethod::Post:
            // Without a body nothing above has made this a POST, so an empty one of length 0 is
            // set.
            if (!request.body && !request.form) {
                curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, "");
                curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
            }
            break;
        case HttpMethod::Head:
            // Makes the request a HEAD, and curl then does not wait for the bytes that
            // Content-Length announces.
            curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
            break;
        // PUT, DELETE and PATCH replace only the method name; a body or form set above still goes
        // out.
        default:
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, HttpMethodName(request.method));
            break;
    }
    // Set after the last append, so the handle receives the complete list.
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
}

HttpTransfer::~HttpTransfer() {
    // The handle goes first because it still refers to the form and the header list.
    if (easy_)
        curl_easy_cleanup(easy_);
    if (mime_)
        curl_mime_free(mime_);
    if (headerList_)
        curl_slist_free_all(headerList_);
}

void HttpTransfer::Cancel(std::string reason) {
    std::function<void()> waker;
    {
        std::lock_guard lock(failureMutex_);
        // The reason is stored before cancelled_ is set, so a callback that aborts on the flag
        // always finds it in Finish. An earlier failure is not overwritten.
        if (!failure_)
            failure_ = std::move(reason);
        waker = waker_;
    }
    cancelled_ = true;
    // Called outside the lock, so a waker that comes back into Fail, Cancel or SetWaker does not
    // deadlock.
    if (waker)
        waker();
}

void HttpTransfer::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(failureMutex_);
    waker_ = std::move(waker);
}

void HttpTransfer::Fail(std::string message) {
    std::lock_guard lock(failureMutex_);
    if (!failure_)
        failure_ = std::move(message);
}

void HttpTransfer::Perform() {
    Finish(curl_easy_perform(easy_));
}

void HttpTransfer::Finish(int curlCode) {
    // A second call does nothing, so OnDone runs at most once.
    if (done_)
        return;
    done_ = true;
    std::optional<std::string> error;
    {
        std::lock_guard lock(failureMutex_);
        error = failure_;
    }
    const auto code = static_cast<CURLcode>(curlCode);
    // A recorded failure outranks curl's code. When OnResponseHead declined the body, the refused
    // write makes curl report CURLE_WRITE_ERROR; that stop was intended and counts as no error.
    if (!error && code != CURLE_OK && !(stoppedAfterHead_ && code == CURLE_WRITE_ERROR)) {
        std::string text = curl_easy_strerror(code);
        if (errorBuffer_[0] != '\0')
            text += std::string(": ") + errorBuffer_;
        error = "request to " + url_ + " failed: " + text;
    }
    if (!error && !headSeen_) {
        // A reply whose head we could not split off (no blank line seen):
        // take what the library parsed.
        if (!DeliverHead()) {
            // OnResponseHead may have called Fail just now, after the copy above was taken.
            std::lock_guard lock(failureMutex_);
            error = failure_;
        }
    }
    try {
        OnDone(error);
    } catch (...) {
        // OnDone implementations catch their own failures; nothing may escape into the worker loop.
    }
}

bool HttpTransfer::DeliverHead() {
    head_ = pending_;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    head_.status = status;
    // curl reports -1 when the reply gives no length, and that value is passed on as it is.
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    head_.contentLength = length;
    // Set before the hook runs, so even a throwing OnResponseHead is not called a second time.
    headSeen_ = true;
    bool keepReading = false;
    try {
        // A throw leaves keepReading false, so it stops the transfer like a refusal but also
        // records a failure.
        keepReading = OnResponseHead(head_);
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    if (!keepReading)
        stoppedAfterHead_ = true;
    return keepReading;
}

bool HttpTransfer::HandleHeaderLine(std::string_view line) {
    // A status line opens a new head, so headers of an earlier redirect or interim reply are
    // dropped.
    if (line.rfind("HTTP/", 0) == 0) {
        pending_ = {};
        sawLocation_ = false;
        return true;
    }
    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty()) {
        const auto colon = trimmed.find(':');
        if (colon != std::string_view::npos) {
            std::string name = Lower(Trim(trimmed.substr(0, colon)));
            if (name == "location")
                sawLocation_ = true;
            pending_.headers.emplace_back(std::move(name), std::string(Trim(trimmed.substr(colon + 1))));
        }
        return true;
    }
    // End of one response's head: skip interim replies and redirects the
    // library is about to follow.
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status / 100 == 1)
        return true;
    // For a 302 with Location followed by a 200, only the 200's head is delivered. A 304 without
    // Location is final and is delivered itself.
    if (status / 100 == 3 && sawLocation_)
        return true;
    return DeliverHead();
}

std::size_t HttpTransfer::HeaderThunk(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const std::size_t n = size * count;
    // Returning n tells curl the line was taken; 0 makes it abort the transfer.
    if (t->cancelled_ || t->headSeen_)
        return t->cancelled_ ? 0 : n;  // trailers after the head are ignored
    try {
        return t->HandleHeaderLine(std::string_view(data, n)) ? n : 0;
    } catch (const std::exception& e) {
        t->Fail(e.what());
        return 0;
    }
}

std::size_t HttpTransfer::WriteThunk(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const std::size_t n = size * count;
    if (t->cancelled_ || t->stoppedAfterHead_)
        return CURL_WRITEFUNC_ERROR;
    // Body bytes before any completed head mean the blank line was not seen, so the head is
    // delivered now and OnBody never runs ahead of OnResponseHead.
    if (!t->headSeen_ && !t->DeliverHead())
        return CURL_WRITEFUNC_ERROR;
    try {
        return t->OnBody(data, n) ? n : CURL_WRITEFUNC_ERROR;
    } catch (const std::exception& e) {
        // Exceptions must not pass through curl's C code, so they become a recorded failure and an
        // abort.
        t->Fail(e.what());
        return CURL_WRITEFUNC_ERROR;
    }
}

int HttpTransfer::ProgressThunk(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
    // A nonzero result makes curl abort; Finish then reports the reason that Cancel stored.
    return static_cast<HttpTransfer*>(self)->cancelled_ ? 1 : 0;
}

}  // namespace game
