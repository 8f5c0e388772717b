#include "testserver/http/HttpServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>

namespace testserver {
namespace {

using httplib::Request;
using httplib::Response;
namespace fs = std::filesystem;

constexpr std::size_t kChunk = 256 * 1024;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::uint64_t QueryNumber(const Request& req, const char* name, std::uint64_t fallback, std::uint64_t max) {
    if (!req.has_param(name))
        return fallback;
    try {
        return std::min<std::uint64_t>(std::stoull(req.get_param_value(name)), max);
    } catch (const std::exception&) {
        return fallback;
    }
}

// Keeps a requested name inside the content folder: no absolute names, no
// "..", and no symbolic link that leads out of it.
std::optional<fs::path> ResolveContentFile(const fs::path& root, const std::string& name) {
    if (root.empty() || name.empty())
        return std::nullopt;
    const fs::path rel(name);
    if (rel.is_absolute())
        return std::nullopt;
    for (const auto& part : rel) {
        if (part == ".." || part == ".")
            return std::nullopt;
    }
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec)
        return std::nullopt;
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec)
        return std::nullopt;
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (b != base.end())
        return std::nullopt;
    if (!fs::is_regular_file(full, ec))
        return std::nullopt;
    return full;
}

void WritePattern(httplib::DataSink& sink, std::uint64_t offset, std::size_t length) {
    std::string buf(std::min(length, kChunk), '\0');
    for (std::size_t i = 0; i < buf.size(); ++i)
        buf[i] = static_cast<char>(HttpServer::PatternByte(offset + i));
    sink.write(buf.data(), buf.size());
}

}  // namespace

std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [k, v] : headers) {
        if (EqualsNoCase(k, name))
            return v;
    }
    return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& kv) { return EqualsNoCase(kv.first, name); });
}

std::vector<CannedReply> LoadCannedReplies(const fs::path& scenarioFile) {
    std::ifstream in(scenarioFile, std::ios::binary);
    if (!in)
        throw HttpServerError("cannot read scenario " + scenarioFile.string());
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw HttpServerError(scenarioFile.string() + ": not a JSON object");
    std::vector<CannedReply> replies;
    if (!doc.contains("routes"))
        return replies;
    const auto& routes = doc["routes"];
    if (!routes.is_array())
        throw HttpServerError(scenarioFile.string() + ": \"routes\" is not an array");
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const auto& r = routes[i];
        const std::string where = scenarioFile.string() + ": route " + std::to_string(i);
        if (!r.is_object())
            throw HttpServerError(where + " is not an object");
        CannedReply reply;
        if (!r.contains("path") || !r["path"].is_string() || r["path"].get<std::string>().rfind('/', 0) != 0)
            throw HttpServerError(where + " needs a \"path\" starting with /");
        reply.path = r["path"].get<std::string>();
        if (r.contains("method")) {
            if (!r["method"].is_string())
                throw HttpServerError(where + ": \"method\" is not a text");
            reply.method = r["method"].get<std::string>();
            std::transform(reply.method.begin(), reply.method.end(), reply.method.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        }
        if (r.contains("status")) {
            if (!r["status"].is_number_integer() || r["status"].get<int>() < 100 ||
                r["status"].get<int>() > 599)
                throw HttpServerError(where + ": \"status\" must be 100 to 599");
            reply.status = r["status"].get<int>();
        }
        if (r.contains("json")) {
            reply.body = r["json"].dump();
        } else if (r.contains("text")) {
            if (!r["text"].is_string())
                throw HttpServerError(where + ": \"text\" is not a text");
            reply.body = r["text"].get<std::string>();
            reply.contentType = "text/plain";
        }
        if (r.contains("contentType")) {
            if (!r["contentType"].is_string())
                throw HttpServerError(where + ": \"contentType\" is not a text");
            reply.contentType = r["contentType"].get<std::string>();
        }
        replies.push_back(std::move(reply));
    }
    return replies;
}

std::uint8_t HttpServer::PatternByte(std::uint64_t offset) {
    const std::uint64_t v = offset ^ (offset >> 8) ^ (offset >> 16) ^ (offset >> 24);
    return static_cast<std::uint8_t>(v * 167 + 13);
}

void HttpServer::FillPattern(char* out, std::uint64_t offset, std::size_t length) {
    // Only the low byte of the mix matters, and within one aligned run of 256
    // bytes the higher bytes' share is constant.
    static const auto table = [] {
        std::array<char, 256> t{};
        for (unsigned i = 0; i < 256; ++i)
            t[i] = static_cast<char>(static_cast<std::uint8_t>(i * 167 + 13));
        return t;
    }();
    std::size_t i = 0;
    while (i < length) {
        const std::uint64_t at = offset + i;
        const unsigned high = static_cast<unsigned>(((at >> 8) ^ (at >> 16) ^ (at >> 24)) & 0xFF);
        const std::size_t run = std::min<std::size_t>(length - i, 256 - (at & 0xFF));
        unsigned low = static_cast<unsigned>(at & 0xFF);
        for (std::size_t k = 0; k < run; ++k, ++low)
            out[i + k] = table[(low ^ high) & 0xFF];
        i += run;
    }
}

HttpServer::HttpServer(HttpServerOptions options) : options_(std::move(options)) {}

HttpServer::~HttpServer() {
    Stop();
}

std::string HttpServer::BaseUrl() const {
    return std::string(options_.tls ? "https://" : "http://") + options_.host + ":" + std::to_string(port_);
}

void HttpServer::AddCannedReply(CannedReply reply) {
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(reply.method, reply.path);
    canned_[key] = std::move(reply);
}

void HttpServer::LoadScenario(const fs::path& scenarioFile) {
    for (auto& reply : LoadCannedReplies(scenarioFile))
        AddCannedReply(std::move(reply));
}

std::vector<RecordedRequest> HttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t HttpServer::CountRequests(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                  [&](const RecordedRequest& r) { return r.path == path; }));
}

void HttpServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void HttpServer::Record(const RecordedRequest& request) {
    if (!options_.recordRequests)
        return;
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
}

bool HttpServer::WaitStopping(int milliseconds) {
    std::unique_lock lock(mutex_);
    return stopCv_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

void HttpServer::Start() {
    if (server_)
        throw HttpServerError("HTTP server already started");
    if (options_.tls) {
        auto ssl = std::make_unique<httplib::SSLServer>(options_.tls->certFile.c_str(),
                                                        options_.tls->keyFile.c_str());
        if (!ssl->is_valid())
            throw HttpServerError("cannot load TLS identity " + options_.tls->certFile.string());
        server_ = std::move(ssl);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *server_;
    // Clients open many connections at once (ranged downloads); idle keep-alive
    // connections must not hold every worker.
    s.new_task_queue = [] { return new httplib::ThreadPool(64); };
    s.set_keep_alive_timeout(1);
    s.set_read_timeout(5);
    s.set_write_timeout(5);
    // The library's default also sets SO_REUSEPORT, which would let a second
    // server share a busy port silently.
    s.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    auto record = [this](const Request& req) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        for (const auto& [k, v] : req.headers)
            r.headers.emplace(k, v);
        Record(r);
    };

    s.Get(R"(/StandaloneWindows/(.+))", [this, record](const Request& req, Response& res) {
        record(req);
        const auto file = ResolveContentFile(options_.contentDir, req.matches[1].str());
        if (!file) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        std::error_code ec;
        const auto size = fs::file_size(*file, ec);
        auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
        if (ec || !*in) {
            res.status = 500;
            res.set_content("cannot read", "text/plain");
            return;
        }
        if (size == 0) {
            res.set_content("", "application/octet-stream");
            return;
        }
        res.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                                 [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     std::string buf(std::min(length, kChunk), '\0');
                                     in->clear();
                                     in->seekg(static_cast<std::streamoff>(offset));
                                     in->read(buf.data(), static_cast<std::streamsize>(buf.size()));
                                     const auto got = in->gcount();
                                     if (got <= 0)
                                         return false;
                                     sink.write(buf.data(), static_cast<std::size_t>(got));
                                     return true;
                                 });
    });

    auto status = [record](const Request& req, Response& res) {
        record(req);
        int code = 400;
        try {
            code = std::stoi(req.matches[1].str());
        } catch (const std::exception&) {
        }
        if (code < 200 || code > 599)
            code = 400;
        res.status = code;
        res.set_content(nlohmann::json{{"status", code}, {"error", "status route"}}.dump(),
                        "application/json");
    };
    s.Get(R"(/status/(\d+))", status);
    s.Post(R"(/status/(\d+))", status);

    s.Get("/slow", [this, record](const Request& req, Response& res) {
        record(req);
        const auto ms = QueryNumber(req, "ms", 1000, 30000);
        if (WaitStopping(static_cast<int>(ms))) {
            res.status = 503;
            return;
        }
        res.set_content("slow reply", "text/plain");
    });

    // Declares a length and closes the connection after half of it.
    s.Get("/truncated", [record](const Request& req, Response& res) {
        record(req);
        const auto length = QueryNumber(req, "length", 1000, 64ull << 20);
        const auto half = length / 2;
        res.set_content_provider(static_cast<std::size_t>(length), "application/octet-stream",
                                 [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset >= half)
                                         return false;
                                     WritePattern(sink, offset, static_cast<std::size_t>(half - offset));
                                     return true;
                                 });
    });

    // Chunked: the reply states no length.
    s.Get("/nolength", [record](const Request& req, Response& res) {
        record(req);
        const auto size = QueryNumber(req, "size", 100000, 64ull << 20);
        res.set_chunked_content_provider(
            "application/octet-stream", [size](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                WritePattern(sink, offset, static_cast<std::size_t>(size - offset));
                return true;
            });
    });

    // Generated file; ranges and HEAD are answered by the library.
    s.Get("/large", [this, record](const Request& req, Response& res) {
        record(req);
        const auto size = QueryNumber(req, "size", options_.largeFileSize, 1ull << 32);
        if (size == 0) {
            res.set_content("", "application/octet-stream");
            return;
        }
        res.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                                 [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     WritePattern(sink, offset, length);
                                     return true;
                                 });
    });

    // Returns what it was sent, so clients can check their request line, headers and body.
    auto echo = [record](const Request& req, Response& res) {
        record(req);
        nlohmann::json headers = nlohmann::json::object();
        for (const auto& [k, v] : req.headers)
            headers[k] = v;
        nlohmann::json out{{"method", req.method},
                           {"body", req.body},
                           {"hasContentType", req.has_header("Content-Type")},
                           {"contentType", req.get_header_value("Content-Type")},
                           {"headers", headers}};
        // Multipart bodies arrive parsed; report each named part's text.
        nlohmann::json form = nlohmann::json::object();
        for (const auto& [name, part] : req.files)
            form[name] = part.content;
        out["form"] = form;
        res.set_content(out.dump(), "application/json");
    };
    s.Get("/echo", echo);
    s.Post("/echo", echo);
    s.Put("/echo", echo);

    auto canned = [this, record](const Request& req, Response& res) {
        record(req);
        std::optional<CannedReply> reply;
        {
            std::lock_guard lock(mutex_);
            const std::string method = req.method == "HEAD" ? "GET" : req.method;
            auto it = canned_.find({method, req.path});
            if (it != canned_.end())
                reply = it->second;
        }
        if (!reply) {
            res.status = 404;
            res.set_content(nlohmann::json{{"error", "no route"}, {"path", req.path}}.dump(),
                            "application/json");
            return;
        }
        res.status = reply->status;
        res.set_content(reply->body, reply->contentType);
    };
    s.Get(".*", canned);
    s.Post(".*", canned);
    s.Put(".*", canned);
    s.Delete(".*", canned);
    s.Patch(".*", canned);

    s.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("handler failed", "text/plain");
    });

    int port = -1;
    if (options_.port == 0) {
        port = s.bind_to_any_port(options_.host);
    } else if (s.bind_to_port(options_.host, options_.port)) {
        port = options_.port;
    }
    if (port <= 0) {
        server_.reset();
        throw HttpServerError("cannot bind " + options_.host + ":" + std::to_string(options_.port));
    }
    port_ = static_cast<std::uint16_t>(port);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The listening socket is bound already, so connects queue up even before
    // the loop runs; waiting for it only keeps Stop() from racing the start.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    if (server_)
        server_->stop();
    if (thread_.joinable())
        thread_.join();
}

}  // namespace testserver
