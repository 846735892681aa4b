/*
 * Converts between bytes, texts and JSON values, with null standing for input that cannot be
 * parsed.
 */
#include "app/foundation/json.h"

#include "common/json_limits.h"

namespace kavolin {

Json parseJson(QByteArrayView bytes)
{
    // Checked before parsing, so that input beyond the limits never reaches the parser.
    if (!common::isWithin({bytes.data(), static_cast<std::size_t>(bytes.size())}, {}))
        return nullptr;
    Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded())
        return nullptr;
    return json;
}

QByteArray dumpJson(const Json &json)
{
    // Invalid UTF-8 in a string becomes a replacement character; the default handler would throw.
    return QByteArray::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const Json &memberOf(const Json &object, const char *key)
{
    // Static, because callers get a reference to it.
    static const Json absent;
    const auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

QString textForm(const Json &value, const QString &fallback)
{
    if (value.is_null())
        return fallback;
    return value.is_string() ? value.get<QString>() : QString::fromUtf8(dumpJson(value));
}

} // namespace kavolin
