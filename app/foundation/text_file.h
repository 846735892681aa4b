// A text file that Excel, a marketplace or a bank saved: its encoding told by its byte-order mark, else by what each
// reading makes of it, else by the user.
#pragma once

#include "app/foundation/error.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace kavolin {

/// The two encodings that a file without a byte-order mark may be in.
enum class TextEncoding { utf8, tis620 };

struct TextFile {
    QString text;
    /// A comma, or a tab where the first line that holds either holds as many tabs or more.
    char16_t separator = u',';
};

/// One line of a file as each reading has it, for the user to tell which is right.
struct ReadingSample {
    qsizetype line; ///< From 1.
    QString utf8;
    QString tis620;

    bool operator==(const ReadingSample &) const = default;
};

/// A file that makes sense in both readings: a guess would commit the wrong one unseen.
class UnsureEncodingError : public Error {
public:
    explicit UnsureEncodingError(QList<ReadingSample> samples);

    QList<ReadingSample> samples; ///< A few of the lines that differ, in file order.
};

/// UTF-8 or UTF-16 where a byte-order mark says so, which is dropped. Without one, the `encoding` given, else whichever
/// of UTF-8 and TIS-620 (as Windows' code page 874) reads the whole file with far fewer oddities: bytes that it cannot
/// read, characters that no office file holds, Thai that is not written as Thai is written. What the chosen reading
/// cannot read becomes U+FFFD, which validation names. Throws UnsureEncodingError when neither reading is clearly
/// better, and DamagedFileError when the bytes are no text: a broken UTF-16 file, or a NUL.
TextFile decodeTextFile(QByteArrayView bytes, std::optional<TextEncoding> encoding = std::nullopt);

/// Of UTF-8, by the one reader that every program of Kavolin shares.
QString readUtf8(QByteArrayView bytes);

} // namespace kavolin
