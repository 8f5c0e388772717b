#pragma once
// The thread on which every asynchronous web transfer of the client runs. It
// drives all of them at once through one libcurl multi handle (so parallel
// ranges share pooled connections) and hands results to the main thread
// through the post function it was made with.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "boot/web/HttpTransfer.h"

namespace game {

class WebWorker {
public:
    using PostFn = std::function<void(std::function<void()>)>;

    // `postToMain` must be thread-safe; completions are handed to it in the
    // order the transfers report them.
    explicit WebWorker(PostFn postToMain,
                       long maxConnectionsPerHost = WebSettings::Current().maxConnectionsPerHost);
    // Transfers still running are dropped: their completions are never posted.
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    // Any thread.
    void Start(std::shared_ptr<HttpTransfer> transfer);
    void PostToMain(std::function<void()> fn) const { post_(std::move(fn)); }

    // The worker of the running client; completions go through the engine's
    // main-thread queue. Created on first use.
    static WebWorker& Shared();

private:
    void Run();

    PostFn post_;
    long maxConnectionsPerHost_;
    void* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransfer>> incoming_;
    bool stopping_ = false;
    std::map<void*, std::shared_ptr<HttpTransfer>> active_;  // worker thread only
    std::thread thread_;
};

}  // namespace game
