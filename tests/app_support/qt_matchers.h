// What GoogleTest needs to compare and print Qt's texts.
#pragma once

#include <QString>

#include <gmock/gmock.h>

// NOLINTBEGIN(readability-identifier-naming)
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

/// EXPECT_THAT(app.texts(), Holds("…")) prints the whole text when it fails.
MATCHER_P(Holds, part, "")
{
    return arg.contains(part);
}
// NOLINTEND(readability-identifier-naming)
