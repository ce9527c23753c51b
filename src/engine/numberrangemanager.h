#pragma once

#include "objectwithinitialization.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <linphone/core.h>

// Holds the number pool of the account, identified by a hash text. No pool is
// offered by the operator's service here, so the hash stays empty.
class NumberRangeManager : public QObject, public ObjectWithInitialization<LinphoneCore>
{
    Q_OBJECT
public:
    explicit NumberRangeManager(QObject *parent = nullptr);
    ~NumberRangeManager() override;

    void RecalculateInternalHash() { }
    QString CalculateHash() const { return {}; }
    // How many requests this manager has handed to the updater.
    int RequestCount() const { return m_requestCount; }

public slots:
    void AccountActivated(QString user, QString domain);
    void NumberPool(int iErr, QVariantList list);
    void NumberUpdate(int iErr, QString hash);

signals:
    void NumberPoolReinitialized();

private:
    QString m_hash;
    int m_requestCount = 0;
};
