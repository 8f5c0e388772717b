#include "testserver/http/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "testserver/http/HttpServer.h"

namespace testserver {
namespace {

// The Content-Length of a request head, 0 when absent or unreadable.
std::size_t BodyLength(const std::string& head) {
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto pos = lower.find("\r\ncontent-length:");
    if (pos == std::string::npos)
        return 0;
    try {
        return std::min<std::size_t>(std::stoul(lower.substr(pos + 17)), 16u << 20);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

RawHttpServer::RawHttpServer(Responder responder) : responder_(std::move(responder)) {}

RawHttpServer::~RawHttpServer() {
    Stop();
}

std::string RawHttpServer::Reply(int status, const std::string& body,
                                 const std::vector<std::string>& headers) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\n";
    bool hasLength = false;
    for (const auto& h : headers) {
        out += h + "\r\n";
        std::string lower(h.substr(0, 15));
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        hasLength = hasLength || lower == "content-length:";
    }
    if (!hasLength)
        out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out + body;
}

void RawHttpServer::Start() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd_, 128) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (listenFd_ >= 0)
            close(listenFd_);
        listenFd_ = -1;
        throw HttpServerError("raw HTTP server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

void RawHttpServer::Stop() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        close(listenFd_);
    listenFd_ = -1;
}

std::vector<std::string> RawHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void RawHttpServer::Run() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        Serve(fd);
        close(fd);
    }
}

void RawHttpServer::Serve(int fd) {
    std::string request;
    char buf[16384];
    std::size_t headEnd = std::string::npos;
    std::size_t want = 0;
    for (int idle = 0; idle < 100 && !stopping_;) {
        if (headEnd != std::string::npos && request.size() >= want)
            break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) {
            ++idle;
            continue;
        }
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        request.append(buf, static_cast<std::size_t>(n));
        if (headEnd == std::string::npos && (headEnd = request.find("\r\n\r\n")) != std::string::npos)
            want = headEnd + 4 + BodyLength(request.substr(0, headEnd + 2));
    }
    if (headEnd == std::string::npos)
        return;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const std::string reply = responder_(request);
    std::size_t sent = 0;
    while (sent < reply.size()) {
        const ssize_t n = send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
    shutdown(fd, SHUT_WR);
}

}  // namespace testserver
