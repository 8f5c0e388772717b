// One GET streamed into a file on the web worker, with its progress readable
// from the main thread by polling (the patcher's routines look once per
// frame or every tenth of a second). Nothing here moves the file into place.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace game {

class HttpTransfer;

class FileFetch {
public:
    // Starts at once; a bad address or a worker refusal ends it as failed.
    FileFetch(const std::string& url, const std::filesystem::path& file, std::size_t bufferSize);
    ~FileFetch();
    FileFetch(const FileFetch&) = delete;
    FileFetch& operator=(const FileFetch&) = delete;

    bool IsDone() const { return state_->done.load(); }
    // Set once done: the failure's text, or none for a complete 2xx reply written out.
    std::optional<std::string> Error() const;
    std::int64_t BytesWritten() const { return state_->written.load(); }
    // The length the reply states, or -1.
    std::int64_t TotalBytes() const { return state_->total.load(); }
    // written / total, 0 while the length is unknown.
    float Progress() const;

private:
    struct State {
        std::atomic<bool> done{false};
        std::atomic<std::int64_t> written{0};
        std::atomic<std::int64_t> total{-1};
        std::mutex mutex;
        std::optional<std::string> error;
    };
    std::shared_ptr<State> state_;
    std::weak_ptr<HttpTransfer> transfer_;
};

// Turns a fetch's running byte count into the growth since the last look,
// once a frame. The done flag is read before the count: once it is seen, the
// count read after it is final, so the last chunk is never lost between them.
class GrowthPoller {
public:
    struct Look {
        bool done = false;
        std::int64_t received = 0;
        std::int64_t growth = 0;
    };
    // Fetch: IsDone() and BytesWritten(), as FileFetch.
    template <class Fetch>
    Look Next(const Fetch& fetch) {
        Look look;
        look.done = fetch.IsDone();
        look.received = fetch.BytesWritten();
        look.growth = look.received - previous_;
        previous_ = look.received;
        return look;
    }

private:
    std::int64_t previous_ = 0;
};

}  // namespace game
