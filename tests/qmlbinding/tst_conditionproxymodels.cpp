// The proxies with fixed conditions and the item-limited proxy, over a plain
// list and over a source that a worker thread changes.
#include "../platform/testlistmodel.h"
#include "itemlimitedproxymodel.h"
#include "sortfilterproxymodelbycondition.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList shownTexts(const QAbstractItemModel &proxy)
{
    QStringList texts;
    for (int row = 0; row < proxy.rowCount(); ++row)
        texts.append(proxy.index(row, 0).data().toString());
    return texts;
}

// Returns "0" to "count-1"; a count of 0 gives an empty list.
QStringList numbered(int count)
{
    QStringList texts;
    for (int n = 0; n < count; ++n)
        texts.append(QString::number(n));
    return texts;
}

// Tests only for a lowercase 'k' at the start.
bool startsWithK(const QModelIndex &index)
{
    return index.data().toString().startsWith(u'k');
}

// Longer texts first: an order the standard comparison would not give.
bool longerFirst(const QModelIndex &left, const QModelIndex &right)
{
    return left.data().toString().size() > right.data().toString().size();
}

} // namespace

class tst_ConditionProxyModels : public QObject
{
    Q_OBJECT

private slots:
    void sourceSetLaterIsFilteredAtOnce();
    void filterConditionReplacesTheExpression();
    void lessThanAloneKeepsTheExpression();
    void bothConditionsOrderByTheCondition();
    void itemLimit_data();
    void itemLimit();
    void itemLimitIgnoresLaterDataChanges();
    void conditionProxyWhileAWorkerChangesTheSource();
    void itemLimitedWhileAWorkerChangesTheSource();
};

void tst_ConditionProxyModels::sourceSetLaterIsFilteredAtOnce()
{
    TestListModel source;
    source.append({u"keep"_s, u"drop"_s, u"kite"_s});
    // The proxy starts with no source. Setting one later filters it at once, with no invalidate
    // call.
    SortFilterProxyModelByCondition proxy(nullptr,
                                          SortFilterProxyModelByCondition::FilterCondition(startsWithK));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(proxy.rowCount(), 0);
    proxy.setSourceModel(&source);
    QCOMPARE(shownTexts(proxy), QStringList({u"keep"_s, u"kite"_s}));
}

void tst_ConditionProxyModels::filterConditionReplacesTheExpression()
{
    TestListModel source;
    source.append({u"keep"_s, u"kite"_s});
    SortFilterProxyModelByCondition proxy(&source, [](const QModelIndex &) { return true; });
    // Once a filter condition is given, the fixed string has no effect: "zzz" hides neither row.
    proxy.setFilterFixedString(u"zzz"_s);
    QCOMPARE(proxy.rowCount(), 2);
}

void tst_ConditionProxyModels::lessThanAloneKeepsTheExpression()
{
    TestListModel source;
    source.append({u"kite"_s, u"keep"_s, u"drop"_s});
    // With only a less-than condition, the standard filter still applies. The fixed string "k"
    // hides "drop", and with no sort call the source order kite, keep remains.
    SortFilterProxyModelByCondition proxy(&source,
                                          SortFilterProxyModelByCondition::LessThanCondition(longerFirst));
    proxy.setFilterFixedString(u"k"_s);
    QCOMPARE(shownTexts(proxy), QStringList({u"kite"_s, u"keep"_s}));
}

void tst_ConditionProxyModels::bothConditionsOrderByTheCondition()
{
    TestListModel source;
    source.append({u"kit"_s, u"k"_s, u"drop"_s, u"kitten"_s});
    // Source kit, k, drop, kitten; the filter leaves kit, k, kitten in source order.
    SortFilterProxyModelByCondition proxy(&source, startsWithK, longerFirst);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Unsorted until the owner asks.
    QCOMPARE(shownTexts(proxy), QStringList({u"kit"_s, u"k"_s, u"kitten"_s}));
    // Ascending order with longerFirst puts the longest first: kitten (6), kit (3), k (1).
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(shownTexts(proxy), QStringList({u"kitten"_s, u"kit"_s, u"k"_s}));
    // "kitchen" (7 letters) goes to the front with no new sort call, because sorting is kept up to
    // date after a change.
    source.append({u"kitchen"_s});
    QCOMPARE(shownTexts(proxy), QStringList({u"kitchen"_s, u"kitten"_s, u"kit"_s, u"k"_s}));
}

void tst_ConditionProxyModels::itemLimit_data()
{
    QTest::addColumn<unsigned int>("limit");
    QTest::addColumn<int>("sourceRows");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("fewer rows than the limit") << 5u << 3 << numbered(3);
    QTest::newRow("more rows than the limit") << 5u << 8 << numbered(5);
    QTest::newRow("limit 0") << 0u << 8 << QStringList();
    QTest::newRow("empty source") << 5u << 0 << QStringList();
}

// The proxy shows the first `limit` source rows in source order. Dynamic sorting and filtering
// must be off.
void tst_ConditionProxyModels::itemLimit()
{
    QFETCH(unsigned int, limit);
    QFETCH(int, sourceRows);
    QFETCH(QStringList, shown);
    TestListModel source;
    source.append(numbered(sourceRows));
    ItemLimitedProxyModel proxy(limit, nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    QCOMPARE(shownTexts(proxy), shown);
    QCOMPARE(proxy.limit(), limit);
    QVERIFY(!proxy.dynamicSortFilter());
}

void tst_ConditionProxyModels::itemLimitIgnoresLaterDataChanges()
{
    TestListModel source;
    source.append(numbered(3));
    ItemLimitedProxyModel proxy(2, nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    // Row 2 is outside a limit of 2, so the change does not alter what is shown.
    source.setText(2, u"changed"_s);
    QCOMPARE(shownTexts(proxy), QStringList({u"0"_s, u"1"_s}));
    // Inserted at the top: tested by its own row number; the shown rows stay.
    source.insertAt(0, {u"new"_s});
    // Rows already shown are not tested again. The new row is at row 0, inside the limit, so it is
    // added: 3 rows.
    QCOMPARE(proxy.rowCount(), 3);
    proxy.invalidate();
    // After invalidate, each row is tested again by its row number, so only the first two, "new"
    // and "0", remain.
    QCOMPARE(shownTexts(proxy), QStringList({u"new"_s, u"0"_s}));
}

void tst_ConditionProxyModels::conditionProxyWhileAWorkerChangesTheSource()
{
    TestListModel source;
    SortFilterProxyModelByCondition proxy(&source, startsWithK, longerFirst);
    proxy.sort(0);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    WorkerThread writer([&] {
        for (int round = 0; round < 60; ++round) {
            // Tags are 1 to 7 'x's long, so the texts vary in length and longerFirst decides the
            // order.
            const QString tag = QString(round % 7 + 1, u'x');
            source.append({u"k"_s + tag, u"d"_s + tag});
            source.setText(0, (round % 2 ? u"k"_s : u"d"_s) + tag);
            if (source.rowCount() > 8)
                source.removeAt(2, 3);
            if (round % 20 == 19)
                source.resetTo({u"kk"_s, u"dd"_s});
        }
    });
    QVERIFY(writer.waitInEventLoop(60000));

    QStringList expected;
    for (const QString &text : source.items()) {
        if (text.startsWith(u'k'))
            expected.append(text);
    }
    // A stable sort by falling length mirrors longerFirst for the expected list.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList shown = shownTexts(proxy);
    QCOMPARE(shown.size(), expected.size());
    // Texts of equal length may be shown in either order, so only the lengths at each position are
    // compared.
    for (int row = 0; row < shown.size(); ++row)
        QCOMPARE(shown.at(row).size(), expected.at(row).size());
}

void tst_ConditionProxyModels::itemLimitedWhileAWorkerChangesTheSource()
{
    TestListModel source;
    ItemLimitedProxyModel proxy(5, nullptr);
    proxy.setSourceModel(&source);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    WorkerThread writer([&] {
        for (int round = 0; round < 60; ++round) {
            source.append(numbered(2));
            if (source.rowCount() > 4)
                source.removeAt(0);
            if (round % 15 == 14)
                source.resetTo(numbered(round % 9));
        }
    });
    QVERIFY(writer.waitInEventLoop(60000));
    // Rows appended at the end never exceed the limit once it is full.
    proxy.invalidate();
    // After a full refilter the proxy shows the first rows up to the limit: min(5, rows) rows in
    // total.
    QCOMPARE(proxy.rowCount(), qMin(5, source.rowCount()));
}

QTEST_GUILESS_MAIN(tst_ConditionProxyModels)
#include "tst_conditionproxymodels.moc"
