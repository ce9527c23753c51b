#pragma once

#include "contacttypes.h"
#include "phonenumber.h"

#include <QByteArray>
#include <QJsonArray>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QThread;

namespace Model::Contacts {

// The record of one contact, exchanged between the layers as ContactPtr_t.
//
// Not synchronised: a record belongs to the thread of its QObject and is read
// and written there; records built on a worker thread are handed over with
// moveToThread(), which takes the numbers along. Copies (copy constructor,
// clone()) never get a parent: the shared pointer that receives them owns them.
class Base : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Model::Contacts::Kinds kind READ kind CONSTANT)
    Q_PROPERTY(Model::Contacts::Id id READ id NOTIFY idChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString surname READ surname NOTIFY surnameChanged)
    Q_PROPERTY(QString patronymic READ patronymic NOTIFY patronymicChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged)
    Q_PROPERTY(QString company READ company NOTIFY companyChanged)
    Q_PROPERTY(QString position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    Q_PROPERTY(QByteArray icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QByteArray iconHash READ iconHash NOTIFY iconHashChanged)
    Q_PROPERTY(QStringList emails READ emailTexts NOTIFY emailsChanged)
    Q_PROPERTY(QJsonArray emailsList READ emails NOTIFY emailsChanged)
    Q_PROPERTY(QStringList webUrls READ webUrlTexts NOTIFY webUrlsChanged)
    Q_PROPERTY(QJsonArray webUrlsList READ webUrls NOTIFY webUrlsChanged)
    Q_PROPERTY(QStringList numbers READ numbers NOTIFY numbersChanged)
    Q_PROPERTY(QString mainNumber READ mainNumber NOTIFY numbersChanged)
    Q_PROPERTY(bool thumbPresented READ thumbPresented NOTIFY thumbPresentedChanged)
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)

public:
    using NumbersContainerT = QList<QSharedPointer<PhoneNumber>>;

    Base(Kinds kind, QObject *parent);
    // A deep copy (own PhoneNumber objects) without parent.
    Base(const Base &other);
    ~Base() override = default;

    // Copies every field but the kind and shares the other record's
    // PhoneNumber objects; emits nothing.
    virtual Base &operator=(const Base &other);
    // Compares kind and every field but the hidden flag and the search terms.
    virtual bool operator==(const Base &other) const;
    bool operator!=(const Base &other) const { return !(*this == other); }
    // A new independent copy without parent; the caller owns it.
    virtual Base *clone() const = 0;
    // Given name, patronymic and family name; else the company; else the
    // first number in its visible form. Line breaks removed.
    virtual QString fullName() const;
    // Rebuilds the terms from the searchable fields: given name, patronymic,
    // family name, position and company (not the address, e-mails or numbers).
    virtual void updateSearchTerms();
    // Drops the terms of a field's old value and adds those of its new value,
    // keeping every term another searchable field still holds.
    virtual void updateSearchTerm(const QString &newValue, const QString &oldValue);

    Identity identity() const { return {quint8(m_kind), m_id}; }
    // A new record that has no id yet ("-1"); an empty id does not count.
    bool empty() const;

    Kinds kind() const { return m_kind; }
    const Id &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const QString &surname() const { return m_surname; }
    const QString &patronymic() const { return m_patronymic; }
    const QString &company() const { return m_company; }
    const QString &position() const { return m_position; }
    const QString &address() const { return m_address; }
    const QByteArray &icon() const { return m_icon; }
    const QByteArray &iconHash() const { return m_iconHash; }
    const QJsonArray &emails() const { return m_emails; }
    const QJsonArray &webUrls() const { return m_webUrls; }
    bool hidden() const { return m_hidden; }
    // Lower-case words of the searchable fields, split at white space, "+"
    // and "-", each also in a form with punctuation dropped ("o'neil", "oneil").
    const QSet<QString> &searchTerms() const { return m_searchTerms; }

    QStringList emailTexts() const { return jsonFieldsAsStringList(m_emails); }
    QStringList webUrlTexts() const { return jsonFieldsAsStringList(m_webUrls); }

    // The number texts, without DTMF tails, in order.
    QStringList numbers() const;
    QString mainNumber() const;
    // The list; the entries are the record's own PhoneNumber objects.
    NumbersContainerT numbersContainer() const { return m_numbers; }

    // Appends a copy unless an equal number is already there.
    bool addNumber(const PhoneNumber &number);
    // Assigns to the entry with the same non-zero id, in place: every holder
    // of that PhoneNumber sees the change.
    bool updateNumber(const PhoneNumber &number);
    bool deleteNumber(const PhoneNumber &number);
    bool containsNumber(const PhoneNumberString &number) const;

    QStringList jsonFieldsAsStringList(const QJsonArray &fields) const;
    void setJsonFields(const QJsonArray &source, QJsonArray &target) const;

    // True when the thumbnail cache holds the contact's thumbnail. Otherwise,
    // with an avatar, starts a thumbnail job and answers false;
    // thumbPresentedChanged(true) follows in this record's thread.
    bool thumbPresented() const;

    // Moves the numbers along with the record.
    void moveToThread(QThread *thread);

    static bool numbersEqual(const QSharedPointer<PhoneNumber> &left,
                             const QSharedPointer<PhoneNumber> &right);
    static bool numberListsEqual(const NumbersContainerT &left, const NumbersContainerT &right);

public slots:
    void setId(const Model::Contacts::Id &id);
    void setName(const QString &name);
    void setSurname(const QString &surname);
    void setPatronymic(const QString &patronymic);
    void setCompany(const QString &company);
    void setPosition(const QString &position);
    // Emits on every call, also when the address is unchanged.
    void setAddress(const QString &address);
    // Store the well-formed typed fields only; emit on every call.
    void setEmails(const QJsonArray &emails);
    void setWebUrls(const QJsonArray &webUrls);
    // Shares the given PhoneNumber objects.
    void setNumbers(Model::Contacts::Base::NumbersContainerT numbers);
    void setHidden(bool val);
    // Leaves the thumbnail cache alone: a new avatar comes with a new hash.
    void setIcon(const QByteArray &icon);
    // Drops the cached thumbnail unless it was made from this same hash.
    void setIconHash(const QByteArray &iconHash);

signals:
    void idChanged(Model::Contacts::Id id);
    void nameChanged(QString name);
    void surnameChanged(QString surname);
    void patronymicChanged(QString patronymic);
    // Never emitted by the record: each name part reports its own change.
    void fullNameChanged(QString fullName);
    void companyChanged(QString company);
    void positionChanged(QString position);
    void addressChanged(QString address);
    void iconChanged(QByteArray icon);
    void iconHashChanged(QByteArray iconHash);
    void emailsChanged(QJsonArray emails);
    void webUrlsChanged(QJsonArray urls);
    void numbersChanged();
    void thumbPresentedChanged(bool presented);
    void hiddenChanged(bool hidden, Model::Contacts::Identity id);

private slots:
    void onThumbReady();

private:
    // Stores a searchable text field; false when it was already equal.
    bool storeSearchable(QString &field, const QString &value);
    void addSearchTermsOf(const QString &value);

    const Kinds m_kind;
    Id m_id;
    QString m_name;
    QString m_surname;
    QString m_patronymic;
    QString m_company;
    QString m_position;
    QString m_address;
    QByteArray m_icon;
    QByteArray m_iconHash;
    QJsonArray m_emails;
    QJsonArray m_webUrls;
    NumbersContainerT m_numbers;
    bool m_hidden = false;
    QSet<QString> m_searchTerms;
};

} // namespace Model::Contacts
