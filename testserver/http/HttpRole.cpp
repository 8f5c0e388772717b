#include "testserver/http/HttpRole.h"

namespace testserver {

HttpRole::HttpRole(HttpServerOptions options, std::vector<std::filesystem::path> scenarioFiles,
                   std::string name)
    : options_(std::move(options)), scenarioFiles_(std::move(scenarioFiles)), name_(std::move(name)) {}

void HttpRole::Start(const std::string& bindAddress) {
    if (server_)
        throw HttpServerError(name_ + " role already started");
    HttpServerOptions options = options_;
    options.host = bindAddress;
    auto server = std::make_unique<HttpServer>(options);
    for (const auto& file : scenarioFiles_)
        server->LoadScenario(file);
    server->Start();
    server_ = std::move(server);
}

void HttpRole::Stop() {
    if (server_)
        server_->Stop();
}

}  // namespace testserver
