#pragma once
// A GET streamed into a file: the body goes to disk through a buffer of a
// fixed size, one progress report per filled buffer, never held whole in
// memory. It writes only the file it was given; moving it into place is the
// caller's step, on the main thread.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boot/web/HttpTransfer.h"

namespace game {

class FileDownloadTransfer : public HttpTransfer {
public:
    // Worker thread: `bytesWritten` so far, `chunk` just written, `total` or -1.
    using Progress = std::function<void(std::int64_t bytesWritten, std::int64_t chunk, std::int64_t total)>;
    using Done = std::function<void(std::optional<std::string> error)>;
    // Worker thread, once the final head is in and its status is a success:
    // false ends the transfer before any body is read or any file is made
    // (not a failure); a throw fails it.
    using HeadCheck = std::function<bool(const ResponseHead& head)>;

    FileDownloadTransfer(const HttpRequestInfo& request, const WebSettings& settings,
                         std::filesystem::path file, std::size_t bufferSize, Progress progress, Done done,
                         HeadCheck headCheck = nullptr);
    ~FileDownloadTransfer() override;

protected:
    bool OnResponseHead(const ResponseHead& head) override;
    bool OnBody(const char* data, std::size_t size) override;
    void OnDone(const std::optional<std::string>& error) override;

private:
    bool Flush();

    std::filesystem::path file_;
    std::size_t bufferSize_;
    Progress progress_;
    Done done_;
    HeadCheck headCheck_;
    bool stoppedAtHead_ = false;
    std::FILE* out_ = nullptr;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::int64_t written_ = 0;
    std::int64_t total_ = -1;
};

}  // namespace game
