#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace Utility::Tutorial {

// Which tutorial hints the current account has seen: a JSON object of hint
// names, true once shown, stored with the account. Loaded again whenever the
// accounts list changes; an answer for the account already held is ignored,
// so the record in memory stays the one truth for that account.
//
// Thread contract: lives in the GUI thread; loading and saving are actions
// on the interactor's worker thread, whose answers arrive queued.
class TutorialHintsSettings : public QObject
{
    Q_OBJECT

public:
    explicit TutorialHintsSettings(QObject *parent = nullptr);

    void initialize();
    bool needToShow(const QString &name) const;
    void setWasShown(const QString &name);
    void save();
    void setData(const QJsonObject &data);

    bool isLoaded() const { return m_loaded; }
    int accountId() const { return m_accountId; }
    QJsonObject data() const { return m_data; }

Q_SIGNALS:
    // A record was taken over.
    void initialized();

private:
    bool m_loaded = false;
    int m_accountId = -1;
    QJsonObject m_data;
};

} // namespace Utility::Tutorial
