// One TCP connection of the library, for both sides: receives bytes, cuts
// them into payloads (FrameParser), hands every payload to OnPacketHandle and
// tears the connection down once on any error. Receive, parsing, unwrapping,
// flood accounting and teardown of one connection run serialised on its own
// strand; nothing is raised after OnDisconnected.
//
// Connections are always owned by std::shared_ptr (pending I/O keeps them
// alive): make them with std::make_shared.
#pragma once

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/socket/Event.h"
#include "net/socket/FrameParser.h"
#include "net/socket/SocketLog.h"

namespace vnet {

class AsyncEventArgsPool;
class SendThreadNew;
struct SocketEventArgs;

class CSocket : public std::enable_shared_from_this<CSocket> {
public:
    using Ptr = std::shared_ptr<CSocket>;
    using tcp = asio::ip::tcp;

    // Flood limits and pauses shared by every connection of the process.
    static std::atomic<uint64_t> LogReceivedBytesCount;
    static std::atomic<uint64_t> DisconnectReceivedBytesCount;
    static std::atomic<int> EveryPacketExecutionMS;
    static std::atomic<int> ReceiveMS;
    // Bytes waiting to be written (queued frames or writes) beyond which a
    // peer that does not read is dropped instead of growing memory.
    static std::atomic<std::size_t> MaxQueuedSendBytes;

    static constexpr std::size_t kClientBufferSize = 20480;
    static constexpr std::size_t kServerReceiveSize = 4096;

    CSocket();
    virtual ~CSocket();
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    // Adopts a connected socket of IoService::Context() and starts
    // receiving. Never throws; a failure is reported and tears down. False
    // when the connection could not be set up.
    bool SetSocket(tcp::socket socket);

    // Server path: queues the framed packet for the send thread. The client
    // (CClient) sends at once instead.
    virtual void Send(PacketWriter& pw);
    template <class... V>
    void Send(uint16_t opcode, const V&... values) {
        if (!IsConnected()) {
            return;
        }
        PacketWriter pw = GetPacketWriterStatic(opcode, values...);
        Send(pw);
    }
    template <class... V>
    static PacketWriter GetPacketWriterStatic(uint16_t opcode, const V&... values) {
        PacketWriter pw(opcode);
        (pw.WriteObject(values), ...);
        return pw;
    }
    template <class... V>
    PacketWriter GetPacketWriter(uint16_t opcode, const V&... values) const {
        return GetPacketWriterStatic(opcode, values...);
    }
    static std::vector<uint8_t> GetPacketBytes(PacketWriter& pw) { return pw.ToArrayP(); }
    // A hook for derived connections that transform outgoing bytes; the base keeps them.
    virtual std::vector<uint8_t> GetValidBytes(int k, std::vector<uint8_t> bytes) { return bytes; }

    // Sends the bytes whole: on the client at once on the calling thread
    // (with the send deadline), on a server connection through its write
    // queue, never inside another write. A failure tears down.
    void DirectSend(std::span<const uint8_t> buffer);
    void DirectSend(PacketWriter& pw) { DirectSend(std::span<const uint8_t>(pw.ToArrayP())); }

    // Who ended a connection and why. The teardown writes one line with it
    // and the peer's address, whatever the cause.
    enum class CloseSide { None, Local, Peer, Fault };
    struct CloseCause {
        CloseSide side = CloseSide::None;
        std::string reason;
    };
    // Set once the teardown was requested; the first cause given is kept.
    CloseCause Cause() const;

    // Requests the teardown as this side's own close; safe from any thread,
    // any number of times.
    void Disconnect();
    // Requests the teardown for a cause (the library's own faults, a server
    // that drops a peer); the first cause given is the one kept.
    void DisconnectFor(CloseSide side, const std::string& reason);
    void DisconnectWithLog(const std::string& log, SocketLogLevel logType);

    bool IsConnected() const { return bIsConnected.load(); }
    bool IsDisconnected() const { return _isDisconnected.load(); }
    std::string GetIpAddress() const;
    std::string GetIpAddressAndPort() const;

    // What this connection has received and when, for servers that time out
    // peers which open a connection and then send nothing or half a frame.
    struct ReceiveActivity {
        std::chrono::steady_clock::time_point connected;
        std::chrono::steady_clock::time_point lastBytes;
        // Set once a whole payload has arrived.
        std::optional<std::chrono::steady_clock::time_point> lastPayload;
        // Since when received bytes wait for the rest of their frame without
        // another frame completing; none when nothing waits.
        std::optional<std::chrono::steady_clock::time_point> partialSince;
    };
    ReceiveActivity Activity() const;

    int64_t SocketID() const { return socketId_.load(); }
    void SetSocketID(int64_t socketID);
    void ReleaseSocketID();

    // Drops every subscriber except those of OnReleaseSocketID.
    virtual void ClearAllEvents();

    Event<const Ptr&> OnReleaseSocketID;
    Event<const Ptr&> OnDisconnected;
    Event<const Ptr&> OnConnected;
    Event<> OnSocketIDSettet;
    Event<const std::string&> OnSocketErrorLog;
    // Every unwrapped payload, on the connection's strand. Subscribers must
    // return quickly and never wait for this connection's receive.
    Event<PacketReader&> OnPacketHandle;

    // Sending allowed (queued and direct sends of the server path).
    std::atomic<bool> SendPacket{true};

    // --- server path (send threads, Part of the listener's set-up) ---
    // Called by the send thread: the framed packets waiting and the write of
    // one batch (one batch in flight at a time).
    bool TryDequeueFrame(std::vector<uint8_t>& frame);
    std::size_t QueuedFrames() const;
    void StartBatchWrite(std::vector<uint8_t> batch);
    std::atomic<bool> IsSending{false};
    std::vector<uint8_t> TotalBytes;  // the send thread's batch under assembly
    // Queues bytes behind any write in flight; used by DirectSend and the
    // probe. `written` runs on the connection's strand once they are out
    // (not at all when the connection ends first).
    bool QueueWrite(std::vector<uint8_t> bytes, std::function<void()> written = {});
    // Tears down once every write queued before it has gone out.
    void DisconnectAfterWrites();

    // Sets up the process's send threads and pools (once).
    static void InitializeReceiveSendPool();
    static std::shared_ptr<SendThreadNew> GetSendThread();
    static void WriteThreadUserCounts();
    static AsyncEventArgsPool* ReceivePool();
    static AsyncEventArgsPool* NewSendPool();
    static std::vector<std::shared_ptr<SendThreadNew>> SendThreadNews();
    static std::atomic<int> SendThreadCount;
    static std::atomic<int> SetSendThreadType;
    static std::atomic<uint64_t> CreatedSocketCount;

protected:
    // The client path: one fixed buffer and sends on the caller's thread.
    virtual bool IsClientPath() const { return false; }
    // Sends all bytes on the calling thread within the send deadline. False
    // (with a reason) when the socket is closed or the send fails.
    bool BlockingSend(std::span<const uint8_t> bytes, std::string& error);
    void ReportError(const std::string& message);

    std::atomic<bool> bIsConnected{false};
    std::atomic<bool> _isDisconnected{false};

private:
    using Strand = asio::strand<asio::io_context::executor_type>;

    void StartReceive();
    void OnReceive(const asio::error_code& ec, std::size_t n);
    void PacketProcess(const uint8_t* buffer, std::size_t bytesRead);
    bool Deliver(std::vector<uint8_t>&& payload);
    void DisconnectInline();
    void WriteNext();
    void OnWriteDone(const asio::error_code& ec, uint64_t writeId);
    void ReturnEventArgs();

    Strand strand_;
    tcp::socket socket_;
    std::atomic<int> fd_{-1};
    std::mutex sendMutex_;  // guards fd_ use by blocking sends against close

    mutable std::mutex causeMutex_;
    CloseCause cause_;
    std::atomic<bool> setUp_{false};
    std::atomic<bool> teardownRequested_{false};
    bool tornDown_ = false;  // strand only
    std::atomic<int64_t> socketId_{0};

    mutable std::mutex addressMutex_;
    std::string _ipAddress;
    std::string _ipAndPort;

    FrameParser parser_;
    uint64_t delivered_ = 0;  // strand only
    // Steady-clock nanoseconds; 0 for none.
    std::atomic<int64_t> connectedAt_{0};
    std::atomic<int64_t> lastBytesAt_{0};
    std::atomic<int64_t> lastPayloadAt_{0};
    std::atomic<int64_t> partialSince_{0};
    std::vector<uint8_t> _buffer;  // client receive buffer
    std::shared_ptr<SocketEventArgs> SendSocketAsyncEventArgs;
    std::shared_ptr<SocketEventArgs> SendSocketAsyncEventArgsReceive;
    std::shared_ptr<SendThreadNew> _currentThreadNew;
    bool receivePending_ = false;  // strand only

    // Frames queued for the send thread.
    mutable std::mutex queueMutex_;
    std::deque<std::vector<uint8_t>> m_QueueActions;
    std::size_t queuedBytes_ = 0;

    // Write queue of the server path (strand only).
    struct PendingWrite {
        std::vector<uint8_t> bytes;
        bool batch = false;
        bool close = false;
        std::function<void()> written;
    };
    std::deque<PendingWrite> writeQueue_;
    std::size_t writeQueueBytes_ = 0;
    bool writing_ = false;
    bool writingBatch_ = false;
    std::function<void()> writtenCallback_;
    uint64_t writeId_ = 0;
    asio::steady_timer writeDeadline_;
};

}  // namespace vnet
