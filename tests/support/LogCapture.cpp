/*
 * Redirects the log into a shared list of lines for as long as an object lives.
 */
#include "tests/support/LogCapture.h"

#include "engine/platform/Log.h"

namespace qm::test {

LogCapture::LogCapture(bool tracing) : tracing(tracing) {
    Lines().clear();
    if (tracing) Log::SetTracing(true);
    Log::SetSink([](const std::string& line) { Lines().push_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(nullptr);
    if (tracing) Log::SetTracing(false);
}

std::vector<std::string>& LogCapture::Lines() {
    // The list outlasts a capture and can be read until the next one clears it.
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace qm::test
