// The connection classes' few log outlets, kept in one place so tests can
// capture them and the library logger can be swapped in behind them.
#pragma once

#include <functional>
#include <string>

#include "net/log/VLogger.h"

namespace vnet {

using SocketLogLevel = LogType;

namespace socketlog {

// Level lines (connection started, disconnects, failures), through VLogger.
void Write(SocketLogLevel level, const std::string& message);
// One line appended to the flood log file "RiskedPacketLogs.log".
void Risked(const std::string& line);
// One line appended to a named library log file (for example "ErrorSocket").
void ToFile(const std::string& file, const std::string& line);

// Test hooks: receive every line instead of (not besides) the normal outlet.
using LevelSink = std::function<void(SocketLogLevel, const std::string&)>;
using LineSink = std::function<void(const std::string&)>;
LevelSink SetLevelSink(LevelSink sink);
LineSink SetRiskedSink(LineSink sink);

}  // namespace socketlog
}  // namespace vnet
