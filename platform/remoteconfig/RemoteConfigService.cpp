#include "platform/remoteconfig/RemoteConfigService.h"

#include <curl/curl.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"
#include "engine/StaticResets.h"

namespace platform {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsHttp(std::string_view source) {
    return StartsWith(source, "http://") || StartsWith(source, "https://");
}

struct Body {
    std::string text;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->text.size() + n > RemoteConfigService::kMaxDocumentBytes) {
        body->tooLarge = true;
        return 0;
    }
    body->text.append(data, n);
    return n;
}

// The document's text, or nothing with the reason in `error`.
std::optional<std::string> FetchHttp(const std::string& url, long timeoutMs, std::string& error) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        error = "the HTTP client could not start";
        return std::nullopt;
    }
    Body body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (body.tooLarge) {
        error = "the document is larger than " + std::to_string(RemoteConfigService::kMaxDocumentBytes) +
                " bytes";
        return std::nullopt;
    }
    if (code != CURLE_OK) {
        error = curl_easy_strerror(code);
        return std::nullopt;
    }
    if (status != 200) {
        error = "HTTP status " + std::to_string(status);
        return std::nullopt;
    }
    return body.text;
}

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > RemoteConfigService::kMaxDocumentBytes) {
            error = "the file is larger than " + std::to_string(RemoteConfigService::kMaxDocumentBytes) +
                    " bytes";
            return std::nullopt;
        }
    }
    return text;
}

}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService service;
    return service;
}

RemoteConfigService::RemoteConfigService() = default;

RemoteConfigService::~RemoteConfigService() {
    JoinWorker();
}

void RemoteConfigService::SetSource(std::string source) {
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

std::string RemoteConfigService::source() const {
    std::lock_guard lock(mutex_);
    return source_;
}

std::size_t RemoteConfigService::AddFetchCompleted(FetchHandler handler) {
    std::lock_guard lock(mutex_);
    const std::size_t id = nextHandlerId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void RemoteConfigService::RemoveFetchCompleted(std::size_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

bool RemoteConfigService::fetching() const {
    std::lock_guard lock(mutex_);
    return fetching_;
}

std::optional<nlohmann::json> RemoteConfigService::ParseDocument(std::string_view text, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the document is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

RemoteConfigService::Outcome RemoteConfigService::Load(const std::string& source, long timeoutMs) {
    Outcome outcome;
    outcome.response.origin = source;
    if (source.empty()) {
        outcome.response.error = "no source is configured";
        return outcome;
    }
    std::string error;
    std::optional<std::string> text;
    if (IsHttp(source)) {
        text = FetchHttp(source, timeoutMs, error);
    } else if (StartsWith(source, "file://")) {
        text = ReadFile(source.substr(7), error);
    } else if (source.find("://") != std::string::npos) {
        error = "only files and http(s) addresses are read";
    } else {
        text = ReadFile(source, error);
    }
    if (text) {
        if (auto doc = ParseDocument(*text, error)) {
            outcome.document = std::move(*doc);
            outcome.response.status = ConfigResponse::Status::Success;
            return outcome;
        }
    }
    outcome.response.error = error;
    return outcome;
}

void RemoteConfigService::FetchConfigs(const ConfigAttributes& /*user*/, const ConfigAttributes& /*app*/) {
    JoinWorker();
    std::string source;
    long timeoutMs = 0;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        source = source_;
        timeoutMs = timeoutMs_;
        generation = generation_;
        fetching_ = true;
    }
    if (source.empty()) {
        source = engine::Settings::Default().GetString(kSourceSettingKey);
    }
    std::weak_ptr<int> alive = alive_;
    auto post = [this, alive, generation](Outcome outcome) {
        engine::MainThread::Post([this, alive, generation, outcome = std::move(outcome)]() mutable {
            if (alive.expired()) {
                return;
            }
            {
                std::lock_guard lock(mutex_);
                if (generation != generation_) {
                    return;
                }
            }
            Deliver(std::move(outcome));
        });
    };
    if (IsHttp(source)) {
        std::lock_guard lock(mutex_);
        worker_ = std::thread([post, source, timeoutMs] { post(Load(source, timeoutMs)); });
    } else {
        post(Load(source, timeoutMs));
    }
}

void RemoteConfigService::Deliver(Outcome outcome) {
    if (outcome.response.status == ConfigResponse::Status::Success) {
        engine::Log::Info("Remote configuration: " + std::to_string(outcome.document.size()) + " keys from " +
                          outcome.response.origin);
    } else {
        engine::Log::Warning("Remote configuration: " + outcome.response.error +
                             (outcome.response.origin.empty() ? "" : " (" + outcome.response.origin + ")") +
                             "; built-in defaults apply");
    }
    std::vector<FetchHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        document_ = std::move(outcome.document);
        fetching_ = false;
        for (const auto& entry : handlers_) {
            handlers.push_back(entry.second);
        }
    }
    for (const auto& handler : handlers) {
        if (handler) {
            handler(outcome.response);
        }
    }
}

void RemoteConfigService::JoinWorker() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        worker = std::move(worker_);
    }
    if (worker.joinable()) {
        worker.join();
    }
}

void RemoteConfigService::Reset() {
    JoinWorker();
    std::lock_guard lock(mutex_);
    ++generation_;
    source_.clear();
    document_ = nlohmann::json::object();
    handlers_.clear();
    fetching_ = false;
}

namespace {
// Put back before every run, with the other statics that outlive one.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("RemoteConfigService", [] { RemoteConfigService::Instance().Reset(); });
}  // namespace

const nlohmann::json* RemoteConfigService::Find(std::string_view key) const {
    auto it = document_.find(key);
    return it == document_.end() ? nullptr : &*it;
}

void RemoteConfigService::WrongType(std::string_view key, const char* wanted) const {
    engine::Log::Warning("Remote configuration: \"" + std::string(key) + "\" is not " + wanted +
                         "; its default applies");
}

bool RemoteConfigService::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return Find(key) != nullptr;
}

std::int32_t RemoteConfigService::GetInt(std::string_view key, std::int32_t fallback) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return static_cast<std::int32_t>(u);
            }
        } else {
            const auto i = v->get<std::int64_t>();
            if (i >= std::numeric_limits<std::int32_t>::min() &&
                i <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(i);
            }
        }
    }
    WrongType(key, "a 32-bit integer");
    return fallback;
}

float RemoteConfigService::GetFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (v->is_number()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(d);
        }
    }
    WrongType(key, "a number");
    return fallback;
}

bool RemoteConfigService::GetBool(std::string_view key, bool fallback) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (v->is_boolean()) {
        return v->get<bool>();
    }
    WrongType(key, "true or false");
    return fallback;
}

std::string RemoteConfigService::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (v == nullptr) {
        return std::string(fallback);
    }
    if (v->is_string()) {
        return v->get<std::string>();
    }
    WrongType(key, "a string");
    return std::string(fallback);
}

std::string RemoteConfigService::GetJson(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (v == nullptr) {
        return std::string(fallback);
    }
    if (v->is_string()) {
        return v->get<std::string>();
    }
    if (v->is_object() || v->is_array()) {
        return v->dump();
    }
    WrongType(key, "JSON text");
    return std::string(fallback);
}

}  // namespace platform
