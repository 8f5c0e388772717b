#include "net/server/SendPacketThread.h"

#include <algorithm>

#include "net/CompressDecompressController.h"
#include "net/Packet.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/socket/CSocket.h"

namespace vnet {

std::atomic<int> SendPacketThread::SendPacketSize{20000};
std::atomic<int> SendPacketThread::SendQueueMS{50};
std::atomic<int> SendPacketThread::SendPacketThreadCount{0};
std::atomic<bool> SendPacketThread::CompressPacketActive{false};
std::atomic<int> SendPacketThread::SendTimeoutMS{5000};
std::atomic<int> SendPacketThread::SendType{1};

std::vector<uint8_t> SendPacketThread::GetCompressCryptedBytes(std::span<const uint8_t> bytes) {
    const std::vector<uint8_t> gz = CompressDecompressController::Compress(bytes);
    // opcode (2) + size (4) + stream must fit the 16-bit length field.
    if (gz.size() + 6 > Packet::kMaxPayload) {
        return {};
    }
    PacketWriter pw(Packets::UNK_1);
    pw.WriteInt(static_cast<int32_t>(gz.size()));
    pw.WriteBytes(gz);
    return pw.ToArrayP();
}

std::vector<uint8_t> SendPacketThread::MakeBatch(std::vector<uint8_t>& total) {
    std::vector<uint8_t> batch;
    if (total.size() > kCompressAbove && CompressPacketActive.load()) {
        batch = GetCompressCryptedBytes(total);
    }
    if (batch.empty()) {
        batch = std::move(total);
    }
    total.clear();
    return batch;
}

SendPacketThread::SendPacketThread() : queue_(std::make_unique<std::deque<std::vector<uint8_t>>>()) {}

SendPacketThread::~SendPacketThread() {
    StopQueueAction();
}

void SendPacketThread::SetSocket(std::shared_ptr<CSocket> socket) {
    {
        std::lock_guard lock(mutex_);
        queue_ = std::make_unique<std::deque<std::vector<uint8_t>>>();
        socket_ = std::move(socket);
        // A pooled sender comes back idle; serving a connection means running again.
        _isRunning = true;
    }
    StartQueueAction();
}

std::shared_ptr<CSocket> SendPacketThread::Socket() const {
    std::lock_guard lock(mutex_);
    return socket_;
}

void SendPacketThread::AddBytes(std::vector<uint8_t> bytes) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable() || !socket_ || !queue_) {
            return;
        }
        queue_->push_back(std::move(bytes));
    }
    wake_.notify_one();
}

std::size_t SendPacketThread::WaitingPacketCounts() const {
    std::lock_guard lock(mutex_);
    return queue_ ? queue_->size() : 0;
}

void SendPacketThread::StartQueueAction() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) {
        return;
    }
    thread_ = std::thread([this] { ThreadProc(); });
}

void SendPacketThread::StopQueueAction() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        if (queue_) {
            queue_->clear();
        }
        _isRunning = false;
        worker = std::move(thread_);
    }
    wake_.notify_all();
    if (worker.joinable()) {
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();
        } else {
            worker.join();
        }
    }
}

void SendPacketThread::ClearDataSocket() {
    StopQueueAction();
    std::lock_guard lock(mutex_);
    socket_.reset();
    queue_.reset();
    _totalBytes.clear();
}

bool SendPacketThread::TakeQueued(std::vector<uint8_t>& frame) {
    std::lock_guard lock(mutex_);
    if (!queue_ || queue_->empty()) {
        return false;
    }
    frame = std::move(queue_->front());
    queue_->pop_front();
    return true;
}

void SendPacketThread::ThreadProc() {
    ++SendPacketThreadCount;
    for (;;) {
        std::vector<uint8_t> bytes;
        {
            std::unique_lock lock(mutex_);
            const int pause = SendQueueMS.load();
            wake_.wait_for(lock, std::chrono::milliseconds(pause < 1 ? 100 : pause),
                           [this] { return !_isRunning || (queue_ && !queue_->empty()); });
            if (!_isRunning || !queue_) {
                break;
            }
            if (queue_->empty()) {
                continue;
            }
            bytes = std::move(queue_->front());
            queue_->pop_front();
        }
        try {
            SendBytes(std::move(bytes));
        } catch (const std::exception& e) {
            socketlog::Write(SocketLogLevel::Error, std::string("SendPacketThread: ") + e.what());
        }
    }
    --SendPacketThreadCount;
}

void SendPacketThread::SendBytes(std::vector<uint8_t> bytes) {
    const std::shared_ptr<CSocket> socket = Socket();
    if (!socket) {
        return;
    }
    _totalBytes = std::move(bytes);
    FillBatch(_totalBytes, [this](std::vector<uint8_t>& f) { return TakeQueued(f); });
    std::vector<uint8_t> batch = MakeBatch(_totalBytes);
    const int type = SendType.load();
    if ((type == 0 || type == 1) && !batch.empty()) {
        socket->DirectSend(batch);
    }
}

namespace {

std::mutex g_poolMutex;
std::vector<std::shared_ptr<SendPacketThread>>& Pool() {
    static auto* pool = new std::vector<std::shared_ptr<SendPacketThread>>();
    return *pool;
}

}  // namespace

std::shared_ptr<SendPacketThread> SendPacketThreadPool::GetSendPacketThread() {
    std::shared_ptr<SendPacketThread> thread;
    {
        std::lock_guard lock(g_poolMutex);
        if (!Pool().empty()) {
            thread = std::move(Pool().back());
            Pool().pop_back();
        }
    }
    if (!thread) {
        thread = std::make_shared<SendPacketThread>();
    }
    thread->ClearDataSocket();
    return thread;
}

void SendPacketThreadPool::ReturnToPool(const std::shared_ptr<SendPacketThread>& thread) {
    if (!thread) {
        return;
    }
    thread->ClearDataSocket();
    std::lock_guard lock(g_poolMutex);
    if (std::find(Pool().begin(), Pool().end(), thread) == Pool().end()) {
        Pool().push_back(thread);
    }
}

std::size_t SendPacketThreadPool::IdleCount() {
    std::lock_guard lock(g_poolMutex);
    return Pool().size();
}

}  // namespace vnet
