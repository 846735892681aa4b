/*
 * Gives tests scratch folders, whole-file reads and writes, and the output of outside programs.
 * Reading, writing and running throw a std::runtime_error on failure, whereas setImmutable and
 * samplesDir tell it by their result, so that a test can skip. The functions share no state; paths
 * of the bundle and the checkout start from the build's BUNDLE_DIR and SOURCE_DIR.
 */
#include "tests/support/files.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace support {

TempDir::TempDir()
{
    std::random_device random;
    // create_directory gives false for a folder that already exists, so a name that is taken leads
    // to another draw and never to a shared folder.
    do
        m_path = fs::temp_directory_path() / ("kavolin-" + std::to_string(random()));
    while (!fs::create_directory(m_path));
}

TempDir::~TempDir()
{
    // Taking the error here keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

bool setImmutable(const fs::path &folder, bool immutable)
{
#ifdef _WIN32
    static_cast<void>(folder);
    static_cast<void>(immutable);
    return false;
#else
    const int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    bool done = file >= 0 && ::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    // Changes one bit only: the other flags, read above, are written back as they were.
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    if (file >= 0)
        ::close(file);
    return done;
#endif
}

std::string readBytes(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeBytes(const fs::path &file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

fs::path bundledProgram(const std::string &name)
{
#ifdef _WIN32
    return fs::path(BUNDLE_DIR) / (name + ".exe");
#else
    return fs::path(BUNDLE_DIR) / name;
#endif
}

fs::path sourceFile(const std::string &name)
{
    return fs::path(SOURCE_DIR) / name;
}

std::optional<fs::path> samplesDir()
{
    const char *named = std::getenv("KAVOLIN_SAMPLES");
    const fs::path folder = named ? fs::path(named) : sourceFile("../shared/samples");
    return fs::is_directory(folder) ? std::optional(folder) : std::nullopt;
}

std::string outputOf(const std::vector<std::string> &command)
{
    std::string line;
    for (const std::string &word : command) {
        // Between single quotes the shell takes everything literally but the quote itself, which
        // is closed, escaped and opened again: it's becomes 'it'\''s'.
        line += " '";
        for (const char character : word)
            line += character == '\'' ? std::string("'\\''") : std::string(1, character);
        line += '\'';
    }

    FILE *pipe = popen(line.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start" + line);
    std::string output;
    std::array<char, 65536> buffer;
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), count);
    if (pclose(pipe) != 0)
        throw std::runtime_error("failed:" + line + "\n" + output);
    return output;
}

} // namespace support
