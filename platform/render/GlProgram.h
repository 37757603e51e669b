#pragma once

#include <cstdint>
#include <string>

namespace maskfire {

// A linked vertex + fragment program. Uniform locations are looked up once by the caller.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` holding the compiler's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;
    uint32_t Id() const { return _program; }

private:
    uint32_t _program = 0;
};

} // namespace maskfire
