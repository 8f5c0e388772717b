// The connection classes' few log outlets, kept in one place so tests can
// capture them and the library logger can be swapped in behind them.
#pragma once

#include <functional>
#include <string>

namespace vnet {

enum class SocketLogLevel { Normal = 0, Warning = 1, Error = 2 };

namespace socketlog {

// Level lines (connection started, disconnects, failures).
void Write(SocketLogLevel level, const std::string& message);
// One line appended to the flood log file "RiskedPacketLogs.log".
void Risked(const std::string& line);

// Test hooks: receive every line instead of (not besides) the normal outlet.
using LevelSink = std::function<void(SocketLogLevel, const std::string&)>;
using LineSink = std::function<void(const std::string&)>;
LevelSink SetLevelSink(LevelSink sink);
LineSink SetRiskedSink(LineSink sink);

}  // namespace socketlog
}  // namespace vnet
