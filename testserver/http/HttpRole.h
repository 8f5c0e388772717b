#pragma once
// The local HTTP server as one role of the test servers, started and stopped
// with the version, login and game roles.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testserver/Role.h"
#include "testserver/http/HttpServer.h"

namespace testserver {

class HttpRole : public Role {
public:
    // `options.host` is replaced by the bind address given to Start; the
    // scenario files' canned replies are loaded before it listens.
    explicit HttpRole(HttpServerOptions options, std::vector<std::filesystem::path> scenarioFiles = {},
                      std::string name = "http");

    const std::string& Name() const override { return name_; }
    void Start(const std::string& bindAddress) override;
    void Stop() override;
    std::uint16_t Port() const override { return server_ ? server_->Port() : 0; }

    // Null before Start.
    HttpServer* Server() const { return server_.get(); }

private:
    HttpServerOptions options_;
    std::vector<std::filesystem::path> scenarioFiles_;
    std::string name_;
    std::unique_ptr<HttpServer> server_;
};

}  // namespace testserver
