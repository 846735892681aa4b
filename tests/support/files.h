// Folders, files and outside programs for tests and benchmarks.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// A new empty folder that is removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path &name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

std::string readBytes(const std::filesystem::path &file);
void writeBytes(const std::filesystem::path &file, std::string_view bytes);

/// Makes a folder that nobody may change, its owner neither, or lets it be changed again. Gives whether the system
/// could: Linux only, and only on some file systems.
bool setImmutable(const std::filesystem::path &folder, bool immutable);

/// A program of the bundle, such as "engine/morvane_engine".
std::filesystem::path bundledProgram(const std::string &name);

/// A file of the checkout, such as "tests/sheets/read_back.py".
std::filesystem::path sourceFile(const std::string &name);

/// Files written by other programs, which are not ours to distribute: the folder that KAVOLIN_SAMPLES names, else
/// ../shared/samples beside the checkout. A test that needs them is skipped without them.
std::optional<std::filesystem::path> samplesDir();

/// Runs a Linux program, such as an independent reader of our files, and gives its standard output.
/// Throws unless it exits with 0.
std::string outputOf(const std::vector<std::string> &command);

} // namespace support

#ifdef _WIN32
#define SKIP_WITHOUT_LINUX_TOOLS() GTEST_SKIP() << "needs a program that only Linux has"
#else
#define SKIP_WITHOUT_LINUX_TOOLS() static_cast<void>(0)
#endif
