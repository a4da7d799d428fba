#pragma once

#include <string>

namespace qm {

// The game's own log (stdout) and engine trace lines (stdout, only with --trace).
class Log {
public:
    static void Info(const std::string& line);
    static void Error(const std::string& line);
    static void Trace(const std::string& line);
    static bool tracing();
    static void SetTracing(bool on);
    // Tests capture log lines.
    static void SetSink(void (*sink)(const std::string&));
};

}  // namespace qm
