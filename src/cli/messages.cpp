#include "messages.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "record/fields.hpp"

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

const Field* namedInput(const char* option, const char* arg, std::size_t length)
{
    bool ambiguous = false;
    const Field* f = findFieldOrAlias(arg, length, ambiguous);
    if (ambiguous)
        fail("%s '%s': the name means more than one field", option, arg);
    else if (!f || f->kind != FieldKind::Input)
        fail("%s '%s': unknown input field (see --list for the names)", option, arg);
    else
        return f;
    return nullptr;
}
