#pragma once

#include <QObject>

class QSocketNotifier;

namespace Platform::Private::Linux {

// The kernel's own announcements of network changes: links going up or down,
// addresses and routes coming and going (a rtnetlink socket joined to those
// groups). Nothing is polled: the thread sleeps until the kernel says
// something. Announces on the thread that made it, once per batch read.
class RouteChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit RouteChangeNotifier(QObject *parent = nullptr);
    ~RouteChangeNotifier() override;

    // False when the socket could not be opened (no netlink here): the owner
    // has to find out about changes some other way.
    bool isValid() const { return m_socket >= 0; }

signals:
    void changed();

private:
    void readAnnouncements();

    int m_socket = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace Platform::Private::Linux
