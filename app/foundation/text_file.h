// A text file that Excel, a marketplace or a bank saved: its encoding told by its byte-order mark, else by the evidence
// of its bytes.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace kavolin {

struct TextFile {
    QString text;
    /// A comma, or a tab in UTF-16 that holds one ("Unicode text" in Excel).
    char16_t separator = u',';
};

/// UTF-8 or UTF-16 where a byte-order mark says so, which is dropped. Without one, UTF-8 or TIS-620 (as Windows' code
/// page 874), whichever reading finds more Thai: a character that UTF-8 reads is Thai evidence for UTF-8, a byte
/// that TIS-620 alone reads as Thai is evidence for TIS-620. On a tie, UTF-8 when it finds Thai or every byte is
/// valid. What the chosen reading cannot read becomes U+FFFD, which validation names. Throws Error when the bytes are
/// no text: a broken UTF-16 file, or a NUL.
TextFile decodeTextFile(QByteArrayView bytes);

} // namespace kavolin
