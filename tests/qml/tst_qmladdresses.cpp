// Every QML address the program names loads. The addresses are read from
// the program's sources when the test runs (so pages added or named by
// anyone are checked without a list kept here): each "qrc:/qml/..." address
// in the C++, QML and JavaScript files under src/, and each bare page name
// ("ServicesView.qml") that a page joins to its folder. Each must compile in
// an engine set up as the program's, with its types, style and context.
#include "qmltestsetup.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Where a name was found, for the failure message.
using Mentions = QMap<QString, QStringList>;

Mentions namedInSources(const QRegularExpression &pattern)
{
    Mentions found;
    QDirIterator files(
        QStringLiteral(ZEL_SOURCE_DIR "/src"),
        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml"), QStringLiteral("*.js")},
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QString name = matches.next().captured(1);
            QStringList &where = found[name];
            const QString relative = QDir(QStringLiteral(ZEL_SOURCE_DIR)).relativeFilePath(file.fileName());
            if (!where.contains(relative))
                where << relative;
        }
    }
    return found;
}

// The addresses in the resource tree of QML files with this file name.
QStringList resourcesNamed(const QString &fileName)
{
    QStringList addresses;
    QDirIterator files(QStringLiteral(":/qml"), {fileName}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        addresses << QStringLiteral("qrc") + files.next();
    return addresses;
}

} // namespace

// As the program does: Qt WebEngine, which a web page's import starts long
// after the application object, needs shared contexts set before that object
// exists (QTEST_MAIN makes it).
const bool s_qmlAddressesSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    return true;
}();

class tst_QmlAddresses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void addressLoads_data();
    void addressLoads();
    void pageNameLoads_data();
    void pageNameLoads();
    void aMissingPageIsCaught();

private:
    // Compiles the address; false with the engine's errors when it does not load.
    bool loads(const QString &address, QString *errors);

    QmlTestSetup m_setup;
    std::unique_ptr<QQmlEngine> m_engine;
};

void tst_QmlAddresses::initTestCase()
{
    m_setup.applicationAvailable();
    m_engine = std::make_unique<QQmlEngine>();
    m_setup.qmlEngineAvailable(m_engine.get());
}

void tst_QmlAddresses::cleanupTestCase()
{
    m_engine.reset();
    m_setup.cleanupTestCase();
}

bool tst_QmlAddresses::loads(const QString &address, QString *errors)
{
    const QUrl url(address);
    if (address.endsWith(QLatin1String(".js"))) {
        const bool exists = QFile::exists(QLatin1Char(':') + url.path());
        *errors = exists ? QString() : QStringLiteral("no such resource");
        return exists;
    }
    QQmlComponent component(m_engine.get(), url, QQmlComponent::PreferSynchronous);
    if (!QTest::qWaitFor([&component] { return !component.isLoading(); }, 10000)) {
        *errors = QStringLiteral("still loading after 10 s");
        return false;
    }
    *errors = component.errorString();
    return component.isReady();
}

void tst_QmlAddresses::addressLoads_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("namedIn");
    static const QRegularExpression address(QStringLiteral("(qrc:/qml/[A-Za-z0-9_/.-]+\\.(?:qml|js))"));
    const Mentions found = namedInSources(address);
    // The program names dozens; none found means the sources were not read.
    QVERIFY2(found.size() > 30, qPrintable(QString::number(found.size())));
    for (auto it = found.begin(); it != found.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void tst_QmlAddresses::addressLoads()
{
    QFETCH(QString, address);
    QFETCH(QStringList, namedIn);
    QString errors;
    QVERIFY2(loads(address, &errors),
             qPrintable(QStringLiteral("%1 (named in %2) does not load: %3")
                            .arg(address, namedIn.join(QStringLiteral(", ")), errors)));
}

void tst_QmlAddresses::pageNameLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("namedIn");
    // A page's name alone, which a page joins to "qrc:/qml/views/".
    static const QRegularExpression pageName(QStringLiteral("[\"'`]([A-Z][A-Za-z0-9_]*\\.qml)[\"'`]"));
    const Mentions found = namedInSources(pageName);
    QVERIFY(!found.isEmpty());
    for (auto it = found.begin(); it != found.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void tst_QmlAddresses::pageNameLoads()
{
    QFETCH(QString, name);
    QFETCH(QStringList, namedIn);
    const QStringList addresses = resourcesNamed(name);
    QVERIFY2(
        !addresses.isEmpty(),
        qPrintable(QStringLiteral("no page %1 (named in %2)").arg(name, namedIn.join(QStringLiteral(", ")))));
    for (const QString &address : addresses) {
        QString errors;
        QVERIFY2(loads(address, &errors),
                 qPrintable(QStringLiteral("%1 does not load: %2").arg(address, errors)));
    }
}

// The check itself: a page that is not there, or does not compile, fails.
void tst_QmlAddresses::aMissingPageIsCaught()
{
    QString errors;
    QVERIFY(!loads(QStringLiteral("qrc:/qml/views/NoSuchPageView.qml"), &errors));
    QVERIFY(!errors.isEmpty());
    QVERIFY(!loads(QStringLiteral("qrc:/qml/no-such-script.js"), &errors));
    QVERIFY(resourcesNamed(QStringLiteral("NoSuchPageView.qml")).isEmpty());
}

QTEST_MAIN(tst_QmlAddresses)
#include "tst_qmladdresses.moc"
