#pragma once
// A bare loopback HTTP/1.1 responder for replies a well-behaved server library
// will not produce: the test decides every byte of each reply (a server that
// ignores byte ranges, an encoded body, a GET that carries a body). One
// request per connection, answered in arrival order.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

class RawHttpServer {
public:
    // Gets the whole request (head and body) and returns the raw reply bytes.
    using Responder = std::function<std::string(const std::string& request)>;

    explicit RawHttpServer(Responder responder);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    void Start();  // throws HttpServerError when it cannot listen
    void Stop();
    std::uint16_t Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> Requests() const;

    // "HTTP/1.1 <status> X\r\n" + headers + "Content-Length" (unless given) +
    // "Connection: close" + body.
    static std::string Reply(int status, const std::string& body,
                             const std::vector<std::string>& headers = {});

private:
    void Run();
    void Serve(int fd);

    Responder responder_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace testserver
