// A file of |-separated TIS-620 lines for the app. It appears under its name only once it is finished.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace jobs {

/// Appends a field. A | in it becomes /, and a line break or other control character a blank.
void appendField(std::string &line, std::string_view field);

/// "KEY=value".
std::string keyed(std::string_view key, std::string_view value);
std::string keyed(std::string_view key, std::size_t count);

/// Failures are thrown as xbase::IoError.
class Output {
public:
    explicit Output(std::filesystem::path file);
    ~Output();

    void line(std::initializer_list<std::string_view> fields);
    /// Field by field, for a line whose length is not fixed.
    Output &field(std::string_view text);
    void endLine();
    std::size_t lineCount() const { return m_lineCount; }

    /// Writes everything out, still under the temporary name.
    void close();
    void finish();

private:
    [[noreturn]] void fail() const;

    std::filesystem::path m_file;
    std::filesystem::path m_unfinished;
    std::ofstream m_stream;
    std::string m_pending;
    bool m_lineBegun = false;
    std::size_t m_lineCount = 0;
};

} // namespace jobs
