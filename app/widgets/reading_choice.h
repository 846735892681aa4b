// The choice between the two readings of a text file that both UTF-8 and TIS-620 read sensibly, shown wherever such a
// file is read, so that no guess of its encoding is taken unseen.
#pragma once

#include "app/foundation/text_file.h"
#include "app/widgets/layout.h"

#include <functional>

namespace kavolin {

class Button;
class DataTable;

/// A few of the file's lines in each reading, and a button for each reading, which hands it to `choose`.
class ReadingChoice : public Box {
public:
    explicit ReadingChoice(std::function<void(TextEncoding)> choose);

    /// The buttons are enabled only while nothing else runs.
    void show(const QList<ReadingSample> &samples, bool enabled);

private:
    DataTable *m_table;
    Button *m_utf8;
    Button *m_tis620;
};

} // namespace kavolin
