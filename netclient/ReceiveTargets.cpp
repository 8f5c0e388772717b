#include "netclient/ReceiveTargets.h"

#include "netclient/LoginEvents.h"

namespace game {

LoginEvents& LoginEvents::Require(const char* target) {
    if (current_ == nullptr) {
        throw TargetMissing(target);
    }
    return *current_;
}

std::map<std::string, ReceiveTargets::Receiver, std::less<>>& ReceiveTargets::Receivers() {
    static std::map<std::string, Receiver, std::less<>> receivers;
    return receivers;
}

std::map<std::string, ReceiveTargets::Call, std::less<>>& ReceiveTargets::Calls() {
    static std::map<std::string, Call, std::less<>> calls;
    return calls;
}

void ReceiveTargets::Install(std::string_view name, Receiver receiver) {
    Receivers()[std::string(name)] = std::move(receiver);
}

void ReceiveTargets::InstallCall(std::string_view name, Call call) {
    Calls()[std::string(name)] = std::move(call);
}

void ReceiveTargets::Remove(std::string_view name) {
    if (auto it = Receivers().find(name); it != Receivers().end()) {
        Receivers().erase(it);
    }
    if (auto it = Calls().find(name); it != Calls().end()) {
        Calls().erase(it);
    }
}

void ReceiveTargets::Clear() {
    Receivers().clear();
    Calls().clear();
}

bool ReceiveTargets::Has(std::string_view name) {
    return Receivers().find(name) != Receivers().end() || Calls().find(name) != Calls().end();
}

void ReceiveTargets::Forward(std::string_view name, vnet::PacketReader& reader) {
    auto it = Receivers().find(name);
    if (it == Receivers().end() || !it->second) {
        // The controller part of the name is the target that is missing.
        throw TargetMissing(std::string(name.substr(0, name.find('.'))));
    }
    // A copy: the receiver may remove itself while it runs.
    Receiver receiver = it->second;
    receiver(reader);
}

bool ReceiveTargets::Run(std::string_view name, const TargetCall& args) {
    auto it = Calls().find(name);
    if (it == Calls().end() || !it->second) {
        return false;
    }
    Call call = it->second;
    call(args);
    return true;
}

}  // namespace game
