#include "messages.hpp"

#include <cstdarg>
#include <cstdio>

bool fail(const char* format, ...)
{
    // One write for the whole line, so it cannot interleave with others.
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "torvik: %s\n", line);
    return false;
}
