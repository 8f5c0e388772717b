#include "net/socket/AddressResolver.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vnet {
namespace {

// Shared with the lookup's thread, which may outlive the caller's wait.
struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<AddressResolver::Result> result;
};

std::mutex& LookupMutex() {
    static std::mutex m;
    return m;
}

AddressResolver::Lookup& LookupSlot() {
    static AddressResolver::Lookup lookup;
    return lookup;
}

}  // namespace

AddressResolver::Lookup AddressResolver::SetLookup(Lookup lookup) {
    std::lock_guard lock(LookupMutex());
    return std::exchange(LookupSlot(), std::move(lookup));
}

AddressResolver::Result AddressResolver::SystemLookup(const std::string& name, int port) {
    Result r;
    try {
        asio::io_context io;
        tcp::resolver resolver(io);
        for (const auto& entry : resolver.resolve(name, std::to_string(port))) {
            r.endpoints.push_back(entry.endpoint());
        }
        if (r.endpoints.empty()) {
            r.error = "no address for " + name;
        }
    } catch (const std::exception& e) {
        r.error = "name lookup of " + name + " failed: " + e.what();
    }
    return r;
}

AddressResolver::Result AddressResolver::Resolve(const std::string& address, int port,
                                                 std::chrono::steady_clock::time_point deadline) {
    Result out;
    if (port <= 0 || port > 65535) {
        out.error = "port out of range: " + std::to_string(port);
        return out;
    }
    if (address.empty()) {
        out.error = "no address";
        return out;
    }
    asio::error_code ec;
    const asio::ip::address numeric = asio::ip::make_address(address, ec);
    if (!ec) {
        out.endpoints.emplace_back(numeric, static_cast<unsigned short>(port));
        return out;
    }

    Lookup lookup;
    {
        std::lock_guard lock(LookupMutex());
        lookup = LookupSlot();
    }
    if (!lookup) {
        lookup = &SystemLookup;
    }
    auto pending = std::make_shared<Pending>();
    try {
        std::thread([pending, lookup, address, port] {
            Result r = lookup(address, port);
            std::lock_guard lock(pending->mutex);
            pending->result = std::move(r);
            pending->done.notify_all();
        }).detach();
    } catch (const std::exception& e) {
        out.error = std::string("name lookup could not start: ") + e.what();
        return out;
    }
    std::unique_lock lock(pending->mutex);
    if (!pending->done.wait_until(lock, deadline, [&] { return pending->result.has_value(); })) {
        out.error = "name lookup of " + address + " timed out";
        return out;
    }
    return std::move(*pending->result);
}

}  // namespace vnet
