/*
 * Puts any exception into words: the app's own with its prefix, others as their UTF-8 what().
 */
#include "app/foundation/error.h"

namespace kavolin {

QString Error::text() const
{
    return "Exception: " + message();
}

QString errorText(const std::exception &error)
{
    const auto *own = dynamic_cast<const Error *>(&error);
    return own ? own->text() : QString::fromUtf8(error.what());
}

} // namespace kavolin
