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
#include "manualtimer.h"
#include "roadsteps.h"
#include "testenvironment.h"
#include "windowdriver.h"
#include "windowsettling.h"

#include "debugmessagehandler.h"
#include "productapplicationsettings.h"
#include "profileviewmodel.h"
#include "shell/application.h"
#include "shell/programwindow.h"
#include "singleinstancechannel.h"
#include "terminationsignalwatcher.h"

#include <QDir>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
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

#include <cstdio>

namespace {

constexpr int kTimeoutMs = 30000;
const QString kLogin = QStringLiteral("admin@demo.zel.test");
const QString kPassword = QStringLiteral("Demo-admin-1");
const QString kGatewayPage = QStringLiteral("/payonline/payment/");
const QString kFormTitle = QStringLiteral("Card payment");
const QString kPaidCard = QStringLiteral("4111 1111 1111 1111");
const QString kDeclinedCard = QStringLiteral("4000 0000 0000 0002");

// The answer of a script run in a web page, which the page hands back to a
// function of the QML engine.
class PageAnswer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool answered() const { return m_answered; }
    QVariant value() const { return m_value; }
    Q_INVOKABLE void take(const QVariant &value)
    {
        m_value = value;
        m_answered = true;
    }

private:
    QVariant m_value;
    bool m_answered = false;
};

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
        , m_driver(window, QDir(QStringLiteral(ZEL_SCREENSHOT_DIR)), QStringLiteral("cardpayment"))
    { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // In this order: each step takes the window on from where the one before
    // left it.
    void signIn();
    void openPayments();
    void paid();
    void declined();
    void abandoned();
    void connectionLostWhileTheGatewayLoads();

private:
    QQuickItem *find(const QString &objectName, QQuickItem *within = nullptr) const
    {
        return m_driver.find(objectName, within);
    }
    QQuickItem *findText(const QString &text) const { return m_driver.label(text); }
    // Pages come and go in stack views, which let no click through while
    // they move: every click waits for its item to take it.
    bool click(QQuickItem *item) const { return m_driver.clickWhenReady(item, kTimeoutMs); }
    // The web engine's frames and the page transitions settle first.
    void grab(int step, const QString &name) { QVERIFY(m_driver.grab(step, name)); }
    void pressBackKey();

    QQuickItem *cardPage() const { return find(QStringLiteral("paymentsCardPage")); }
    QQuickItem *paymentsPage() const { return find(QStringLiteral("paymentsPage")); }
    // The card page's web view and what it shows.
    QObject *webView() const;
    QUrl shownAddress() const;
    // The gateway's page of that address and title, wholly loaded: the view
    // takes its new address before the page has come.
    bool gatewayPageShown(const QString &path, const QString &title) const;
    bool gatewayFormShown() const { return gatewayPageShown(kGatewayPage, kFormTitle); }
    // The value of a script run in the gateway's page; invalid when no page
    // answers.
    QVariant askPage(const QString &script);
    // Where an element of the gateway's page shows in the window, brought
    // into view first; null when the page has no such element.
    QPointF elementInWindow(const QString &id);
    // A click on an element of the gateway's page, as the mouse gives it.
    bool clickElement(const QString &id);
    // Whether the window's keys go to the web view.
    bool webViewHasKeys() const;
    // Types into a field of the gateway's page after a click into it.
    void typeIntoElement(const QString &id, const QString &text);
    void openPaymentsFromProfile();
    void enterAmount();
    // Pay by card on the payments page and wait for the gateway's form.
    void startCardPayment();
    // Fill in the gateway's form with the card and send it.
    void payWith(const QString &card);
    int requestsOf(const QString &method, const QString &pathPrefix = {}) const;

    QQuickWindow *m_window;
    DemoNetworkProcess &m_network;
    WindowDriver m_driver;
    RoadSteps m_steps;
    // The profile's pause before it asks for the balance again.
    ManualTimer m_balancePause;
    QStringList m_qmlWarnings;
};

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

bool tst_CardPayment::gatewayPageShown(const QString &path, const QString &title) const
{
    const QObject *view = webView();
    return view && !view->property("loading").toBool() && view->property("loadProgress").toInt() == 100
        && view->property("title").toString() == title && shownAddress().path() == path
        && shownAddress().port() == m_network.apiPort();
}

QVariant tst_CardPayment::askPage(const QString &script)
{
    QObject *view = webView();
    QQmlEngine *engine = qmlEngine(m_window);
    if (!view || !engine)
        return {};
    // Owned here: the engine only calls it, and a late answer finds it gone.
    auto *answer = new PageAnswer(this);
    QQmlEngine::setObjectOwnership(answer, QQmlEngine::CppOwnership);
    const QJSValue callback =
        engine
            ->evaluate(
                QStringLiteral("(function(answer) { return function(value) { answer.take(value); }; })"))
            .call({engine->newQObject(answer)});
    QVariant value;
    if (QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script), Q_ARG(QJSValue, callback))
        && QTest::qWaitFor([answer] { return answer->answered(); }, kTimeoutMs))
        value = answer->value();
    answer->deleteLater();
    return value;
}

QPointF tst_CardPayment::elementInWindow(const QString &id)
{
    const QVariantList centre =
        askPage(QStringLiteral("(function() {"
                               "  const element = document.getElementById('%1');"
                               "  if (!element) return null;"
                               "  element.scrollIntoView({block: 'center'});"
                               "  const box = element.getBoundingClientRect();"
                               "  return [box.left + box.width / 2, box.top + box.height / 2];"
                               "})()")
                    .arg(id))
            .toList();
    auto *view = qobject_cast<QQuickItem *>(webView());
    if (!view || centre.size() != 2)
        return {};
    // The page's pixels are the view's: no zoom, one device pixel each.
    return view->mapToScene(QPointF(centre.at(0).toReal(), centre.at(1).toReal()));
}

bool tst_CardPayment::clickElement(const QString &id)
{
    // A card page still sliding in lets no click through to the web view.
    const QPointer<QQuickItem> view = qobject_cast<QQuickItem *>(webView());
    if (!QTest::qWaitFor([&view] { return view && WindowDriver::takesClicks(view); }, kTimeoutMs))
        return false;
    const QPointF at = elementInWindow(id);
    if (at.isNull() || !QRectF(QPointF(0, 0), m_window->size()).contains(at))
        return false;
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    return true;
}

bool tst_CardPayment::webViewHasKeys() const
{
    const QQuickItem *view = qobject_cast<QQuickItem *>(webView());
    QQuickItem *focus = m_window->activeFocusItem();
    return view && focus && (focus == view || view->isAncestorOf(focus));
}

void tst_CardPayment::typeIntoElement(const QString &id, const QString &text)
{
    QVERIFY2(clickElement(id), qPrintable(id));
    // The card number field has the focus in its page from the start: keys
    // go there only once the click has given the window's keyboard to the
    // web view as well, else the field the window had before takes them.
    const QString focused =
        QStringLiteral("document.hasFocus() && document.activeElement && document.activeElement.id === '%1'")
            .arg(id);
    QTRY_VERIFY2_WITH_TIMEOUT(webViewHasKeys() && askPage(focused).toBool(), qPrintable(id), kTimeoutMs);
    m_driver.type(text);
    const QString value = QStringLiteral("document.getElementById('%1').value").arg(id);
    QTRY_COMPARE_WITH_TIMEOUT(askPage(value).toString(), text, kTimeoutMs);
}

void tst_CardPayment::startCardPayment()
{
    QVERIFY(paymentsPage());
    QQuickItem *pay = find(QStringLiteral("payByCard"));
    QVERIFY(pay);
    QTRY_VERIFY_WITH_TIMEOUT(pay->isEnabled(), kTimeoutMs);
    QVERIFY(click(pay));
    QTRY_VERIFY_WITH_TIMEOUT(cardPage(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(gatewayFormShown(), kTimeoutMs);
    // The signed page of the order: the amount typed, the merchant's
    // address for the return.
    const QUrlQuery order(shownAddress());
    QCOMPARE(order.queryItemValue(QStringLiteral("Amount")), QStringLiteral("500.00"));
    QCOMPARE(QUrl(order.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded)).path(),
             QStringLiteral("/successful_payment.html"));
}

// Typed and clicked as a person does: the page then counts as used, and the
// web view's history keeps it to go back to (a page that only scripts drove
// is skipped when going back).
void tst_CardPayment::payWith(const QString &card)
{
    typeIntoElement(QStringLiteral("CardNumber"), card);
    typeIntoElement(QStringLiteral("ExpiryDate"), QStringLiteral("12/30"));
    typeIntoElement(QStringLiteral("Cvc"), QStringLiteral("123"));
    typeIntoElement(QStringLiteral("CardHolder"), QStringLiteral("OLGA PETROVA"));
    QVERIFY(clickElement(QStringLiteral("Pay")));
}

int tst_CardPayment::requestsOf(const QString &method, const QString &pathPrefix) const
{
    int count = 0;
    const QJsonArray requests = m_network.requests();
    for (const QJsonValue &value : requests) {
        const QJsonObject request = value.toObject();
        if (!method.isEmpty() && request.value(QStringLiteral("method")).toString() == method)
            ++count;
        else if (!pathPrefix.isEmpty()
                 && request.value(QStringLiteral("path")).toString().startsWith(pathPrefix))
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
    WindowDriver::holdTutorialHintsBack();
    // Xvfb has no window manager to give the new window the keyboard.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QVERIFY(m_driver.clearPictures());
}

void tst_CardPayment::init()
{
    QVERIFY2(m_steps.mayGoOn(), qPrintable(m_steps.why()));
}

void tst_CardPayment::cleanup()
{
    m_steps.stepEnded();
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
    // The sign-in page fades in over the splash: typed into once it is there.
    QTRY_VERIFY_WITH_TIMEOUT(WindowDriver::takesClicks(loginInput), kTimeoutMs);
    QVERIFY(m_driver.fill(loginInput, kLogin));
    QVERIFY(m_driver.fill(passwordInput, kPassword));
    QCOMPARE(login->property("text").toString(), kLogin);
    QCOMPARE(password->property("text").toString(), kPassword);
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
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("profilePage")), kTimeoutMs);
    auto *profile = qobject_cast<ViewModel::Profile *>(
        find(QStringLiteral("profilePage"))->property("viewModel").value<QObject *>());
    QVERIFY(profile);
    profile->setBalanceTimer(m_balancePause.timer());
    openPaymentsFromProfile();
}

// The payments entry lies below the profile's first screen.
void tst_CardPayment::openPaymentsFromProfile()
{
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("paymentsEntry")), kTimeoutMs);
    QQuickItem *scroll = WindowDriver::flickableOf(find(QStringLiteral("paymentsEntry")));
    QVERIFY(scroll);
    QVERIFY(m_driver.scrollIntoView([this] { return find(QStringLiteral("paymentsEntry")); }, scroll));
    QVERIFY(click(find(QStringLiteral("paymentsEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(paymentsPage(), kTimeoutMs);
    enterAmount();
}

// The payments page proposes an amount of its own each time it opens.
void tst_CardPayment::enterAmount()
{
    QQuickItem *amount = find(QStringLiteral("paymentAmount"));
    QVERIFY(amount);
    QTRY_VERIFY_WITH_TIMEOUT(WindowDriver::takesClicks(amount), kTimeoutMs);
    QVERIFY(m_driver.fill(amount, QStringLiteral("500")));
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
    // Asked a while after the profile shows again: the test ends that pause.
    QTRY_COMPARE_WITH_TIMEOUT(m_balancePause.waiting(), 1, kTimeoutMs);
    QVERIFY(m_balancePause.runNext());
    QTRY_VERIFY_WITH_TIMEOUT(requestsOf(QStringLiteral("getAccountBalance")) > balanceAsked, kTimeoutMs);
    openPaymentsFromProfile();
}

// Declined: the gateway says so and the page stays; no payment is done. The
// back key steps back to the gateway's form, then leaves.
void tst_CardPayment::declined()
{
    startCardPayment();
    payWith(kDeclinedCard);
    QTRY_VERIFY_WITH_TIMEOUT(
        gatewayPageShown(kGatewayPage + QStringLiteral("declined/"), QStringLiteral("Payment declined")),
        kTimeoutMs);
    grab(3, QStringLiteral("declined"));
    QVERIFY(cardPage());
    QVERIFY(!cardPage()->property("viewModel").value<QObject *>()->property("paymentDone").toBool());
    QVERIFY(!findText(QStringLiteral("Payment successful!")));

    pressBackKey();
    QTRY_VERIFY_WITH_TIMEOUT(gatewayFormShown(), kTimeoutMs);
    QVERIFY(cardPage());
    pressBackKey();
    QTRY_VERIFY_WITH_TIMEOUT(!cardPage(), kTimeoutMs);
    QVERIFY(paymentsPage());
    // What the card page leaves behind shows once the window is at rest.
    QTRY_VERIFY_WITH_TIMEOUT(WindowSettling::stillOnItsWay(m_window).isEmpty(), kTimeoutMs);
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
    // What the card page leaves behind shows once the window is at rest.
    QTRY_VERIFY_WITH_TIMEOUT(WindowSettling::stillOnItsWay(m_window).isEmpty(), kTimeoutMs);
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
    QTRY_VERIFY_WITH_TIMEOUT(gatewayFormShown(), kTimeoutMs);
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

        const QString channel =
            SingleInstanceChannel::serverPathFor(ProductApplicationSettings::instance()
                                                     ->pValueP(ProductApplicationSettings::SipUserAgent)
                                                     .toString());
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
