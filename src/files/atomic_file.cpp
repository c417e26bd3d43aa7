#include "atomic_file.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ending_signals.hpp"
#include "memory.hpp"
#include "standard_output.hpp"

namespace {

constexpr int MAX_LINK_DEPTH = 40;  // as the kernel's own limit on link chains
// Appended to the target's name; mkstemp fills in the X.
constexpr char TEMPORARY_SUFFIX[] = ".torvik-tmp-XXXXXX";
constexpr double MAX_PAUSE_SECONDS = 3600;

// The messages; false, so that a check can return them.
bool failFile(const char* path, int error)
{
    printMessage("cannot write %s: %s", path, std::strerror(error));
    return false;
}

bool failOwner(const char* path, const struct stat& st)
{
    printMessage("cannot write %s: replacing it would change its owner or group (%ld:%ld)", path,
                 static_cast<long>(st.st_uid), static_cast<long>(st.st_gid));
    return false;
}

// The file a path finally names: symbolic links followed, also a dangling
// one, so that the link stays and its target gets the new content.
bool resolveLinks(const char* path, char (&resolved)[PATH_MAX])
{
    if (std::strlen(path) >= sizeof resolved) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::strcpy(resolved, path);
    for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
        struct stat st {};
        if (lstat(resolved, &st) != 0 || !S_ISLNK(st.st_mode))
            return true;  // not there yet, or no link: this is the file
        char target[PATH_MAX];
        ssize_t n = readlink(resolved, target, sizeof target - 1);
        if (n < 0)
            return false;
        target[n] = '\0';
        if (target[0] == '/') {
            std::strcpy(resolved, target);
        } else {
            // relative to the folder that holds the link
            char* slash = std::strrchr(resolved, '/');
            const std::size_t folder = slash ? static_cast<std::size_t>(slash - resolved) + 1 : 0;
            if (folder + static_cast<std::size_t>(n) >= sizeof resolved) {
                errno = ENAMETOOLONG;
                return false;
            }
            std::memcpy(resolved + folder, target, static_cast<std::size_t>(n) + 1);
        }
    }
    errno = ELOOP;
    return false;
}

// The folder that holds `file`, and the file's name in it.
const char* splitFolder(const char* file, char (&folder)[PATH_MAX])
{
    std::strcpy(folder, file);
    char* slash = std::strrchr(folder, '/');
    if (!slash) {
        std::strcpy(folder, ".");
        return file;
    }
    if (slash == folder)
        slash[1] = '\0';
    else
        *slash = '\0';
    return file + (slash - folder) + 1;
}

// The rename itself reaches the disk with the folder.
void syncFolderOf(const char* file)
{
    char folder[PATH_MAX];
    splitFolder(file, folder);
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether the user may give a file of theirs this group: 1 yes, 0 no, -1
// when the list of the user's groups found no memory.
int inGroup(gid_t gid)
{
    if (getegid() == gid)
        return 1;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return 0;
    gid_t* groups = static_cast<gid_t*>(allocateMemory(sizeof(gid_t) * static_cast<std::size_t>(count)));
    if (!groups)
        return -1;
    const int n = getgroups(count, groups);
    int member = 0;
    for (int i = 0; i < n && !member; ++i)
        member = groups[i] == gid;
    std::free(groups);
    return member;
}

// The file that a write of `path` replaces or creates.
struct Target {
    char path[PATH_MAX];  // symbolic links followed
    bool exists;
    struct stat st;       // when it exists
};

// The rules of the header that can be checked before the temporary file
// exists; false after one message.
bool findWritableTarget(const char* path, Target& t)
{
    if (!resolveLinks(path, t.path))
        return failFile(path, errno);
    t.exists = stat(t.path, &t.st) == 0;
    if (!t.exists && errno != ENOENT)
        return failFile(path, errno);
    if (t.exists) {
        if (S_ISDIR(t.st.st_mode))
            return failFile(path, EISDIR);
        if (!S_ISREG(t.st.st_mode)) {
            printMessage("cannot write %s: not a regular file", path);
            return false;
        }
        // What the user could not write in place is not replaced either.
        if (faccessat(AT_FDCWD, t.path, W_OK, AT_EACCESS) != 0)
            return failFile(path, errno);
        if (t.st.st_nlink > 1) {
            printMessage("cannot write %s: it has %ld hard links, and replacing it would break them", path,
                         static_cast<long>(t.st.st_nlink));
            return false;
        }
        // Only root may give a file away; others may choose among their groups.
        if (geteuid() != 0) {
            const int member = t.st.st_uid == geteuid() ? inGroup(t.st.st_gid) : 0;
            if (member < 0)
                return failFile(path, ENOMEM);
            if (member == 0)
                return failOwner(path, t.st);
        }
    }
    char folder[PATH_MAX];
    splitFolder(t.path, folder);
    if (faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) != 0)
        return failFile(path, errno);
    return true;
}

// The temporary file goes, together with its note for the signal handler.
void discardTemporary(const char* temporary)
{
    sigset_t previous;
    holdEndingSignals(previous);
    unlink(temporary);
    clearPendingTemporary();
    releaseEndingSignals(previous);
}

void pauseBeforeRename()
{
    const char* text = std::getenv("TORVIK_TEST_PAUSE_BEFORE_RENAME");
    if (!text || !*text)
        return;
    const double seconds = std::fmin(std::strtod(text, nullptr), MAX_PAUSE_SECONDS);
    if (!(seconds > 0))
        return;
    timespec left{};
    left.tv_sec = static_cast<time_t>(seconds);
    left.tv_nsec = static_cast<long>((seconds - static_cast<double>(left.tv_sec)) * 1e9);
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace

FileWrite writeFileAtomically(const char* path, bool (*write)(std::FILE* out, const void* context),
                              const void* context)
{
    Target t;
    if (!findWritableTarget(path, t))
        return FileWrite::Failed;
    const mode_t mode = t.exists ? (t.st.st_mode & 07777) : newFileMode();

    char temporary[PATH_MAX];
    if (std::snprintf(temporary, sizeof temporary, "%s%s", t.path, TEMPORARY_SUFFIX) >=
        static_cast<int>(sizeof temporary)) {
        failFile(path, ENAMETOOLONG);
        return FileWrite::Failed;
    }
    // From its creation to its rename an ending signal removes it.
    catchEndingSignals();
    sigset_t previous;
    holdEndingSignals(previous);
    const int fd = mkostemp(temporary, O_CLOEXEC);
    const int openError = errno;
    if (fd >= 0)
        notePendingTemporary(temporary);  // shorter than PATH_MAX, as checked
    releaseEndingSignals(previous);
    if (fd < 0) {
        failFile(path, openError);
        return FileWrite::Failed;
    }

    // The owner and group first: a file that cannot keep them is not written.
    struct stat made {};
    if (t.exists && (fstat(fd, &made) != 0 || made.st_uid != t.st.st_uid || made.st_gid != t.st.st_gid) &&
        fchown(fd, t.st.st_uid, t.st.st_gid) != 0) {
        close(fd);
        discardTemporary(temporary);
        failOwner(path, t.st);
        return FileWrite::Failed;
    }
    std::FILE* out = fdopen(fd, "w");
    if (!out) {
        const int error = errno;
        close(fd);
        discardTemporary(temporary);
        failFile(path, error);
        return FileWrite::Failed;
    }
    errno = 0;
    if (!write(out, context)) {
        std::fclose(out);
        discardTemporary(temporary);
        return FileWrite::Refused;
    }
    int error = 0;
    if (std::fflush(out) != 0 || std::ferror(out))
        error = errno ? errno : EIO;
    // After the owner: a change of owner clears the set-user-ID bits.
    if (!error && fchmod(fd, mode) != 0)
        error = errno;
    if (!error && fsync(fd) != 0)
        error = errno;
    if (std::fclose(out) != 0 && !error)
        error = errno;
    if (error) {
        discardTemporary(temporary);
        failFile(path, error);
        return FileWrite::Failed;
    }
    pauseBeforeRename();
    holdEndingSignals(previous);
    if (rename(temporary, t.path) != 0) {
        error = errno;
        unlink(temporary);
    }
    clearPendingTemporary();
    releaseEndingSignals(previous);
    if (error) {
        failFile(path, error);
        return FileWrite::Failed;
    }
    syncFolderOf(t.path);
    return FileWrite::Written;
}

bool checkFileWritable(const char* path)
{
    Target t;
    return findWritableTarget(path, t);
}

bool sameFile(const char* a, const char* b)
{
    char pathA[PATH_MAX], pathB[PATH_MAX];
    if (!resolveLinks(a, pathA) || !resolveLinks(b, pathB))
        return std::strcmp(a, b) == 0;
    struct stat stA {}, stB {};
    const bool existsA = stat(pathA, &stA) == 0, existsB = stat(pathB, &stB) == 0;
    if (existsA || existsB)
        return existsA && existsB && stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
    // Neither is there yet: the same name in the same folder.
    char folderA[PATH_MAX], folderB[PATH_MAX];
    const char* nameA = splitFolder(pathA, folderA);
    const char* nameB = splitFolder(pathB, folderB);
    if (stat(folderA, &stA) != 0 || stat(folderB, &stB) != 0)
        return std::strcmp(pathA, pathB) == 0;
    return stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino && std::strcmp(nameA, nameB) == 0;
}
