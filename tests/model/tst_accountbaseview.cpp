// The read-only view of an account record: what it shows, what it relays,
// and that no secret of the account reaches it.
#include "accountbaseview.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace Model::Accounts;
using namespace Qt::StringLiterals;

// Each test builds its own account record and a BaseView over it, and checks the view only through
// its interface and its meta-object.
class tst_AccountBaseView : public QObject
{
    Q_OBJECT

private slots:
    void showsTheRecordAndRelaysItsChanges();
    void offersNoSecret();
    void outlivedRecordReadsAsTheEmptyAccount();
    void changeInAnotherThreadArrivesQueued();
};

void tst_AccountBaseView::showsTheRecordAndRelaysItsChanges()
{
    const AccountPtr_t record = AccountPtr_t::create();
    // A freshly created record shows id -1 and reads as empty and invalid.
    BaseView fresh(record);
    QCOMPARE(fresh.id(), -1);
    QVERIFY(fresh.isEmpty());
    QVERIFY(!fresh.isValid());

    record->setId(3);
    record->setLogin(u"ann@x.test"_s);
    record->setPassword(u"pw"_s);
    record->setExtensionNumber(u"101"_s);
    BaseView view(record);
    QCOMPARE(view.id(), 3);
    QVERIFY(!view.isEmpty());
    QVERIFY(view.isValid());
    QCOMPARE(view.login(), u"ann@x.test"_s);
    QCOMPARE(view.property("extensionNumber").toString(), u"101"_s);

    // Setting the same name twice gives one nameChanged, carrying the new value.
    QSignalSpy names(&view, &BaseView::nameChanged);
    QSignalSpy workplaces(&view, &BaseView::workplaceIdChanged);
    record->setName(u"Ann"_s);
    record->setName(u"Ann"_s);
    record->setWorkplaceId(u"77"_s);
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), u"Ann"_s);
    QCOMPARE(workplaces.count(), 1);
    QCOMPARE(view.name(), u"Ann"_s);

    // Fields the view does not show stay silent on it.
    std::vector<std::unique_ptr<QSignalSpy>> every;
    const QMetaObject *meta = view.metaObject();
    // Starting past QObject's methods leaves out destroyed() and objectNameChanged(), so only the
    // view's own signals are spied on.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() != QMetaMethod::Signal)
            continue;
        // The string form of QSignalSpy needs the "2" prefix that the SIGNAL() macro would add.
        const QByteArray signal = QByteArray("2") + meta->method(i).methodSignature();
        every.push_back(std::make_unique<QSignalSpy>(&view, signal.constData()));
    }
    // Without any spy the zero counts below would prove nothing.
    QVERIFY(!every.empty());
    // None of these fields is shown by the view, so no spy may count any of them.
    record->setBilling(u"itl"_s);
    record->setWorkplaceNumber(u"+74950000000"_s);
    record->setHintsShown(QJsonObject {{u"hint"_s, true}});
    record->setSipPassword(u"sip-pass"_s);
    record->setPassword(u"other-pass"_s);
    for (const auto &spy : every)
        QCOMPARE(spy->count(), 0);
}

// Neither password is a property, a signal or an invokable of the view:
// QML cannot read, bind or hear one.
void tst_AccountBaseView::offersNoSecret()
{
    const AccountPtr_t record = AccountPtr_t::create();
    record->setPassword(u"web-secret-1"_s);
    record->setSipPassword(u"sip-secret-2"_s);
    BaseView view(record);
    const QMetaObject *meta = view.metaObject();
    // Index 0 includes the inherited objectName, so every property is checked by name and by
    // value.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        QVERIFY2(!name.contains(u"password"_s, Qt::CaseInsensitive), qPrintable(name));
        const QString value = meta->property(i).read(&view).toString();
        QVERIFY(!value.contains(u"secret"_s));
    }
    // Signals, slots and invokables are all checked for the word.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QByteArray signature = meta->method(i).methodSignature();
        QVERIFY2(!signature.toLower().contains("password"), signature.constData());
    }
    // sipLoginChanged is the signal nearest the SIP password; neither password change may fire it.
    QSignalSpy anything(&view, &BaseView::sipLoginChanged);
    record->setSipPassword(u"sip-secret-3"_s);
    record->setPassword(u"web-secret-4"_s);
    QCOMPARE(anything.count(), 0);
}

void tst_AccountBaseView::outlivedRecordReadsAsTheEmptyAccount()
{
    AccountPtr_t record = AccountPtr_t::create();
    record->setId(5);
    record->setName(u"Bea"_s);
    BaseView view(record);
    QCOMPARE(view.name(), u"Bea"_s);
    // This drops the only owning pointer; the view must then read as the empty account instead of
    // keeping the record alive.
    record.reset();
    QCOMPARE(view.id(), -1);
    QVERIFY(view.isEmpty());
    QVERIFY(view.name().isEmpty());
    QCOMPARE(view.kind(), Base::NOT_VERIFIED);

    // A null record gives the same empty, invalid view.
    BaseView ofNothing(AccountConstPtr_t {});
    QVERIFY(ofNothing.isEmpty());
    QVERIFY(!ofNothing.isValid());
}

// The record changes in the thread that owns it; the view hears of it in
// its own, with the value of that moment.
void tst_AccountBaseView::changeInAnotherThreadArrivesQueued()
{
    const AccountPtr_t record = AccountPtr_t::create();
    QThread worker;
    // The record is moved to the worker before the view connects, so the record's signals are
    // emitted in the worker thread.
    record->moveToThread(&worker);
    worker.start();
    BaseView view(record);
    QList<QPair<QString, QThread *>> heard;
    connect(&view, &BaseView::positionChanged, this, [&heard](const QString &position) {
        heard.append({position, QThread::currentThread()});
    });
    // The setter runs in the worker and returns when done; the view's signal is then delivered
    // through this thread's event loop, which QTRY_COMPARE keeps spinning.
    QMetaObject::invokeMethod(
        record.data(), [&record] { record->setPosition(u"Lead"_s); }, Qt::BlockingQueuedConnection);
    QTRY_COMPARE(heard.size(), 1);
    QCOMPARE(heard.at(0).first, u"Lead"_s);
    QCOMPARE(heard.at(0).second, QThread::currentThread());
    // The thread is stopped and joined before the QThread on the stack is destroyed.
    worker.quit();
    QVERIFY(worker.wait(5000));
}

QTEST_GUILESS_MAIN(tst_AccountBaseView)
#include "tst_accountbaseview.moc"
