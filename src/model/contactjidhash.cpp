/*
 * Wraps a plain QHash in a QObject so it can be handed between threads; createClone copies the map
 * into a new parentless object and leaves this one unchanged.
 */
#include "contactjidhash.h"

ContactJidHash::ContactJidHash(QObject *parent)
    : QObject(parent)
{ }

ContactJidHash::ContactJidHash(QHash<QString, QString> hash, QObject *parent)
    : QObject(parent)
    , m_hash(std::move(hash))
{ }

ContactJidHash *ContactJidHash::createClone() const
{
    return new ContactJidHash(m_hash, nullptr);
}

void ContactJidHash::add(QString jid, QString val)
{
    // insert replaces the value of a key already present, so the last add for a number wins.
    m_hash.insert(std::move(jid), std::move(val));
}

QHash<QString, QString> ContactJidHash::hash() const
{
    return m_hash;
}
