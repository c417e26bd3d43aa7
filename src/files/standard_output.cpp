#include "standard_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

#include "memory.hpp"
#include "record/utf8.hpp"

namespace {

// The reason of the first failed write, for the message at exit.
int firstError = 0;

bool isOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

void reportWriteError(int error)
{
    printMessage("write error: %s", std::strerror(error));
}

constexpr char PREFIX[] = "torvik: ";
constexpr std::size_t PREFIX_LENGTH = sizeof PREFIX - 1;
// A message of up to this many bytes needs no memory from the heap.
constexpr std::size_t SMALL_MESSAGE = 1024;

// How many bytes of `c` pass as they are: 0 when the first must show as
// \xNN. A C1 control (U+0080 to U+009F) is well-formed UTF-8, yet some
// terminals act on it as on ESC and a letter.
int passingBytes(const unsigned char* c)
{
    const int n = utf8SequenceLength(c);
    if (n == 1 && (*c < 0x20 || *c == 0x7F))
        return 0;
    if (n == 2 && c[0] == 0xC2 && c[1] < 0xA0)
        return 0;
    return n;
}

// Writes the quoted form of `text` into `out`, which holds 4 bytes per byte
// of text; returns the length written.
std::size_t quote(const char* text, char* out)
{
    static const char HEX[] = "0123456789ABCDEF";
    const unsigned char* c = reinterpret_cast<const unsigned char*>(text);
    std::size_t used = 0;
    while (*c) {
        const int n = passingBytes(c);
        if (n == 0) {
            out[used++] = '\\';
            out[used++] = 'x';
            out[used++] = HEX[*c >> 4];
            out[used++] = HEX[*c & 0xF];
            ++c;
        } else {
            std::memcpy(out + used, c, static_cast<std::size_t>(n));
            used += static_cast<std::size_t>(n);
            c += n;
        }
    }
    return used;
}

}  // namespace

bool checkStandardDescriptors()
{
    if (!isOpen(STDOUT_FILENO)) {
        reportWriteError(EBADF);
        return false;
    }
    // The lowest free number is the closed one, so open() fills it.
    for (int fd : {STDIN_FILENO, STDERR_FILENO}) {
        if (!isOpen(fd)) {
            const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (null >= 0 && null != fd) {
                dup2(null, fd);
                close(null);
            }
        }
    }
    return true;
}

bool standardOutputFailed()
{
    if (!std::ferror(stdout))
        return false;
    if (!firstError)
        firstError = errno ? errno : EIO;
    return true;
}

bool closeStandardOutput()
{
    // errno may belong to whatever ran since the failed write (a file
    // written after the output, say). The reason is one a loop took right
    // after its write, else that of this flush of the rest, which fails as
    // the earlier writes did; only where nothing is left, errno as it is.
    const int lastError = errno;
    const bool hadError = std::ferror(stdout) != 0;
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    int error = flushFailed ? errno : 0;
    const bool closeFailed = std::fclose(stdout) != 0;
    if (!error && closeFailed)
        error = errno;
    if (!hadError && !flushFailed && !closeFailed)
        return true;
    if (!error)
        error = hadError && lastError ? lastError : EIO;
    reportWriteError(firstError ? firstError : error);
    return false;
}

void printMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    printMessageV(format, args);
    va_end(args);
}

bool fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    printMessageV(format, args);
    va_end(args);
    return false;
}

void printMessageV(const char* format, va_list args)
{
    const int savedErrno = errno;
    va_list again;
    va_copy(again, args);
    char small[SMALL_MESSAGE];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    char* text = small;
    char* large = nullptr;
    if (length >= static_cast<int>(sizeof small)) {
        // An argument of any length is shown whole while memory lasts.
        large = static_cast<char*>(allocateMemory(static_cast<std::size_t>(length) + 1));
        if (large) {
            std::vsnprintf(large, static_cast<std::size_t>(length) + 1, format, again);
            text = large;
        }
    }
    va_end(again);
    // A message that cannot be formatted still says something: its format.
    if (length < 0)
        std::snprintf(small, sizeof small, "%s", format);
    const std::size_t textLength = std::strlen(text);
    char quotedSmall[PREFIX_LENGTH + 4 * SMALL_MESSAGE + 1];
    char* line = quotedSmall;
    char* quotedLarge = nullptr;
    if (textLength >= SMALL_MESSAGE) {
        quotedLarge = static_cast<char*>(allocateMemory(PREFIX_LENGTH + 4 * textLength + 1));
        if (quotedLarge)
            line = quotedLarge;
        else
            text[SMALL_MESSAGE - 1] = '\0';  // the start of it, rather than nothing
    }
    std::memcpy(line, PREFIX, PREFIX_LENGTH);
    std::size_t used = PREFIX_LENGTH + quote(text, line + PREFIX_LENGTH);
    line[used++] = '\n';
    // Standard error is unbuffered: one write, which cannot interleave.
    std::fwrite(line, 1, used, stderr);
    std::free(quotedLarge);
    std::free(large);
    errno = savedErrno;
}
