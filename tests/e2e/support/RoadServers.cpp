#include "tests/e2e/support/RoadServers.h"

namespace e2e {

namespace {
testserver::TcpRoleOptions Role(const char* name, const std::string& scenario) {
    testserver::TcpRoleOptions role;
    role.name = name;
    role.scenario = testserver::Scenario::Parse(scenario, name);
    return role;
}
}  // namespace

testserver::TcpRoleOptions GameRole(const RoadSetup& setup) {
    return Role("game", GameScenario(setup));
}

std::vector<testserver::TcpRoleOptions> FrontRoles(const RoadSetup& setup) {
    return {Role("version", VersionScenario(setup)), Role("login", LoginScenario(setup))};
}

}  // namespace e2e
