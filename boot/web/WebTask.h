#pragma once
// What an asynchronous web operation hands back: it reads as done once the
// operation's actions have run, and as failed when the operation itself
// failed or an error action raised. Read on the main thread; a coroutine can
// wait on IsDone().

#include <memory>
#include <string>

namespace game {

class WebTask {
public:
    WebTask() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->done; }
    bool IsFailed() const { return state_->failed; }
    const std::string& Failure() const { return state_->failure; }

    // For the operation that owns the task; main thread only.
    void Complete() const { state_->done = true; }
    void Fail(std::string failure) const {
        state_->failed = true;
        state_->failure = std::move(failure);
        state_->done = true;
    }

private:
    struct State {
        bool done = false;
        bool failed = false;
        std::string failure;
    };
    std::shared_ptr<State> state_;
};

}  // namespace game
