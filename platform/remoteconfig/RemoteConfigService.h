// The remote configuration service: one JSON document of key-value settings,
// read from a local file or fetched from an http(s) address, and typed reads
// of it by key with a default. A fetch always answers exactly once, on the
// main thread, also when the document is missing, unreachable or unparsable
// (then the document is empty and every read returns its default).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Attributes a caller may attach to a fetch (user and application records).
using ConfigAttributes = std::map<std::string, std::string>;

struct ConfigResponse {
    enum class Status { Success, Failed };
    Status status = Status::Failed;
    // The source the document came from (file path or address), "" when none.
    std::string origin;
    // Why the fetch failed; empty on success.
    std::string error;
};

class RemoteConfigService {
public:
    using FetchHandler = std::function<void(const ConfigResponse&)>;

    // Stored setting that names the source when none was set in code or on
    // the command line.
    static constexpr const char* kSourceSettingKey = "RemoteConfigSource";
    // Documents larger than this are refused rather than parsed.
    static constexpr std::size_t kMaxDocumentBytes = 1u << 20;

    static RemoteConfigService& Instance();

    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // A file path, a file:// address or an http(s) address; empty: use the
    // stored setting kSourceSettingKey, and when that is empty too there is
    // no document.
    void SetSource(std::string source);
    std::string source() const;
    // Longest a fetch over http may take.
    void SetTimeoutMs(long ms) { timeoutMs_ = ms; }

    std::size_t AddFetchCompleted(FetchHandler handler);
    void RemoveFetchCompleted(std::size_t id);

    // Starts one fetch. Its notification is posted to the main thread (the
    // engine runs it at the start of a frame); http fetches run on a worker.
    void FetchConfigs(const ConfigAttributes& user, const ConfigAttributes& app);
    // True from FetchConfigs until its notification has run.
    bool fetching() const;

    // Typed reads of the last delivered document. A missing key, or a value of
    // another type or out of the type's range, reads as `fallback`; a wrong
    // type also leaves one warning line naming the key.
    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    // An object or list value written as JSON text; a string value as it is.
    std::string GetJson(std::string_view key, std::string_view fallback) const;

    // Forgets the document, the handlers and the source (waits for a running
    // fetch first). For tests and restarts.
    void Reset();

    // Parses a document: a JSON object at the top. Nothing on failure, with
    // the reason in `error`.
    static std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& error);

private:
    struct Outcome {
        nlohmann::json document = nlohmann::json::object();
        ConfigResponse response;
    };
    static Outcome Load(const std::string& source, long timeoutMs);
    void Deliver(Outcome outcome);
    void JoinWorker();
    const nlohmann::json* Find(std::string_view key) const;
    void WrongType(std::string_view key, const char* wanted) const;

    mutable std::mutex mutex_;
    std::string source_;
    long timeoutMs_ = 5000;
    nlohmann::json document_ = nlohmann::json::object();
    std::vector<std::pair<std::size_t, FetchHandler>> handlers_;
    std::size_t nextHandlerId_ = 1;
    bool fetching_ = false;
    std::thread worker_;
    // Posted notifications hold a weak reference and the generation they were
    // started in: one posted before a Reset, or after the service is gone, is
    // dropped instead of delivered.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t generation_ = 0;
};

}  // namespace platform
