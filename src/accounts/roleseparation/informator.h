#pragma once

#include "accountbase.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

namespace Interactor::Action {
class InteractorBase;
}

namespace Utility::RoleSeparation {

// Decides in the GUI thread which features of the interface the signed-in
// user may see, from the compiled-in grant table and the current account's
// user type and billing. It asks the worker thread for all three once, at
// construction, and then follows the account for as long as it lives; until
// the answers arrive every feature is denied.
class Informator : public QObject
{
    Q_OBJECT

public:
    using Queue = std::function<void(Interactor::Action::InteractorBase *)>;

    // Queues its observers on the program's action queue.
    explicit Informator(QObject *parent = nullptr);
    // Queues them through queue, which takes the actions over.
    Informator(const Queue &queue, QObject *parent);

    Q_INVOKABLE bool isGranted(const QString &action) const;

Q_SIGNALS:
    // Any answer of isGranted may have changed.
    void grantChanged();

protected Q_SLOTS:
    void updateGrantSettings(const QJsonObject &settings);
    void setCurrentAccountUserType(Model::Accounts::Base::Type userType);
    void setCurrentAccountBilling(const QString &billing);

private:
    QJsonObject m_grantSettings;
    Model::Accounts::Base::Type m_userType = Model::Accounts::Base::USER_TYPE_UNKNOWN;
    QString m_billing;
    QHash<int, QString> m_roleNames;
};

} // namespace Utility::RoleSeparation
