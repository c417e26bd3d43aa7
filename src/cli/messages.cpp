#include "messages.hpp"

#include <cstdarg>
#include <cstring>

#include <strings.h>
#include <sys/stat.h>

#include "files/standard_output.hpp"
#include "record/fields.hpp"

namespace {

bool sameName(const char* name, const char* text, std::size_t length)
{
    return std::strlen(name) == length && std::memcmp(name, text, length) == 0;
}

}  // namespace

const Field* namedInput(const char* option, const char* arg, std::size_t length)
{
    bool ambiguous = false;
    const Field* f = findFieldOrAlias(arg, length, ambiguous);
    const int shown = static_cast<int>(length);
    if (ambiguous) {
        fail("%s '%s': the name means more than one field", option, arg);
    } else if (f && f->kind == FieldKind::Input) {
        return f;
    } else if (f && f->kind == FieldKind::Result) {
        // A result shown on a page, by name or by the label it shows under.
        if (sameName(f->name, arg, length))
            fail("%s '%s': %s is a result, not an input (see --list for the names)", option, arg, f->name);
        else
            fail("%s '%s': %.*s (%s) is a result, not an input (see --list for the names)", option, arg, shown, arg,
                 f->name);
    } else if (const Field* guess = nearestField(arg, length, false)) {
        fail("%s '%s': unknown input field '%.*s' (did you mean %s?)", option, arg, shown, arg, guess->name);
    } else {
        fail("%s '%s': unknown input field '%.*s' (see --list for the names)", option, arg, shown, arg);
    }
    return nullptr;
}

bool checkOutputName(const char* option, const char* path, const char* kind, const char* const* endings,
                     int endingCount, const char* hint)
{
    struct stat st {};
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode))
        return fail("%s '%s': a folder; give the name of the %s file to write", option, path, kind);
    // The last part of the path: the ending alone names no file.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const std::size_t length = std::strlen(name);
    for (int i = 0; i < endingCount; ++i) {
        const std::size_t n = std::strlen(endings[i]);
        if (length > n && strcasecmp(name + length - n, endings[i]) == 0)
            return true;
    }
    return fail("%s '%s': the output is %s; give a name ending in %s (%s)", option, path, kind, endings[0], hint);
}

bool checkSvgName(const char* option, const char* path)
{
    const char* const endings[] = {".svg"};
    return checkOutputName(option, path, "SVG", endings, 1, "rsvg-convert makes PNG or PDF of it");
}

bool checkHtmlName(const char* path)
{
    const char* const endings[] = {".html", ".htm"};
    return checkOutputName("--html", path, "HTML", endings, 2, "a browser prints it as PDF");
}
