#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Number → contact name pairs that a worker-thread action hands to another
// thread: fill it, createClone(), move the clone to the receiver's thread and
// hand it over; the receiver owns the clone.
class ContactJidHash : public QObject
{
    Q_OBJECT

public:
    explicit ContactJidHash(QObject *parent = nullptr);
    ContactJidHash(QHash<QString, QString> hash, QObject *parent = nullptr);

    // A parentless copy of the map; the caller owns it.
    ContactJidHash *createClone() const;

public slots:
    void add(QString jid, QString val);
    QHash<QString, QString> hash() const;

private:
    QHash<QString, QString> m_hash;
};
