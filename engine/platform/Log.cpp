/*
 * Every line goes first to the sink, if one is set, then to stdout or stderr; trace lines are
 * dropped unless tracing is on.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace qm {

namespace {
bool traceOn = false;
void (*sinkFn)(const std::string&) = nullptr;

void Emit(const std::string& line, FILE* stream) {
    if (sinkFn) sinkFn(line);
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    // Flushing each line keeps the lines already written if the process crashes.
    std::fflush(stream);
}
}  // namespace

void Log::Info(const std::string& line) { Emit(line, stdout); }
void Log::Error(const std::string& line) { Emit(line, stderr); }
void Log::Trace(const std::string& line) {
    if (traceOn) Emit("[trace] " + line, stdout);
}
bool Log::tracing() { return traceOn; }
void Log::SetTracing(bool on) { traceOn = on; }
void Log::SetSink(void (*sink)(const std::string&)) { sinkFn = sink; }

}  // namespace qm
