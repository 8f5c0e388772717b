#include "net/server/SendThreadNew.h"

#include <algorithm>

#include "net/server/SendPacketThread.h"
#include "net/socket/CSocket.h"

namespace vnet {

SendThreadNew::SendThreadNew(int index, bool start) : index_(index) {
    if (start) {
        thread_ = std::thread([this] { Run(); });
    }
}

SendThreadNew::~SendThreadNew() {
    Stop();
}

std::size_t SendThreadNew::Choose(uint64_t createdBefore, int type, const std::vector<std::size_t>& counts) {
    if (counts.empty()) {
        return 0;
    }
    if (type == 1) {
        return static_cast<std::size_t>(createdBefore % counts.size());
    }
    return static_cast<std::size_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

void SendThreadNew::Stop() {
    {
        std::lock_guard lock(stopMutex_);
        stop_ = true;
    }
    stopCv_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void SendThreadNew::AddSocket(const std::shared_ptr<CSocket>& socket) {
    std::lock_guard lock(addMutex_);
    _addList.push_back(socket);
}

void SendThreadNew::RemoveSocket(const std::shared_ptr<CSocket>& socket) {
    std::lock_guard lock(removeMutex_);
    _removeList.push_back(socket);
}

void SendThreadNew::Run() {
    for (;;) {
        RunInline();
        const int pause = SendPacketThread::SendQueueMS.load();
        std::unique_lock lock(stopMutex_);
        if (stopCv_.wait_for(lock, std::chrono::milliseconds(pause <= 0 ? 10 : pause),
                             [this] { return stop_; })) {
            break;
        }
    }
    _activeList.clear();
    {
        std::lock_guard lock(addMutex_);
        _addList.clear();
    }
    std::lock_guard lock(removeMutex_);
    _removeList.clear();
}

void SendThreadNew::ApplyChanges() {
    // Leaves before joins: a connection that joined and was torn down before
    // a pass still enters the list once and is dropped by the next pass.
    {
        std::lock_guard lock(removeMutex_);
        for (const auto& s : _removeList) {
            _activeList.erase(std::remove(_activeList.begin(), _activeList.end(), s), _activeList.end());
        }
        _removeList.clear();
    }
    {
        std::lock_guard lock(addMutex_);
        _activeList.insert(_activeList.end(), _addList.begin(), _addList.end());
        _addList.clear();
    }
    count_ = _activeList.size();
}

void SendThreadNew::RunInline() {
    for (const auto& socket : _activeList) {
        try {
            if (!socket->IsConnected()) {
                RemoveSocket(socket);
                continue;
            }
            if (socket->IsSending.load()) {
                continue;
            }
            SendPacketThread::FillBatch(socket->TotalBytes, [&socket](std::vector<uint8_t>& f) {
                return socket->TryDequeueFrame(f);
            });
            if (socket->TotalBytes.empty()) {
                continue;
            }
            std::vector<uint8_t> batch = SendPacketThread::MakeBatch(socket->TotalBytes);
            const int type = SendPacketThread::SendType.load();
            if (type == 0 || type == 1) {
                socket->StartBatchWrite(std::move(batch));
            }
        } catch (const std::exception& e) {
            socketlog::ToFile("ErrorSocket", std::string("SendThreadNew Run() Error : ") + e.what());
            socket->DisconnectFor(CSocket::CloseSide::Fault, std::string("send batch failed: ") + e.what());
        }
    }
    ApplyChanges();
}

}  // namespace vnet
