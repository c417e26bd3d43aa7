// The layout of src/ as the README's section "Layout" lists it, from the
// bottom up: a file includes only files of its own room or of a room below,
// and no two units (a .cpp with its header) include each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = fs::path(TORVIK_SOURCE_DIR) / "src";

std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rooms in the order the README lists them: each item of the section
// "Layout" that begins "- `src/NAME/`" (a folder) or "- `src/main.cpp`".
std::vector<std::string> readmeRooms()
{
    std::istringstream readme(readText(fs::path(TORVIK_SOURCE_DIR) / "README.md"));
    std::vector<std::string> rooms;
    std::string line;
    bool inLayout = false;
    while (std::getline(readme, line)) {
        if (line.rfind("## ", 0) == 0)
            inLayout = line == "## Layout";
        const std::string item = "- `src/";
        if (!inLayout || line.rfind(item, 0) != 0)
            continue;
        const std::size_t end = line.find('`', item.size());
        if (end == std::string::npos)
            continue;
        std::string name = line.substr(item.size(), end - item.size());
        if (!name.empty() && name.back() == '/')
            name.pop_back();
        else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)
            name.resize(name.size() - 4);
        rooms.push_back(name);
    }
    return rooms;
}

// The room of a path relative to src/: its first folder, or for a file
// directly in src/ its name without the ending.
std::string roomOf(const fs::path& relative)
{
    auto first = relative.begin();
    if (std::next(first) == relative.end())
        return relative.stem().string();
    return first->string();
}

// The files a source file names in #include "...", relative to src/: a
// name without a folder is one beside the including file.
std::vector<fs::path> includesOf(const fs::path& relative)
{
    std::istringstream text(readText(SOURCE / relative));
    std::vector<fs::path> found;
    std::string line;
    while (std::getline(text, line)) {
        const std::string directive = "#include \"";
        if (line.rfind(directive, 0) != 0)
            continue;
        const std::size_t end = line.find('"', directive.size());
        const std::string name = line.substr(directive.size(), end - directive.size());
        if (name.find('/') == std::string::npos)
            found.push_back(relative.parent_path() / name);
        else
            found.push_back(fs::path(name));
    }
    return found;
}

std::vector<fs::path> sourceFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE)) {
        const std::string ending = entry.path().extension().string();
        if (entry.is_regular_file() && (ending == ".cpp" || ending == ".hpp"))
            files.push_back(fs::relative(entry.path(), SOURCE));
    }
    return files;
}

int rankOf(const std::vector<std::string>& rooms, const std::string& room)
{
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i] == room)
            return static_cast<int>(i);
    return -1;
}

// A unit: a path relative to src/ without its ending.
std::string unitOf(const fs::path& relative)
{
    return (relative.parent_path() / relative.stem()).string();
}

TEST(Layout, ReadmeListsEveryRoomOnce)
{
    const std::vector<std::string> rooms = readmeRooms();
    ASSERT_FALSE(rooms.empty()) << "README.md: no list of rooms in the section Layout";
    std::set<std::string> listed;
    for (const std::string& room : rooms)
        EXPECT_TRUE(listed.insert(room).second) << room << " listed twice";
    for (const fs::path& file : sourceFiles())
        EXPECT_TRUE(listed.count(roomOf(file))) << "src/" << file.string() << ": its room is not in README's Layout";
    EXPECT_EQ(rooms.back(), "main");
}

TEST(Layout, NoIncludeOfARoomAbove)
{
    const std::vector<std::string> rooms = readmeRooms();
    ASSERT_FALSE(rooms.empty());
    int includes = 0;
    for (const fs::path& file : sourceFiles()) {
        const int own = rankOf(rooms, roomOf(file));
        for (const fs::path& target : includesOf(file)) {
            ++includes;
            EXPECT_TRUE(fs::exists(SOURCE / target)) << "src/" << file.string() << " includes " << target.string()
                                                      << ", which is no file of src/";
            const int other = rankOf(rooms, roomOf(target));
            EXPECT_LE(other, own) << "src/" << file.string() << " (room " << roomOf(file) << ") includes "
                                  << target.string() << " of a room above it";
        }
    }
    EXPECT_GT(includes, 100) << "too few includes found to judge the layout";
}

TEST(Layout, NoTwoUnitsIncludeEachOther)
{
    std::map<std::string, std::set<std::string>> uses;  // unit -> units whose files it includes
    for (const fs::path& file : sourceFiles())
        for (const fs::path& target : includesOf(file))
            if (unitOf(target) != unitOf(file))
                uses[unitOf(file)].insert(unitOf(target));
    ASSERT_FALSE(uses.empty());
    for (const auto& [unit, used] : uses)
        for (const std::string& other : used)
            if (const auto back = uses.find(other); unit < other && back != uses.end() && back->second.count(unit))
                ADD_FAILURE() << "src/" << unit << " and src/" << other << " include each other";
}

}  // namespace
