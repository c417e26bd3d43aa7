// Runs the real program as a child process with its standard input fed
// through a pipe, and collects what it writes.
#pragma once

#include <string>
#include <vector>

struct RunResult {
    std::string out;
    std::string err;
    int exitStatus = -1;  // exit code, or -1 when killed or timed out
    int signal = 0;       // the signal that ended it, if any
    bool timedOut = false;
};

// Feeds `input` to the program's standard input (a pipe, closed after the
// last byte) and waits at most `timeoutSeconds` for it to end.
RunResult runProgram(const std::string& input, const std::vector<std::string>& args = {},
                     double timeoutSeconds = 10.0, const std::string& program = TORVIK_BIN);

// Reads a whole file; fails the calling test if it cannot be read.
std::string readFile(const std::string& path);

// Writes a whole file; fails the calling test if it cannot be written.
void writeText(const std::string& path, const std::string& text);

// Whether a command is on the PATH.
bool haveCommand(const std::string& name);
// The same for a tool a check needs. Where it is missing and the
// environment variable `require` is 1, as .ci/run sets it, the calling test
// fails: there the check must not quietly go missing. The caller skips.
bool haveRequiredTool(const std::string& name, const char* require);

// Text quoted for the shell, in single quotes.
std::string shellQuoted(const std::string& text);

// The text of a JSON value, the first of this name at or after `from`, up
// to the comma, brace or line end after it; "<missing NAME>" where none.
std::string jsonValue(const std::string& json, const std::string& name, std::size_t from = 0);

// The --set options of a case-hardened pair in its codes and limits.
extern const std::vector<std::string> CASE_HARDENED;

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// The cells of one CSV row (no quoting): a row ending in a comma ends in
// an empty cell.
std::vector<std::string> cellsOf(const std::string& row);

// The arguments followed by more.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more);

// A fresh folder under /tmp for the files of one test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string operator/(const std::string& file) const { return path_ + "/" + file; }
    const std::string& path() const { return path_; }
    // The names in the folder, sorted: no temporary file may stay behind.
    std::vector<std::string> names() const;

private:
    std::string path_;
};
