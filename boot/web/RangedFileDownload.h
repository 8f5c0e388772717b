#pragma once
// Downloads one address into one file as many byte ranges at once when the
// server states the length (each range written at its own offset), or as one
// stream when it does not, then moves the result over the destination.
// Every range must come back as a 206 reply for exactly the bytes asked.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boot/web/WebTask.h"

namespace game {

class RangedFileDownload {
public:
    static constexpr int kPartCount = 100;
    static constexpr std::size_t kBufferLength = 10485760;

    // Main thread. With ranges, the value is the reporting range's position
    // as a fraction of the file; without a length, the bytes written so far.
    using Progress = std::function<void(float)>;
    // Main thread, once: empty on success, else the failure's text.
    using Finished = std::function<void(const std::optional<std::string>& failure)>;

    struct ByteRange {
        std::int64_t start;
        std::int64_t end;  // inclusive
        bool operator==(const ByteRange&) const = default;
    };

    // Starts on the main thread. A failure removes the ".tmp" file and leaves
    // the destination as it was.
    static WebTask DownloadAsync(const std::string& fileUrl, const std::string& savePath, Progress progress,
                                 Finished finished = nullptr);

    // The ranges for a file of `totalBytes` (at least kPartCount): equal parts,
    // the last one taking the remainder.
    static std::vector<ByteRange> PartRanges(std::int64_t totalBytes);

    // Moves `source` over `destination` in one step: the destination holds
    // either its old or its new content, never nothing. Throws DownloadFileError.
    static void ReplaceFileSafely(const std::filesystem::path& source,
                                  const std::filesystem::path& destination);
};

}  // namespace game
