// Sub-lists by fixed conditions: the condition, not the filter expression,
// decides while it exists; the order follows the less-than condition; rows
// follow changes of the source.
#include "sortfilterproxymodelbycondition.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTest>

namespace {

// Reads column 0's display text row by row, so the result shows both which rows the proxy accepted
// and their order.
QStringList rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows;
}

// Filter condition: accepts a row whose text contains at least one decimal digit.
bool hasDigit(const QModelIndex &index)
{
    return index.data().toString().contains(QRegularExpression(QStringLiteral("\\d")));
}

// Used as less-than, it returns true when the left text is longer, so an ascending sort puts
// longer strings first; texts of equal length compare false both ways.
bool longerFirst(const QModelIndex &left, const QModelIndex &right)
{
    return left.data().toString().size() > right.data().toString().size();
}

} // namespace

class tst_SortFilterProxyModelByCondition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceSetLaterIsFilteredAtOnce();
    void conditionOverridesTheExpression();
    void orderFollowsTheLessThanCondition();
    void rowsFollowTheSource();
};

void tst_SortFilterProxyModelByCondition::sourceSetLaterIsFilteredAtOnce()
{
    QStringListModel source({QStringLiteral("a1"), QStringLiteral("b"), QStringLiteral("c3")});
    // Created with a null source, so there is nothing to filter yet.
    SortFilterProxyModelByCondition proxy(nullptr, SortFilterProxyModelByCondition::FilterCondition(hasDigit),
                                          nullptr);
    QAbstractItemModelTester tester(&proxy);
    QCOMPARE(proxy.rowCount(), 0);
    // Setting the source is enough for the condition to apply; no explicit refilter call is
    // needed.
    proxy.setSourceModel(&source);
    QCOMPARE(rowsOf(proxy), QStringList({QStringLiteral("a1"), QStringLiteral("c3")}));
}

void tst_SortFilterProxyModelByCondition::conditionOverridesTheExpression()
{
    QStringListModel source({QStringLiteral("a1"), QStringLiteral("b")});
    SortFilterProxyModelByCondition everything(
        &source, [](const QModelIndex &) { return true; }, nullptr);
    // This string matches neither row, so expression filtering alone would leave zero rows.
    everything.setFilterFixedString(QStringLiteral("zzz"));
    QCOMPARE(everything.rowCount(), 2);

    SortFilterProxyModelByCondition ordered(
        &source, SortFilterProxyModelByCondition::LessThanCondition(longerFirst), nullptr);
    ordered.setFilterFixedString(QStringLiteral("b"));
    QCOMPARE(rowsOf(ordered), QStringList {QStringLiteral("b")});
}

void tst_SortFilterProxyModelByCondition::orderFollowsTheLessThanCondition()
{
    QStringListModel source(
        {QStringLiteral("a1"), QStringLiteral("b"), QStringLiteral("ccc333"), QStringLiteral("d44")});
    SortFilterProxyModelByCondition proxy(&source, hasDigit, longerFirst, nullptr);
    QAbstractItemModelTester tester(&proxy);
    // Unsorted until the owner asks.
    QCOMPARE(rowsOf(proxy),
             QStringList({QStringLiteral("a1"), QStringLiteral("ccc333"), QStringLiteral("d44")}));
    // Lengths 6, 3 and 2 under longerFirst give ccc333, d44, a1.
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(rowsOf(proxy),
             QStringList({QStringLiteral("ccc333"), QStringLiteral("d44"), QStringLiteral("a1")}));
}

void tst_SortFilterProxyModelByCondition::rowsFollowTheSource()
{
    QStringListModel source({QStringLiteral("a1"), QStringLiteral("b")});
    SortFilterProxyModelByCondition proxy(&source, SortFilterProxyModelByCondition::FilterCondition(hasDigit),
                                          nullptr);
    QAbstractItemModelTester tester(&proxy);
    // b2 gains a digit, so the data change alone brings the row in.
    QVERIFY(source.setData(source.index(1), QStringLiteral("b2")));
    QCOMPARE(proxy.rowCount(), 2);
    // a1 loses its digit and leaves the proxy.
    QVERIFY(source.setData(source.index(0), QStringLiteral("a")));
    QCOMPARE(rowsOf(proxy), QStringList {QStringLiteral("b2")});
    // The new empty row is rejected until it gets z9; it then shows first because the proxy, left
    // unsorted, keeps source order.
    QVERIFY(source.insertRows(0, 1));
    QVERIFY(source.setData(source.index(0), QStringLiteral("z9")));
    QCOMPARE(rowsOf(proxy), QStringList({QStringLiteral("z9"), QStringLiteral("b2")}));
}

QTEST_GUILESS_MAIN(tst_SortFilterProxyModelByCondition)
#include "tst_sortfilterproxymodelbycondition.moc"
