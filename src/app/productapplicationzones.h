#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QReadWriteLock>
#include <QString>
#include <QVariant>

// The compiled-in server environments ("zones") and the values of the current
// one. The interactor switches the zone on its worker thread while the GUI
// thread reads values, so the current zone is guarded by a read-write lock;
// the zones list and the templates never change after construction.
class ProductApplicationZones
{
public:
    static QString defaultResourcePath();
    static QString zoneIdKey();
    static QString zoneNameKey();

    explicit ProductApplicationZones(const QString &resourcePath = defaultResourcePath());

    void setCurrentZoneId(const QString &zoneId);
    QString getCurrentZoneId() const;

    bool zoneHasValues() const;
    bool zoneValueForKeyPresented(const QString &key) const;
    QVariant getZoneValueForKey(const QString &key) const;
    // The value for key when the current zone has one; one lock for test and read.
    bool lookup(const QString &key, QVariant *value) const;

    QJsonArray zones() const { return m_zones; }

private:
    Q_DISABLE_COPY(ProductApplicationZones)

    QJsonObject findZone(const QString &zoneId) const;

    mutable QReadWriteLock m_lock;
    QString m_currentZoneId;
    QMap<QString, QVariant> m_currentValues;
    QJsonArray m_zones;
    QJsonObject m_valuesTemplates;
};
