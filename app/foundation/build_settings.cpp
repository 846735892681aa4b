#include "app/foundation/build_settings.h"

namespace kavolin {

QString appVersion()
{
    return APP_VERSION;
}

QString serverAddress()
{
    return SERVER_ADDRESS;
}

} // namespace kavolin
