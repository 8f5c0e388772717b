/*
 * Streams a successful reply into a file through one reusable buffer. The head decides first: a
 * status outside 200-299 fails, and the optional check may stop the transfer before the file is
 * opened. Body chunks then fill the buffer, each full buffer is written and reported, and OnDone
 * writes the remainder and closes the file. The done callback runs last, once the file is closed.
 */
#include "boot/web/FileDownloadTransfer.h"

#include <cerrno>
#include <cstring>

#include "boot/web/WebErrors.h"

namespace game {

FileDownloadTransfer::FileDownloadTransfer(const HttpRequestInfo& request, const WebSettings& settings,
                                           std::filesystem::path file, std::size_t bufferSize,
                                           Progress progress, Done done, HeadCheck headCheck)
    : HttpTransfer(request, Limit::Download, settings),
      file_(std::move(file)),
      bufferSize_(bufferSize),
      progress_(std::move(progress)),
      done_(std::move(done)),
      headCheck_(std::move(headCheck)) {}

// Closes the file only if OnDone never ran; OnDone clears out_ after closing it.
FileDownloadTransfer::~FileDownloadTransfer() {
    if (out_)
        std::fclose(out_);
}

bool FileDownloadTransfer::OnResponseHead(const ResponseHead& head) {
    if (head.status < 200 || head.status > 299) {
        Fail(HttpStatusError(head.status, Url()).what());
        return false;
    }
    total_ = head.contentLength;
    // Must come before the fopen below, because "wb" would empty a file that already exists.
    if (headCheck_ && !headCheck_(head)) {
        stoppedAtHead_ = true;
        return false;
    }
    out_ = std::fopen(file_.c_str(), "wb");
    if (!out_) {
        Fail(DownloadFileError("cannot create " + file_.string() + ": " + std::strerror(errno)).what());
        return false;
    }
    return true;
}

bool FileDownloadTransfer::Flush() {
    if (used_ == 0)
        return true;
    if (std::fwrite(buffer_.data(), 1, used_, out_) != used_) {
        Fail(DownloadFileError("cannot write " + file_.string() + ": " + std::strerror(errno)).what());
        return false;
    }
    const auto chunk = static_cast<std::int64_t>(used_);
    written_ += chunk;
    used_ = 0;
    if (progress_)
        progress_(written_, chunk, total_);
    return true;
}

bool FileDownloadTransfer::OnBody(const char* data, std::size_t size) {
    if (buffer_.empty())
        buffer_.resize(bufferSize_);
    // With a buffer of 4 and 10 incoming bytes, two full buffers are written and 2 bytes wait for
    // the next call. bufferSize_ must be above zero, or n would stay 0 and the loop would never
    // end.
    while (size > 0) {
        const std::size_t n = std::min(size, bufferSize_ - used_);
        std::memcpy(buffer_.data() + used_, data, n);
        used_ += n;
        data += n;
        size -= n;
        if (used_ == bufferSize_ && !Flush())
            return false;
    }
    return true;
}

void FileDownloadTransfer::OnDone(const std::optional<std::string>& error) {
    std::optional<std::string> result = error;
    if (stoppedAtHead_) {
        done_(result);
        return;
    }
    if (!result && out_ == nullptr) {
        // An empty reply that never delivered a head cannot happen with a
        // success; still, leave an empty file rather than none.
        out_ = std::fopen(file_.c_str(), "wb");
        if (!out_)
            result = DownloadFileError("cannot create " + file_.string()).what();
    }
    if (!result && !Flush())
        result = "cannot write " + file_.string();
    if (out_) {
        // Closing pushes out what stdio still holds, so a full disk may show only here. An earlier
        // error is kept over this one.
        if (std::fclose(out_) != 0 && !result)
            result =
                DownloadFileError("cannot finish " + file_.string() + ": " + std::strerror(errno)).what();
        out_ = nullptr;
    }
    buffer_.clear();
    buffer_.shrink_to_fit();
    done_(result);
}

}  // namespace game
