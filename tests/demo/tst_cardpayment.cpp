// A card payment in the program's own window, against the demo network:
// the demo administrator signs in, opens the payments from the profile and
// pays by card on the gateway's page (the stand-in's), which opens inside
// the window. Paid: the card page closes itself, the payments page says so,
// and the profile asks for the balance again. Declined: the gateway says
// so, nothing is done, and the back key steps back to the form and then out.
// Abandoned: the page's close button and the back key leave without paying.
// A connection lost while the page loads is told in the page with a retry.
// Pictures of the gateway's page in the window land in
// <build>/screenshots/cardpayment-NN-<step>.png.
//
// Runs under Xvfb (see CMakeLists.txt), as the screenshots do.
#include "demonetworkprocess.h"
#include "renderedpicture.h"
#include "testenvironment.h"

#include "debugmessagehandler.h"
#include "productapplicationsettings.h"
#include "shell/application.h"
#include "shell/programwindow.h"
#include "singleinstancechannel.h"
#include "terminationsignalwatcher.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWheelEvent>

#include <cstdio>
#include <functional>

namespace {

constexpr int kTimeoutMs = 30000;
// How many wheel turns may bring a row of the profile into view.
constexpr int kMaxWheelTurns = 40;
constexpr int kFlickMs = 5000;
const QString kLogin = QStringLiteral("admin@demo.zel.test");
const QString kPassword = QStringLiteral("Demo-admin-1");
const QString kGatewayPage = QStringLiteral("/payonline/payment/");
const QString kPaidCard = QStringLiteral("4111 1111 1111 1111");
const QString kDeclinedCard = QStringLiteral("4000 0000 0000 0002");

// A gateway that the network loses: while it drops, every connection ends
// before an answer; afterwards it sends the browser on to the real gateway
// with the same address.
class UnreliableGateway : public QObject
{
    Q_OBJECT

public:
    explicit UnreliableGateway(const QUrl &realGateway)
        : m_realGateway(realGateway)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &UnreliableGateway::accept);
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    void recover() { m_dropping = false; }
    int dropped() const { return m_dropped; }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        }
    }

    void answer(QTcpSocket *socket)
    {
        m_request[socket] += socket->readAll();
        const QByteArray request = m_request.value(socket);
        if (!request.contains("\r\n\r\n"))
            return;
        m_request.remove(socket);
        if (m_dropping) {
            ++m_dropped;
            socket->abort();
            return;
        }
        const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
        const QByteArray location = m_realGateway.resolved(QUrl::fromEncoded(target)).toEncoded();
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + location
                      + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QUrl m_realGateway;
    QHash<QTcpSocket *, QByteArray> m_request;
    bool m_dropping = true;
    int m_dropped = 0;
};

} // namespace

class tst_CardPayment : public QObject
{
    Q_OBJECT

public:
    tst_CardPayment(QQuickWindow *window, DemoNetworkProcess &network)
        : m_window(window)
        , m_network(network)
    { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    // In this order: each step takes the window on from where the one before
    // left it.
    void signIn();
    void openPayments();
    void paid();
    void declined();
    void abandoned();
    void connectionLostWhileTheGatewayLoads();

private:
    QList<QQuickItem *> findAll(const std::function<bool(const QQuickItem *)> &matches,
                                QQuickItem *within = nullptr) const;
    QQuickItem *find(const QString &objectName, QQuickItem *within = nullptr) const;
    // The visible label that reads exactly that text, else null.
    QQuickItem *findText(const QString &text) const;
    bool click(QQuickItem *item);
    void type(const QString &text);
    bool scrollIntoView(const std::function<QQuickItem *()> &item, QQuickItem *flickable);
    void grab(int step, const QString &name);
    void pressBackKey();

    QQuickItem *cardPage() const { return find(QStringLiteral("paymentsCardPage")); }
    QQuickItem *paymentsPage() const { return find(QStringLiteral("paymentsPage")); }
    // The card page's web view and what it shows.
    QObject *webView() const;
    QUrl shownAddress() const;
    bool gatewayPageShown(const QString &path) const;
    // Runs a script in the gateway's page; false when no page is shown.
    bool runInPage(const QString &script);
    // Pay by card on the payments page and wait for the gateway's form.
    void startCardPayment();
    // Fill in the gateway's form with the card and send it.
    void payWith(const QString &card);
    int requestsOf(const QString &method, const QString &pathPrefix = {}) const;

    QQuickWindow *m_window;
    DemoNetworkProcess &m_network;
    QDir m_folder;
    QStringList m_qmlWarnings;
};

QList<QQuickItem *> tst_CardPayment::findAll(const std::function<bool(const QQuickItem *)> &matches,
                                             QQuickItem *within) const
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending {within ? within : m_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (!item->isVisible())
            continue;
        if (matches(item))
            found.append(item);
        pending.append(item->childItems());
    }
    return found;
}

QQuickItem *tst_CardPayment::find(const QString &objectName, QQuickItem *within) const
{
    const QList<QQuickItem *> found =
        findAll([&objectName](const QQuickItem *item) { return item->objectName() == objectName; }, within);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QQuickItem *tst_CardPayment::findText(const QString &text) const
{
    const QList<QQuickItem *> found = findAll([&text](const QQuickItem *item) {
        return item->inherits("QQuickText") && item->property("text").toString() == text;
    });
    return found.isEmpty() ? nullptr : found.constFirst();
}

bool tst_CardPayment::click(QQuickItem *item)
{
    if (!item || !item->isVisible() || !item->isEnabled())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), m_window->size()).contains(centre))
        return false;
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

void tst_CardPayment::type(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(m_window, character.toLatin1());
}

bool tst_CardPayment::scrollIntoView(const std::function<QQuickItem *()> &item, QQuickItem *flickable)
{
    const QPointF wheelAt = flickable->mapToScene(QPointF(flickable->width() / 2, flickable->height() / 2));
    const auto shownOf = [&item] {
        const QQuickItem *target = item();
        return target ? target->mapRectToScene(QRectF(0, 0, target->width(), target->height())) : QRectF();
    };
    const QRectF view = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
    for (int turn = 0; turn < kMaxWheelTurns; ++turn) {
        const QRectF shown = shownOf();
        if (shown.isValid() && view.contains(shown))
            return true;
        const int direction = shown.isValid() && shown.top() < view.top() ? 1 : -1;
        const qreal before = flickable->property("contentY").toReal();
        QWheelEvent wheel(wheelAt, m_window->mapToGlobal(wheelAt), QPoint(), QPoint(0, direction * 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(quint64(QDateTime::currentMSecsSinceEpoch()));
        QCoreApplication::sendEvent(m_window, &wheel);
        const bool moved = QTest::qWaitFor(
            [flickable, before] {
                return flickable->property("contentY").toReal() != before
                    && !flickable->property("moving").toBool();
            },
            kFlickMs);
        if (!moved)
            break;
    }
    const QRectF shown = shownOf();
    return shown.isValid() && view.contains(shown);
}

void tst_CardPayment::grab(int step, const QString &name)
{
    // The web engine's frames and the page transitions: a pace, not a
    // condition.
    QTest::qWait(1500);
    const QImage image = m_window->grabWindow();
    QVERIFY2(RenderedPicture::showsAPage(image), "the window rendered nothing");
    const QString path =
        m_folder.filePath(QStringLiteral("cardpayment-%1-%2.png").arg(step, 2, 10, QLatin1Char('0')).arg(name));
    QVERIFY(image.save(path));
    qInfo().noquote() << "wrote" << path;
}

// Esc is the desktop's back key.
void tst_CardPayment::pressBackKey()
{
    QTest::keyClick(m_window, Qt::Key_Escape);
}

QObject *tst_CardPayment::webView() const
{
    QQuickItem *page = cardPage();
    return page ? find(QStringLiteral("webView"), page) : nullptr;
}

QUrl tst_CardPayment::shownAddress() const
{
    const QObject *view = webView();
    return view ? view->property("url").toUrl() : QUrl();
}

bool tst_CardPayment::gatewayPageShown(const QString &path) const
{
    const QObject *view = webView();
    return view && !view->property("loading").toBool() && shownAddress().path() == path
        && shownAddress().port() == m_network.apiPort();
}

bool tst_CardPayment::runInPage(const QString &script)
{
    QObject *view = webView();
    return view && QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script));
}

void tst_CardPayment::startCardPayment()
{
    QVERIFY(paymentsPage());
    QQuickItem *pay = find(QStringLiteral("payByCard"));
    QVERIFY(pay);
    QTRY_VERIFY_WITH_TIMEOUT(pay->isEnabled(), kTimeoutMs);
    QVERIFY(click(pay));
    QTRY_VERIFY_WITH_TIMEOUT(cardPage(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(gatewayPageShown(kGatewayPage), kTimeoutMs);
    // The signed page of the order: the amount typed, the merchant's
    // address for the return.
    const QUrlQuery order(shownAddress());
    QCOMPARE(order.queryItemValue(QStringLiteral("Amount")), QStringLiteral("500.00"));
    QCOMPARE(QUrl(order.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded)).path(),
             QStringLiteral("/successful_payment.html"));
}

void tst_CardPayment::payWith(const QString &card)
{
    const QString script = QStringLiteral(
                               "document.getElementById('CardNumber').value = '%1';"
                               "document.getElementById('ExpiryDate').value = '12/30';"
                               "document.getElementById('Cvc').value = '123';"
                               "document.getElementById('CardHolder').value = 'OLGA PETROVA';")
                               .arg(card);
    QVERIFY(runInPage(script));
    QVERIFY(runInPage(QStringLiteral("document.getElementById('Pay').click();")));
}

int tst_CardPayment::requestsOf(const QString &method, const QString &pathPrefix) const
{
    int count = 0;
    const QJsonArray requests = m_network.requests();
    for (const QJsonValue &value : requests) {
        const QJsonObject request = value.toObject();
        if (!method.isEmpty() && request.value(QStringLiteral("method")).toString() == method)
            ++count;
        else if (!pathPrefix.isEmpty() && request.value(QStringLiteral("path")).toString().startsWith(pathPrefix))
            ++count;
    }
    return count;
}

void tst_CardPayment::initTestCase()
{
    QVERIFY(m_window);
    QQmlEngine *engine = qmlEngine(m_window);
    QVERIFY(engine);
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_qmlWarnings.append(warning.toString());
    });
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Xvfb has no window manager to give the new window the keyboard.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_folder = QDir(QStringLiteral(ZEL_SCREENSHOT_DIR));
    QVERIFY(m_folder.mkpath(QStringLiteral(".")));
    const QStringList earlier = m_folder.entryList({QStringLiteral("cardpayment-*.png")}, QDir::Files);
    for (const QString &picture : earlier)
        QVERIFY(m_folder.remove(picture));
}

void tst_CardPayment::cleanupTestCase()
{
    QVERIFY2(m_qmlWarnings.isEmpty(), qPrintable(m_qmlWarnings.join(QLatin1Char('\n'))));
}

void tst_CardPayment::signIn()
{
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("loginField")), kTimeoutMs);
    QQuickItem *login = find(QStringLiteral("loginField"));
    QQuickItem *password = find(QStringLiteral("passwordField"));
    QVERIFY(login && password);
    QQuickItem *loginInput = login->property("field").value<QQuickItem *>();
    QQuickItem *passwordInput = password->property("field").value<QQuickItem *>();
    QVERIFY(loginInput && passwordInput);
    QTRY_VERIFY_WITH_TIMEOUT(loginInput->isEnabled(), kTimeoutMs);
    // The road test signs in with clicks into the fields; here the payment is
    // what matters, and the fields take the focus directly.
    loginInput->forceActiveFocus();
    QTRY_VERIFY_WITH_TIMEOUT(loginInput->hasActiveFocus(), kTimeoutMs);
    type(kLogin);
    passwordInput->forceActiveFocus();
    QTRY_VERIFY_WITH_TIMEOUT(passwordInput->hasActiveFocus(), kTimeoutMs);
    type(kPassword);
    QQuickItem *signInButton = find(QStringLiteral("signInButton"));
    QVERIFY(signInButton);
    QTRY_VERIFY_WITH_TIMEOUT(signInButton->isEnabled(), kTimeoutMs);
    QVERIFY(click(signInButton));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainView")), kTimeoutMs);
}

// The profile's payments entry opens the payments page; the amount to pay
// is typed in.
void tst_CardPayment::openPayments()
{
    QVERIFY(click(find(QStringLiteral("profileTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("paymentsEntry")), kTimeoutMs);
    QQuickItem *scroll = find(QStringLiteral("paymentsEntry"))->parentItem();
    while (scroll && !scroll->inherits("QQuickFlickable"))
        scroll = scroll->parentItem();
    QVERIFY(scroll);
    QVERIFY(scrollIntoView([this] { return find(QStringLiteral("paymentsEntry")); }, scroll));
    QVERIFY(click(find(QStringLiteral("paymentsEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(paymentsPage(), kTimeoutMs);
    QQuickItem *amount = find(QStringLiteral("paymentAmount"));
    QVERIFY(amount);
    QVERIFY(click(amount));
    QTRY_VERIFY_WITH_TIMEOUT(amount->hasActiveFocus(), kTimeoutMs);
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("500"));
    QCOMPARE(amount->property("text").toString(), QStringLiteral("500"));
}

// Paid: the gateway hands the customer back, the card page closes itself,
// the payments page says the payment went through, and the profile reads
// the balance again once it shows.
void tst_CardPayment::paid()
{
    startCardPayment();
    grab(1, QStringLiteral("gateway-form"));
    const int paymentsBefore = requestsOf({}, kGatewayPage + QStringLiteral("pay"));
    payWith(kPaidCard);
    QTRY_VERIFY_WITH_TIMEOUT(!cardPage(), kTimeoutMs);
    QCOMPARE(requestsOf({}, kGatewayPage + QStringLiteral("pay")), paymentsBefore + 1);
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("Payment successful!")), kTimeoutMs);
    QVERIFY(paymentsPage());
    grab(2, QStringLiteral("paid"));
    QVERIFY(click(find(QStringLiteral("alertButton0"))));
    QTRY_VERIFY_WITH_TIMEOUT(!findText(QStringLiteral("Payment successful!")), kTimeoutMs);

    const int balanceAsked = requestsOf(QStringLiteral("getAccountBalance"));
    QVERIFY(click(find(QStringLiteral("paymentsBackButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!paymentsPage() && find(QStringLiteral("profilePage")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(requestsOf(QStringLiteral("getAccountBalance")) > balanceAsked, kTimeoutMs);
    QVERIFY(click(find(QStringLiteral("paymentsEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(paymentsPage(), kTimeoutMs);
}

// Declined: the gateway says so and the page stays; no payment is done. The
// back key steps back to the gateway's form, then leaves.
void tst_CardPayment::declined()
{
    startCardPayment();
    payWith(kDeclinedCard);
    QTRY_VERIFY_WITH_TIMEOUT(gatewayPageShown(kGatewayPage + QStringLiteral("declined/")), kTimeoutMs);
    grab(3, QStringLiteral("declined"));
    QVERIFY(cardPage());
    QVERIFY(!cardPage()->property("viewModel").value<QObject *>()->property("paymentDone").toBool());
    QVERIFY(!findText(QStringLiteral("Payment successful!")));

    pressBackKey();
    QTRY_VERIFY_WITH_TIMEOUT(gatewayPageShown(kGatewayPage), kTimeoutMs);
    QVERIFY(cardPage());
    pressBackKey();
    QTRY_VERIFY_WITH_TIMEOUT(!cardPage(), kTimeoutMs);
    QVERIFY(paymentsPage());
    QTest::qWait(500);
    QVERIFY(!findText(QStringLiteral("Payment successful!")));
}

// Abandoned: the close button, and the back key on the gateway's first
// page, leave without paying.
void tst_CardPayment::abandoned()
{
    const int payments = requestsOf({}, kGatewayPage + QStringLiteral("pay"));
    startCardPayment();
    QVERIFY(click(find(QStringLiteral("paymentsCardCloseButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!cardPage(), kTimeoutMs);
    QVERIFY(paymentsPage());

    startCardPayment();
    pressBackKey();
    QTRY_VERIFY_WITH_TIMEOUT(!cardPage(), kTimeoutMs);
    QVERIFY(paymentsPage());
    QTest::qWait(500);
    QVERIFY(!findText(QStringLiteral("Payment successful!")));
    QCOMPARE(requestsOf({}, kGatewayPage + QStringLiteral("pay")), payments);
}

// The gateway's page loses its connection while it loads: the card page
// tells so with a retry, which loads the page once the network is back.
void tst_CardPayment::connectionLostWhileTheGatewayLoads()
{
    const QString merchantsFile = QSettings(m_network.settingsFile(), QSettings::IniFormat)
                                      .value(QStringLiteral("payOnlineMerchantsFile"))
                                      .toString();
    QFile file(merchantsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray merchants = file.readAll();
    file.close();
    UnreliableGateway gateway(m_network.apiUrl().resolved(QUrl(QStringLiteral("/"))));
    QVERIFY(gateway.listen());
    // The merchants are read anew for every payment.
    QJsonArray unreliable = QJsonDocument::fromJson(merchants).array();
    for (QJsonValueRef entry : unreliable) {
        QJsonObject merchant = entry.toObject();
        merchant.insert(QStringLiteral("redirectLink"),
                        QStringLiteral("http://127.0.0.1:%1%2?").arg(gateway.port()).arg(kGatewayPage));
        entry = merchant;
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(unreliable).toJson());
    file.close();

    QQuickItem *pay = find(QStringLiteral("payByCard"));
    QVERIFY(pay);
    QTRY_VERIFY_WITH_TIMEOUT(pay->isEnabled(), kTimeoutMs);
    QVERIFY(click(pay));
    QTRY_VERIFY_WITH_TIMEOUT(cardPage(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("webFailure"), cardPage()), kTimeoutMs);
    QVERIFY(gateway.dropped() > 0);
    QVERIFY(!find(QStringLiteral("webLoading"), cardPage()));
    QVERIFY(find(QStringLiteral("webRetry"), cardPage()));
    grab(4, QStringLiteral("connection-lost"));

    gateway.recover();
    QVERIFY(click(find(QStringLiteral("webRetry"), cardPage())));
    QTRY_VERIFY_WITH_TIMEOUT(gatewayPageShown(kGatewayPage), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("webFailure"), cardPage()));

    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(merchants);
    file.close();
    QVERIFY(click(find(QStringLiteral("paymentsCardCloseButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!cardPage(), kTimeoutMs);
}

// The program's start-up as main() runs it, with the demo network's settings
// on the command line; the test runs in its window, and the program then
// quits through its own event loop.
int main(int argc, char *argv[])
{
    const QDateTime invokedTime = QDateTime::currentDateTime();
    if (!TestEnvironment::homeIsIsolated()) {
        std::fprintf(stderr, "The card payment runs only in a home of its own (run-isolated.sh).\n");
        return 1;
    }
    QTemporaryDir folder;
    DemoNetworkProcess network;
    if (!folder.isValid() || !network.start(folder.filePath(QStringLiteral("network")))) {
        std::fprintf(stderr, "The demo network did not start: %s\n", qPrintable(network.errorText()));
        return 1;
    }

    int result = 1;
    {
        ProgramWindow window;
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
        QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
        QByteArray program = argv[0];
        QByteArray settingsOption = "--dpasf";
        QByteArray settingsFile = QFile::encodeName(network.settingsFile());
        char *programArguments[] = {program.data(), settingsOption.data(), settingsFile.data(), nullptr};
        int programArgumentCount = 3;
        std::unique_ptr<Application> application =
            Application::createApplication(programArgumentCount, programArguments);
        window.stopInteractorOnQuit(*application);
        auto terminationSignals = std::make_unique<TerminationSignalWatcher>();
        DebugMessageHandler::init();
        qInstallMessageHandler(DebugMessageHandler::handle);

        const QString channel = SingleInstanceChannel::serverPathFor(
            ProductApplicationSettings::instance()->pValueP(ProductApplicationSettings::SipUserAgent).toString());
        if (application->handsOverToRunningInstance() || !application->singleInstanceChannel()->isListening()
            || !channel.startsWith(TestEnvironment::root() + u'/')) {
            std::fprintf(stderr, "The program's single-instance channel %s is not the test's own.\n",
                         qPrintable(channel));
        } else if (!window.load(*application, invokedTime)) {
            std::fprintf(stderr, "The main QML made no window.\n");
        } else {
            tst_CardPayment test(window.window(), network);
            result = QTest::qExec(&test, argc, argv);
            QTimer::singleShot(0, application.get(), &QCoreApplication::quit);
            if (window.exec() != 0 && result == 0)
                result = 1;
        }
        window.unload();
        terminationSignals.reset();
        application.reset();
    }
    if (!network.stop()) {
        std::fprintf(stderr, "The demo network did not stop by itself.\n");
        return 1;
    }
    return result;
}

#include "tst_cardpayment.moc"
