#pragma once

#include <string>
#include <vector>

namespace qm::test {

// While alive, the game's log lines (and trace lines, when asked for) are kept in Lines()
// instead of printed. One at a time: the log has a single sink.
class LogCapture {
public:
    explicit LogCapture(bool tracing = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& Lines();

private:
    bool tracing;
};

}  // namespace qm::test
