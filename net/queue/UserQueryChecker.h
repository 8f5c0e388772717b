// Marks keys busy so that two pieces of work for the same key (e.g. two
// database queries for one account) are not queued at once.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace vnet {

class UserQueryChecker {
public:
    // False while key is marked busy; true when free or never seen.
    bool CanSqlQuery(const std::string& key) const;
    void StartQuery(const std::string& key);
    void StopQuery(const std::string& key);

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, bool> _queryChecker;
};

}  // namespace vnet
