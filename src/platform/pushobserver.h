#pragma once

#include "pushtype.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Platform::Push {

namespace Private {
// Whatever a phone's push service needs to be watched.
class ObserverImplBase
{
public:
    virtual ~ObserverImplBase() = default;
};
} // namespace Private

// Push notifications of a phone as they arrive. A desktop receives none, so
// receivedNotification() is never emitted.
class Observer : public QObject
{
    Q_OBJECT

public:
    // handleInForeground: a phone's choice of showing a notification that
    // arrives while the program is in front; a desktop has nothing to show.
    Observer(Type type, bool handleInForeground, QObject *parent = nullptr);
    ~Observer() override;

Q_SIGNALS:
    void receivedNotification(const QString &notification);

private:
    std::unique_ptr<Private::ObserverImplBase> m_impl;
};

} // namespace Platform::Push
