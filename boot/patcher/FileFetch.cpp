/*
 * Runs one GET on the shared web worker and keeps its byte counts, error text and done flag in a
 * state block held jointly by the object and the transfer's callbacks. The callbacks write that
 * block and the getters read it, so a caller polls until done and then asks for the error.
 */
#include "boot/patcher/FileFetch.h"

#include "boot/web/FileDownloadTransfer.h"
#include "boot/web/WebWorker.h"

namespace game {

FileFetch::FileFetch(const std::string& url, const std::filesystem::path& file, std::size_t bufferSize)
    : state_(std::make_shared<State>()) {
    auto state = state_;
    try {
        HttpRequestInfo request;
        request.url = url;
        auto transfer = std::make_shared<FileDownloadTransfer>(
            request, WebSettings::Current(), file, bufferSize,
            [state](std::int64_t written, std::int64_t, std::int64_t total) {
                state->total = total;
                state->written = written;
            },
            [state](std::optional<std::string> error) {
                {
                    std::lock_guard lock(state->mutex);
                    state->error = std::move(error);
                }
                // Raised after the error is stored, so a reader that sees the flag finds the final
                // error text.
                state->done = true;
            });
        transfer_ = transfer;
        WebWorker::Shared().Start(std::move(transfer));
    } catch (const std::exception& e) {
        std::lock_guard lock(state->mutex);
        state->error = e.what();
        state->done = true;
    }
}

FileFetch::~FileFetch() {
    // A routine stopped half-way (its object went away) must not leave the
    // transfer writing on.
    if (!IsDone()) {
        // The transfer is held weakly, so one that has already gone is left alone.
        if (auto t = transfer_.lock())
            t->Cancel("download abandoned");
    }
}

std::optional<std::string> FileFetch::Error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

float FileFetch::Progress() const {
    const std::int64_t total = TotalBytes();
    if (total <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(BytesWritten()) / static_cast<double>(total));
}

}  // namespace game
