// The command line of vc-testserver, read into the options of the servers it
// starts. Kept apart from main so what each argument does can be tested.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "testserver/TestServer.h"
#include "testserver/http/HttpServer.h"

namespace testserver {

class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ServerArguments {
    bool help = false;
    // Payloads are written to options.recordFile only with --record; the
    // process keeps none in memory, since nothing reads them back.
    TestServerOptions options;
    std::filesystem::path networkConfig;
    bool httpEnabled = false;
    HttpServerOptions http;
    std::vector<std::filesystem::path> httpScenarios;

    // Throws ArgumentError naming the argument at fault.
    static ServerArguments Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace testserver
