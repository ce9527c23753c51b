#include "languagechangenotifier.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

LanguageChangeNotifier *LanguageChangeNotifier::instance()
{
    // A child of the application object: it goes with it, and a later
    // application object (tests make several) gets a notifier of its own.
    static QPointer<LanguageChangeNotifier> notifier;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    if (!notifier)
        notifier = new LanguageChangeNotifier(application);
    return notifier;
}

LanguageChangeNotifier::LanguageChangeNotifier(QObject *application)
    : QObject(application)
{
    // The application sends LanguageChange to itself whenever a translator is
    // installed or removed.
    application->installEventFilter(this);
}

bool LanguageChangeNotifier::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        Q_EMIT languageChanged();
    return QObject::eventFilter(watched, event);
}
