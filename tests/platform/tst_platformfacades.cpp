// The desktop's device information and file sharing: a file goes to the
// handler the desktop has for its address, here one the test installs.
#include "deviceinfo.h"
#include "navigationbar.h"
#include "platforminit.h"
#include "pushobserver.h"
#include "pushtoken.h"
#include "share.h"
#include "statusbar.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the desktop's file handler.
class FileHandler : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class tst_PlatformFacades : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_handler.opened.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_handler, "open");
    }
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void deviceInfoNamesNoDevice()
    {
        Platform::DeviceInfo info;
        QCOMPARE(info.deviceModel(), u"Unknown"_qs);
        QCOMPARE(info.manufacturer(), u"Unknown"_qs);
        QCOMPARE(info.osVersion(), QSysInfo::productVersion());
        // QML calls them by name.
        QString maker;
        QVERIFY(QMetaObject::invokeMethod(&info, "manufacturer", Q_RETURN_ARG(QString, maker)));
        QCOMPARE(maker, u"Unknown"_qs);
    }

    void filesOpenWithTheDesktopsHandler_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QUrl>("opened");
        const QUrl local = QUrl(u"file:///tmp/a.wav"_qs);
        QTest::newRow("view a path") << u"view"_qs << u"/tmp/a.wav"_qs << local;
        QTest::newRow("view an address") << u"view"_qs << u"file:///tmp/a.wav"_qs << local;
        QTest::newRow("edit") << u"edit"_qs << u"/tmp/a.wav"_qs << local;
        QTest::newRow("send, six arguments") << u"send6"_qs << u"/tmp/a.wav"_qs << local;
        QTest::newRow("send, four arguments") << u"send4"_qs << u"/tmp/a.wav"_qs << local;
        // A blank in a path is the file's own, not an address's escape.
        QTest::newRow("blank in a path")
            << u"view"_qs << u"/tmp/call record.mp3"_qs << QUrl::fromLocalFile(u"/tmp/call record.mp3"_qs);
    }
    void filesOpenWithTheDesktopsHandler()
    {
        QFETCH(QString, how);
        QFETCH(QString, path);
        QFETCH(QUrl, opened);
        Platform::Share share;
        const QString title = u"Record"_qs;
        const QString mime = u"audio/wav"_qs;
        if (how == u"view"_qs) {
            share.viewFile(path, title, mime, 1);
        } else if (how == u"edit"_qs) {
            share.editFile(path, title, mime, 1);
        } else if (how == u"send6"_qs) {
            share.sendFile(path, title, mime, 1, u"text"_qs, u"https://example.org"_qs);
        } else {
            // As QML calls it, leaving out the texts.
            QVERIFY(QMetaObject::invokeMethod(&share, "sendFile", Q_ARG(QString, path), Q_ARG(QString, title),
                                              Q_ARG(QString, mime), Q_ARG(int, 1)));
        }
        QCOMPARE(m_handler.opened, QList<QUrl>({opened}));
    }

    void textsAreNotShared()
    {
        Platform::Share share;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not implemented"_qs));
        share.share(u"hello"_qs, QUrl(u"file:///tmp/a.wav"_qs));
        QVERIFY(m_handler.opened.isEmpty());
        QVERIFY(share.checkMimeTypeView(u"audio/mpeg"_qs));
        QVERIFY(share.checkMimeTypeEdit(u"application/x-unknown"_qs));
    }

    // A desktop has no status or navigation bar and no push service: the
    // phone-only facades answer their neutral values, through the properties
    // QML reads as well, and change nothing.
    void phoneOnlyFacadesAreInert()
    {
        Platform::StatusBar statusBar;
        QSignalSpy visibleChanges(&statusBar, &Platform::StatusBar::visibleChanged);
        QVERIFY(statusBar.setProperty("visible", true));
        statusBar.setVisible(true);
        statusBar.setLightBackground();
        QCOMPARE(statusBar.property("visible").toBool(), false);
        QCOMPARE(statusBar.property("height").toInt(), 0);
        QVERIFY(!statusBar.isLightBackground());
        QVERIFY(visibleChanges.isEmpty());

        const Platform::NavigationBar navigationBar;
        QCOMPARE(navigationBar.property("height").toInt(), 0);
        Platform::Init init;
        QVERIFY(!init.init());

        Platform::Push::Observer observer(Platform::Push::Type::Voip, true);
        QSignalSpy notifications(&observer, &Platform::Push::Observer::receivedNotification);
        Platform::Push::Token token(Platform::Push::Type::Voip);
        QSignalSpy tokens(&token, &Platform::Push::Token::valueChanged);
        token.request();
        QCOMPARE(token.property("value").toString(), QString());
        QCOMPARE(token.providerType(), 0);
        QCOMPARE(token.type(), Platform::Push::Type::Voip);
        QCoreApplication::processEvents();
        QVERIFY(tokens.isEmpty());
        QVERIFY(notifications.isEmpty());
    }

private:
    FileHandler m_handler;
};

QTEST_MAIN(tst_PlatformFacades)
#include "tst_platformfacades.moc"
