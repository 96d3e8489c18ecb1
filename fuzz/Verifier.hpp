#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace causoir {

// A property of the code under fuzzing: when it fails, the fuzzer reports a crash with the
// input that broke it, and this says which property it was.
inline void verifier(bool condition, std::source_location lieu = std::source_location::current()) {
    if (condition)
        return;
    std::fprintf(stderr, "property broken at %s:%u\n", lieu.file_name(), unsigned(lieu.line()));
    std::abort();
}

} // namespace causoir
