// Turns the address text of a connect into the endpoints to try, the way the
// client's connect does for every server: a numeric address as it stands,
// any other text (a host name) through the system's name lookup, which is
// bounded by a deadline (a lookup that hangs is left behind, never waited
// for).
#pragma once

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vnet {

class AddressResolver {
public:
    using tcp = asio::ip::tcp;

    struct Result {
        std::vector<tcp::endpoint> endpoints;  // in the order to try; empty on failure
        std::string error;                     // why none was found
    };

    // Fails for a port outside 1 to 65535, an empty text, a name that the
    // lookup does not know, and a lookup that has not answered by `deadline`.
    static Result Resolve(const std::string& address, int port,
                          std::chrono::steady_clock::time_point deadline);

    // The name lookup itself (the system's by default); tests put in one that
    // hangs or fails. Returns the previous one.
    using Lookup = std::function<Result(const std::string& name, int port)>;
    static Lookup SetLookup(Lookup lookup);
    static Result SystemLookup(const std::string& name, int port);
};

}  // namespace vnet
