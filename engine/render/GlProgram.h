#pragma once

#include <string>
#include <string_view>

namespace qm {

// A linked GLSL program. Needs a current GL context; GL names are kept as plain integers so
// this header stays free of GL headers.
class GlProgram {
public:
    // Compiles and links; throws std::runtime_error with the driver's log (naming `label`).
    GlProgram(std::string_view label, const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such active uniform.
    int Uniform(const char* name) const;
    unsigned id() const { return program; }

private:
    unsigned program = 0;
};

}  // namespace qm
