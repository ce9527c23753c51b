/*
 * Writes one critical line about a parse problem to the given logging category.
 */
#include "parseerrorlog.h"

namespace JsonRpcApi {

void logParseError(const QLoggingCategory &category, const char *reader, const QString &member,
                   const char *problem)
{
    // Checked first, so nothing is formatted when critical output is off for this category.
    if (category.isCriticalEnabled())
        QMessageLogger(nullptr, 0, nullptr, category.categoryName()).critical()
            << reader << "Parse error for " << member << problem;
}

} // namespace JsonRpcApi
