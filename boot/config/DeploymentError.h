// A deployment or configuration value that cannot be used.
#pragma once

#include <stdexcept>

namespace game {

class DeploymentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
