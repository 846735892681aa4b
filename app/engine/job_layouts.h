// Which values each kind of commit job carries, in which order and form.
#pragma once

#include <QString>

#include <vector>

namespace kavolin {

struct JobField {
    enum class Form {
        Text,
        TextIfPresent, ///< Without a value the whole line is left out.
        Money,         ///< Two decimals.
        Price,         ///< Four decimals.
        Number,        ///< With as many decimals as it has.
    };

    const char *key;                   ///< In the job; its line bears the same in upper case.
    const char *whenMissing = nullptr; ///< Null when the value is required.
    Form form = Form::Text;
};

struct JobLayout {
    std::vector<JobField> header;
    std::vector<JobField> row; ///< Empty when the job has no line rows.
};

/// That of a sales document for any mode without one of its own.
const JobLayout &jobLayoutFor(const QString &mode);

} // namespace kavolin
