#pragma once
// Local HTTP(S) server for the client's web layer and patcher: serves a packed
// content folder under "StandaloneWindows/", canned JSON replies that scenarios
// script, and a handful of routes that misbehave on purpose so the client's
// failure paths can be exercised. Loopback only.
//
// Routes (GET answers HEAD too; byte ranges get 206 replies):
//   /StandaloneWindows/<name>  a file of the content folder (names that leave it: 404)
//   /status/<code>             that status with a small JSON body (GET and POST)
//   /slow?ms=N                 answers after N milliseconds
//   /truncated?length=N        declares N bytes, sends half, closes
//   /nolength?size=N           N pattern bytes, chunked (no Content-Length)
//   /large[?size=N]            the generated file (25 MiB by default)
//   /echo                      JSON of the method, body, content type, headers, form parts
//   anything else              the canned reply for the method and path, else 404

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testserver {

class HttpServerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TlsIdentity {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
};

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;            // 0: pick a free port
    std::filesystem::path contentDir;  // empty: the content route answers 404
    std::optional<TlsIdentity> tls;    // set: HTTPS
    std::uint64_t largeFileSize = 25ull * 1024 * 1024;
    // Requests are kept for Requests() (in-process tests read them); a server
    // that nobody asks keeps nothing.
    bool recordRequests = true;
};

// A reply the server gives for an exact method and path.
struct CannedReply {
    std::string method = "GET";
    std::string path;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;  // names as sent

    std::string Header(std::string_view name) const;  // first match, case-insensitive; "" when absent
    bool HasHeader(std::string_view name) const;
};

// Parses a scenario file's "routes" array:
//   {"routes": [{"method": "POST", "path": "/Login/Login", "status": 200, "json": {...}},
//               {"path": "/notice.txt", "text": "hello", "contentType": "text/plain"}]}
// Throws HttpServerError naming the file and the entry on a malformed scenario.
std::vector<CannedReply> LoadCannedReplies(const std::filesystem::path& scenarioFile);

class HttpServer {
public:
    explicit HttpServer(HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving on a thread of its own; throws HttpServerError
    // when the address cannot be bound or the TLS identity cannot be loaded.
    void Start();
    void Stop();

    std::uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>" or "https://..." without a trailing slash.
    std::string BaseUrl() const;

    // Canned replies may be added while the server runs; a later reply for the
    // same method and path replaces the earlier one.
    void AddCannedReply(CannedReply reply);
    void LoadScenario(const std::filesystem::path& scenarioFile);

    std::vector<RecordedRequest> Requests() const;
    std::size_t CountRequests(std::string_view path) const;
    void ClearRequests();

    // The byte at `offset` of the generated large file and of the other
    // generated bodies; not periodic over any range size a client would pick.
    static std::uint8_t PatternByte(std::uint64_t offset);
    // Fills `out` with the pattern bytes from `offset` on (fast enough for large files).
    static void FillPattern(char* out, std::uint64_t offset, std::size_t length);

private:
    struct Impl;
    void Record(const RecordedRequest& request);
    bool WaitStopping(int milliseconds);  // true when the server is stopping

    HttpServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, CannedReply> canned_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace testserver
