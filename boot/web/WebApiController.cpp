/*
 * Turns JSON requests and file downloads into asynchronous transfers and reports how each ended
 * through a task. The text forms wrap their callback and go through the status forms, which both
 * end in SendJson. A download shares one state object between its closures; the worker's callbacks
 * post to the main thread, where the caller's actions run. Errors during setup are posted too, so
 * the caller has its task before an error action runs.
 */
#include "boot/web/WebApiController.h"

#include <filesystem>
#include <memory>

#include "boot/web/FileDownloadTransfer.h"
#include "boot/web/HttpRequestBuilder.h"
#include "boot/web/WebWorker.h"
#include "engine/DurableFile.h"
#include "engine/Log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs an error action; a failure it raises ends the task (and is logged,
// since nothing else will look at it).
void RunErrorAction(const WebTask& task, const std::function<void()>& action) {
    // An empty action counts as handled. The task is marked failed here only when the action
    // throws; a failed request whose action returns normally ends as completed.
    try {
        if (action)
            action();
        task.Complete();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Web error action failed: ") + e.what());
        task.Fail(e.what());
    } catch (...) {
        engine::Log::Error("Web error action failed");
        task.Fail("error action failed");
    }
}

// Call it only while an exception is being handled: the bare throw terminates the program
// otherwise. Callers that post the text compute it in the lambda's capture, before their catch
// block ends.
std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Held by the closures of one download, so it lives as long as the last of them.
struct DownloadState {
    WebTask task;
    WebApiController::ProgressAction progress;
    WebApiController::Action onCompleted;
    WebApiController::ErrorTextAction onError;
    // Weak because the transfer's own callbacks hold this state; a strong pointer could form a
    // cycle that keeps both alive.
    std::weak_ptr<HttpTransfer> transfer;
    std::optional<std::string> failure;  // raised by `progress`
};

void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    // With an error_code, a file system error does not throw, and a missing file is no error at
    // all.
    fs::remove(path, ec);
}

}  // namespace

namespace {

// Sends one JSON request; `fail` receives the failure text of the transfer, of
// an invalid address, or of `callBack` itself. It never runs inside the call.
void SendJson(HttpMethod method, const std::string& url, const nlohmann::json* body, const WebTask& task,
              const WebApiController::ReplyAction& callBack,
              const std::function<void(const std::string&)>& fail) {
    try {
        HttpRequestBuilder builder(url);
        builder.WithMethod(method);
        // The body is serialised before this function returns, so the pointer need not outlive the
        // call. Serialising throws on text that is not valid UTF-8, which ends in the outer catch.
        if (body)
            builder.WithContent(WebApiController::ToJsonBody(*body), WebApiController::kJsonContentType);
        builder.Send(
            [task, callBack, fail](const HttpResponse& reply) {
                try {
                    if (callBack)
                        callBack(reply.status, reply.body);
                } catch (...) {
                    // `fail` ends the task itself, so the return keeps Complete from running after
                    // it.
                    fail(DescribeCurrentException());
                    return;
                }
                task.Complete();
            },
            fail);
    } catch (...) {
        WebWorker::Shared().PostToMain([fail, failure = DescribeCurrentException()] { fail(failure); });
    }
}

WebApiController::ReplyAction BodyOnly(WebApiController::TextAction callBack) {
    // An empty callback must stay empty: wrapped, it would look callable and throw
    // std::bad_function_call, turning a reply that arrived into a failure.
    if (!callBack)
        return nullptr;
    return [callBack = std::move(callBack)](long, const std::string& reply) { callBack(reply); };
}

}  // namespace

WebTask WebApiController::SendPost(const std::string& url, const nlohmann::json& data, TextAction callBack,
                                   Action OnError) {
    return SendPostForReply(url, data, BodyOnly(std::move(callBack)), std::move(OnError));
}

WebTask WebApiController::SendGet(const std::string& url, TextAction callBack, Action OnError,
                                  const nlohmann::json& data) {
    return SendGetForReply(url, BodyOnly(std::move(callBack)), std::move(OnError), data);
}

WebTask WebApiController::SendPostForReply(const std::string& url, const nlohmann::json& data,
                                           ReplyAction callBack, Action OnError) {
    engine::Log::Info(url);
    // Copies of a task share one state, so the closures below settle the very task returned to the
    // caller.
    WebTask task;
    SendJson(HttpMethod::Post, url, &data, task, callBack,
             [task, OnError](const std::string&) { RunErrorAction(task, OnError); });
    return task;
}

WebTask WebApiController::SendGetForReply(const std::string& url, ReplyAction callBack, Action OnError,
                                          const nlohmann::json& data) {
    WebTask task;
    // Null data sends no body here, whereas a POST of null data sends the JSON text null.
    SendJson(HttpMethod::Get, url, data.is_null() ? nullptr : &data, task, callBack,
             [task, OnError](const std::string& failure) {
                 engine::Log::Error("Web request failed: " + failure);
                 RunErrorAction(task, OnError);
             });
    return task;
}

WebTask WebApiController::DownloadFile(const std::string& fileUrl, const std::string& savePath,
                                       ProgressAction progress, Action OnCompleted, ErrorTextAction OnError) {
    auto state = std::make_shared<DownloadState>();
    state->progress = std::move(progress);
    state->onCompleted = std::move(OnCompleted);
    state->onError = std::move(OnError);
    WebTask task = state->task;

    const fs::path target(savePath);
    const fs::path temp(savePath + ".tmp");
    // The common end of a failed download. The partial file goes first, so the error action
    // already runs without it.
    auto fail = [state, temp](const std::string& failure) {
        RemoveQuietly(temp);
        RunErrorAction(state->task, [&] {
            if (state->onError)
                state->onError(failure);
        });
    };
    RemoveQuietly(temp);

    WebWorker& worker = WebWorker::Shared();
    try {
        HttpRequestInfo request;
        request.url = fileUrl;
        auto transfer = std::make_shared<FileDownloadTransfer>(
            request, WebSettings::Current(), temp, static_cast<std::size_t>(DOWNLOAD_FILE_BUFFER_LENGTH),
            [state, &worker](std::int64_t written, std::int64_t chunk, std::int64_t total) {
                if (total < 1)
                    return;  // no length, no fraction
                worker.PostToMain([state, written, chunk, total] {
                    // Reports still queued after `progress` has thrown are skipped.
                    if (state->failure || !state->progress)
                        return;
                    try {
                        // 5242880 of 10485760 bytes gives 0.5. The second argument is the size of
                        // this chunk, not the running total.
                        state->progress(static_cast<float>(written) / static_cast<float>(total), chunk);
                    } catch (...) {
                        state->failure = DescribeCurrentException();
                        // The transfer may already be gone; the stored failure still decides the
                        // outcome in the completion step.
                        if (auto t = state->transfer.lock())
                            t->Cancel(*state->failure);
                    }
                });
            },
            [state, &worker, fail, target, temp](std::optional<std::string> error) {
                worker.PostToMain([state, fail, target, temp, error = std::move(error)] {
                    // Checked before `error`, so the text raised by `progress` wins over that of
                    // the cancellation. It also keeps a transfer that finished before the cancel
                    // took effect from replacing the old file.
                    if (state->failure)
                        return fail(*state->failure);
                    if (error)
                        return fail(*error);
                    // Replaces the old file in one step, once the new data is on the disk.
                    const std::error_code ec = engine::DurableFile::Replace(temp, target);
                    if (ec)
                        return fail("cannot move " + temp.string() + " to " + target.string() + ": " +
                                    ec.message());
                    try {
                        if (state->onCompleted)
                            state->onCompleted();
                        state->task.Complete();
                    } catch (...) {
                        // The file is in place, so this is not a failed download.
                        const std::string what = DescribeCurrentException();
                        engine::Log::Error("Download completion action failed: " + what);
                        state->task.Fail(what);
                    }
                });
            });
        // Set before Start, because a progress report may be posted as soon as the worker has the
        // transfer, and the move below empties the local pointer.
        state->transfer = transfer;
        worker.Start(std::move(transfer));
    } catch (...) {
        worker.PostToMain([fail, failure = DescribeCurrentException()] { fail(failure); });
    }
    return task;
}

}  // namespace game
