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
/// page 874) by the evidence of the bytes: a Thai character, a mark of Windows' punctuation or a character of four
/// bytes that UTF-8 reads speaks for UTF-8, a byte that only TIS-620 reads as Thai for TIS-620. UTF-8 where every byte
/// is valid and there is evidence for it or none against it, or where its evidence is at least as much; else
/// TIS-620. What the chosen reading cannot read becomes U+FFFD, which validation names. Throws DamagedFileError when
/// the bytes are no text: a broken UTF-16 file, or a NUL.
TextFile decodeTextFile(QByteArrayView bytes);

} // namespace kavolin
