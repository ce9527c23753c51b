#pragma once

#include "contactbase.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <optional>

class QAbstractItemModel;

// Who stands behind one contact identity or one number text, kept current:
// a page gives it the identity and binds to what it offers. Reading a
// property asks for it to be filled from the next answer on, so a page pays
// only for what it shows.
//
// Thread contract: lives in the GUI thread with its models. Lookups are
// actions run on the interactor's worker thread; their answers arrive queued,
// bound to a receiver that the next lookup replaces, so an answer of an
// earlier lookup never lands. The company list's changes, the address-book
// cache's resets and the grant of address-book access start a new lookup.
class ContactInfoRequester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        RequestPolicy requestPolicy READ requestPolicy WRITE setRequestPolicy NOTIFY requestPolicyChanged)
    Q_PROPERTY(QVariant identity READ identity WRITE setIdentity NOTIFY identityChanged)
    Q_PROPERTY(Model::Contacts::Identity foundContactIdentity READ foundContactIdentity NOTIFY
                   foundContactIdentityChanged)
    Q_PROPERTY(bool foundContactIdentityPresented READ foundContactIdentityPresented NOTIFY
                   foundContactIdentityChanged)
    Q_PROPERTY(bool thumbReady READ thumbReady NOTIFY thumbReadyChanged)
    Q_PROPERTY(QObject *callsModel READ callsModel NOTIFY callsModelChanged)
    Q_PROPERTY(QObject *smallCallsModel READ smallCallsModel NOTIFY smallCallsModelChanged)
    Q_PROPERTY(QObject *contact READ contact NOTIFY contactChanged)
    Q_PROPERTY(QObject *phoneNumbersModel READ phoneNumbersModel NOTIFY phoneNumbersModelChanged)
    Q_PROPERTY(QStringList emailsModel READ emailsModel NOTIFY emailsModelChanged)
    Q_PROPERTY(QString phoneNumberDescr READ phoneNumberDescr NOTIFY phoneNumberDescrChanged)

public:
    enum RequestPolicyFlag {
        RequestNothing = 0,
        RequestThumbReady = 1,
        RequestCallsModel = 2,
        RequestSmallCallsModel = 4,
        RequestContact = 8,
        RequestPhoneNumbersModel = 16,
        RESERVED = 32,
        RequestEmailsModel = 64,
        RequestPhoneNumberDescr = 128,
        RequestAll = RequestThumbReady | RequestCallsModel | RequestContact | RequestPhoneNumbersModel
            | RequestEmailsModel | RequestPhoneNumberDescr,
    };
    Q_DECLARE_FLAGS(RequestPolicy, RequestPolicyFlag)
    Q_FLAG(RequestPolicy)

    // The first rows of the calls shown in the small calls model.
    static constexpr unsigned int kSmallCallsRows = 5;

    explicit ContactInfoRequester(QObject *parent = nullptr);
    ~ContactInfoRequester() override;

    RequestPolicy requestPolicy() const { return m_requestPolicy; }
    void setRequestPolicy(RequestPolicy policy);
    QVariant identity() const { return m_identity; }
    void setIdentity(const QVariant &identity);

    // Of kind Unknown with an empty id while none was found.
    Model::Contacts::Identity foundContactIdentity() const;
    bool foundContactIdentityPresented() const { return m_foundIdentity.has_value(); }

    // Reading these asks for them from the next answer on.
    bool thumbReady();
    QObject *callsModel();
    QObject *smallCallsModel();
    QObject *contact();
    QObject *phoneNumbersModel();
    QStringList emailsModel();
    QString phoneNumberDescr();

public Q_SLOTS:
    void setThumbReady(bool ready);

Q_SIGNALS:
    void requestPolicyChanged();
    void identityChanged();
    void foundContactIdentityChanged();
    void thumbReadyChanged();
    void callsModelChanged();
    void smallCallsModelChanged();
    void contactChanged();
    void phoneNumbersModelChanged();
    void emailsModelChanged();
    void phoneNumberDescrChanged();

protected:
    // Asks for the calls with the contact or number (a found identity, or the
    // looked-up number text); the answer goes to onCallsModel() while the
    // receiver, which the next lookup replaces, still exists.
    virtual void requestCallsModel(const QVariant &key, QObject *receiver);
    // Takes over a calls model made for the current lookup.
    void onCallsModel(QAbstractItemModel *model);

private:
    void addRequest(RequestPolicyFlag flag);
    void lookUp();
    // Once the changes told so far have all arrived.
    void lookUpSoon();
    void onFound(const Model::Contacts::ContactConstPtr_t &contact);
    void onNotFound();
    void setFoundIdentity(const std::optional<Model::Contacts::Identity> &identity, bool announceAlways);
    void setPhoneNumbersModel(QAbstractItemModel *model);
    void setEmails(const QStringList &emails);
    void setPhoneNumberDescr(const QString &description);
    void prepareSmallCallsModel(QAbstractItemModel *model);
    QString lookedUpNumber() const;

    RequestPolicy m_requestPolicy = RequestNothing;
    QVariant m_identity;
    std::optional<Model::Contacts::Identity> m_foundIdentity;
    bool m_thumbReady = false;
    QPointer<QAbstractItemModel> m_callsModel;
    QPointer<QAbstractItemModel> m_smallCallsModel;
    Model::Contacts::ContactConstPtr_t m_contact;
    QPointer<QAbstractItemModel> m_phoneNumbersModel;
    QStringList m_emails;
    QString m_phoneNumberDescr;
    // The context of the current lookup's answers; the next lookup deletes it.
    QObject *m_receiver = nullptr;
    bool m_lookUpPending = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ContactInfoRequester::RequestPolicy)
