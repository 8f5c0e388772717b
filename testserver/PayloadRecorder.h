// Keeps the payloads a test-server role received (already unwrapped and
// decrypted) only when asked: in memory for in-process tests that read them
// back, and as JSON lines in a record file:
//   {"role":"login","connection":0,"opcode":1,"payload":"0100..."}
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

struct RecordedPayload {
    std::string role;
    int64_t connection = 0;
    uint16_t opcode = 0;
    std::vector<uint8_t> payload;
};

class PayloadRecorder {
public:
    // An empty path writes no file; keepInMemory false keeps nothing for
    // Entries(). Throws std::runtime_error when the file cannot be opened.
    explicit PayloadRecorder(const std::filesystem::path& file = {}, bool keepInMemory = true);

    // False when nothing is kept or written, so callers can skip the copy.
    bool Recording() const { return keepInMemory_ || out_.is_open(); }
    void Record(RecordedPayload entry);
    std::vector<RecordedPayload> Entries(const std::string& role = {}) const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordedPayload> entries_;
    std::ofstream out_;
    bool keepInMemory_ = true;
};

}  // namespace testserver
