#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// The demo company's service numbers, the numbers on offer, and the call
// blacklist of each of its numbers. A number bought is "adding" in the city
// numbers; a deleted one keeps its place with the time it goes; a restored
// one is active again.
class DemoNumbers
{
public:
    explicit DemoNumbers(const QJsonObject &data);

    // What uses a number: the "objects" of its entry.
    using ObjectsOfNumber = std::function<QJsonArray(const QString &number)>;

    // Answer plans of the methods; kind: "free", "did" or "def".
    QJsonObject list(const QString &kind, const ObjectsOfNumber &objectsOf) const;
    QJsonObject offers(const QJsonObject &params) const;
    QJsonObject regionNumbers(const QJsonObject &params) const;
    QJsonObject add(const QJsonObject &params);
    QJsonObject remove(const QJsonObject &params);
    QJsonObject restore(const QJsonObject &params);

    QJsonObject allBlackLists() const;
    QJsonObject blackList(const QJsonObject &params) const;
    QJsonObject addToBlackLists(const QJsonObject &params);
    QJsonObject removeFromBlackList(const QJsonObject &params);

    // When a deleted number goes.
    static constexpr qint64 kDeleteTimestamp = 1767225600;

private:
    QJsonObject *findOwn(const QString &number);
    bool isOwn(const QString &number) const;

    QMap<QString, QList<QJsonObject>> m_own; // by kind
    QJsonObject m_offers;
    QJsonObject m_regionNumbers;
    QMap<QString, QStringList> m_blackLists;
};
