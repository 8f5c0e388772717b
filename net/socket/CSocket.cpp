#include "net/socket/CSocket.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "net/server/AsyncEventArgsPool.h"
#include "net/server/SendPacketThread.h"
#include "net/server/SendThreadNew.h"
#include "net/socket/IoService.h"

namespace vnet {

std::atomic<uint64_t> CSocket::LogReceivedBytesCount{10000};
std::atomic<uint64_t> CSocket::DisconnectReceivedBytesCount{10000000};
std::atomic<int> CSocket::EveryPacketExecutionMS{0};
std::atomic<int> CSocket::ReceiveMS{0};
std::atomic<std::size_t> CSocket::MaxQueuedSendBytes{16u << 20};

namespace {

int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<std::chrono::steady_clock::time_point> TimeOf(int64_t ns) {
    if (ns == 0) {
        return std::nullopt;
    }
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}

FrameParser::Options CurrentParserOptions(bool clientPath) {
    FrameParser::Options o;
    o.logReceivedBytes = CSocket::LogReceivedBytesCount.load();
    o.disconnectReceivedBytes = CSocket::DisconnectReceivedBytesCount.load();
    o.everyPacketExecutionMs = CSocket::EveryPacketExecutionMS.load();
    o.receiveMs = CSocket::ReceiveMS.load();
    o.maxRead = clientPath ? CSocket::kClientBufferSize : CSocket::kServerReceiveSize;
    return o;
}

}  // namespace

CSocket::CSocket()
    : strand_(asio::make_strand(IoService::Context())),
      socket_(IoService::Context()),
      parser_([this](std::vector<uint8_t>&& p) { return Deliver(std::move(p)); },
              CurrentParserOptions(false)),
      writeDeadline_(IoService::Context()) {}

CSocket::~CSocket() {
    // Pending operations hold a reference, so none is in flight any more.
    if (SendSocketAsyncEventArgsReceive && ReceivePool()) {
        ReceivePool()->ReturnToPool(SendSocketAsyncEventArgsReceive);
    }
    if (SendSocketAsyncEventArgs && NewSendPool()) {
        NewSendPool()->ReturnToPool(SendSocketAsyncEventArgs);
    }
}

bool CSocket::SetSocket(tcp::socket socket) {
    if (setUp_.exchange(true)) {
        return false;
    }
    const auto connectionTime = FrameParser::Clock::now();
    try {
        socket_ = std::move(socket);
        fd_ = socket_.native_handle();
        connectedAt_ = SteadyNow();
        lastBytesAt_ = connectedAt_.load();

        asio::error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        const tcp::endpoint remote = socket_.remote_endpoint();
        {
            std::lock_guard lock(addressMutex_);
            _ipAddress = remote.address().to_string();
            _ipAndPort = _ipAddress + ":" + std::to_string(remote.port());
        }

        parser_ = FrameParser([this](std::vector<uint8_t>&& p) { return Deliver(std::move(p)); },
                              CurrentParserOptions(IsClientPath()), connectionTime);
        parser_.SetFloodLog([](const std::string& line) { socketlog::Risked(line); });
        parser_.SetIdentity(GetIpAddress(), SocketID());

        if (IsClientPath()) {
            _buffer.assign(kClientBufferSize, 0);
        } else {
            InitializeReceiveSendPool();
            SendSocketAsyncEventArgs = NewSendPool()->GetEventArgs();
            SendSocketAsyncEventArgs->UserToken = weak_from_this();
            SendSocketAsyncEventArgsReceive = ReceivePool()->GetEventArgs();
            SendSocketAsyncEventArgsReceive->UserToken = weak_from_this();
            _currentThreadNew = GetSendThread();
            _currentThreadNew->AddSocket(shared_from_this());
        }

        // Only now may other threads send: a server's probe thread can see
        // this socket as soon as it is numbered, before its set-up ends.
        bIsConnected = true;
        _isDisconnected = false;
        OnConnected.Raise(shared_from_this());
        socketlog::Write(SocketLogLevel::Normal,
                         std::to_string(SocketID()) + " - Receive Started IP=> " + GetIpAddress());
        asio::post(strand_, [self = shared_from_this()] { self->StartReceive(); });
        return true;
    } catch (const std::exception& e) {
        ReportError(std::string("SetSocket error : Exception:") + e.what());
        DisconnectFor(CloseSide::Fault, std::string("set-up failed: ") + e.what());
        return false;
    }
}

void CSocket::StartReceive() {
    if (tornDown_ || teardownRequested_) {
        return;
    }
    uint8_t* data = IsClientPath() ? _buffer.data() : SendSocketAsyncEventArgsReceive->Buffer.data();
    const std::size_t size = IsClientPath() ? _buffer.size() : SendSocketAsyncEventArgsReceive->Buffer.size();
    receivePending_ = true;
    socket_.async_read_some(
        asio::buffer(data, size),
        asio::bind_executor(strand_, [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
            self->OnReceive(ec, n);
        }));
}

void CSocket::OnReceive(const asio::error_code& ec, std::size_t n) {
    receivePending_ = false;
    if (tornDown_) {
        ReturnEventArgs();
        return;
    }
    if (teardownRequested_) {
        return;
    }
    if (ec || n == 0) {
        const bool closedByPeer = !ec || ec == asio::error::eof;
        if (IsClientPath()) {
            if (closedByPeer) {
                ReportError("BeginReceive error : Lenght:0");
            } else {
                ReportError("BeginReceive error : SocketError:" + ec.message());
            }
        }
        if (closedByPeer) {
            DisconnectFor(CloseSide::Peer, "");
        } else if (ec == asio::error::connection_reset) {
            DisconnectFor(CloseSide::Peer, "reset");
        } else {
            DisconnectFor(CloseSide::Fault, "receive failed: " + ec.message());
        }
        return;
    }
    const uint8_t* data = IsClientPath() ? _buffer.data() : SendSocketAsyncEventArgsReceive->Buffer.data();
    try {
        PacketProcess(data, n);
    } catch (const std::exception& e) {
        ReportError(IsClientPath() ? std::string("BeginReceive error : Exception:") + e.what()
                                   : std::string("EventArgs_Completed SetSocket error ") + e.what());
        DisconnectFor(CloseSide::Fault, std::string("bad packet: ") + e.what());
        return;
    }
    if (!teardownRequested_) {
        StartReceive();
    }
}

void CSocket::PacketProcess(const uint8_t* buffer, std::size_t bytesRead) {
    const uint64_t deliveredBefore = delivered_;
    const int64_t now = SteadyNow();
    lastBytesAt_ = now;
    const FrameParser::Outcome outcome = parser_.Feed(std::span<const uint8_t>(buffer, bytesRead));
    const bool progressed = delivered_ != deliveredBefore;
    if (progressed) {
        lastPayloadAt_ = now;
    }
    if (parser_.PendingBytes() == 0) {
        partialSince_ = 0;
    } else if (progressed || partialSince_.load() == 0) {
        partialSince_ = now;
    }
    if (outcome == FrameParser::Outcome::Flooded) {
        DisconnectFor(CloseSide::Fault, "flood limit passed: " + std::to_string(parser_.ReceivedBytes()) +
                                            " bytes in one window, " +
                                            std::to_string(parser_.ReleasedBytes()) +
                                            " of them released by compressed wrappers");
    } else if (outcome == FrameParser::Outcome::Broken) {
        const std::string reason =
            parser_.BrokenReason() + " (" + std::to_string(parser_.PendingBytes()) + " bytes pending)";
        ReportError(std::to_string(SocketID()) + " - closing connection, " + reason + " IP=> " +
                    GetIpAddress());
        DisconnectFor(CloseSide::Fault, reason);
    }
}

bool CSocket::Deliver(std::vector<uint8_t>&& payload) {
    if (teardownRequested_) {
        return false;
    }
    ++delivered_;
    PacketReader reader(payload, true, 0);
    OnPacketHandle.Raise(reader);
    return !teardownRequested_;
}

void CSocket::ReportError(const std::string& message) {
    if (OnSocketErrorLog.HasSubscribers()) {
        OnSocketErrorLog.Raise(message);
    }
}

CSocket::CloseCause CSocket::Cause() const {
    std::lock_guard lock(causeMutex_);
    return cause_;
}

void CSocket::Disconnect() {
    DisconnectFor(CloseSide::Local, "");
}

void CSocket::DisconnectFor(CloseSide side, const std::string& reason) {
    if (!setUp_.load()) {
        return;
    }
    {
        std::lock_guard lock(causeMutex_);
        if (cause_.side == CloseSide::None) {
            cause_ = {side, reason};
        }
    }
    if (teardownRequested_.exchange(true)) {
        return;
    }
    bIsConnected = false;
    // Wakes a blocking send on another thread; the descriptor stays open
    // (and so cannot be reused) until the teardown closes it.
    const int fd = fd_.load();
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
    }
    if (auto self = weak_from_this().lock()) {
        asio::post(strand_, [self] { self->DisconnectInline(); });
    }
}

void CSocket::DisconnectWithLog(const std::string& log, SocketLogLevel logType) {
    const char* names[] = {"Normal", "Warning", "Error"};
    const int level = static_cast<int>(logType);
    ReportError("DisconnectWithLog error : log:" + log +
                " - LogType : " + (level >= 0 && level <= 2 ? names[level] : "Unknown"));
    socketlog::Write(logType, log);
    DisconnectFor(logType == SocketLogLevel::Normal ? CloseSide::Local : CloseSide::Fault, log);
}

void CSocket::DisconnectInline() {
    if (tornDown_) {
        return;
    }
    tornDown_ = true;
    // Written before the flags change, so whoever sees the connection gone finds its line.
    const CloseCause cause = Cause();
    static constexpr const char* kSide[] = {"closed", "closed by this side", "closed by the peer", "dropped"};
    std::string line = std::to_string(SocketID()) + " - connection " + GetIpAddressAndPort() + " " +
                       kSide[static_cast<int>(cause.side)];
    if (!cause.reason.empty()) {
        line += ": " + cause.reason;
    }
    socketlog::Write(cause.side == CloseSide::Fault ? SocketLogLevel::Warning : SocketLogLevel::Normal, line);
    bIsConnected = false;
    _isDisconnected = true;
    auto self = shared_from_this();

    if (_currentThreadNew) {
        _currentThreadNew->RemoveSocket(self);
        _currentThreadNew.reset();
    }
    {
        std::lock_guard lock(sendMutex_);
        asio::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        ec.clear();
        socket_.close(ec);
        fd_ = -1;
        if (ec) {
            socketlog::Write(SocketLogLevel::Error, "Disconnect -> ERROR : \n" + ec.message() + "\n\n");
        }
    }
    writeDeadline_.cancel();

    OnDisconnected.Raise(self);

    parser_.Clear();
    writeQueue_.clear();
    writeQueueBytes_ = 0;
    {
        std::lock_guard lock(queueMutex_);
        m_QueueActions.clear();
        queuedBytes_ = 0;
    }
    ReturnEventArgs();
}

void CSocket::ReturnEventArgs() {
    if (!receivePending_ && SendSocketAsyncEventArgsReceive) {
        if (auto* pool = ReceivePool()) {
            pool->ReturnToPool(SendSocketAsyncEventArgsReceive);
        }
        SendSocketAsyncEventArgsReceive.reset();
    }
    if (!writing_ && SendSocketAsyncEventArgs) {
        if (auto* pool = NewSendPool()) {
            pool->ReturnToPool(SendSocketAsyncEventArgs);
        }
        SendSocketAsyncEventArgs.reset();
    }
}

std::string CSocket::GetIpAddress() const {
    std::lock_guard lock(addressMutex_);
    return _ipAddress;
}

std::string CSocket::GetIpAddressAndPort() const {
    std::lock_guard lock(addressMutex_);
    return _ipAndPort;
}

CSocket::ReceiveActivity CSocket::Activity() const {
    ReceiveActivity a;
    a.connected = TimeOf(connectedAt_.load()).value_or(std::chrono::steady_clock::time_point{});
    a.lastBytes = TimeOf(lastBytesAt_.load()).value_or(a.connected);
    a.lastPayload = TimeOf(lastPayloadAt_.load());
    a.partialSince = TimeOf(partialSince_.load());
    return a;
}

void CSocket::SetSocketID(int64_t socketID) {
    socketId_ = socketID;
    OnSocketIDSettet.Raise();
}

void CSocket::ReleaseSocketID() {
    if (auto self = weak_from_this().lock()) {
        OnReleaseSocketID.Raise(self);
    }
}

void CSocket::ClearAllEvents() {
    OnDisconnected.Clear();
    OnConnected.Clear();
    OnSocketIDSettet.Clear();
    OnSocketErrorLog.Clear();
    OnPacketHandle.Clear();
}

void CSocket::Send(PacketWriter& pw) {
    if (!bIsConnected || !SendPacket) {
        return;
    }
    try {
        std::vector<uint8_t> frame = pw.ToArrayP();
        bool overflow = false;
        {
            std::lock_guard lock(queueMutex_);
            queuedBytes_ += frame.size();
            overflow = queuedBytes_ > MaxQueuedSendBytes.load();
            if (!overflow) {
                m_QueueActions.push_back(std::move(frame));
            }
        }
        if (overflow) {
            DisconnectFor(CloseSide::Fault, "send queue full, the peer does not take its data");
        }
    } catch (const std::exception&) {
        // A packet that cannot be framed is not sent; the connection goes on.
    }
}

bool CSocket::TryDequeueFrame(std::vector<uint8_t>& frame) {
    std::lock_guard lock(queueMutex_);
    if (m_QueueActions.empty()) {
        return false;
    }
    frame = std::move(m_QueueActions.front());
    m_QueueActions.pop_front();
    queuedBytes_ -= frame.size();
    return true;
}

std::size_t CSocket::QueuedFrames() const {
    std::lock_guard lock(queueMutex_);
    return m_QueueActions.size();
}

void CSocket::DirectSend(std::span<const uint8_t> buffer) {
    if (!bIsConnected || !SendPacket) {
        return;
    }
    if (IsClientPath()) {
        std::string error;
        if (!BlockingSend(buffer, error)) {
            DisconnectFor(CloseSide::Fault, "send failed: " + error);
        }
        return;
    }
    QueueWrite(std::vector<uint8_t>(buffer.begin(), buffer.end()));
}

bool CSocket::BlockingSend(std::span<const uint8_t> bytes, std::string& error) {
    std::lock_guard lock(sendMutex_);
    const int fd = fd_.load();
    if (fd < 0 || !bIsConnected) {
        error = "not connected";
        return false;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(SendPacketThread::SendTimeoutMS.load());
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const ssize_t r =
            ::send(fd, bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            offset += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) {
                error = "send timed out";
                return false;
            }
            pollfd pfd{fd, POLLOUT, 0};
            if (::poll(&pfd, 1, static_cast<int>(left)) < 0 && errno != EINTR) {
                error = std::strerror(errno);
                return false;
            }
            continue;
        }
        error = r == 0 ? "connection closed" : std::strerror(errno);
        return false;
    }
    return true;
}

bool CSocket::QueueWrite(std::vector<uint8_t> bytes, std::function<void()> written) {
    if (!bIsConnected) {
        return false;
    }
    asio::post(strand_, [self = shared_from_this(), b = std::move(bytes), w = std::move(written)]() mutable {
        if (self->tornDown_ || self->teardownRequested_) {
            return;
        }
        self->writeQueueBytes_ += b.size();
        if (self->writeQueueBytes_ > MaxQueuedSendBytes.load()) {
            self->DisconnectFor(CloseSide::Fault, "write queue full, the peer does not take its data");
            return;
        }
        self->writeQueue_.push_back({std::move(b), false, false, std::move(w)});
        if (!self->writing_) {
            self->WriteNext();
        }
    });
    return true;
}

void CSocket::DisconnectAfterWrites() {
    if (!bIsConnected) {
        return;
    }
    asio::post(strand_, [self = shared_from_this()] {
        if (self->tornDown_ || self->teardownRequested_) {
            return;
        }
        self->writeQueue_.push_back({{}, false, true, {}});
        if (!self->writing_) {
            self->WriteNext();
        }
    });
}

void CSocket::StartBatchWrite(std::vector<uint8_t> batch) {
    IsSending = true;
    asio::post(strand_, [self = shared_from_this(), b = std::move(batch)]() mutable {
        if (self->tornDown_ || self->teardownRequested_) {
            self->IsSending = false;
            return;
        }
        self->writeQueueBytes_ += b.size();
        self->writeQueue_.push_back({std::move(b), true, false, {}});
        if (!self->writing_) {
            self->WriteNext();
        }
    });
}

void CSocket::WriteNext() {
    if (writeQueue_.empty()) {
        writing_ = false;
        return;
    }
    PendingWrite next = std::move(writeQueue_.front());
    writeQueue_.pop_front();
    if (next.close) {
        writing_ = false;
        writeQueue_.clear();
        Disconnect();
        return;
    }
    writing_ = true;
    writingBatch_ = next.batch;
    writtenCallback_ = std::move(next.written);
    std::vector<uint8_t>* target;
    if (SendSocketAsyncEventArgs) {
        SendSocketAsyncEventArgs->Buffer = std::move(next.bytes);
        target = &SendSocketAsyncEventArgs->Buffer;
    } else {
        // Only the server path writes through the queue; keep the bytes alive regardless.
        SendSocketAsyncEventArgs = std::make_shared<SocketEventArgs>();
        SendSocketAsyncEventArgs->Buffer = std::move(next.bytes);
        target = &SendSocketAsyncEventArgs->Buffer;
    }
    const uint64_t id = ++writeId_;
    writeDeadline_.expires_after(std::chrono::milliseconds(SendPacketThread::SendTimeoutMS.load()));
    writeDeadline_.async_wait(
        asio::bind_executor(strand_, [self = shared_from_this(), id](const asio::error_code& ec) {
            if (!ec && self->writing_ && self->writeId_ == id && !self->tornDown_) {
                self->DisconnectFor(CloseSide::Fault, "send did not finish in time");
            }
        }));
    asio::async_write(socket_, asio::buffer(*target),
                      asio::bind_executor(
                          strand_, [self = shared_from_this(), id](const asio::error_code& ec, std::size_t) {
                              self->OnWriteDone(ec, id);
                          }));
}

void CSocket::OnWriteDone(const asio::error_code& ec, uint64_t writeId) {
    writing_ = false;
    if (SendSocketAsyncEventArgs) {
        writeQueueBytes_ -= std::min(writeQueueBytes_, SendSocketAsyncEventArgs->Buffer.size());
    }
    if (writingBatch_) {
        writingBatch_ = false;
        IsSending = false;
    }
    if (tornDown_) {
        writtenCallback_ = nullptr;
        ReturnEventArgs();
        return;
    }
    if (ec) {
        writtenCallback_ = nullptr;
        DisconnectFor(CloseSide::Fault, "send failed: " + ec.message());
        return;
    }
    writeDeadline_.cancel();
    if (auto written = std::move(writtenCallback_)) {
        writtenCallback_ = nullptr;
        written();
    }
    WriteNext();
}

}  // namespace vnet
