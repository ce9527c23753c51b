#pragma once

#include "contactbase.h"

#include <optional>

namespace Model::Contacts {

// A colleague's workplace of the same company account, with the data the web
// API reports for it and the state of an operation pending on the server.
// Most fields may be unset, which is not the same as empty: a getter answers
// "", 0 or false for an unset field, and setting an unset field emits once
// even when the value is empty.
class Workplace : public Base
{
    Q_OBJECT
    Q_PROPERTY(uchar percentOfCreation READ percentOfCreation NOTIFY percentOfCreationChanged)
    Q_PROPERTY(QString login READ login NOTIFY loginChanged)
    Q_PROPERTY(QString password READ password NOTIFY passwordChanged)
    Q_PROPERTY(ProcessName processName READ processName NOTIFY processNameChanged)
    Q_PROPERTY(qlonglong aName READ aName NOTIFY aNameChanged)
    Q_PROPERTY(QString dialId READ dialId NOTIFY dialIdChanged)
    Q_PROPERTY(QString sipId READ sipId NOTIFY sipIdChanged)
    Q_PROPERTY(QString role READ role NOTIFY roleChanged)
    Q_PROPERTY(QString visibleNumber READ visibleNumber NOTIFY visibleNumberChanged)
    Q_PROPERTY(bool isMine READ isMine NOTIFY isMineChanged)
    Q_PROPERTY(QString locationSip READ locationSip NOTIFY locationSipChanged)
    Q_PROPERTY(QString locationSoftPhone READ locationSoftPhone NOTIFY locationSoftPhoneChanged)
    Q_PROPERTY(QString locationFmc READ locationFmc NOTIFY locationFmcChanged)

public:
    // The operation pending on the workplace at the server.
    enum ProcessName {
        ProcessUnknown = 0,
        ProcessAdding = 1,
        ProcessEditing = 2,
        ProcessDeleting = 3,
    };
    Q_ENUM(ProcessName)

    // 100 means created and usable; below, QML shows the entry disabled.
    static constexpr uchar CreationComplete = 100;

    Workplace(Kinds kind, QObject *parent);
    explicit Workplace(QObject *parent);
    Workplace(const Workplace &other) = default;

    Workplace &operator=(const Workplace &other);
    // From another Workplace: every field; from any other record: only the
    // common fields, the workplace fields stay.
    Base &operator=(const Base &other) override;
    bool operator==(const Base &other) const override;
    Workplace *clone() const override;

    QString creatingToken() const { return m_creatingToken.value_or(QString()); }
    uchar percentOfCreation() const { return m_percentOfCreation; }
    QString login() const { return m_login.value_or(QString()); }
    QString password() const { return m_password.value_or(QString()); }
    ProcessName processName() const { return m_processName; }
    qlonglong aName() const { return m_aName.value_or(0); }
    QString dialId() const { return m_dialId.value_or(QString()); }
    QString sipId() const { return m_sipId.value_or(QString()); }
    QString role() const { return m_role.value_or(QString()); }
    QString visibleNumber() const { return m_visibleNumber.value_or(QString()); }
    bool isMine() const { return m_isMine.value_or(false); }
    QString locationSip() const { return m_locationSip.value_or(QString()); }
    QString locationSoftPhone() const { return m_locationSoftPhone.value_or(QString()); }
    QString locationFmc() const { return m_locationFmc.value_or(QString()); }
    bool needAvatarUpdate() const { return m_needAvatarUpdate; }

public slots:
    void setCreatingToken(const QString &token);
    void setPercentOfCreation(uchar percent);
    void setLogin(const QString &login);
    void setPassword(const QString &password);
    void setProcessName(Model::Contacts::Workplace::ProcessName processName);
    void setAName(qlonglong aName);
    void setDialId(const QString &dialId);
    void setSipId(const QString &sipId);
    void setRole(const QString &role);
    void setVisibleNumber(const QString &visibleNumber);
    void setIsMine(bool isMine);
    void setLocationSip(const QString &location);
    void setLocationSoftPhone(const QString &location);
    void setLocationFmc(const QString &location);
    void setNeedAvatarUpdate(bool needUpdate);

signals:
    void creatingTokenChanged(QString token);
    void percentOfCreationChanged(uchar percent);
    void loginChanged(QString login);
    void passwordChanged(QString password);
    void processNameChanged(Model::Contacts::Workplace::ProcessName processName);
    void aNameChanged(qlonglong aName);
    void dialIdChanged(QString dialId);
    void sipIdChanged(QString sipId);
    void roleChanged(QString role);
    void visibleNumberChanged(QString visibleNumber);
    void isMineChanged(bool isMine);
    void locationSipChanged(QString location);
    void locationSoftPhoneChanged(QString location);
    void locationFmcChanged(QString location);
    void needAvatarUpdateChanged(bool needUpdate);

private:
    void assignWorkplaceFields(const Workplace &other);
    bool workplaceFieldsEqual(const Workplace &other) const;

    std::optional<QString> m_creatingToken;
    uchar m_percentOfCreation = CreationComplete;
    std::optional<QString> m_login;
    std::optional<QString> m_password;
    ProcessName m_processName = ProcessUnknown;
    std::optional<qlonglong> m_aName;
    std::optional<QString> m_dialId;
    std::optional<QString> m_sipId;
    std::optional<QString> m_role;
    std::optional<QString> m_visibleNumber;
    std::optional<bool> m_isMine;
    std::optional<QString> m_locationSip;
    std::optional<QString> m_locationSoftPhone;
    std::optional<QString> m_locationFmc;
    bool m_needAvatarUpdate = true;
};

} // namespace Model::Contacts
