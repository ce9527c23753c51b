#pragma once

#include "addworkplacefields.h"
#include "connectionerrors.h"
#include "money.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QTimer>
#include <QVariant>

class DefinedNumbersModel;

namespace ViewModel {

// The view model of the workplace form: an administrator adds a workplace
// or changes a colleague's, or a user changes the own workplace. Checks the
// extension and the name here, leaves the rest to the server and shows its
// refusals per field; supplies the free places and the fee of a new one, the
// caller numbers a workplace may present and a workplace's stored data.
class EditWorkplace : public Base
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString extension READ extension WRITE setExtension NOTIFY extensionChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameErrorChanged)
    Q_PROPERTY(QString positionError READ positionError NOTIFY positionErrorChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY emailErrorChanged)
    Q_PROPERTY(QString extensionError READ extensionError NOTIFY extensionErrorChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY passwordErrorChanged)
    Q_PROPERTY(bool canSetDefinedNumber READ canSetDefinedNumber CONSTANT)
    Q_PROPERTY(bool editMode READ editMode WRITE setEditModde NOTIFY editModeChanged)
    Q_PROPERTY(int freeWorkplaces READ freeWorkplaces NOTIFY freeWorkplacesChanged)
    Q_PROPERTY(Money workplacesFee READ workplacesFee NOTIFY workplacesFeeChanged)
    Q_PROPERTY(
        QAbstractItemModel *definedNumbersModel READ definedNumbersModel NOTIFY definedNumbersModelChanged)
    Q_PROPERTY(QVariant worplaceId READ worplaceId WRITE setWorplaceId)

public:
    explicit EditWorkplace(QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString position() const { return m_position; }
    QString email() const { return m_email; }
    QString extension() const { return m_extension; }
    QString password() const { return m_password; }
    QString nameError() const { return m_nameError; }
    QString positionError() const { return m_positionError; }
    QString emailError() const { return m_emailError; }
    QString extensionError() const { return m_extensionError; }
    QString passwordError() const { return m_passwordError; }
    bool canSetDefinedNumber() const { return true; }
    bool editMode() const { return m_editMode; }
    int freeWorkplaces() const { return m_freeWorkplaces; }
    Money workplacesFee() const { return m_workplacesFee; }
    QAbstractItemModel *definedNumbersModel() const;
    QVariant worplaceId() const { return m_worplaceId; }

    bool backKeyPressed() override;

    Q_INVOKABLE void addWorkplace();
    Q_INVOKABLE void editWorkplace(const QVariant &varIdentity);
    Q_INVOKABLE void editWorkplaceById(const QString &worklpaceId, bool passwordChecksEnabled = true);
    Q_INVOKABLE void requestAdminData(const QVariant &varIdentity);
    Q_INVOKABLE void requestDefinedNumbers();

Q_SIGNALS:
    void nameChanged(QString name);
    void positionChanged(QString position);
    void emailChanged(QString email);
    void extensionChanged(QString extension);
    void passwordChanged(QString password);
    void nameErrorChanged(QString nameError);
    void positionErrorChanged(QString positionError);
    void emailErrorChanged(QString emailError);
    void extensionErrorChanged(QString extensionError);
    void passwordErrorChanged(QString passwordError);
    void editModeChanged(bool editMode);
    void freeWorkplacesChanged(int freeWorkplaces);
    void workplacesFeeChanged(Money workplacesFee);
    void definedNumbersModelChanged();

    void validationError(AddWorkplaceFieldsErrors errors);
    void connectionError(ConnectionErrors::Type error);
    void end();
    void adminDataLoaded(QString login, QString password, QString definedNumber);
    void definedNumbersLoaded();
    void showRateAppScreen();

public Q_SLOTS:
    void setName(const QString &name);
    void setPosition(const QString &position);
    void setEmail(const QString &email);
    void setExtension(const QString &extension);
    void setPassword(const QString &password);
    void setNameError(const QString &nameError);
    void setPositionError(const QString &positionError);
    void setEmailError(const QString &emailError);
    void setExtensionError(const QString &extensionError);
    void setPasswordError(const QString &passwordError);
    void setEditModde(bool editMode);
    void setFreeWorkplaces(int freeWorkplaces);
    void setWorkplaceFee(const Money &workplacesFee);
    void setWorplaceId(const QVariant &workplaceId);
    // The extension an existing workplace has now: kept unchanged, it is not
    // checked again (the operator gave it, whatever the rules say today).
    void setStoredExtension(const QString &extension);
    // Asks once, 1500 ms after the last call.
    void showRateAppScreenDelayed();

private:
    bool hasValidInput();
    // Why the extension cannot be sent; empty when it can.
    QString extensionProblem() const;
    void showErrors(const AddWorkplaceFieldsErrors &errors);
    // Connects the form action's outcomes and queues it.
    template<typename Action> void send(Action *action, const QString &trackedAs);

    QString m_name;
    QString m_position;
    QString m_email;
    QString m_extension;
    QString m_password;
    QString m_nameError;
    QString m_positionError;
    QString m_emailError;
    QString m_extensionError;
    QString m_passwordError;
    bool m_editMode = false;
    int m_freeWorkplaces = -1;
    Money m_workplacesFee;
    QVariant m_worplaceId;
    QString m_storedExtension;
    DefinedNumbersModel *m_definedNumbers;
    QTimer m_rateAppTimer;
};

} // namespace ViewModel
