/*
 * Maps a failure text from the SIP library to a call error. It lowercases the text and scans a
 * fixed table of substrings, and the first row found decides. A null or unmatched text leaves the
 * UNKNOWN default.
 */
#include "callerrorextractor.h"

#include <QString>

#include <initializer_list>
#include <utility>

CallErrorExtractor::CallErrorExtractor(const char *message)
{
    if (!message)
        return;
    // Lowercasing makes every match case-insensitive, so "Busy Here" matches the "busy here" row.
    const QString text = QString::fromUtf8(message).toLower();
    // Order matters: "remote is disconnected" is tested before "disconnected".
    static const std::initializer_list<std::pair<const char *, CallErrors::TYPE>> rows = {
        {"msg1036", CallErrors::NOT_AVAILABLE},
        {"msg1029", CallErrors::BUSY},
        {"busy here", CallErrors::BUSY},
        {"msg1032", CallErrors::DECLINED},
        {"remote is disconnected", CallErrors::DISCONNECTED},
        {"address incomplete", CallErrors::ADDRES_INCOMPLETE},
        {"disconnected", CallErrors::WRONG_NUMBER},
        {"forbidden", CallErrors::FORBIDDEN},
        {"temporarily unavailable", CallErrors::TEMPORARILY_UNAVAILABLE},
        {"auth failed", CallErrors::AUTHORIZATION_FAILED},
    };
    // Stops at the first row the text contains, so a text holding both "msg1029" and "forbidden"
    // yields BUSY.
    for (const auto &[needle, error] : rows) {
        if (text.contains(QLatin1String(needle))) {
            m_error = error;
            return;
        }
    }
}
