// A job as the app writes it: KEY|value lines, LINE|...|... rows and, in a batch, jobs between JOB_START and JOB_END.
#pragma once

#include "common/calendar.h"
#include "common/decimal.h"

#include <filesystem>
#include <vector>

namespace jobs {

/// One value of a job, in TIS-620 and without blanks around it. What it cannot be read as is refused by its name.
class Value {
public:
    Value(std::string_view name, std::string_view text);

    std::string_view name() const { return m_name; }
    std::string_view view() const { return m_text; }
    std::string text() const { return std::string(m_text); }
    bool empty() const { return m_text.empty(); }
    Value orElse(std::string_view fallback) const { return {m_name, empty() ? fallback : m_text}; }
    /// Refuses an empty value.
    Value required() const;

    /// 0 when empty.
    double number() const;
    int integer() const;
    common::Satang amount() const;
    /// Y or N, in either case, and `whenEmpty` without one. Any other word is refused: it may have meant either.
    bool yesOrNo(bool whenEmpty) const;
    common::Date date() const;
    std::optional<common::Date> optionalDate() const;
    std::filesystem::path path() const;

private:
    std::string_view m_name;
    std::string_view m_text;
};

/// The text cut at every separator.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Refuses, as OUTPUT_IN_DATADIR, a file that lies within any folder that a DATADIR line of the job names, where it
/// could replace a table. The lines are read one by one, so that this holds for a job that cannot be parsed as well.
void requireOutsideCompanies(std::string_view jobBytes, const std::filesystem::path &file);

/// Holds views into the bytes that it was parsed from.
class Job {
public:
    /// Refuses a batch whose JOB_START and JOB_END lines do not pair up, a key given twice with different values in
    /// one job, and a word of POSTGL, CUTBAL or LATE that is neither Y nor N: nothing is done with such a job.
    static Job parse(std::string_view bytes);

    /// In upper case.
    std::string mode() const;
    /// The line with that key, in any case; an empty value without one.
    Value operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    /// The path of a file or folder that the job writes to, which never lies within a folder that DATADIR names, the
    /// job's or one of its jobs': there it could replace a table.
    std::filesystem::path outputPath(std::string_view key) const;
    /// Every line but the rows, in order.
    const std::vector<Value> &values() const { return m_values; }
    /// What follows "LINE|" in each row.
    const std::vector<std::string_view> &rows() const { return m_rows; }
    const std::vector<Job> &jobs() const { return m_jobs; }

private:
    std::vector<Value> m_values;
    std::vector<std::string_view> m_rows;
    std::vector<Job> m_jobs;
};

} // namespace jobs
