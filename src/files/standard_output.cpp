#include "standard_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The reason of the first failed write, for the message at exit.
int firstError = 0;

bool isOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

void reportWriteError(int error)
{
    std::fprintf(stderr, "torvik: write error: %s\n", std::strerror(error));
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
    const bool hadError = standardOutputFailed();
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    int error = flushFailed ? errno : 0;
    const bool closeFailed = std::fclose(stdout) != 0;
    if (!error && closeFailed)
        error = errno;
    if (!hadError && !flushFailed && !closeFailed)
        return true;
    reportWriteError(firstError ? firstError : (error ? error : EIO));
    return false;
}
