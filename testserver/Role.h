// One server of the local test servers (version, login, game, and later
// HTTP), started and stopped together by TestServer and vc-testserver.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class Role {
public:
    virtual ~Role() = default;
    virtual const std::string& Name() const = 0;
    // Listens on bindAddress at the role's port (0 picks a free one);
    // throws with a clear message when it cannot.
    virtual void Start(const std::string& bindAddress) = 0;
    virtual void Stop() = 0;
    virtual uint16_t Port() const = 0;
};

}  // namespace testserver
