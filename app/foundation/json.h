// JSON that keeps its key order, and tells 2 from 2.0. Include this from source files; headers use json_fwd.h.
#pragma once

#include "app/foundation/json_fwd.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// The library finds these by their names, in QString's namespace.
// NOLINTBEGIN(readability-identifier-naming)
inline void to_json(kavolin::Json &json, const QString &text)
{
    json = text.toStdString();
}

inline void from_json(const kavolin::Json &json, QString &text)
{
    text = QString::fromStdString(json.get_ref<const std::string &>());
}
// NOLINTEND(readability-identifier-naming)

namespace kavolin {

/// Null for bytes that are not JSON, or that nest absurdly deep.
Json parseJson(QByteArrayView bytes);

/// Compact UTF-8.
QByteArray dumpJson(const Json &json);

/// The object's member; null when it is absent, or when this is no object.
const Json &memberOf(const Json &object, const char *key);

/// A text as it is, `fallback` for null, and any other value as JSON.
QString textForm(const Json &value, const QString &fallback = {});

} // namespace kavolin
