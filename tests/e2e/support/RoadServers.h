// The local servers' roles for the road, scripted by the road's scenarios:
// the game role, and the version and login roles in front of it.
#pragma once

#include <vector>

#include "tests/e2e/support/RoadScenarios.h"
#include "testserver/TestServer.h"

namespace e2e {

testserver::TcpRoleOptions GameRole(const RoadSetup& setup);
// The version and login roles; the login server's list names `setup.gamePort`.
std::vector<testserver::TcpRoleOptions> FrontRoles(const RoadSetup& setup);

}  // namespace e2e
