// A shared send thread of a server process: every pass it walks its
// connections and sends each one's queued packets as one batch, with at most
// one batch of a connection in flight.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vnet {

class CSocket;

class SendThreadNew {
public:
    // Starts the thread unless told not to (tests drive passes by hand).
    explicit SendThreadNew(int index, bool start = true);
    ~SendThreadNew();
    SendThreadNew(const SendThreadNew&) = delete;
    SendThreadNew& operator=(const SendThreadNew&) = delete;

    // Which of the threads a new connection joins: with type 1 the
    // connections go round the threads in turn, otherwise to the thread with
    // the fewest connections (the first of them on a tie).
    static std::size_t Choose(uint64_t createdBefore, int type, const std::vector<std::size_t>& counts);

    int Index() const { return index_; }
    // Connections served; one pass old when read from another thread.
    std::size_t Count() const { return count_.load(); }

    // Joining and leaving take effect between passes.
    void AddSocket(const std::shared_ptr<CSocket>& socket);
    void RemoveSocket(const std::shared_ptr<CSocket>& socket);

    // One pass over the active connections, then the pending leaves and joins.
    void RunInline();
    void Stop();

private:
    void Run();
    void ApplyChanges();

    int index_;
    std::vector<std::shared_ptr<CSocket>> _activeList;  // this thread only
    std::mutex addMutex_;
    std::vector<std::shared_ptr<CSocket>> _addList;
    std::mutex removeMutex_;
    std::vector<std::shared_ptr<CSocket>> _removeList;
    std::atomic<std::size_t> count_{0};

    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace vnet
