/*
 * Runs transfers on one thread through a single libcurl multi handle. Start queues a transfer
 * under the mutex and wakes the loop, which adopts it, drives it and calls its Finish when it ends
 * or is cancelled. The map of active transfers needs no lock, because the destructor touches it
 * only after joining the thread.
 */
#include "boot/web/WebWorker.h"

#include <curl/curl.h>

#include "boot/web/WebErrors.h"
#include "engine/MainThread.h"

namespace game {

WebWorker::WebWorker(PostFn postToMain, long maxConnectionsPerHost)
    : post_(std::move(postToMain)), maxConnectionsPerHost_(maxConnectionsPerHost) {
    CheckAbsoluteAddress("http://127.0.0.1/");  // initialises the library once, before any thread uses it
    multi_ = curl_multi_init();
    if (!multi_)
        throw TransferError("cannot create the web worker");
    if (maxConnectionsPerHost_ > 0)
        curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, maxConnectionsPerHost_);
    // Started last, since Run uses the multi handle at once.
    thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends a poll in progress, so the join need not wait out its time limit.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable())
        thread_.join();
    for (auto& [easy, transfer] : active_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        transfer->SetWaker(nullptr);  // someone may still hold it and cancel it
    }
    for (auto& transfer : incoming_)
        transfer->SetWaker(nullptr);
    incoming_.clear();
    active_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    // The waker holds the raw multi handle, which is why the destructor clears it before freeing
    // that handle. It is set before queueing, as the worker may take the transfer immediately.
    transfer->SetWaker([multi = multi_] { curl_multi_wakeup(static_cast<CURLM*>(multi)); });
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so it is
    // not lost.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebWorker::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<std::shared_ptr<HttpTransfer>> added;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            // Taking the whole queue keeps the lock short. Finish runs without it, so a completion
            // that calls Start does not deadlock.
            added.swap(incoming_);
        }
        for (auto& t : added) {
            if (curl_multi_add_handle(multi, t->Easy()) != CURLM_OK) {
                t->Finish(CURLE_FAILED_INIT);
                continue;
            }
            active_[t->Easy()] = std::move(t);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            // Removing the handle invalidates `msg`, so the handle and the result are copied
            // first.
            void* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = active_.find(easy);
            if (it == active_.end())
                continue;
            // Leaving the map before Finish keeps the cancel loop below from finishing the same
            // transfer again, while the local pointer keeps it alive.
            std::shared_ptr<HttpTransfer> t = std::move(it->second);
            active_.erase(it);
            t->Finish(result);
        }
        // A cancelled transfer still queued for a connection would otherwise
        // wait for one before the library looks at it again.
        for (auto it = active_.begin(); it != active_.end();) {
            if (!it->second->IsCancelled()) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi, it->first);
            std::shared_ptr<HttpTransfer> t = std::move(it->second);
            it = active_.erase(it);
            t->Finish(CURLE_ABORTED_BY_CALLBACK);
        }
        // Sleeps for at most 1000 ms, less when a socket is ready, a libcurl timer is due or a
        // wake-up arrives.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

WebWorker& WebWorker::Shared() {
    // The engine's queue must outlive the worker, whose last transfers may still post.
    (void)engine::MainThread::PendingCount();
    // Built once, even when several threads make the first call together.
    static WebWorker worker([](std::function<void()> fn) { engine::MainThread::Post(std::move(fn)); });
    return worker;
}

}  // namespace game
