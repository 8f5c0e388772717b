#include "netclient/NetWorker.h"

#include <atomic>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "net/socket/IoService.h"

namespace game {
namespace {

struct Step {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
};

struct Steps {
    std::mutex mutex;
    std::list<Step> steps;
    std::atomic<std::size_t> running{0};

    // Joins outside the lock, so a step that starts another is never stuck.
    void JoinAll() {
        std::list<Step> taken;
        {
            std::lock_guard lock(mutex);
            taken.swap(steps);
        }
        for (Step& s : taken) {
            if (s.thread.joinable()) {
                s.thread.join();
            }
        }
    }

    std::list<Step> TakeEnded() {
        std::list<Step> ended;
        std::lock_guard lock(mutex);
        for (auto it = steps.begin(); it != steps.end();) {
            auto next = std::next(it);
            if (it->ended->load()) {
                ended.splice(ended.end(), steps, it);
            }
            it = next;
        }
        return ended;
    }
};

std::atomic<bool> g_stopping{false};

// Never destroyed: the I/O threads' shutdown may still reach it.
Steps& Shared() {
    static Steps* steps = [] {
        auto* s = new Steps();
        // A connect made by a step runs on the I/O threads' context, so the
        // steps end before it goes away; without one, before the statics
        // made before the first step (the log among them).
        vnet::IoService::AtShutdown([s] {
            g_stopping = true;
            s->JoinAll();
        });
        std::atexit([] {
            g_stopping = true;
            Shared().JoinAll();
        });
        return s;
    }();
    return *steps;
}

}  // namespace

void NetWorker::Start(std::function<void()> step) {
    Steps& shared = Shared();
    for (Step& done : shared.TakeEnded()) {
        done.thread.join();
    }
    Step s;
    shared.running.fetch_add(1);
    s.thread = std::thread([step = std::move(step), ended = s.ended, &shared] {
        try {
            step();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Network step failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("Network step failed");
        }
        shared.running.fetch_sub(1);
        ended->store(true);
    });
    std::lock_guard lock(shared.mutex);
    shared.steps.push_back(std::move(s));
}

std::size_t NetWorker::Running() {
    return Shared().running.load();
}

void NetWorker::WaitAll() {
    Shared().JoinAll();
}

bool NetWorker::Stopping() {
    return g_stopping.load();
}

}  // namespace game
