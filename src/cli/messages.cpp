#include "messages.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool fail(const char* format, ...)
{
    // One write for the whole line, so it cannot interleave with others;
    // an argument of any length is shown whole.
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    char* text = length >= 0 ? static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1)) : nullptr;
    if (text) {
        std::vsnprintf(text, static_cast<std::size_t>(length) + 1, format, again);
        std::fprintf(stderr, "torvik: %s\n", text);
        std::free(text);
    }
    va_end(again);
    return false;
}
