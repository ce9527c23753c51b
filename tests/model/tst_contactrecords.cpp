/*
 * Tests the contact records: how Factory picks a class for each kind code, and how an Identity
 * orders, hashes, streams and converts to and from text. It also checks the names and enums
 * registered for QML, and how full names and search terms are built from the setters. Further
 * checks cover change signals, how phone-number lists are updated, equality, copying, assignment
 * and moving between threads. Avatar thumbnails go through the ThumbsContainer singleton and the
 * global thread pool. initTestCase registers every type once before any test, and cleanup empties
 * the singleton after each test so a thumbnail left by one test cannot answer for the same
 * identity in the next.
 */
#include "contactadapter4contactsmodel.h"
#include "contactfactory.h"
#include "contactregistration.h"
#include "contactregular.h"
#include "contacts/thumbscontainer.h"
#include "contactworkplace.h"
#include "jsontypedfield.h"
#include "phonenumberconverters.h"
#include "thumbstate.h"
#include "typeregistratorprocessor.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

using namespace Model::Contacts;
using namespace Qt::StringLiterals;

namespace {

QByteArray pngBase64(QColor color)
{
    // Makes a 40×20 image filled with one colour, encoded as PNG and then base64, in the form
    // setIcon takes. A single colour lets a test check one pixel of the 200×200 thumbnail made
    // from it.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

QStringList sorted(QStringList list)
{
    // The list is taken by value, so the caller's list stays unsorted. Comparisons of term sets
    // then ignore order.
    list.sort();
    return list;
}

QStringList sortedTerms(const Base &contact)
{
    // Copies searchTerms through its iterators into a sorted list, whatever container searchTerms
    // returns.
    return sorted(QStringList(contact.searchTerms().cbegin(), contact.searchTerms().cend()));
}

// Applies "field=value" steps through the record's setters.
void applyStep(Base &contact, const QString &step)
{
    // The text is split at the first '='. "name=" gives an empty value, which clears the field. A
    // step with no '=' uses the whole text as the field name and ends in QFAIL.
    const qsizetype equals = step.indexOf(u'=');
    const QString field = step.left(equals);
    const QString value = step.mid(equals + 1);
    // Only these six fields are recognised. QFAIL returns from this helper alone, but the test is
    // still marked failed.
    if (field == u"name")
        contact.setName(value);
    else if (field == u"surname")
        contact.setSurname(value);
    else if (field == u"patronymic")
        contact.setPatronymic(value);
    else if (field == u"company")
        contact.setCompany(value);
    else if (field == u"position")
        contact.setPosition(value);
    else if (field == u"address")
        contact.setAddress(value);
    else
        QFAIL(qPrintable(u"unknown field "_s + field));
}

PhoneNumber number(const QString &text, qint64 id, const QString &description = QString())
{
    // Builds a number with an empty second field, keyed by id. The number tests look entries up by
    // that id.
    return PhoneNumber(text, QString(), description, id);
}

} // namespace

class TestContactRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Thumbnails are kept per identity in a process-wide container. Clearing it after each test
    // keeps an image inserted for, say, Identity(1, "12") from showing up in a later test.
    void cleanup() { ThumbsContainer::instance()->clearThumbs(); }

    void factory_data();
    void factory();
    void identityOrderAndEquality_data();
    void identityOrderAndEquality();
    void identityDataStreamForm();
    void identityToText_data();
    void identityToText();
    void textToIdentity_data();
    void textToIdentity();
    void registrationsReachQml();

    void fullName_data();
    void fullName();
    void searchTermsFollowFieldChanges_data();
    void searchTermsFollowFieldChanges();
    void updateSearchTermsRebuildsFromFields();
    void setterSignals();

    void numbersAddUpdateDelete();
    void setNumbersComparesByNumberEquality();
    void equalityByClassAndKind();
    void workplaceDefaultsAndOptionalFields();
    void assignmentAcrossClasses();
    void copiesOwnTheirNumbersAndHaveNoParent();
    void moveToThreadTakesNumbersAlong();

    void iconHashDropsStaleThumbnail();
    void thumbPresentedStartsJobForAvatar();

    void adapterAnswers();
};

void TestContactRecords::initTestCase()
{
    // The processor is destroyed once its registrations are done. registerContactTypes is then
    // called twice to check that registering a second time causes no failure.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    registerContactTypes();
    // A repeated call is harmless.
    registerContactTypes();
}

void TestContactRecords::factory_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("className");

    // An empty class name marks rows where Factory returns a null pointer: kind 0, kinds past the
    // last one, and negative kinds.
    QTest::newRow("unknown") << 0 << QByteArray();
    QTest::newRow("regular") << 1 << QByteArray("Model::Contacts::Regular");
    QTest::newRow("workplace") << 2 << QByteArray("Model::Contacts::Workplace");
    // Service records have no class of their own. They are Regular objects whose kind() reports 3.
    QTest::newRow("service") << 3 << QByteArray("Model::Contacts::Regular");
    QTest::newRow("beyond the kinds") << 4 << QByteArray();
    QTest::newRow("negative") << -1 << QByteArray();
}

void TestContactRecords::factory()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, className);

    const ContactPtr_t contact = Factory::create(Kinds(kind));
    if (className.isEmpty()) {
        QVERIFY(contact.isNull());
        return;
    }
    QVERIFY(contact);
    QCOMPARE(QByteArray(contact->metaObject()->className()), className);
    QCOMPARE(int(contact->kind()), kind);
    QCOMPARE(contact->parent(), nullptr);
    // A new record's identity is its kind code with an empty id.
    QCOMPARE(contact->identity(), Identity(quint8(kind), QString()));
    QVERIFY(contact->searchTerms().isEmpty());
    QVERIFY(!contact->hidden());
}

void TestContactRecords::identityOrderAndEquality_data()
{
    QTest::addColumn<Identity>("left");
    QTest::addColumn<Identity>("right");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("equal");

    // The kind is compared before the id, so kind 1 with "b" sorts before kind 2 with "a".
    QTest::newRow("kind decides first") << Identity(1, u"b"_s) << Identity(2, u"a"_s) << true << false;
    QTest::newRow("then the id") << Identity(2, u"a"_s) << Identity(2, u"b"_s) << true << false;
    // Ids are compared case-sensitively: "B" sorts before "b".
    QTest::newRow("letter case counts") << Identity(2, u"B"_s) << Identity(2, u"b"_s) << true << false;
    QTest::newRow("same") << Identity(3, u"42"_s) << Identity(3, u"42"_s) << false << true;
    // The same id with a different kind is neither equal nor less in this order, because 2 is
    // greater than 1.
    QTest::newRow("kind differs only") << Identity(2, u"42"_s) << Identity(1, u"42"_s) << false << false;
}

void TestContactRecords::identityOrderAndEquality()
{
    QFETCH(Identity, left);
    QFETCH(Identity, right);
    QFETCH(bool, less);
    QFETCH(bool, equal);

    QCOMPARE(left < right, less);
    QCOMPARE(left == right, equal);
    if (equal)
        QCOMPARE(qHash(left), qHash(right));
    // QHash finds the key only through the matching qHash and ==, so an identity that differs only
    // in kind is not found.
    QHash<Identity, int> map {{left, 1}};
    QCOMPARE(map.contains(right), equal);
}

void TestContactRecords::identityDataStreamForm()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << Identity(2, u"id-7"_s);
    }
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        // The stream form is the kind as a qint8 followed by the id as a QString. Reading it back
        // gives the same identity.
        out << qint8(2) << u"id-7"_s;
    }
    QCOMPARE(bytes, expected);

    QDataStream in(bytes);
    Identity back;
    in >> back;
    QCOMPARE(back, Identity(2, u"id-7"_s));

    // Log lines show the kind code as a number.
    QString logged;
    QDebug(&logged) << Identity(2, u"id-7"_s);
    // Only the two pieces are checked, a "(2," and a quoted id before ")", not the whole line.
    QVERIFY2(logged.contains(u"(2,"_s) && logged.contains(u"\"id-7\")"_s), qPrintable(logged));
}

void TestContactRecords::identityToText_data()
{
    QTest::addColumn<Identity>("identity");
    QTest::addColumn<QString>("text");

    // Kind 0 gives a null string, not "0;5". Every other kind gives "kind;id", even when the id is
    // empty.
    QTest::newRow("kind 0 gives no text") << Identity(0, u"5"_s) << QString();
    QTest::newRow("regular") << Identity(1, u"5"_s) << u"1;5"_s;
    QTest::newRow("workplace without id") << Identity(2, QString()) << u"2;"_s;
    QTest::newRow("service") << Identity(3, u"support"_s) << u"3;support"_s;
}

void TestContactRecords::identityToText()
{
    QFETCH(Identity, identity);
    QFETCH(QString, text);

    QCOMPARE(Model::Contacts::identityToText(identity), text);
    // The registered converter gives the same.
    QCOMPARE(QVariant::fromValue(identity).toString(), text);
}

void TestContactRecords::textToIdentity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Identity>("identity");

    QTest::newRow("regular") << u"1;5"_s << Identity(1, u"5"_s);
    QTest::newRow("service") << u"3;support"_s << Identity(3, u"support"_s);
    QTest::newRow("empty id kept") << u"2;"_s << Identity(2, QString());
    // A kind that is not a number becomes 0, but the id after the ';' is kept.
    QTest::newRow("kind not a number") << u"x;5"_s << Identity(0, u"5"_s);
    QTest::newRow("empty kind") << u";5"_s << Identity(0, u"5"_s);
    QTest::newRow("kind outside the kinds") << u"7;x"_s << Identity(0, u"x"_s);
    // 257 is out of range even though it would fit a byte after wrapping. The result is 0, so the
    // range is checked on the full number before narrowing.
    QTest::newRow("kind that wraps to a byte") << u"257;x"_s << Identity(0, u"x"_s);
    QTest::newRow("negative kind") << u"-1;x"_s << Identity(0, u"x"_s);
    // Text that does not split into exactly two parts at ';' gives kind 0 and an empty id.
    QTest::newRow("three parts") << u"1;5;6"_s << Identity(0, QString());
    QTest::newRow("one part") << u"15"_s << Identity(0, QString());
    QTest::newRow("empty text") << QString() << Identity(0, QString());
}

void TestContactRecords::textToIdentity()
{
    QFETCH(QString, text);
    QFETCH(Identity, identity);

    QCOMPARE(identityFromText(text), identity);
    // Converting a QVariant that holds the text uses the same parsing as identityFromText.
    QCOMPARE(QVariant(text).value<Identity>(), identity);
}

void TestContactRecords::registrationsReachQml()
{
    // QMetaType::fromName must resolve each registered name to the C++ type itself, so queued
    // signals and QML see one type.
    const QMetaType identityType = QMetaType::fromName("ContactIdentity");
    QCOMPARE(identityType, QMetaType::fromType<Identity>());
    QCOMPARE(QMetaType::fromName("ContactPtr_t"), QMetaType::fromType<ContactPtr_t>());
    QCOMPARE(QMetaType::fromName("ContactConstPtr_t"), QMetaType::fromType<ContactConstPtr_t>());
    QCOMPARE(QMetaType::fromName("ContactPtrList_t"), QMetaType::fromType<ContactPtrList_t>());
    QCOMPARE(QMetaType::fromName("ContactConstPtrList_t"), QMetaType::fromType<ContactConstPtrList_t>());
    QCOMPARE(QMetaType::fromName("ThumbState::State"), QMetaType::fromType<ThumbState::State>());

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The enums are reached from QML through the imported modules. ContactKind uses the same codes
    // as Kinds, with Workplace as 2 and Service as 3.
    component.setData(R"(
        import QtQml
        import Zel.Model 3.0
        import Zel.Model.Contacts 3.0
        QtObject {
            property int workplace: ContactKind.Workplace
            property int service: ContactKind.Service
            property int present: ThumbState.Present
        }
    )",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("workplace").toInt(), 2);
    QCOMPARE(object->property("service").toInt(), 3);
    QCOMPARE(object->property("present").toInt(), 2);

    // The record is a type QML may name but not create.
    QQmlComponent creating(&engine);
    // Contact is registered as a type QML can name but not create, so instantiating it fails with
    // the registered message.
    creating.setData("import Zel.Model 3.0\nContact {}", QUrl());
    QVERIFY(!creating.create());
    QVERIFY2(creating.errorString().contains(u"Contact need just use Contact enum"_s),
             qPrintable(creating.errorString()));
}

void TestContactRecords::fullName_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("fullName");

    QTest::newRow("name and surname")
        << QStringList {u"name=Anna"_s, u"surname=Petrova"_s} << QString() << u"Anna Petrova"_s;
    QTest::newRow("patronymic between")
        << QStringList {u"surname=Petrova"_s, u"name=Anna"_s, u"patronymic=Ivanovna"_s} << QString()
        << u"Anna Ivanovna Petrova"_s;
    QTest::newRow("company without names")
        << QStringList {u"company=Acme"_s} << u"+79161234567"_s << u"Acme"_s;
    QTest::newRow("company ignored beside a name")
        << QStringList {u"company=Acme"_s, u"surname=Li"_s} << QString() << u"Li"_s;
    // "@visible" marks a row whose expected value is computed at run time from the number's
    // display form.
    QTest::newRow("number only") << QStringList() << u"+79161234567"_s << u"@visible"_s;
    QTest::newRow("nothing at all") << QStringList() << QString() << QString();
    QTest::newRow("line breaks removed")
        << QStringList {u"name=An\r\nna"_s, u"surname=Pe\ntrova"_s} << QString() << u"Anna Petrova"_s;
}

void TestContactRecords::fullName()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, number);
    QFETCH(QString, fullName);

    Regular contact(nullptr);
    for (const QString &step : std::as_const(steps))
        applyStep(contact, step);
    if (!number.isEmpty())
        contact.addNumber(PhoneNumber(number, u"55"_s, QString(), 1));
    if (fullName == u"@visible") {
        // The display form of the number, without its DTMF tail.
        fullName = PhoneNumberConverters::ToVisibleFormat(number);
        QVERIFY(!fullName.isEmpty());
        QVERIFY(!fullName.contains(u"55"_s));
    }
    QCOMPARE(contact.fullName(), fullName);
}

void TestContactRecords::searchTermsFollowFieldChanges_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("terms");

    QTest::newRow("hyphenated name") << QStringList {u"name=Anna-Maria"_s}
                                     << QStringList {u"anna"_s, u"maria"_s};
    QTest::newRow("new name replaces old words")
        << QStringList {u"name=Anna-Maria"_s, u"name=Olga"_s} << QStringList {u"olga"_s};
    // Each word is kept as typed, in lowercase. When a form without punctuation differs, for
    // example "oneil" from "O'Neil", that form is added as well.
    QTest::newRow("cleaned form beside the word")
        << QStringList {u"name=O'Neil"_s} << QStringList {u"o'neil"_s, u"oneil"_s};
    // An empty value removes that field's words and adds nothing.
    QTest::newRow("cleared field") << QStringList {u"name=Anna"_s, u"name="_s} << QStringList();
    // Setting name to Olga removes "anna" only from the name. The surname still holds it, so the
    // term stays.
    QTest::newRow("word still held by another field")
        << QStringList {u"name=Anna"_s, u"surname=Anna"_s, u"name=Olga"_s}
        << QStringList {u"anna"_s, u"olga"_s};
    QTest::newRow("cleaned form still held by another field")
        << QStringList {u"company=Acme"_s, u"position=(acme)"_s, u"company=Initech"_s}
        << QStringList {u"(acme)"_s, u"acme"_s, u"initech"_s};
    QTest::newRow("plus and white space split")
        << QStringList {u"position=Chief +Engineer\tof  R&D"_s}
        << QStringList {u"chief"_s, u"engineer"_s, u"of"_s, u"r&d"_s, u"rd"_s};
    QTest::newRow("non-ASCII letters kept, marks dropped")
        << QStringList {u"surname=«Пётр»"_s} << QStringList {u"«пётр»"_s, u"пётр"_s};
    // The address has a setter but adds no terms.
    QTest::newRow("address is not searched") << QStringList {u"address=Main street"_s} << QStringList();
}

void TestContactRecords::searchTermsFollowFieldChanges()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, terms);

    Regular contact(nullptr);
    for (const QString &step : std::as_const(steps))
        applyStep(contact, step);
    QCOMPARE(sortedTerms(contact), sorted(terms));
}

void TestContactRecords::updateSearchTermsRebuildsFromFields()
{
    Regular source(nullptr);
    source.setName(u"Anna"_s);
    source.setCompany(u"Acme Ltd"_s);
    const QStringList expected = sortedTerms(source);

    // A record filled by assignment carries the source's terms; a rebuild
    // gives the same set, without stale words.
    Regular copy(nullptr);
    copy.setName(u"Stale"_s);
    // Assignment brings over the source's terms as they stand. updateSearchTerms then rebuilds
    // them from the fields, and the result must match the source's set.
    copy = source;
    copy.updateSearchTerms();
    QCOMPARE(sortedTerms(copy), expected);
    QVERIFY(!copy.searchTerms().contains(u"stale"_s));
}

void TestContactRecords::setterSignals()
{
    Regular contact(nullptr);
    // The id is set before the spies start, so hiddenChanged can be checked for carrying
    // Identity(1, "9").
    contact.setId(u"9"_s);
    QSignalSpy name(&contact, &Base::nameChanged);
    QSignalSpy address(&contact, &Base::addressChanged);
    QSignalSpy emails(&contact, &Base::emailsChanged);
    QSignalSpy hidden(&contact, &Base::hiddenChanged);
    QSignalSpy id(&contact, &Base::idChanged);
    QSignalSpy fullName(&contact, &Base::fullNameChanged);

    contact.setName(u"Anna"_s);
    contact.setName(u"Anna"_s);
    // setName emits only when the value changes. The signal carries the new name.
    QCOMPARE(name.count(), 1);
    QCOMPARE(name.at(0).at(0).toString(), u"Anna"_s);

    contact.setAddress(u"Main street"_s);
    contact.setAddress(u"Main street"_s);
    // setAddress emits on every call, even when the value repeats.
    QCOMPARE(address.count(), 2);

    QJsonArray mixed;
    mixed.append(JsonAdapters::JsonTypedField(1, u"work"_s, u"a@b.c"_s));
    mixed.append(u"plain@text"_s);
    contact.setEmails(mixed);
    contact.setEmails(mixed);
    // setEmails also emits twice for the same array. The array in the signal keeps only the typed
    // entry; the plain string is dropped.
    QCOMPARE(emails.count(), 2);
    QCOMPARE(emails.at(1).at(0).toJsonArray().size(), 1);
    QCOMPARE(contact.emailTexts(), QStringList {u"a@b.c"_s});
    // The "emails" property gives the addresses as text, while "emailsList" gives the JSON array
    // returned by emails().
    QCOMPARE(contact.property("emails").toStringList(), QStringList {u"a@b.c"_s});
    QCOMPARE(contact.property("emailsList").toJsonArray(), contact.emails());

    contact.setHidden(true);
    contact.setHidden(true);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.at(0).at(0).toBool(), true);
    // hiddenChanged carries both the flag and the record's identity.
    QCOMPARE(hidden.at(0).at(1).value<Identity>(), Identity(1, u"9"_s));

    contact.setId(u"9"_s);
    QCOMPARE(id.count(), 0);
    // The id "-1" is what makes empty() true. An empty id does not.
    contact.setId(u"-1"_s);
    QCOMPARE(id.count(), 1);
    QVERIFY(contact.empty());
    contact.setId(QString());
    QVERIFY(!contact.empty());

    contact.setSurname(u"Petrova"_s);
    // Changing a name part does not emit fullNameChanged.
    QCOMPARE(fullName.count(), 0);
}

void TestContactRecords::numbersAddUpdateDelete()
{
    Regular contact(nullptr);
    QSignalSpy changed(&contact, &Base::numbersChanged);

    QVERIFY(contact.addNumber(number(u"+79161234567"_s, 5, u"mobile"_s)));
    // Adding an identical entry returns false and emits nothing.
    QVERIFY(!contact.addNumber(number(u"+79161234567"_s, 5, u"mobile"_s)));
    QCOMPARE(changed.count(), 1);
    // Another description makes another entry.
    QVERIFY(contact.addNumber(number(u"+79161234567"_s, 6, u"work"_s)));
    QCOMPARE(contact.numbers().size(), 2);
    changed.clear();

    // Id 0 and an id the record does not hold are both refused by update and delete, with no
    // signal.
    QVERIFY(!contact.updateNumber(number(u"123"_s, 0)));
    QVERIFY(!contact.deleteNumber(number(u"123"_s, 0)));
    QVERIFY(!contact.updateNumber(number(u"123"_s, 99)));
    QVERIFY(!contact.deleteNumber(number(u"123"_s, 99)));
    QCOMPARE(changed.count(), 0);

    // The entry with id 5 is held as a shared pointer before the update, to show that the update
    // edits that object.
    const PhoneNumberPtr shared = contact.numbersContainer().at(0);
    QVERIFY(contact.updateNumber(PhoneNumber(u"+74951112233"_s, u"12"_s, u"office"_s, 5)));
    QCOMPARE(changed.count(), 1);
    // In place: the holder of the shared object sees the change.
    QCOMPARE(QString(shared->number()), u"+74951112233"_s);
    // After the update, the entry with id 5 is still first, so mainNumber returns its number.
    QCOMPARE(contact.mainNumber(), u"+74951112233"_s);
    QCOMPARE(contact.numbers(), (QStringList {u"+74951112233"_s, u"+79161234567"_s}));

    // containsNumber matches a number given without the leading plus.
    QVERIFY(contact.containsNumber(u"74951112233"_s));
    QVERIFY(!contact.containsNumber(u"74951112234"_s));

    // Deleting needs only the id. The number text is empty.
    QVERIFY(contact.deleteNumber(number(QString(), 5)));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(contact.numbers(), QStringList {u"+79161234567"_s});
}

void TestContactRecords::setNumbersComparesByNumberEquality()
{
    Regular contact(nullptr);
    contact.addNumber(number(u"+1234"_s, 1));
    QSignalSpy changed(&contact, &Base::numbersChanged);

    // "+1234" and "1234" are one number: the list is equal, nothing happens.
    contact.setNumbers({PhoneNumberPtr::create(u"1234"_s, QString(), QString(), 1)});
    QCOMPARE(changed.count(), 0);

    const auto replacement = PhoneNumberPtr::create(u"5678"_s, QString(), QString(), 1);
    contact.setNumbers({replacement});
    QCOMPARE(changed.count(), 1);
    // On a real change, the list holds the given pointer itself.
    QCOMPARE(contact.numbersContainer().at(0), replacement);
}

void TestContactRecords::equalityByClassAndKind()
{
    Regular personal(nullptr);
    Regular service(Kinds::Service, nullptr);
    Workplace workplace(nullptr);
    // All three records get the same id, name and number, so only class and kind can tell them
    // apart.
    for (Base *contact : std::initializer_list<Base *> {&personal, &service, &workplace}) {
        contact->setId(u"1"_s);
        contact->setName(u"Anna"_s);
        contact->addNumber(number(u"+1234"_s, 1));
    }
    Regular twin(nullptr);
    twin = personal;
    QVERIFY(twin == personal);
    twin.setHidden(true);
    QVERIFY2(twin == personal, "the hidden flag is not compared");
    // After operator= the two records hold the same PhoneNumber objects, so editing one edits
    // both.
    twin.updateNumber(number(u"+1235"_s, 1));
    QVERIFY(twin == personal); // shared PhoneNumber objects after operator=

    // Service and Regular kinds share a class but compare unequal, as do different classes, in
    // both directions.
    QVERIFY(!(personal == service));
    QVERIFY(!(personal == workplace));
    QVERIFY(!(workplace == personal));

    QScopedPointer<Workplace> other(workplace.clone());
    QVERIFY(*other == workplace);
    other->setPassword(QString());
    // A password set to an empty string differs from one never set, until both are set.
    QVERIFY2(!(*other == workplace), "a set empty password differs from an unset one");
    workplace.setPassword(QString());
    QVERIFY(*other == workplace);
    other->setNeedAvatarUpdate(false);
    // needAvatarUpdate takes part in the comparison.
    QVERIFY(!(*other == workplace));
}

void TestContactRecords::workplaceDefaultsAndOptionalFields()
{
    Workplace workplace(nullptr);
    QCOMPARE(workplace.kind(), Kinds::Workplace);
    // A new workplace reports 100 percent created, needs an avatar update, has an unknown process,
    // aName 0, is not mine and has an empty login.
    QCOMPARE(workplace.percentOfCreation(), uchar(100));
    QVERIFY(workplace.needAvatarUpdate());
    QCOMPARE(workplace.processName(), Workplace::ProcessUnknown);
    QCOMPARE(workplace.aName(), 0);
    QVERIFY(!workplace.isMine());
    QCOMPARE(workplace.login(), QString());

    QSignalSpy aName(&workplace, &Workplace::aNameChanged);
    workplace.setAName(0);
    // aName starts at 0, yet setting 0 emits once, so the first set counts as a change. The repeat
    // does not.
    workplace.setAName(0);
    QCOMPARE(aName.count(), 1);
    QCOMPARE(aName.at(0).at(0).toLongLong(), 0);

    QSignalSpy login(&workplace, &Workplace::loginChanged);
    workplace.setLogin(QString());
    workplace.setLogin(QString());
    workplace.setLogin(u"desk-7"_s);
    // Login behaves the same way: the first empty set emits, the repeat does not, and "desk-7"
    // emits.
    QCOMPARE(login.count(), 2);

    QSignalSpy percent(&workplace, &Workplace::percentOfCreationChanged);
    workplace.setPercentOfCreation(100);
    // The default 100 is a real value, so setting 100 emits nothing.
    QCOMPARE(percent.count(), 0);
    workplace.setPercentOfCreation(40);
    QCOMPARE(percent.count(), 1);

    workplace.setRole(u"Manager"_s);
    // The role is readable as a property but adds no search terms.
    QVERIFY(workplace.searchTerms().isEmpty());
    QCOMPARE(workplace.property("role").toString(), u"Manager"_s);
    QCOMPARE(workplace.property("percentOfCreation").value<uchar>(), uchar(40));
}

void TestContactRecords::assignmentAcrossClasses()
{
    Workplace workplace(nullptr);
    workplace.setDialId(u"101"_s);
    workplace.setId(u"w1"_s);
    Regular personal(nullptr);
    personal.setId(u"r1"_s);
    personal.setName(u"Anna"_s);

    Base &asBase = workplace;
    // Through a Base reference, assignment from a Regular copies the shared fields only. The
    // workplace keeps its kind and dial id.
    asBase = personal;
    QCOMPARE(workplace.kind(), Kinds::Workplace);
    QCOMPARE(workplace.id(), u"r1"_s);
    QCOMPARE(workplace.name(), u"Anna"_s);
    QCOMPARE(workplace.dialId(), u"101"_s);

    // Between workplaces every field is taken, unset ones included.
    Workplace blank(nullptr);
    // The cast makes this the Base assignment too. The dynamic types match, so the workplace
    // fields are copied as well, including which ones are unset.
    asBase = static_cast<const Base &>(blank);
    QCOMPARE(workplace.dialId(), QString());
    QSignalSpy dialId(&workplace, &Workplace::dialIdChanged);
    workplace.setDialId(QString());
    QCOMPARE(dialId.count(), 1); // unset again, so an empty text still counts as a change
}

void TestContactRecords::copiesOwnTheirNumbersAndHaveNoParent()
{
    QObject owner;
    auto *original = new Workplace(&owner);
    original->setId(u"3"_s);
    original->setSipId(u"sip-3"_s);
    original->addNumber(number(u"+1234"_s, 7));

    // clone has no parent. It is owned by the shared pointer, while the original stays with owner.
    ContactPtr_t copy(original->clone());
    QCOMPARE(copy->parent(), nullptr);
    QVERIFY(*copy == *original);
    QCOMPARE(copy.dynamicCast<Workplace>()->sipId(), u"sip-3"_s);

    // A clone gets its own PhoneNumber objects, so editing its number leaves the original
    // unchanged.
    copy->updateNumber(number(u"+5678"_s, 7));
    QCOMPARE(original->mainNumber(), u"+1234"_s);
    QCOMPARE(copy->mainNumber(), u"+5678"_s);

    Workplace assigned(nullptr);
    assigned = *original;
    assigned.updateNumber(number(u"+9999"_s, 7));
    // Plain assignment shares the number objects instead, so the edit shows in the original.
    QCOMPARE(original->mainNumber(), u"+9999"_s);

    // The record from Factory lives only until the end of this statement. The copy constructor
    // keeps its Service kind.
    const Regular regularCopy(*qobject_cast<Regular *>(Factory::create(Kinds::Service).data()));
    QCOMPARE(regularCopy.kind(), Kinds::Service);
    // owner deletes original; the shared pointer deletes the copy: no double delete.
}

void TestContactRecords::moveToThreadTakesNumbersAlong()
{
    QThread worker;
    auto contact = Factory::create(Kinds::Regular);
    contact->addNumber(number(u"+1234"_s, 1));
    // The worker thread is never started, because only the thread affinity is checked.
    contact->moveToThread(&worker);
    QCOMPARE(contact->thread(), &worker);
    // The number objects move with the record to the worker thread.
    QCOMPARE(contact->numbersContainer().at(0)->thread(), &worker);
}

void TestContactRecords::iconHashDropsStaleThumbnail()
{
    Regular contact(nullptr);
    contact.setId(u"12"_s);
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    // A thumbnail stored under hash "h1" stands for the avatar at that version.
    ThumbsContainer::instance()->insertThumb(contact.identity(), image, "h1");

    QStringList order;
    connect(&contact, &Base::thumbPresentedChanged, this,
            [&order](bool presented) { order << u"thumbPresented %1"_s.arg(presented); });
    connect(&contact, &Base::iconHashChanged, this,
            [&order](const QByteArray &hash) { order << u"iconHash "_s + QString::fromLatin1(hash); });

    contact.setIconHash("h1");
    QVERIFY2(ThumbsContainer::instance()->thumbForIdPresented(contact.identity()),
             "a thumbnail of the same avatar version is kept");
    contact.setIconHash("h1");
    contact.setIconHash("h2");
    // A different hash removes it. The repeated "h1" set emits nothing.
    QVERIFY(!ThumbsContainer::instance()->thumbForIdPresented(contact.identity()));
    // Each hash change first emits thumbPresentedChanged(false), then iconHashChanged.
    QCOMPARE(
        order,
        (QStringList {u"thumbPresented 0"_s, u"iconHash h1"_s, u"thumbPresented 0"_s, u"iconHash h2"_s}));
}

void TestContactRecords::thumbPresentedStartsJobForAvatar()
{
    Regular contact(nullptr);
    contact.setId(u"44"_s);
    QSignalSpy presented(&contact, &Base::thumbPresentedChanged);

    QVERIFY(!contact.thumbPresented());
    // Waiting for the pool to finish makes sure no job is still pending from the thumbPresented
    // call.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QVERIFY2(!ThumbsContainer::instance()->thumbForIdPresented(contact.identity()), "no avatar, no job");

    contact.setIcon(pngBase64(Qt::green));
    contact.setIconHash("v1");
    presented.clear();
    // With an icon and a hash set, the first query returns false and starts a job. The job's
    // result arrives as a signal, so the event loop is run until it comes.
    QVERIFY(!contact.thumbPresented());
    QTRY_COMPARE_WITH_TIMEOUT(presented.count(), 1, 10000);
    QCOMPARE(presented.at(0).at(0).toBool(), true);
    QVERIFY(contact.thumbPresented());
    QVERIFY(contact.property("thumbPresented").toBool());

    const QImage thumb = ThumbsContainer::instance()->getThumb(contact.identity());
    QCOMPARE(thumb.size(), QSize(200, 200));
    QCOMPARE(thumb.pixelColor(100, 100), QColor(Qt::green));
    // The thumbnail is 200×200 whatever the source size. Its centre keeps the icon colour, and it
    // is stored with the hash that was current.
    QCOMPARE(ThumbsContainer::instance()->thumbHash(contact.identity()), QByteArray("v1"));
}

void TestContactRecords::adapterAnswers()
{
    auto personal = Factory::create(Kinds::Regular);
    personal->setName(u"Anna"_s);
    personal->setPosition(u"Engineer"_s);
    const ContactAdapter4ContactsModel regular(personal);
    QCOMPARE(regular.fullname(), u"Anna"_s);
    QCOMPARE(regular.position(), u"Engineer"_s);
    QCOMPARE(regular.mainNumber(), QString());
    // Fields that belong only to workplaces give zero, an empty string or ProcessUnknown for a
    // Regular record.
    QCOMPARE(regular.percentOfCreation(), uchar(0));
    QCOMPARE(regular.creatingToken(), QString());
    QCOMPARE(regular.aName(), QString());
    QCOMPARE(regular.processName(), Workplace::ProcessUnknown);
    QVERIFY(!regular.isKov());
    QVERIFY(!regular.selected());
    QCOMPARE(regular.missedCallsCount(), 0);
    QCOMPARE(regular.unreadMessagesCount(), 0);
    QCOMPARE(regular.onlineState(), QString());
    QVERIFY(!regular.isSomeNumberInConnectionState());

    personal->addNumber(PhoneNumber(u"+79161234567"_s, u"99"_s, QString(), 1));
    // The adapter reads the record it holds, so a number added after construction shows up.
    QCOMPARE(regular.mainNumber(), u"+79161234567"_s);
    QCOMPARE(regular.contactPtr(), ContactConstPtr_t(personal));

    auto place = Factory::create(Kinds::Workplace);
    const ContactAdapter4ContactsModel fresh(place);
    QVERIFY(fresh.isKov());
    QCOMPARE(fresh.kind(), Kinds::Workplace);
    QCOMPARE(fresh.percentOfCreation(), uchar(100));
    QCOMPARE(fresh.creatingToken(), QString());
    // For a workplace, aName is the number as text, so the default 0 is "0".
    QCOMPARE(fresh.aName(), u"0"_s);
    QCOMPARE(fresh.processName(), Workplace::ProcessUnknown);

    place.dynamicCast<Workplace>()->setAName(9007199254740993LL);
    place.dynamicCast<Workplace>()->setProcessName(Workplace::ProcessDeleting);
    // The value is above 2^53. The exact text shows the conversion does not pass through a double,
    // which would round it.
    QCOMPARE(fresh.aName(), u"9007199254740993"_s);
    QCOMPARE(fresh.processName(), Workplace::ProcessDeleting);

    // A Regular that claims the Workplace kind answers the defaults.
    const ContactAdapter4ContactsModel impostor(ContactPtr_t(new Regular(Kinds::Workplace, nullptr)));
    // isKov follows the kind, but the workplace values need a real Workplace object, so this one
    // gets the Regular defaults.
    QVERIFY(impostor.isKov());
    QCOMPARE(impostor.percentOfCreation(), uchar(0));
    QCOMPARE(impostor.aName(), QString());
}

// QML components and QImage are used here, so the test starts a full application.
QTEST_MAIN(TestContactRecords)
#include "tst_contactrecords.moc"
