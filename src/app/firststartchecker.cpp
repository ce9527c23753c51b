/*
 * Reads and clears a first-start flag kept in the user's INI settings for the organization and
 * application.
 */
#include "firststartchecker.h"

#include <QCoreApplication>

namespace {
const QString kFirstStartKey = QStringLiteral("firstStart");
const QString kTrue = QStringLiteral("true");
} // namespace

FirstStartChecker::FirstStartChecker(QObject *parent)
    : QObject(parent)
    , m_settings(new QSettings(QSettings::IniFormat, QSettings::UserScope,
                               QCoreApplication::organizationName(), QCoreApplication::applicationName(),
                               this))
{ }

void FirstStartChecker::check()
{
    // A missing key reads as true, so the first run reports true and stores false; any value other
    // than true reports false.
    const bool first = m_settings->value(kFirstStartKey, kTrue).toString() == kTrue;
    emit firstStart(first);
    m_settings->setValue(kFirstStartKey, QStringLiteral("false"));
}
