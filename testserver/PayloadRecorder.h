// Keeps every payload a test-server role received (already unwrapped and
// decrypted), in memory for in-process tests and, when asked, as JSON lines:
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
    // An empty path records in memory only. Throws std::runtime_error when
    // the file cannot be opened.
    explicit PayloadRecorder(const std::filesystem::path& file = {});

    void Record(RecordedPayload entry);
    std::vector<RecordedPayload> Entries(const std::string& role = {}) const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordedPayload> entries_;
    std::ofstream out_;
};

}  // namespace testserver
