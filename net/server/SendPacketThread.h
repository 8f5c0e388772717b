// Batching senders of a server process. SendPacketThread is a per-connection
// worker with its own queue (for applications that want one sender per
// connection); its static settings are shared by every sender of the process,
// SendThreadNew included.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace vnet {

class CSocket;

class SendPacketThread {
public:
    // A batch stops taking packets once it holds this many bytes.
    static std::atomic<int> SendPacketSize;
    // Pause of the send loops.
    static std::atomic<int> SendQueueMS;
    static std::atomic<int> SendPacketThreadCount;
    // Batches over kCompressAbove bytes go out as one UNK_1 bundle.
    static std::atomic<bool> CompressPacketActive;
    // Deadline of every send of a connection (client and server).
    static std::atomic<int> SendTimeoutMS;
    // 1: through the connection's write queue (one write in flight);
    // 0: the same, waiting for nothing; other values send nothing.
    static std::atomic<int> SendType;

    static constexpr std::size_t kCompressAbove = 300;

    SendPacketThread();
    virtual ~SendPacketThread();
    SendPacketThread(const SendPacketThread&) = delete;
    SendPacketThread& operator=(const SendPacketThread&) = delete;

    // Serves this connection from now on: a fresh queue, running, worker started.
    void SetSocket(std::shared_ptr<CSocket> socket);
    // Queued while serving a connection; dropped otherwise.
    void AddBytes(std::vector<uint8_t> bytes);
    std::size_t WaitingPacketCounts() const;
    void StartQueueAction();
    // Ends the worker; queued packets are dropped.
    void StopQueueAction();
    // Back to idle: no connection, no queue, no worker.
    void ClearDataSocket();
    std::shared_ptr<CSocket> Socket() const;

    // Sends the packet together with whatever else is queued, as one batch.
    virtual void SendBytes(std::vector<uint8_t> bytes);

    // Moves whole packets from `take` to the end of `total` while it holds
    // fewer than SendPacketSize bytes: a batch passes the limit by less than one packet.
    template <class Take>
    static void FillBatch(std::vector<uint8_t>& total, Take&& take) {
        const std::size_t limit = static_cast<std::size_t>(std::max(0, SendPacketSize.load()));
        std::vector<uint8_t> frame;
        while (total.size() < limit && take(frame)) {
            total.insert(total.end(), frame.begin(), frame.end());
        }
    }
    // The bytes to send for a batch: its UNK_1 bundle when compression is on,
    // the batch is over kCompressAbove bytes and the bundle's frame fits the
    // 16-bit length; otherwise the batch itself. Empties `total`.
    static std::vector<uint8_t> MakeBatch(std::vector<uint8_t>& total);
    // The framed UNK_1 bundle of a run of frames; empty when it would not
    // fit one frame.
    static std::vector<uint8_t> GetCompressCryptedBytes(std::span<const uint8_t> bytes);

private:
    void ThreadProc();
    bool TakeQueued(std::vector<uint8_t>& frame);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<CSocket> socket_;
    std::unique_ptr<std::deque<std::vector<uint8_t>>> queue_;
    std::vector<uint8_t> _totalBytes;
    bool _isRunning = true;
    std::thread thread_;
};

// Idle per-connection senders for reuse.
class SendPacketThreadPool {
public:
    static std::shared_ptr<SendPacketThread> GetSendPacketThread();
    static void ReturnToPool(const std::shared_ptr<SendPacketThread>& thread);
    static std::size_t IdleCount();
};

}  // namespace vnet
