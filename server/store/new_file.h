// A file that appears whole or not at all.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace server {

/// Written under a temporary name, and removed again unless it is kept.
class NewFile {
public:
    explicit NewFile(const std::filesystem::path &folder);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    std::iostream &stream() { return m_stream; }

    /// Puts the file on disk under this name. Throws when any write has failed.
    void keepAs(const std::string &name);

private:
    std::filesystem::path m_path;
    std::fstream m_stream;
};

} // namespace server
