#include "testserver/PayloadRecorder.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "testserver/tcp/Scenario.h"

namespace testserver {

PayloadRecorder::PayloadRecorder(const std::filesystem::path& file, bool keepInMemory)
    : keepInMemory_(keepInMemory) {
    if (!file.empty()) {
        out_.open(file, std::ios::app);
        if (!out_) {
            throw std::runtime_error("cannot open record file " + file.string());
        }
    }
}

void PayloadRecorder::Record(RecordedPayload entry) {
    std::lock_guard lock(mutex_);
    if (out_.is_open()) {
        nlohmann::json line = {{"role", entry.role},
                               {"connection", entry.connection},
                               {"opcode", entry.opcode},
                               {"payload", ToHex(entry.payload)}};
        out_ << line.dump() << '\n';
        out_.flush();
    }
    if (keepInMemory_) {
        entries_.push_back(std::move(entry));
    }
}

std::vector<RecordedPayload> PayloadRecorder::Entries(const std::string& role) const {
    std::lock_guard lock(mutex_);
    if (role.empty()) {
        return entries_;
    }
    std::vector<RecordedPayload> out;
    for (const auto& e : entries_) {
        if (e.role == role) {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace testserver
