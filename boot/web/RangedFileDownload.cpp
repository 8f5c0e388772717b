/*
 * Fetches an address into a temporary file beside the target and moves it into place at the end. A
 * first plain request reads the head: with a stated length of at least kPartCount its body is
 * skipped and StartRanges launches one RangeTransfer per range, all writing through one shared
 * descriptor; otherwise that same request streams the body. Transfer callbacks only post to the
 * main thread, where RangedState is read and changed, which is why it has no lock. Success and
 * failure both end in Finish.
 */
#include "boot/web/RangedFileDownload.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "boot/web/FileDownloadTransfer.h"
#include "boot/web/HttpTransfer.h"
#include "boot/web/WebErrors.h"
#include "boot/web/WebWorker.h"
#include "engine/DurableFile.h"
#include "engine/Log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Replies are stored byte for byte, so an encoded body would be stored encoded.
void RequireIdentityEncoding(const ResponseHead& head, const std::string& url) {
    // A missing header counts as unencoded, like the word identity; any other value throws.
    const std::string encoding = head.Header("content-encoding");
    if (!encoding.empty() && encoding != "identity")
        throw WebError("reply from " + url + " is " + encoding + "-encoded and cannot be stored as received");
}

HttpRequestInfo RequestFor(const std::string& url) {
    HttpRequestInfo request;
    request.url = url;
    request.headers.push_back("Accept-Encoding: gzip, deflate");
    return request;
}

// Closes the descriptor when its last holder lets go: StartRanges while it launches, then the
// range transfers.
struct SharedFile {
    int fd = -1;
    ~SharedFile() {
        if (fd >= 0)
            close(fd);
    }
};

// One byte range written at its own offset of the shared file.
class RangeTransfer : public HttpTransfer {
public:
    using Progress = std::function<void(std::int64_t position)>;
    using Done = std::function<void(std::optional<std::string> error)>;

    // Both ends of the range are inclusive, so 990-1049 gives a length_ of 60. The total is the
    // whole file's size, kept to check the reply's Content-Range.
    RangeTransfer(const std::string& url, RangedFileDownload::ByteRange range, std::int64_t total,
                  std::shared_ptr<SharedFile> file, Progress progress, Done done)
        : HttpTransfer(WithRange(url, range), Limit::Download, WebSettings::Current()),
          range_(range),
          total_(total),
          length_(range.end - range.start + 1),
          file_(std::move(file)),
          progress_(std::move(progress)),
          done_(std::move(done)) {}

protected:
    bool OnResponseHead(const ResponseHead& head) override {
        const std::string wanted = "bytes " + std::to_string(range_.start) + "-" +
                                   std::to_string(range_.end) + "/" + std::to_string(total_);
        if (head.status < 200 || head.status > 299) {
            Fail(HttpStatusError(head.status, Url()).what());
            return false;
        }
        // A plain 200 carries the file from byte 0, and those bytes would land at this range's
        // offset.
        if (head.status != 206) {
            Fail("server ignored the byte range " + wanted + " of " + Url() + " (status " +
                 std::to_string(head.status) + ")");
            return false;
        }
        // The whole text is compared, total included, so a file whose length changed since the
        // first request is refused: "bytes 0-9/1060" fails where "bytes 0-9/1050" is wanted.
        if (head.Header("content-range") != wanted) {
            Fail("server sent \"" + head.Header("content-range") + "\" for " + wanted + " of " + Url());
            return false;
        }
        RequireIdentityEncoding(head, Url());
        return true;
    }

    bool OnBody(const char* data, std::size_t size) override {
        // Checked before copying and counting flushed and buffered bytes alike, so no byte spills
        // into the next range. With a length_ of 60 and 50 bytes buffered, a piece of 11 makes 61
        // and fails.
        if (received_ + static_cast<std::int64_t>(used_ + size) > length_) {
            Fail("server sent more than the range " + std::to_string(range_.start) + "-" +
                 std::to_string(range_.end) + " of " + Url());
            return false;
        }
        // Allocated with the first piece, so a range still without data holds no buffer. A range
        // shorter than kBufferLength takes just its own length. PartRanges gives no empty range,
        // so the buffer has room and the loop below advances.
        if (buffer_.empty())
            buffer_.resize(static_cast<std::size_t>(std::min<std::int64_t>(
                length_, static_cast<std::int64_t>(RangedFileDownload::kBufferLength))));
        while (size > 0) {
            const std::size_t n = std::min(size, buffer_.size() - used_);
            std::memcpy(buffer_.data() + used_, data, n);
            used_ += n;
            data += n;
            size -= n;
            // Flush has already called Fail with the reason, so returning false is enough.
            if (used_ == buffer_.size() && !Flush())
                return false;
        }
        return true;
    }

    void OnDone(const std::optional<std::string>& error) override {
        std::optional<std::string> result = error;
        // The last, partly filled buffer is still in memory here. After an error it is dropped,
        // since the temporary file will be discarded anyway.
        if (!result && !Flush())
            result = "cannot write the range of " + Url();
        // Catches a reply that ended early without an error, which would leave a gap in the file.
        if (!result && received_ != length_)
            result = "range " + std::to_string(range_.start) + "-" + std::to_string(range_.end) + " of " +
                     Url() + " ended after " + std::to_string(received_) + " bytes";
        buffer_.clear();
        buffer_.shrink_to_fit();
        done_(result);
    }

private:
    // Static because it runs while the base class is being constructed, before this class's
    // members exist.
    static HttpRequestInfo WithRange(const std::string& url, RangedFileDownload::ByteRange range) {
        HttpRequestInfo request = RequestFor(url);
        request.headers.push_back("Range: bytes=" + std::to_string(range.start) + "-" +
                                  std::to_string(range.end));
        return request;
    }

    bool Flush() {
        std::size_t off = 0;
        while (off < used_) {
            // pwrite takes its own offset and leaves the descriptor's position alone, so ranges
            // can share one descriptor. It may write less than asked; the loop then goes on from
            // off.
            const ssize_t n =
                pwrite(file_->fd, buffer_.data() + off, used_ - off,
                       static_cast<off_t>(range_.start + received_ + static_cast<std::int64_t>(off)));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                Fail(
                    DownloadFileError(std::string("cannot write a downloaded range: ") + std::strerror(errno))
                        .what());
                return false;
            }
            off += static_cast<std::size_t>(n);
        }
        // Nothing is buffered when the data ended exactly on a full buffer; OnDone's flush then
        // succeeds without a second progress report.
        if (used_ == 0)
            return true;
        // Advanced only after the whole buffer is written, because the offsets above are computed
        // from it.
        received_ += static_cast<std::int64_t>(used_);
        used_ = 0;
        if (progress_)
            progress_(range_.start + received_);
        return true;
    }

    RangedFileDownload::ByteRange range_;
    std::int64_t total_;
    std::int64_t length_;
    std::shared_ptr<SharedFile> file_;
    Progress progress_;
    Done done_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::int64_t received_ = 0;
};

struct RangedState {
    WebTask task;
    std::string url;
    fs::path target;
    fs::path temp;
    RangedFileDownload::Progress progress;
    RangedFileDownload::Finished finished;
    std::int64_t total = -1;
    bool ranged = false;
    // Ranges that have not yet reported their end; the one that brings it to zero calls Finish.
    int remaining = 0;
    std::optional<std::string> failure;
    // Weak, because the transfers' callbacks hold this state; shared pointers here would form a
    // cycle.
    std::vector<std::weak_ptr<HttpTransfer>> transfers;
    bool over = false;
};

void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void Finish(const std::shared_ptr<RangedState>& state, std::optional<std::string> failure) {
    // Later calls do nothing, so the task is settled and the finished action run only once.
    if (state->over)
        return;
    state->over = true;
    if (!failure) {
        try {
            // A failed move turns the finished download into a failed one, and the temporary file
            // is removed below.
            RangedFileDownload::ReplaceFileSafely(state->temp, state->target);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (failure) {
        RemoveQuietly(state->temp);
        state->task.Fail(*failure);
    } else {
        state->task.Complete();
    }
    if (state->finished) {
        try {
            state->finished(failure);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Ranged download completion action failed: ") + e.what());
        }
    }
}

// Main thread: a report of the caller's progress action; a failure it raises
// stops every transfer of the download.
void Report(const std::shared_ptr<RangedState>& state, float value) {
    // Reports already posted can arrive after the end or after a failure; they are dropped.
    if (state->over || state->failure || !state->progress)
        return;
    try {
        state->progress(value);
    } catch (const std::exception& e) {
        state->failure = e.what();
        // Cancelling does not end the download here. The transfers still report their end, and
        // that leads to Finish with the failure kept above.
        for (auto& weak : state->transfers) {
            if (auto t = weak.lock())
                t->Cancel(*state->failure);
        }
    }
}

void StartRanges(const std::shared_ptr<RangedState>& state) {
    WebWorker& worker = WebWorker::Shared();
    auto file = std::make_shared<SharedFile>();
    // Starts from an empty file. Writing past the end extends it, so the ranges may arrive in any
    // order.
    file->fd = open(state->temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file->fd < 0)
        return Finish(
            state,
            DownloadFileError("cannot create " + state->temp.string() + ": " + std::strerror(errno)).what());
    const auto ranges = RangedFileDownload::PartRanges(state->total);
    // Set to the full count before the first start, so ranges that end early cannot bring it to
    // zero while others are still to be launched.
    state->remaining = static_cast<int>(ranges.size());
    for (const auto& range : ranges) {
        std::shared_ptr<RangeTransfer> transfer;
        try {
            transfer = std::make_shared<RangeTransfer>(
                state->url, range, state->total, file,
                [state, &worker, total = state->total](std::int64_t position) {
                    // The position counts from the start of the file, so values from different
                    // ranges can go down as well as up: of 1050 bytes, range 990-1049 ends at 1.0
                    // and range 0-9 at about 0.01.
                    const float value = static_cast<float>(position) / static_cast<float>(total);
                    worker.PostToMain([state, value] { Report(state, value); });
                },
                [state, &worker](std::optional<std::string> error) {
                    worker.PostToMain([state, error = std::move(error)] {
                        // The first failure is the one reported. Finish waits for the last range,
                        // so the temporary file is not moved or removed while another range still
                        // writes to it.
                        if (error && !state->failure)
                            state->failure = error;
                        if (--state->remaining == 0)
                            Finish(state, state->failure);
                    });
                });
        } catch (const std::exception& e) {
            // A transfer that could not be built will send no done report, so it is counted off
            // here.
            if (!state->failure)
                state->failure = e.what();
            if (--state->remaining == 0)
                Finish(state, state->failure);
            continue;
        }
        state->transfers.push_back(transfer);
        worker.Start(std::move(transfer));
    }
}

}  // namespace

std::vector<RangedFileDownload::ByteRange> RangedFileDownload::PartRanges(std::int64_t totalBytes) {
    std::vector<ByteRange> ranges;
    if (totalBytes < kPartCount)
        return ranges;
    const std::int64_t part = totalBytes / kPartCount;
    ranges.reserve(kPartCount);
    for (int i = 0; i < kPartCount; ++i) {
        const std::int64_t start = i * part;
        // The division drops the remainder, which the last part takes: 1050 bytes give parts of
        // 10, the first 0-9, the 99th 980-989 and the last 990-1049.
        const std::int64_t end = i == kPartCount - 1 ? totalBytes - 1 : (i + 1) * part - 1;
        ranges.push_back({start, end});
    }
    return ranges;
}

void RangedFileDownload::ReplaceFileSafely(const fs::path& source, const fs::path& destination) {
    // rename() swaps the name over in one step, so there is no moment without
    // a destination file and no backup copy to restore or leave behind; the
    // data is on the disk before the name points at it.
    std::error_code ec;
    // With the error_code overload a missing path gives false instead of throwing, so it too ends
    // as a DownloadFileError.
    if (!fs::is_regular_file(source, ec))
        throw DownloadFileError("cannot move " + source.string() + ": it is not a file");
    ec = engine::DurableFile::Replace(source, destination);
    if (ec)
        throw DownloadFileError("cannot move " + source.string() + " to " + destination.string() + ": " +
                                ec.message());
}

WebTask RangedFileDownload::DownloadAsync(const std::string& fileUrl, const std::string& savePath,
                                          Progress progress, Finished finished) {
    auto state = std::make_shared<RangedState>();
    state->url = fileUrl;
    state->target = savePath;
    // In the target's own directory, so the final step can be a plain rename. The name depends on
    // savePath alone, so only one download per savePath may run at a time.
    state->temp = savePath + ".tmp";
    state->progress = std::move(progress);
    state->finished = std::move(finished);
    WebTask task = state->task;
    RemoveQuietly(state->temp);

    WebWorker& worker = WebWorker::Shared();
    try {
        auto first = std::make_shared<FileDownloadTransfer>(
            RequestFor(fileUrl), WebSettings::Current(), state->temp, kBufferLength,
            // Only a reply without a usable length is copied as one stream.
            [state, &worker](std::int64_t written, std::int64_t, std::int64_t total) {
                // With a stated length, 20 of 80 bytes reports 0.25; without one, 4096 bytes
                // written reports 4096.
                const float value = total >= 1 ? static_cast<float>(written) / static_cast<float>(total)
                                               : static_cast<float>(written);
                worker.PostToMain([state, value] { Report(state, value); });
            },
            [state, &worker](std::optional<std::string> error) {
                worker.PostToMain([state, error = std::move(error)] {
                    // A failure raised by the progress action comes first: it replaces the
                    // cancelled transfer's own error, and counts even if the transfer had already
                    // succeeded.
                    if (state->failure)
                        return Finish(state, state->failure);
                    if (error)
                        return Finish(state, error);
                    if (state->ranged)
                        return StartRanges(state);
                    Finish(state, std::nullopt);
                });
            },
            [state, fileUrl, &worker](const ResponseHead& head) {
                RequireIdentityEncoding(head, fileUrl);
                const std::int64_t total = head.contentLength;
                // An unstated length is -1 and falls to the single stream, as do 99 bytes; 100
                // bytes become 100 ranges of one byte.
                const bool ranged = total >= kPartCount;
                // The done report above decides by state->ranged, so this post has to run before
                // it.
                worker.PostToMain([state, total, ranged] {
                    state->total = total;
                    state->ranged = ranged;
                    engine::Log::Info("total Lenght:" + std::to_string(total));
                });
                // With ranges to follow, the first reply's body is not read.
                return !ranged;
            });
        state->transfers.push_back(first);
        worker.Start(std::move(first));
    } catch (const std::exception& e) {
        // A failure while setting up also ends through Finish, so the task and the finished action
        // still get their outcome.
        worker.PostToMain([state, failure = std::string(e.what())] { Finish(state, failure); });
    }
    return task;
}

}  // namespace game
