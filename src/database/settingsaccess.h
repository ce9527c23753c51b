#pragma once

// The accessor patterns that every typed getter and setter of Settings uses.
// Private to the two files that implement Settings.

#include "settings.h"

#include <type_traits>

template<typename T> bool Settings::writeIfChanged(const char *key, const T &value)
{
    const QString name = QString::fromUtf8(key);
    const auto row = m_settings.constFind(name);
    if (row != m_settings.constEnd()) {
        // A NULL row reads as the getter's default, not as the type's zero
        // value: false, 0 or a value equal to the default must still be stored.
        // Only an empty text over it changes nothing: a NULL text reads empty.
        if (row->value.isNull()) {
            if constexpr (std::is_same_v<T, QString>) {
                if (value.isEmpty())
                    return false;
            }
        } else if (row->value.value<T>() == value) {
            return false;
        }
    }
    set(name, QVariant::fromValue(value));
    return true;
}

template<typename T> T Settings::defaulted(const char *key, const T &fallback) const
{
    const QVariant value = get(QString::fromUtf8(key));
    return value.isNull() ? fallback : value.value<T>();
}

template<typename T> std::optional<T> Settings::optional(const char *key) const
{
    const QVariant value = get(QString::fromUtf8(key));
    if (value.isNull())
        return std::nullopt;
    return value.value<T>();
}
