#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

// A hash that any thread may use: every operation holds one mutex for its
// whole run and hands out copies, so implicitly shared values (images) leave
// the lock detached from the table. Nothing outside is called under the lock.
template<typename Key, typename Value> class SafeThreadHash
{
public:
    SafeThreadHash() = default;
    SafeThreadHash(const SafeThreadHash &) = delete;
    SafeThreadHash &operator=(const SafeThreadHash &) = delete;

    // Stores value under key, replacing any.
    void insert(const Key &key, const Value &value)
    {
        const QMutexLocker locker(&m_mutex);
        m_hash.insert(key, value);
    }

    void remove(const Key &key)
    {
        const QMutexLocker locker(&m_mutex);
        m_hash.remove(key);
    }

    bool contains(const Key &key) const
    {
        const QMutexLocker locker(&m_mutex);
        return m_hash.contains(key);
    }

    // A default-constructed value when key has no entry.
    Value value(const Key &key) const
    {
        const QMutexLocker locker(&m_mutex);
        return m_hash.value(key);
    }

    void clear()
    {
        const QMutexLocker locker(&m_mutex);
        m_hash.clear();
    }

private:
    mutable QMutex m_mutex;
    QHash<Key, Value> m_hash;
};
