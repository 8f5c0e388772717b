#include "net/queue/UserQueryChecker.h"

namespace vnet {

bool UserQueryChecker::CanSqlQuery(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto it = _queryChecker.find(key);
    return it == _queryChecker.end() || !it->second;
}

void UserQueryChecker::StartQuery(const std::string& key) {
    std::lock_guard lock(mutex_);
    _queryChecker[key] = true;
}

void UserQueryChecker::StopQuery(const std::string& key) {
    std::lock_guard lock(mutex_);
    _queryChecker[key] = false;
}

}  // namespace vnet
