// The chain proxy and the search proxy over a plain list and over a source
// that a worker thread changes.
#include "../platform/testlistmodel.h"
#include "chainsortfilterproxymodelbase.h"
#include "searchmodelbase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Collects the display text of column 0 for each proxy row, in the proxy's order, so that a test
// can compare what is visible with one list.
QStringList shownTexts(const QAbstractItemModel &proxy)
{
    QStringList texts;
    for (int row = 0; row < proxy.rowCount(); ++row)
        texts.append(proxy.index(row, 0).data().toString());
    return texts;
}

// Compares the display text exactly, so the case must match as well.
bool textOf(const QModelIndex &index, const QString &text)
{
    return index.data().toString() == text;
}

} // namespace

class tst_ChainSortFilterProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyChainsBehaveLikeAPlainProxy();
    void predicatesAddedLastRunFirstAndVeto();
    void replacedChainRunsInListOrder();
    void clearedFilterChainKeepsTheSortVeto();
    void newPredicateWaitsForAnInvalidation();
    void searchText_data();
    void searchText();
    void searchOfANumberReadsItsText();
    void equalSearchTextDoesNotRefilter();
    void searchAndExtraPredicateBothApply();
    void sourceChangedFromAWorkerThread();
};

// With no predicates added, the chain proxy must match a plain QSortFilterProxyModel. Source c, a,
// b shows c, a, b unsorted and a, b, c after sort(0), and the fixed string "b" leaves only b.
void tst_ChainSortFilterProxyModel::emptyChainsBehaveLikeAPlainProxy()
{
    TestListModel source;
    source.append({u"c"_s, u"a"_s, u"b"_s});
    ChainSortFilterProxyModelBase chain;
    QSortFilterProxyModel plain;
    // The tester is made before the source is set, so it checks the reset and each later change.
    // Any inconsistency fails the test through QtTest.
    QAbstractItemModelTester tester(&chain, QAbstractItemModelTester::FailureReportingMode::QtTest);
    chain.setSourceModel(&source);
    plain.setSourceModel(&source);
    QCOMPARE(shownTexts(chain), shownTexts(plain));
    chain.sort(0);
    plain.sort(0);
    QCOMPARE(shownTexts(chain), QStringList({u"a"_s, u"b"_s, u"c"_s}));
    QCOMPARE(shownTexts(chain), shownTexts(plain));
    chain.setFilterFixedString(u"b"_s);
    QCOMPARE(shownTexts(chain), QStringList({u"b"_s}));
}

// Predicates added later run before earlier ones, and the first false ends the check for that row.
void tst_ChainSortFilterProxyModel::predicatesAddedLastRunFirstAndVeto()
{
    TestListModel source;
    source.append({u"a"_s, u"b"_s, u"c"_s});
    ChainSortFilterProxyModelBase proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList calls;
    proxy.addFilterChain([&calls](const QModelIndex &index) {
        calls.append(u"first:"_s + index.data().toString());
        return true;
    });
    proxy.addFilterChain([&calls](const QModelIndex &index) {
        calls.append(u"second:"_s + index.data().toString());
        return !textOf(index, u"b"_s);
    });
    // The source is set after both predicates are added, so the first filter pass already uses
    // both.
    proxy.setSourceModel(&source);
    QCOMPARE(shownTexts(proxy), QStringList({u"a"_s, u"c"_s}));
    // The rejecting predicate ran first; the other never saw "b".
    QVERIFY(calls.contains(u"second:b"_s));
    QVERIFY(!calls.contains(u"first:b"_s));
    // For row "a" both predicates pass, so both entries exist and neither indexOf returns -1.
    QVERIFY(calls.indexOf(u"second:a"_s) < calls.indexOf(u"first:a"_s));

    // A predicate that rejects everything empties the proxy, though the
    // standard filter passes every row.
    proxy.addFilterChain([](const QModelIndex &) { return false; });
    // Adding a predicate does not refilter the rows already shown, so invalidate is needed for the
    // reject-all predicate to take effect.
    proxy.invalidate();
    QCOMPARE(proxy.rowCount(), 0);
}

void tst_ChainSortFilterProxyModel::replacedChainRunsInListOrder()
{
    TestListModel source;
    source.append({u"a"_s});
    ChainSortFilterProxyModelBase proxy;
    proxy.addFilterChain([](const QModelIndex &) { return false; });
    QStringList calls;
    ChainSortFilterProxyModelBase::RowPredicates chain;
    for (const QString &name : {u"3"_s, u"2"_s, u"1"_s}) {
        // Pushing 3, 2, 1 to the front leaves the list as 1, 2, 3. The expected calls show that a
        // replaced chain runs in list order, unlike addFilterChain.
        chain.push_front([&calls, name](const QModelIndex &) {
            calls.append(name);
            return true;
        });
    }
    // This replaces the reject-all predicate added above; if it stayed, the single row would be
    // hidden.
    proxy.setFilterChains(std::move(chain));
    proxy.setSourceModel(&source);
    QCOMPARE(proxy.rowCount(), 1);
    // With one source row, the exact match also shows that each predicate ran once.
    QCOMPARE(calls, QStringList({u"1"_s, u"2"_s, u"3"_s}));

    proxy.setFilterChains({});
    proxy.addFilterChain([](const QModelIndex &index) { return !textOf(index, u"a"_s); });
    proxy.invalidate();
    QCOMPARE(proxy.rowCount(), 0);
    // An empty list removes the rejecting predicate again, and after invalidate row "a" is back.
    proxy.setFilterChains({});
    proxy.invalidate();
    QCOMPARE(proxy.rowCount(), 1);
}

void tst_ChainSortFilterProxyModel::clearedFilterChainKeepsTheSortVeto()
{
    TestListModel source;
    source.append({u"b"_s, u"a"_s, u"c"_s});
    ChainSortFilterProxyModelBase proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.addFilterChain([](const QModelIndex &index) { return textOf(index, u"a"_s); });
    // Vetoes every ordering the standard comparison would make: no row sorts
    // before another, so the stable sort keeps the source's order.
    proxy.addSortChain([](const QModelIndex &left, const QModelIndex &right) {
        return left.data().toString() > right.data().toString();
    });
    proxy.setSourceModel(&source);
    // Only the filter predicate limits the rows here: "a" is the only text it accepts.
    QCOMPARE(shownTexts(proxy), QStringList({u"a"_s}));

    // clearChain drops the filter predicate, so all three rows return. The result b, a, c is the
    // source order, not a, b, c, so the sort predicate is still in force.
    proxy.clearChain();
    proxy.invalidate();
    proxy.sort(0);
    QCOMPARE(shownTexts(proxy), QStringList({u"b"_s, u"a"_s, u"c"_s}));
}

// The predicate is added after the source is set. The row count check passes either way because
// neither text starts with 'x'. What is tested is that a later change is judged by the current
// chain: "xa" is hidden and "b" stays.
void tst_ChainSortFilterProxyModel::newPredicateWaitsForAnInvalidation()
{
    TestListModel source;
    source.append({u"a"_s, u"b"_s});
    ChainSortFilterProxyModelBase proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    proxy.addFilterChain([](const QModelIndex &index) { return !index.data().toString().startsWith(u'x'); });
    QCOMPARE(proxy.rowCount(), 2);
    // A row the source changes later is filtered with the chain as it stands.
    source.setText(0, u"xa"_s);
    QCOMPARE(shownTexts(proxy), QStringList({u"b"_s}));
}

void tst_ChainSortFilterProxyModel::searchText_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shown");
    // The null QString adds a row with empty text, which only an empty search shows.
    const QStringList texts {u"xAbc"_s, u"a b"_s, u"abc"_s, QString()};
    // The match is a contained substring and ignores letter case, so "xAbc" matches but "a b" does
    // not. Leading blanks are kept, nothing is trimmed, and "a.c" is taken literally, not as a
    // pattern.
    QTest::newRow("contained, any case") << u"ab"_s << texts << QStringList({u"xAbc"_s, u"abc"_s});
    QTest::newRow("leading blank kept") << u" ab"_s << texts << QStringList();
    QTest::newRow("blank inside") << u"a b"_s << texts << QStringList({u"a b"_s});
    QTest::newRow("empty passes all") << QString() << texts << texts;
    QTest::newRow("no pattern") << u"a.c"_s << texts << QStringList();
}

// Each row is checked twice: once with the search text given to the constructor, and once with it
// set after the source, starting from "zzz".
void tst_ChainSortFilterProxyModel::searchText()
{
    QFETCH(QString, search);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shown);
    TestListModel source;
    source.append(texts);
    SearchModelBase proxy(search, nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    QCOMPARE(shownTexts(proxy), shown);

    // The same through a later text change.
    SearchModelBase later(u"zzz"_s, nullptr);
    later.setSourceModel(&source);
    later.setSearchText(search);
    QCOMPARE(shownTexts(later), shown);
}

// The display values are the integers 42 and 17. Search "4" keeps only 42, because the number is
// matched through its text "42".
void tst_ChainSortFilterProxyModel::searchOfANumberReadsItsText()
{
    QStandardItemModel source;
    auto *number = new QStandardItem;
    number->setData(42, Qt::DisplayRole);
    source.appendRow(number);
    auto *other = new QStandardItem;
    other->setData(17, Qt::DisplayRole);
    source.appendRow(other);
    SearchModelBase proxy(u"4"_s, nullptr);
    proxy.setSourceModel(&source);
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.index(0, 0).data().toInt(), 42);
}

void tst_ChainSortFilterProxyModel::equalSearchTextDoesNotRefilter()
{
    TestListModel source;
    source.append({u"Ann"_s, u"Bob"_s});
    SearchModelBase proxy(u"ann"_s, nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Counts predicate calls, which shows whether a filter pass took place.
    int tests = 0;
    proxy.addFilterChain([&tests](const QModelIndex &) {
        ++tests;
        return true;
    });
    proxy.setSourceModel(&source);
    const int afterFirstFilter = tests;
    QVERIFY(afterFirstFilter > 0);

    // The same text as before leaves the count unchanged, so no filter pass ran.
    proxy.setSearchText(u"ann"_s);
    QCOMPARE(tests, afterFirstFilter);
    // Another letter case is another text: refiltered, same rows.
    proxy.setSearchText(u"ANN"_s);
    QVERIFY(tests > afterFirstFilter);
    QCOMPARE(shownTexts(proxy), QStringList({u"Ann"_s}));
    // The stored text keeps the case it was given, not the case of the match.
    QCOMPARE(proxy.searchText(), u"ANN"_s);
}

// The search "ann" keeps Ann Lee and Ann Ray, and the predicate keeps Ann Lee and Bob Lee. Only
// Ann Lee passes both, so a row must pass each filter.
void tst_ChainSortFilterProxyModel::searchAndExtraPredicateBothApply()
{
    TestListModel source;
    source.append({u"Ann Lee"_s, u"Ann Ray"_s, u"Bob Lee"_s});
    SearchModelBase proxy(u"ann"_s, nullptr);
    proxy.addFilterChain([](const QModelIndex &index) { return index.data().toString().endsWith(u"Lee"_s); });
    proxy.setSourceModel(&source);
    QCOMPARE(shownTexts(proxy), QStringList({u"Ann Lee"_s}));
}

void tst_ChainSortFilterProxyModel::sourceChangedFromAWorkerThread()
{
    TestListModel source;
    SearchModelBase proxy(u"keep"_s, nullptr);
    proxy.addSortChain([](const QModelIndex &, const QModelIndex &) { return true; });
    proxy.setSourceModel(&source);
    proxy.sort(0);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    QList<QThread *> announcingThreads;
    connect(&proxy, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [&] { announcingThreads.append(QThread::currentThread()); });

    // Each round appends a keep/drop pair and rewrites row 0, alternating between keep and drop.
    // Once there are more than six rows it removes two from index 1, and rounds 19, 39 and 59
    // reset the source.
    WorkerThread writer([&] {
        for (int round = 0; round < 60; ++round) {
            const QString tag = QString::number(round);
            source.append({u"keep "_s + tag, u"drop "_s + tag});
            source.setText(0, (round % 2 ? u"keep "_s : u"drop "_s) + tag);
            if (source.rowCount() > 6)
                source.removeAt(1, 2);
            if (round % 20 == 19)
                source.resetTo({u"keep reset"_s, u"drop reset"_s});
        }
    });
    QVERIFY(writer.waitInEventLoop(60000));

    // The expected rows are taken from the final source. Both lists are sorted before the
    // comparison, so only which rows are shown is checked, not their order.
    QStringList expected;
    for (const QString &text : source.items()) {
        if (text.contains(u"keep"_s))
            expected.append(text);
    }
    expected.sort();
    QStringList shown = shownTexts(proxy);
    shown.sort();
    QCOMPARE(shown, expected);
    QVERIFY(!inserted.isEmpty());
    // The expected list repeats the test's own thread as many times as announcements arrived, so
    // every rowsAboutToBeInserted must have come in this thread.
    QCOMPARE(announcingThreads, QList<QThread *>(announcingThreads.size(), QThread::currentThread()));
}

QTEST_GUILESS_MAIN(tst_ChainSortFilterProxyModel)
#include "tst_chainsortfilterproxymodel.moc"
