// The transfer and add-call pickers' list: the company contacts none of whose
// numbers, in any writing, is on a voice line, sorted by name.
#include "calldescription.h"
#include "contactidentity.h"
#include "contactsnotonvoicelinecreator.h"
#include "registertypes.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"
#include "voiceline.h"

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using Utility::ViewModel::Helpers::ContactsNotOnVoiceLineCreator;

namespace {

// Consecutive custom roles above Qt::UserRole; companyList gives them the contacts model's names,
// while createdColleague and names read them by number.
enum Role {
    NameRole = Qt::UserRole + 1,
    NumbersRole,
    IdentityRole,
    KovRole,
    PercentRole,
};

// The company list's roles, as the contacts model names them.
std::unique_ptr<QStandardItemModel> companyList()
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({{NameRole, "contact_name"},
                             {NumbersRole, "contact_list_numbers"},
                             {IdentityRole, "contact_identity"},
                             {KovRole, "contact_is_kov"},
                             {PercentRole, "percent_of_creation"}});
    // Each row is one item carrying a name, its numbers, an identity of kind 2 whose id is the
    // name, the kov flag and the creation percent.
    const auto add = [&model](const QString &name, const QStringList &numbers, bool kov, int percent) {
        auto *item = new QStandardItem;
        item->setData(name, NameRole);
        item->setData(numbers, NumbersRole);
        item->setData(QVariant::fromValue(Model::Contacts::Identity(2, name)), IdentityRole);
        item->setData(kov, KovRole);
        item->setData(percent, PercentRole);
        model->appendRow(item);
    };
    // Olga's second number is the digits-only form; Ivan's long number is written with brackets
    // and dashes, so the rows below test matching across writings.
    add(QStringLiteral("Olga Petrova"), {QStringLiteral("101"), QStringLiteral("+74951230101")}, true, 100);
    add(QStringLiteral("Ivan Orlov"), {QStringLiteral("103"), QStringLiteral("+7 (495) 123-01-03")}, true,
        100);
    // The lowercase name sorts first among the expected names, before "Ivan" and "Olga", so the
    // proxy's name sort ignores case; a case-sensitive order would put it last.
    add(QStringLiteral("anna Smirnova"), {QStringLiteral("102")}, true, 100);
    // At 40 percent this contact fails createdColleague, and "Voice mail" fails it as not kov;
    // both show only when no extra filter is given.
    add(QStringLiteral("Being created"), {QStringLiteral("119")}, true, 40);
    add(QStringLiteral("Voice mail"), {QStringLiteral("0611")}, false, 0);
    return model;
}

// The extra filter passed to build in most tests: a kov contact whose creation has reached 100
// percent.
bool createdColleague(const QModelIndex &contact)
{
    return contact.data(KovRole).toBool() && contact.data(PercentRole).toInt() == 100;
}

QStringList names(const QAbstractItemModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, 0).data(NameRole).toString();
    return shown;
}

// The static counter gives each line a new id, "1", "2" and so on, across the whole run, so no two
// lines in any row share one.
QSharedPointer<VoiceLine> lineTo(const QString &number)
{
    static int id = 0;
    return QSharedPointer<VoiceLine>::create(
        CallDescription(QString::number(++id), PhoneNumberString(number), true, false, QString(), QString()));
}

} // namespace

class tst_ContactsNotOnVoiceLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void colleaguesOnALineAreLeftOut_data();
    void colleaguesOnALineAreLeftOut();
    void filtersWithTheLinesOfTheMoment();
    void modelsBeneathGoWithTheProxy();
};

// All types are registered once for the run, and the registrator processor is destroyed right
// after.
void tst_ContactsNotOnVoiceLine::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

// Traced: "74951230103" and "8 (495) 123-01-03" both match Ivan's written number; "+7 495
// 123-01-01" matches Olga's; "102" matches anna; "01" ends two long numbers yet hides nobody.
void tst_ContactsNotOnVoiceLine::colleaguesOnALineAreLeftOut_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("shown");
    const QString anna = QStringLiteral("anna Smirnova");
    const QString ivan = QStringLiteral("Ivan Orlov");
    const QString olga = QStringLiteral("Olga Petrova");
    QTest::newRow("no line: every created colleague, by name")
        << QStringList() << QStringList {anna, ivan, olga};
    QTest::newRow("the SIP line's digits")
        << QStringList {QStringLiteral("74951230103")} << QStringList {anna, olga};
    QTest::newRow("with plus and blanks")
        << QStringList {QStringLiteral("+7 495 123-01-01")} << QStringList {anna, ivan};
    QTest::newRow("with the trunk prefix")
        << QStringList {QStringLiteral("8 (495) 123-01-03")} << QStringList {anna, olga};
    QTest::newRow("the extension") << QStringList {QStringLiteral("102")} << QStringList {ivan, olga};
    QTest::newRow("a short number is no suffix")
        << QStringList {QStringLiteral("01")} << QStringList {anna, ivan, olga};
    QTest::newRow("two lines") << QStringList {QStringLiteral("101"), QStringLiteral("74951230103")}
                               << QStringList {anna};
    QTest::newRow("a stranger") << QStringList {QStringLiteral("+74990000000")}
                                << QStringList {anna, ivan, olga};
}

// build receives the company list, a function returning the current lines, and the extra filters;
// the model tester turns any broken model rule into a QtTest failure.
void tst_ContactsNotOnVoiceLine::colleaguesOnALineAreLeftOut()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, shown);
    const auto contacts = companyList();
    QList<QSharedPointer<VoiceLine>> onLines;
    for (const QString &number : lines)
        onLines << lineTo(number);
    // The lambda captures the lines by value, so the proxy sees this row's fixed copy.
    std::unique_ptr<QAbstractProxyModel> proxy(ContactsNotOnVoiceLineCreator::build(
        contacts.get(), [onLines] { return onLines; }, {createdColleague}));
    QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(names(*proxy), shown);
}

void tst_ContactsNotOnVoiceLine::filtersWithTheLinesOfTheMoment()
{
    const auto contacts = companyList();
    QList<QSharedPointer<VoiceLine>> onLines {lineTo(QStringLiteral("103"))};
    std::unique_ptr<QAbstractProxyModel> proxy(
        ContactsNotOnVoiceLineCreator::build(contacts.get(), [&onLines] { return onLines; }, {}));
    // Without further filters every contact takes part.
    QCOMPARE(names(*proxy),
             (QStringList {QStringLiteral("anna Smirnova"), QStringLiteral("Being created"),
                           QStringLiteral("Olga Petrova"), QStringLiteral("Voice mail")}));
    // The line has gone: the colleague is back once the proxy filters again.
    onLines.clear();
    // The proxy is used as a QSortFilterProxyModel; invalidate makes it filter again and ask the
    // lambda for the now-empty list.
    static_cast<QSortFilterProxyModel *>(proxy.get())->invalidate();
    QVERIFY(names(*proxy).contains(QStringLiteral("Ivan Orlov")));
}

// build stacks three models: the proxy over a selected model over an inner one that is not the
// company list; deleting the proxy must take both down with it.
void tst_ContactsNotOnVoiceLine::modelsBeneathGoWithTheProxy()
{
    const auto contacts = companyList();
    QAbstractProxyModel *proxy = ContactsNotOnVoiceLineCreator::build(
        contacts.get(), [] { return QList<QSharedPointer<VoiceLine>>(); }, {createdColleague});
    QPointer<QAbstractItemModel> selected = proxy->sourceModel();
    QPointer<QAbstractItemModel> inner = qobject_cast<QAbstractProxyModel *>(selected.data())->sourceModel();
    QVERIFY(selected);
    QVERIFY(inner);
    QVERIFY(inner != contacts.get());
    delete proxy;
    // QTRY allows the models beneath to be deleted later in the event loop rather than at once.
    QTRY_VERIFY(!selected);
    QTRY_VERIFY(!inner);
}

// Item models need no GUI, so a core application object is enough here.
QTEST_GUILESS_MAIN(tst_ContactsNotOnVoiceLine)
#include "tst_contactsnotonvoiceline.moc"
