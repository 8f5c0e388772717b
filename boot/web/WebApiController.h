#pragma once
// The client's JSON web requests and whole-file downloads. Operations start
// on the main thread, run on the web worker, and call their actions back on
// the main thread, exactly one outcome per request. Replies are not
// interpreted here: a reply of any status hands its body to the caller, who
// parses it (and reads the status too, through the ...ForReply forms).

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/web/WebTask.h"
#include "core/singleton/Singleton.h"

namespace game {

class WebApiController : public Singleton<WebApiController> {
public:
    // Read buffer of DownloadFile and the amount written per progress report.
    static constexpr std::int32_t DOWNLOAD_FILE_BUFFER_LENGTH = 10485760;

    using TextAction = std::function<void(const std::string& reply)>;
    using Action = std::function<void()>;
    using ProgressAction = std::function<void(float fraction, std::int64_t bytesRead)>;
    using ErrorTextAction = std::function<void(const std::string& failure)>;
    using ReplyAction = std::function<void(long status, const std::string& reply)>;

    // POST of `data` as JSON. `callBack` gets the body of a reply of any
    // status; `OnError` runs when no reply arrived, and also when `callBack`
    // raises a failure (a reply that is not what the caller expects).
    WebTask SendPost(const std::string& url, const nlohmann::json& data, TextAction callBack, Action OnError);
    // GET of `url`, with `data` as a JSON body when it is not null.
    WebTask SendGet(const std::string& url, TextAction callBack, Action OnError,
                    const nlohmann::json& data = nullptr);
    // The same, handing the reply's status beside its body.
    WebTask SendPostForReply(const std::string& url, const nlohmann::json& data, ReplyAction callBack,
                             Action OnError);
    WebTask SendGetForReply(const std::string& url, ReplyAction callBack, Action OnError,
                            const nlohmann::json& data = nullptr);

    // Streams `fileUrl` into `savePath` + ".tmp", then renames it over
    // `savePath`. `OnCompleted` means the new file is in place; `OnError`
    // means the download failed and left the old file and no ".tmp".
    static WebTask DownloadFile(const std::string& fileUrl, const std::string& savePath,
                                ProgressAction progress, Action OnCompleted, ErrorTextAction OnError);

    // The JSON body text of `data`: compact, null for an absent object.
    static std::string ToJsonBody(const nlohmann::json& data) { return data.dump(); }
    static constexpr const char* kJsonContentType = "application/json; charset=utf-8";

protected:
    void InitializeInstance() override {}
};

}  // namespace game
