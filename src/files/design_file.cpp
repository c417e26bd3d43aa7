#include "design_file.hpp"

#include <cerrno>
#include <cstdarg>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atomic_file.hpp"
#include "material/materials.hpp"
#include "memory.hpp"
#include "record/fields.hpp"
#include "record/number_text.hpp"
#include "standard_output.hpp"

#ifndef TORVIK_VERSION
#define TORVIK_VERSION "0"
#endif

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool failLine(const char* path, long line, const char* what, ...) __attribute__((format(printf, 3, 4)));

bool failLine(const char* path, long line, const char* what, ...)
{
    char text[DESIGN_LINE_MAX + 256];  // room for a whole line quoted in it
    va_list args;
    va_start(args, what);
    std::vsnprintf(text, sizeof text, what, args);
    va_end(args);
    printMessage("%s:%ld: %s", path, line, text);
    return false;
}

bool failFile(const char* path, const char* reason)
{
    printMessage("%s: %s", path, reason);
    return false;
}

bool failRead(const char* path, int error)
{
    printMessage("%s: cannot read: %s", path, std::strerror(error));
    return false;
}

// Regular files and pipes (--load /dev/stdin); a directory or a device is
// refused by its kind, before a read could block or never end.
bool failUnlessReadableKind(const char* path, const struct stat& st)
{
    if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))
        return true;
    if (S_ISDIR(st.st_mode))
        return failRead(path, EISDIR);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return failFile(path, "cannot read: a device, not a file or a pipe");
    return failFile(path, "cannot read: not a file or a pipe");
}

bool failTooLarge(const char* path)
{
    printMessage("%s: file too large (more than %ld bytes)", path, static_cast<long>(DESIGN_FILE_MAX));
    return false;
}

// The whole file into `text` (NUL-terminated, which a line may hold as well,
// hence `length`). False after one message; then `text` is null.
bool readWholeFile(const char* path, char*& text, std::size_t& length)
{
    text = nullptr;
    length = 0;
    struct stat st {};
    if (stat(path, &st) == 0 && !failUnlessReadableKind(path, st))
        return false;
    const int fd = open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failRead(path, errno);
    // The file opened may not be the one looked at.
    bool ok = fstat(fd, &st) == 0 ? failUnlessReadableKind(path, st) : failRead(path, errno);
    if (ok && S_ISREG(st.st_mode) && st.st_size > static_cast<off_t>(DESIGN_FILE_MAX))
        ok = failTooLarge(path);
    // A regular file's size is known, with room to see its end; a pipe's
    // buffer grows as it fills. One byte more than the cap tells a file that
    // is too large.
    constexpr std::size_t MOST = DESIGN_FILE_MAX + 2;
    std::size_t capacity = S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 2 : 4096;
    if (ok && !(text = static_cast<char*>(allocateMemory(capacity))))
        ok = failRead(path, ENOMEM);
    while (ok) {
        if (length > DESIGN_FILE_MAX) {
            ok = failTooLarge(path);
            break;
        }
        if (length + 1 == capacity) {
            const std::size_t larger = capacity < MOST / 2 ? capacity * 2 : MOST;
            char* grown = static_cast<char*>(resizeMemory(text, larger));
            if (!grown) {
                ok = failRead(path, ENOMEM);
                break;
            }
            text = grown;
            capacity = larger;
        }
        const ssize_t n = read(fd, text + length, capacity - 1 - length);
        if (n > 0)
            length += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            ok = failRead(path, errno);
    }
    close(fd);
    if (!ok) {
        std::free(text);
        text = nullptr;
        return false;
    }
    text[length] = '\0';
    return true;
}

struct Span {
    const char* text;
    std::size_t length;
};

std::size_t skipBlanks(const char* s, std::size_t i, std::size_t n)
{
    while (i < n && isBlank(s[i]))
        ++i;
    return i;
}

// Splits "NAME = VALUE  # comment", where VALUE may be a TOML basic string
// "TEXT" (then `quoted` and the value is TEXT, without escapes); false when
// the line has another shape.
bool splitLine(const char* s, std::size_t n, Span& name, Span& value, bool& quoted)
{
    std::size_t i = skipBlanks(s, 0, n);
    const std::size_t nameStart = i;
    while (i < n && !isBlank(s[i]) && s[i] != '=' && s[i] != '#')
        ++i;
    name = {s + nameStart, i - nameStart};
    i = skipBlanks(s, i, n);
    if (name.length == 0 || i == n || s[i] != '=')
        return false;
    i = skipBlanks(s, i + 1, n);
    quoted = i < n && s[i] == '"';
    if (quoted) {
        const std::size_t textStart = ++i;
        while (i < n && s[i] != '"' && s[i] != '\\')
            ++i;
        if (i == n || s[i] != '"')
            return false;  // unterminated, or an escape sequence
        value = {s + textStart, i - textStart};
        i = skipBlanks(s, i + 1, n);
        return i == n || s[i] == '#';
    }
    const std::size_t valueStart = i;
    while (i < n && !isBlank(s[i]) && s[i] != '#')
        ++i;
    value = {s + valueStart, i - valueStart};
    i = skipBlanks(s, i, n);
    return value.length > 0 && (i == n || s[i] == '#');
}

// Where `seen` keeps the line of the three material names, after the fields.
int materialSeenIndex(MaterialTarget target)
{
    return FIELD_COUNT + static_cast<int>(target);
}

// A line material1 = "TEXT": applied like --set material1=TEXT.
bool applyMaterialLine(const char* path, long line, Span name, Span value, bool quoted, MaterialTarget target,
                       GearSet& g, long* seen)
{
    const int index = materialSeenIndex(target);
    if (seen[index])
        return failLine(path, line, "%.*s is given twice (first in line %ld)", static_cast<int>(name.length),
                        name.text, seen[index]);
    seen[index] = line;
    if (!quoted)
        return failLine(path, line, "%.*s takes a text in double quotes, such as \"Eh:MQ:60HRC\"",
                        static_cast<int>(name.length), name.text);
    char why[256];
    if (!applyMaterialText(g, target, value.text, value.length, why, sizeof why))
        return failLine(path, line, "%.*s: %s", static_cast<int>(name.length), name.text, why);
    return true;
}

// A name that is no input field: a result said to be one; else, since a
// file takes field names only, the field meant by a wrong case, a screen
// label or a slip as a suggestion.
bool failUnknownName(const char* path, long line, Span name, const Field* f)
{
    const int shown = static_cast<int>(name.length);
    if (f && f->kind == FieldKind::Result)
        return failLine(path, line, "%s is a result, not an input", f->name);
    bool ambiguous = false;
    const Field* byAlias = findFieldOrAlias(name.text, name.length, ambiguous);
    if (byAlias && byAlias->kind == FieldKind::Result)
        return failLine(path, line, "%.*s (%s) is a result, not an input", shown, name.text, byAlias->name);
    if (const Field* guess = nearestField(name.text, name.length, false))
        return failLine(path, line, "unknown input field '%.*s' (did you mean %s?)", shown, name.text, guess->name);
    return failLine(path, line, "unknown input field '%.*s'", shown, name.text);
}

// One line into `g`; `seen` marks the fields given so far with their line.
bool applyLine(const char* path, long line, const char* s, std::size_t n, GearSet& g, long* seen)
{
    const std::size_t first = skipBlanks(s, 0, n);
    if (first == n || s[first] == '#')
        return true;  // blank or comment
    if (std::memchr(s, '\0', n))
        return failLine(path, line, "expected NAME = VALUE");
    Span name{}, value{};
    bool quoted = false;
    if (!splitLine(s, n, name, value, quoted))
        return failLine(path, line, "expected NAME = VALUE");
    MaterialTarget target;
    if (isMaterialName(name.text, name.length, target))
        return applyMaterialLine(path, line, name, value, quoted, target, g, seen);
    const Field* f = findField(name.text, name.length);
    if (!f || f->kind != FieldKind::Input)
        return failUnknownName(path, line, name, f);
    if (quoted)
        return failLine(path, line, "%s takes a number, not a text in quotes", f->name);
    const int index = static_cast<int>(f - FIELDS);
    if (seen[index])
        return failLine(path, line, "%s is given twice (first in line %ld)", f->name, seen[index]);
    seen[index] = line;
    double v = 0;
    switch (parseNumberText(value.text, value.length, v, true)) {
    case NumberText::NotANumber:
        return failLine(path, line, "%s: '%.*s' is not a number", f->name, static_cast<int>(value.length),
                        value.text);
    case NumberText::OutOfRange:
        return failLine(path, line, "%s: '%.*s' is out of range", f->name, static_cast<int>(value.length),
                        value.text);
    case NumberText::Ok:
        break;
    }
    if (f->code && !codeInRange(*f, v))
        return failLine(path, line, "%s takes a whole number from %d to %d", f->name, f->lower, f->upper);
    setFieldValue(g, *f, v);
    return true;
}

bool writeDesignTo(std::FILE* out, const void* design)
{
    writeDesign(out, *static_cast<const GearSet*>(design));
    return true;
}

}  // namespace

bool loadDesignFile(const char* path, GearSet& g)
{
    char* text = nullptr;
    std::size_t length = 0;
    if (!readWholeFile(path, text, length))
        return false;
    // Applied to a copy, which replaces the design only when every line
    // applied.
    GearSet loaded = g;
    long seen[MAX_FIELDS + 3] = {};  // the fields, then the three material names
    bool ok = true;
    long line = 0;
    for (std::size_t at = 0; ok && at < length;) {
        ++line;
        const char* end = static_cast<const char*>(std::memchr(text + at, '\n', length - at));
        const std::size_t n = (end ? static_cast<std::size_t>(end - text) : length) - at;
        if (n > DESIGN_LINE_MAX)
            ok = failLine(path, line, "line too long (more than %ld bytes)", static_cast<long>(DESIGN_LINE_MAX));
        else
            ok = applyLine(path, line, text + at, n, loaded, seen);
        at += n + 1;
    }
    std::free(text);
    if (ok)
        g = loaded;
    return ok;
}

void writeDesign(std::FILE* out, const GearSet& g)
{
    std::fprintf(out, "# torvik %s design file: one NAME = VALUE per line.\n", TORVIK_VERSION);
    std::fprintf(out, "# Read it with: torvik --load FILE\n");
    // The materials first, so the fields below hold what the design uses
    // for a reader that ignores these lines, and hand edits below them win.
    for (int gear = 1; gear <= 2; ++gear) {
        const MaterialChoice& m = materialOf(g, gear);
        if (m.type != MATERIAL_NONE)
            std::fprintf(out, "material%d = \"%s\"\n", gear, m.text);
    }
    char number[32];
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const Field& f = FIELDS[i];
        if (f.kind != FieldKind::Input)
            continue;
        if (f.code)
            std::fprintf(out, "%s = %d\n", f.name, g.*f.code);
        else if (std::isnan(g.*f.real) && std::signbit(g.*f.real))
            std::fprintf(out, "%s = -nan\n", f.name);  // read back bit for bit, as TOML allows
        else
            std::fprintf(out, "%s = %s\n", f.name, formatShortest(g.*f.real, number, sizeof number));
    }
}

bool saveDesignFile(const char* path, const GearSet& g)
{
    return writeFileAtomically(path, writeDesignTo, &g) == FileWrite::Written;
}
