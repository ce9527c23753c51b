// The demo company's administrator manages its workplaces in the program's
// own window, against the demo network, with the mouse and the keyboard: a
// colleague is added and appears in the contacts list, is changed (name,
// position, e-mail) and removed; adds that fail (no free place the company
// can pay for, a server error, a lost connection) show their dialog and keep
// what was typed; a colleague with a SIM is not removed; the own workplace
// is changed from the own card. Last, the administrator signs in again to a
// company billed "itl", whose grants leave the profile without the numbers,
// services and blacklist, and make the calls tab the operator's history.
//
// The company here has one free place and too little money to buy another;
// faults are put into the running company through the stand-in's scenario
// (it keeps the company). Each page in each of its states leaves a picture
// in <build>/screenshots/<Page>-<state>.png. Runs under Xvfb (see
// CMakeLists.txt), so the pictures have Material's shader-drawn parts.
#include "../interactor/lineregistration.h"
#include "../interactor/onservice.h"
#include "demonetworkprocess.h"
#include "manualtimer.h"
#include "roadsteps.h"
#include "testenvironment.h"
#include "windowdriver.h"
#include "windowsettling.h"

#include "debugmessagehandler.h"
#include "interactorowner.h"
#include "productapplicationsettings.h"
#include "shell/application.h"
#include "shell/programwindow.h"
#include "singleinstancechannel.h"
#include "terminationsignalwatcher.h"
#include "workplacesstatusupdater.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;
// Two questions of the status updater, 5 s apart, see a new workplace set up.
constexpr int kSetUpMs = 40000;

const QString kLogin = QStringLiteral("admin@demo.zel.test");
const QString kPassword = QStringLiteral("Demo-admin-1");
const QString kColleague = QStringLiteral("Petr Ivanov");
const QString kRenamedColleague = QStringLiteral("Petr Ivanovich");
const QString kSimColleague = QStringLiteral("Pavel Novikov");

// The demo network's company with one free place, too little money to buy
// another, and a colleague whose workplace has a SIM.
QString writeCompany(const QString &folder)
{
    QFile source(QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QJsonObject company = QJsonDocument::fromJson(source.readAll()).object();
    QJsonArray workplaces = company.value(QStringLiteral("workplaces")).toArray();
    for (qsizetype i = 0; i < workplaces.size(); ++i) {
        QJsonObject workplace = workplaces.at(i).toObject();
        if (workplace.value(QStringLiteral("name")).toString() == kSimColleague) {
            workplace.insert(QStringLiteral("sim_linked"), true);
            workplaces.replace(i, workplace);
        }
    }
    company.insert(QStringLiteral("workplaces"), workplaces);
    company.insert(QStringLiteral("workplaceCapacity"), workplaces.size() + 1);
    company.insert(QStringLiteral("balance"),
                   QJsonObject {{QStringLiteral("balance"), QStringLiteral("100.00")},
                                {QStringLiteral("currency"), QStringLiteral("RUB")}});
    QFile target(QDir(folder).filePath(QStringLiteral("company.json")));
    if (!target.open(QIODevice::WriteOnly) || target.write(QJsonDocument(company).toJson()) <= 0)
        return {};
    return target.fileName();
}

QJsonObject rpcError(int code, const QString &message)
{
    return {{QStringLiteral("error"),
             QJsonObject {{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}};
}

} // namespace

class tst_WorkplacesRoad : public QObject
{
    Q_OBJECT

public:
    tst_WorkplacesRoad(QQuickWindow *window, DemoNetworkProcess &network)
        : m_driver(window, QDir(QStringLiteral(ZEL_SCREENSHOT_DIR)))
        , m_network(network)
    { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // In this order: each step takes the window on from where the one before
    // left it.
    void signIn();
    void addColleague();
    void changeColleague();
    void refusedAddsKeepTheForm();
    void removeColleague();
    void colleagueWithASimStays();
    void changeOwnWorkplace();
    void administratorOfACompanyBilledItl();

private:
    QQuickItem *find(const QString &name, QQuickItem *within = nullptr) const
    {
        return m_driver.find(name, within);
    }
    // The text field of a workplace form's field.
    QQuickItem *field(const QString &name) const
    {
        QQuickItem *formField = find(name);
        return formField ? formField->property("field").value<QQuickItem *>() : nullptr;
    }
    QString fieldText(const QString &name) const
    {
        QQuickItem *input = field(name);
        return input ? input->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    QQuickItem *officeRow(const QString &name) const;
    QQuickItem *stack() const { return find(QStringLiteral("mainStack")); }
    // The page on top of the main stack, once nothing moves.
    bool onTop(const QString &pageName) const;
    bool dialogOpen() const { return m_driver.openPopup(QStringLiteral("workplaceConnectionError")); }
    // Closed to its end: while it closes, the modal dialog still takes the clicks.
    bool dialogGone() const { return !m_driver.popupOnView(QStringLiteral("workplaceConnectionError")); }
    // Back at the tabs, the page before gone (a page sliding out is still on view).
    bool atTheTabs() const
    {
        return stack() && stack()->property("depth").toInt() == 1 && !stack()->property("busy").toBool();
    }
    void openContacts();
    void search(const QString &text);
    void openCardOf(const QString &name);
    // Fills the new-workplace form.
    void fillForm(const QString &name, const QString &position, const QString &extension,
                  const QString &email, const QString &password);
    // Clicks the form's button; waits until the form is back at its input
    // with the failed request's dialog open.
    void sendAndExpectTheDialog();
    void chooseInDialog(int button);
    // The button of that number in the open alert of that name, once there;
    // else null.
    QQuickItem *alertButton(const QString &popupName, int button) const;
    bool putIntoTheCompany(const QJsonObject &methods)
    {
        return m_network.setScenario({{QStringLiteral("demo"), true},
                                      {QStringLiteral("keepCompany"), true},
                                      {QStringLiteral("methods"), methods}});
    }
    void signInWithTheForm();
    // Answers the requests held under name once one has arrived.
    bool releaseHeld(const QString &name);

    WindowDriver m_driver;
    RoadSteps m_steps;
    DemoNetworkProcess &m_network;
    QStringList m_qmlWarnings;
    // The creation polls' pauses of the product's length, ended at once.
    const std::shared_ptr<std::atomic<int>> m_creationPauses = std::make_shared<std::atomic<int>>(0);
};

QQuickItem *tst_WorkplacesRoad::officeRow(const QString &name) const
{
    const QList<QQuickItem *> found = m_driver.findAll([&name](const QQuickItem *item) {
        return item->objectName().startsWith(QLatin1String("officeRow"))
            && item->property("name").toString() == name;
    });
    return found.isEmpty() ? nullptr : found.constFirst();
}

bool tst_WorkplacesRoad::onTop(const QString &pageName) const
{
    QQuickItem *mainStack = stack();
    if (!mainStack || mainStack->property("busy").toBool())
        return false;
    const auto *top = mainStack->property("currentItem").value<QQuickItem *>();
    return top && top->objectName() == pageName;
}

bool tst_WorkplacesRoad::releaseHeld(const QString &name)
{
    // A release answers at once what it finds: asked again until the held
    // request has arrived.
    return QTest::qWaitFor([this, &name] { return m_network.release(name) > 0; }, kTimeoutMs);
}

void tst_WorkplacesRoad::initTestCase()
{
    QQuickWindow *window = m_driver.window();
    QVERIFY(window);
    QQmlEngine *engine = qmlEngine(window);
    QVERIFY(engine);
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_qmlWarnings.append(warning.toString());
    });
    QVERIFY(QTest::qWaitForWindowExposed(window));
    WindowDriver::holdTutorialHintsBack();
    QVERIFY(QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR)));

    // On the worker thread, where the workplaces' status updater lives:
    // while a workplace is being created, the next poll follows the answer
    // at once instead of after the product's pause, which is counted.
    QVERIFY(ActionQueueTesting::onService<WorkplacesStatusUpdater>(
        [pauses = m_creationPauses](WorkplacesStatusUpdater &updater) {
            updater.setPollTimer(immediateTimer([pauses](std::chrono::milliseconds pause) {
                if (pause == std::chrono::milliseconds(WorkplacesStatusUpdater::kPollIntervalMs))
                    ++*pauses;
            }));
        },
        kTimeoutMs));
}

void tst_WorkplacesRoad::init()
{
    QVERIFY2(m_steps.mayGoOn(), qPrintable(m_steps.why()));
}

void tst_WorkplacesRoad::cleanup()
{
    m_steps.stepEnded();
}

void tst_WorkplacesRoad::cleanupTestCase()
{
    QVERIFY2(m_qmlWarnings.isEmpty(), qPrintable(m_qmlWarnings.join(QLatin1Char('\n'))));
}

void tst_WorkplacesRoad::signInWithTheForm()
{
    // The page has slid in and the start's pop-ups have opened or gone.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("activationPage")) && find(QStringLiteral("loginField"))
                                 && WindowSettling::stillOnItsWay(m_driver.window()).isEmpty(),
                             kTimeoutMs);
    QQuickItem *login = find(QStringLiteral("loginField"))->property("field").value<QQuickItem *>();
    QQuickItem *password = find(QStringLiteral("passwordField"))->property("field").value<QQuickItem *>();
    QVERIFY(login && password);
    QTRY_VERIFY_WITH_TIMEOUT(login->isEnabled(), kTimeoutMs);
    QVERIFY(m_driver.fill(login, kLogin));
    QVERIFY(m_driver.fill(password, kPassword));
    QQuickItem *signInButton = find(QStringLiteral("signInButton"));
    QTRY_VERIFY_WITH_TIMEOUT(signInButton && signInButton->isEnabled(), kTimeoutMs);
    QVERIFY(m_driver.click(signInButton));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainView")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("activationPage")), kTimeoutMs);
}

void tst_WorkplacesRoad::signIn()
{
    signInWithTheForm();
    QVERIFY(LineRegistration::waitForRegisteredLine());
}

void tst_WorkplacesRoad::openContacts()
{
    QVERIFY(m_driver.click(find(QStringLiteral("contactsTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("officeListView")), kTimeoutMs);
}

void tst_WorkplacesRoad::search(const QString &text)
{
    QQuickItem *searchField = find(QStringLiteral("searchField"));
    QVERIFY(searchField);
    QVERIFY(m_driver.fill(searchField, text));
}

void tst_WorkplacesRoad::openCardOf(const QString &name)
{
    search(name);
    QTRY_VERIFY_WITH_TIMEOUT(officeRow(name), kTimeoutMs);
    QQuickItem *row = officeRow(name);
    QVERIFY(m_driver.click(find(QStringLiteral("contactName"), row) ? find(QStringLiteral("contactName"), row)
                                                                    : row));
    QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("contactProfileView")), kTimeoutMs);
}

void tst_WorkplacesRoad::fillForm(const QString &name, const QString &position, const QString &extension,
                                  const QString &email, const QString &password)
{
    QVERIFY(m_driver.fill(field(QStringLiteral("nameField")), name));
    QVERIFY(m_driver.fill(field(QStringLiteral("positionField")), position));
    QVERIFY(m_driver.fill(field(QStringLiteral("extensionField")), extension));
    QVERIFY(m_driver.fill(field(QStringLiteral("emailField")), email));
    QVERIFY(m_driver.fill(field(QStringLiteral("passwordField")), password));
}

void tst_WorkplacesRoad::sendAndExpectTheDialog()
{
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_VERIFY2_WITH_TIMEOUT(dialogOpen(), qPrintable(m_network.calledMethods().join(u' ')), kTimeoutMs);
    QObject *dialog = m_driver.openPopup(QStringLiteral("workplaceConnectionError"));
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Conection error"));
    QCOMPARE(dialog->property("text").toString(), QStringLiteral("Network connection aborted"));
}

void tst_WorkplacesRoad::chooseInDialog(int button)
{
    // Asked for afresh each time: the click waits for the dialog to have
    // opened, and a dialog that closed meanwhile is no place to look in.
    QVERIFY(m_driver.click(alertButton(QStringLiteral("workplaceConnectionError"), button)));
}

QQuickItem *tst_WorkplacesRoad::alertButton(const QString &popupName, int button) const
{
    QQuickItem *found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            QQuickItem *content = WindowDriver::contentOf(m_driver.openPopup(popupName));
            found = content ? find(QStringLiteral("alertButton%1").arg(button), content) : nullptr;
            return found != nullptr;
        },
        kTimeoutMs);
    return shown ? found : nullptr;
}

// "+" in the contacts tab opens the form: first the numbers load, then the
// form tells the one free place; the colleague typed in is added and shows
// in the list once set up.
void tst_WorkplacesRoad::addColleague()
{
    openContacts();
    QQuickItem *list = find(QStringLiteral("officeListView"));
    // Every colleague of the company's twenty workplaces but the own.
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 19, kTimeoutMs);

    // The numbers held for a picture of the form loading them.
    QVERIFY(putIntoTheCompany(
        {{QStringLiteral("getCLINumbersVariants"),
          QJsonObject {
              {QStringLiteral("hold"), QStringLiteral("numbers")},
              {QStringLiteral("result"),
               QJsonObject {{QStringLiteral("cliVariants"),
                             QJsonArray {QStringLiteral("+74951230100"), QStringLiteral("+74951230101"),
                                         QStringLiteral("88001230100")}}}}}}}));
    QVERIFY(m_driver.click(find(QStringLiteral("addWorkplaceButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("editWorkplacePage")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("workplaceLoading")), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-loading")));
    QVERIFY(releaseHeld(QStringLiteral("numbers")));
    QTRY_VERIFY_WITH_TIMEOUT(
        field(QStringLiteral("nameField")) && field(QStringLiteral("nameField"))->isEnabled(), kTimeoutMs);
    QVERIFY(putIntoTheCompany({}));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("freePlacesLine")),
                              QStringLiteral("Number of available free places: 1"), kTimeoutMs);
    QVERIFY(!find(QStringLiteral("workplaceFeeLine")));
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-new")));

    fillForm(kColleague, QStringLiteral("Courier"), QStringLiteral("150"),
             QStringLiteral("petr.ivanov@demo.zel.test"), QStringLiteral("Courier-7"));
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-filled")));
    // Held once more, for a picture of the form being sent.
    QVERIFY(putIntoTheCompany({{QStringLiteral("addWorkplace"),
                                QJsonObject {{QStringLiteral("hold"), QStringLiteral("adding")},
                                             {QStringLiteral("drop"), true}}}}));
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("workplaceSending")), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-sending")));
    QVERIFY(releaseHeld(QStringLiteral("adding")));
    // That one was lost on the way: the dialog offers to try again, which the
    // company now answers.
    QTRY_VERIFY_WITH_TIMEOUT(dialogOpen(), kTimeoutMs);
    QVERIFY(putIntoTheCompany({}));
    chooseInDialog(0);
    QTRY_VERIFY_WITH_TIMEOUT(atTheTabs(), kTimeoutMs);

    const QJsonObject sent = m_network.paramsOf(QStringLiteral("addWorkplace")).constLast();
    QCOMPARE(sent.value(QStringLiteral("wp_name")).toString(), kColleague);
    QCOMPARE(sent.value(QStringLiteral("wp_position")).toString(), QStringLiteral("Courier"));
    QCOMPARE(sent.value(QStringLiteral("wp_extention")).toString(), QStringLiteral("150"));
    QCOMPARE(sent.value(QStringLiteral("wp_login")).toString(), QStringLiteral("petr.ivanov@demo.zel.test"));
    QCOMPARE(sent.value(QStringLiteral("wp_cli")).toString(), QStringLiteral("+74951230100"));

    search(QStringLiteral("Petr"));
    QTRY_VERIFY_WITH_TIMEOUT(officeRow(kColleague), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(officeRow(kColleague)
                                 && officeRow(kColleague)->property("statusText").toString().isEmpty(),
                             kSetUpMs);
    // Polled more than once while created, each poll after the product's pause.
    QVERIFY(*m_creationPauses >= 1);
    QCOMPARE(officeRow(kColleague)->property("detail").toString(), QStringLiteral("Courier"));
    QVERIFY(m_driver.grab(QStringLiteral("ContactsView-workplaceadded")));
}

// The colleague's card: "Edit" loads the stored sign-in data; the name,
// position and e-mail change, and the list shows the new ones.
void tst_WorkplacesRoad::changeColleague()
{
    openCardOf(kColleague);
    QVERIFY(putIntoTheCompany(
        {{QStringLiteral("getWorkplaceDataByAdmin"),
          QJsonObject {{QStringLiteral("hold"), QStringLiteral("data")}, {QStringLiteral("drop"), true}}}}));
    QVERIFY(m_driver.click(find(QStringLiteral("editButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("editWorkplacePage")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("editWorkplacePage"))->property("step").toString(),
                              QStringLiteral("loadingAdminData"), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-loadingworkplace")));
    // The held request goes with its scenario, and the company fails it: the
    // dialog offers it again.
    QVERIFY(putIntoTheCompany(
        {{QStringLiteral("getWorkplaceDataByAdmin"), rpcError(-32000, QStringLiteral("Busy"))}}));
    QTRY_VERIFY_WITH_TIMEOUT(dialogOpen(), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-loadingfailed")));
    QVERIFY(putIntoTheCompany({}));
    chooseInDialog(0);
    QTRY_COMPARE_WITH_TIMEOUT(fieldText(QStringLiteral("emailField")),
                              QStringLiteral("petr.ivanov@demo.zel.test"), kTimeoutMs);
    QCOMPARE(fieldText(QStringLiteral("passwordField")), QStringLiteral("Courier-7"));
    QTRY_COMPARE_WITH_TIMEOUT(fieldText(QStringLiteral("nameField")), kColleague, kTimeoutMs);
    QCOMPARE(fieldText(QStringLiteral("extensionField")), QStringLiteral("150"));
    QVERIFY(!find(QStringLiteral("workplacePlacesNote")));
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-editing")));

    QVERIFY(m_driver.fill(field(QStringLiteral("nameField")), kRenamedColleague));
    QVERIFY(m_driver.fill(field(QStringLiteral("positionField")), QStringLiteral("Senior courier")));
    QVERIFY(m_driver.fill(field(QStringLiteral("emailField")), QStringLiteral("petr.i@demo.zel.test")));
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(atTheTabs(), kTimeoutMs);
    const QJsonObject sent = m_network.paramsOf(QStringLiteral("editWorkplace")).constLast();
    QCOMPARE(sent.value(QStringLiteral("wp_name")).toString(), kRenamedColleague);
    QCOMPARE(sent.value(QStringLiteral("wp_login")).toString(), QStringLiteral("petr.i@demo.zel.test"));

    search(QStringLiteral("Petr"));
    QTRY_VERIFY_WITH_TIMEOUT(officeRow(kRenamedColleague), kSetUpMs);
    QTRY_COMPARE_WITH_TIMEOUT(officeRow(kRenamedColleague)->property("detail").toString(),
                              QStringLiteral("Senior courier"), kTimeoutMs);
    QVERIFY(!officeRow(kColleague));
    // The form shows the new e-mail when opened again.
    openCardOf(kRenamedColleague);
    QVERIFY(m_driver.click(find(QStringLiteral("editButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("editWorkplacePage")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(fieldText(QStringLiteral("emailField")), QStringLiteral("petr.i@demo.zel.test"),
                              kTimeoutMs);
    QVERIFY(m_driver.click(find(QStringLiteral("editWorkplaceBackButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(atTheTabs(), kTimeoutMs);
}

// The company's places are all used and its balance does not buy another:
// the form tells the fee, and the add is refused; then a server error and a
// lost connection. Each time the dialog offers to try again, and Cancel
// leaves what was typed.
void tst_WorkplacesRoad::refusedAddsKeepTheForm()
{
    search(QString());
    QVERIFY(m_driver.click(find(QStringLiteral("addWorkplaceButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("editWorkplacePage")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("freePlacesLine")),
                              QStringLiteral("Number of available free places: 0"), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(textOf(QStringLiteral("workplaceFeeLine")).contains(QLatin1String("350")),
                             kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-fee")));

    // A refusal the company words per field, shown under it.
    fillForm(QStringLiteral("Olga Smirnova"), QStringLiteral("Courier"), QStringLiteral("102"),
             QStringLiteral("ivan.orlov@demo.zel.test"), QStringLiteral("courier7"));
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("extensionFieldError")),
                              QStringLiteral("Emergency numbers (101, 102, 103, 104, 112) are not allowed"),
                              kTimeoutMs);
    QVERIFY(m_driver.fill(field(QStringLiteral("extensionField")), QStringLiteral("151")));
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("passwordFieldError")),
                              QStringLiteral("Wrong password pattern"), kTimeoutMs);
    QVERIFY(m_driver.fill(field(QStringLiteral("passwordField")), QStringLiteral("Courier-7")));
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("emailFieldError")),
                              QStringLiteral("This Email already in use"), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-errors")));
    QVERIFY(m_driver.fill(field(QStringLiteral("emailField")), QStringLiteral("olga.s@demo.zel.test")));

    const auto formKept = [this] {
        return fieldText(QStringLiteral("nameField")) == QLatin1String("Olga Smirnova")
            && fieldText(QStringLiteral("positionField")) == QLatin1String("Courier")
            && fieldText(QStringLiteral("extensionField")) == QLatin1String("151")
            && fieldText(QStringLiteral("emailField")) == QLatin1String("olga.s@demo.zel.test")
            && fieldText(QStringLiteral("passwordField")) == QLatin1String("Courier-7");
    };
    // No free place, and no money for one.
    sendAndExpectTheDialog();
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-refused")));
    chooseInDialog(1);
    QTRY_VERIFY_WITH_TIMEOUT(dialogGone(), kTimeoutMs);
    QVERIFY(formKept());

    // The server fails.
    QVERIFY(putIntoTheCompany(
        {{QStringLiteral("addWorkplace"), rpcError(-32603, QStringLiteral("Internal error"))}}));
    sendAndExpectTheDialog();
    chooseInDialog(1);
    QTRY_VERIFY_WITH_TIMEOUT(dialogGone(), kTimeoutMs);
    QVERIFY(formKept());

    // The connection is lost; Retry meets it lost again.
    QVERIFY(
        putIntoTheCompany({{QStringLiteral("addWorkplace"), QJsonObject {{QStringLiteral("drop"), true}}}}));
    sendAndExpectTheDialog();
    QVERIFY(m_driver.grab(QStringLiteral("EditWorkplaceView-connectionlost")));
    chooseInDialog(0);
    // The same form went out twice since the connection broke.
    QTRY_COMPARE_WITH_TIMEOUT(int(m_network.paramsOf(QStringLiteral("addWorkplace")).size()), 2, kTimeoutMs);
    QCOMPARE(m_network.paramsOf(QStringLiteral("addWorkplace"))
                 .constLast()
                 .value(QStringLiteral("wp_login"))
                 .toString(),
             QStringLiteral("olga.s@demo.zel.test"));
    QTRY_VERIFY_WITH_TIMEOUT(dialogOpen(), kTimeoutMs);
    // Adding is posted once: neither the network layer nor the client sent it again by itself.
    QCOMPARE(int(m_network.paramsOf(QStringLiteral("addWorkplace")).size()), 2);
    chooseInDialog(1);
    QTRY_VERIFY_WITH_TIMEOUT(dialogGone(), kTimeoutMs);
    QVERIFY(formKept());
    QVERIFY(putIntoTheCompany({}));

    QVERIFY(m_driver.click(find(QStringLiteral("editWorkplaceBackButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(atTheTabs(), kTimeoutMs);
    search(QStringLiteral("Olga"));
    QTRY_VERIFY_WITH_TIMEOUT(
        officeRow(QStringLiteral("Olga Petrova")) || !officeRow(QStringLiteral("Olga Smirnova")), kTimeoutMs);
    QVERIFY(!officeRow(QStringLiteral("Olga Smirnova")));
}

// The card's "Delete", once confirmed, removes the colleague: the card
// closes and the list no longer has them.
void tst_WorkplacesRoad::removeColleague()
{
    openCardOf(kRenamedColleague);
    QVERIFY(m_driver.click(find(QStringLiteral("removeButton"))));
    QQuickItem *remove = alertButton(QStringLiteral("attention2View"), 0);
    QVERIFY(remove);
    QCOMPARE(remove->property("text").toString(), QStringLiteral("Delete"));
    QVERIFY(m_driver.click(remove));
    QTRY_VERIFY_WITH_TIMEOUT(atTheTabs(), kTimeoutMs);
    search(QStringLiteral("Petr"));
    QTRY_VERIFY_WITH_TIMEOUT(!officeRow(kRenamedColleague), kTimeoutMs);
    QVERIFY(m_network.calledMethods().contains(QStringLiteral("cleanWorkplaces")));
    QVERIFY(m_driver.grab(QStringLiteral("ContactsView-workplaceremoved")));
}

// A colleague whose workplace has a SIM is refused with the operator's
// reason; the card stays.
void tst_WorkplacesRoad::colleagueWithASimStays()
{
    openCardOf(kSimColleague);
    QVERIFY(m_driver.click(find(QStringLiteral("removeButton"))));
    QVERIFY(m_driver.click(alertButton(QStringLiteral("attention2View"), 0)));
    const auto refusal = [this] {
        return m_driver.findAll([](const QQuickItem *item) {
            return item->property("text").toString()
                == QLatin1String("This workplace has SIM linked. Remove the SIM and try again.");
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!refusal().isEmpty(), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("ContactProfileView-simlinked")));
    QVERIFY(m_driver.click(alertButton(QStringLiteral("attention2View"), 0)));
    QTRY_VERIFY_WITH_TIMEOUT(refusal().isEmpty(), kTimeoutMs);
    QVERIFY(onTop(QStringLiteral("contactProfileView")));
    QVERIFY(m_driver.click(find(QStringLiteral("backButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(atTheTabs(), kTimeoutMs);
    search(QString());
}

// The own card's edit button opens the own workplace: the account's values,
// no e-mail or password to type; saved, the window is back at the tabs.
void tst_WorkplacesRoad::changeOwnWorkplace()
{
    QVERIFY(m_driver.click(find(QStringLiteral("profileTab"))));
    // The own profile's entry follows the company's sections, below the
    // window's fold: a person scrolls down to it, once the account's data has
    // filled the sections above.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("ownProfileEntry")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("profileName")), QStringLiteral("Olga Petrova"),
                              kTimeoutMs);
    QQuickItem *profileScroll = WindowDriver::flickableOf(find(QStringLiteral("ownProfileEntry")));
    QVERIFY(profileScroll);
    QVERIFY(
        m_driver.scrollIntoView([this] { return find(QStringLiteral("ownProfileEntry")); }, profileScroll));
    QVERIFY(m_driver.click(find(QStringLiteral("ownProfileEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("ownContactProfilePage")), kTimeoutMs);
    QVERIFY(
        putIntoTheCompany({{QStringLiteral("getCLINumbersVariants"),
                            QJsonObject {{QStringLiteral("hold"), QStringLiteral("numbers")},
                                         {QStringLiteral("result"),
                                          QJsonObject {{QStringLiteral("cliVariants"),
                                                        QJsonArray {QStringLiteral("+74951230100"),
                                                                    QStringLiteral("+74951230101")}}}}}}}));
    QVERIFY(m_driver.click(find(QStringLiteral("editOwnWorkplaceButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("editOwnWorkplacePage")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("workplaceLoading")), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditOwnWorkplaceView-loading")));
    QVERIFY(releaseHeld(QStringLiteral("numbers")));
    QVERIFY(putIntoTheCompany({}));
    QTRY_COMPARE_WITH_TIMEOUT(fieldText(QStringLiteral("nameField")), QStringLiteral("Olga Petrova"),
                              kTimeoutMs);
    QCOMPARE(fieldText(QStringLiteral("extensionField")), QStringLiteral("101"));
    QVERIFY(!find(QStringLiteral("emailField")));
    QVERIFY(m_driver.grab(QStringLiteral("EditOwnWorkplaceView-input")));

    QVERIFY(m_driver.fill(field(QStringLiteral("positionField")), QStringLiteral("Managing director")));
    // Refused once, then held for a picture of the saving.
    QVERIFY(putIntoTheCompany(
        {{QStringLiteral("editWorkplace"), rpcError(-32603, QStringLiteral("Internal error"))}}));
    sendAndExpectTheDialog();
    QVERIFY(m_driver.grab(QStringLiteral("EditOwnWorkplaceView-failed")));
    chooseInDialog(1);
    QTRY_VERIFY_WITH_TIMEOUT(dialogGone(), kTimeoutMs);
    QCOMPARE(fieldText(QStringLiteral("positionField")), QStringLiteral("Managing director"));
    // The server refuses the password, which this form does not show: its
    // reason is told on the form, and what was typed stays.
    QJsonObject refusal = rpcError(-32602, QStringLiteral("Invalid params"));
    QJsonObject refusalError = refusal.value(QStringLiteral("error")).toObject();
    refusalError.insert(
        QStringLiteral("data"),
        QJsonArray {QJsonObject {{QStringLiteral("attribute"), QStringLiteral("wp_password")},
                                 {QStringLiteral("code"), QStringLiteral("B_WRONG_PASSWORD_PATTERN")}}});
    refusal.insert(QStringLiteral("error"), refusalError);
    QVERIFY(putIntoTheCompany({{QStringLiteral("editWorkplace"), refusal}}));
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("hiddenFieldsRefusal"))
                                 && find(QStringLiteral("hiddenFieldsRefusal"))->isVisible()
                                 && find(QStringLiteral("workplaceNextButton"))
                                 && find(QStringLiteral("workplaceNextButton"))->isEnabled(),
                             kTimeoutMs);
    QVERIFY2(textOf(QStringLiteral("hiddenFieldsRefusalText")).contains(QLatin1String("Password: ")),
             qPrintable(textOf(QStringLiteral("hiddenFieldsRefusalText"))));
    QCOMPARE(fieldText(QStringLiteral("positionField")), QStringLiteral("Managing director"));
    QVERIFY(m_driver.grab(QStringLiteral("EditOwnWorkplaceView-refused")));
    QVERIFY(putIntoTheCompany(
        {{QStringLiteral("editWorkplace"),
          QJsonObject {{QStringLiteral("hold"), QStringLiteral("saving")},
                       {QStringLiteral("result"),
                        QJsonObject {{QStringLiteral("editing_token"), QStringLiteral("edit-own")}}}}}}));
    QVERIFY(m_driver.click(find(QStringLiteral("workplaceNextButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("workplaceSending")), kTimeoutMs);
    QVERIFY(m_driver.grab(QStringLiteral("EditOwnWorkplaceView-sending")));
    QVERIFY(releaseHeld(QStringLiteral("saving")));
    QTRY_VERIFY_WITH_TIMEOUT(atTheTabs(), kTimeoutMs);
    const QJsonObject sent = m_network.paramsOf(QStringLiteral("editWorkplace")).constLast();
    QCOMPARE(sent.value(QStringLiteral("wp_id")).toInteger(), qint64(8589934593));
    QCOMPARE(sent.value(QStringLiteral("wp_position")).toString(), QStringLiteral("Managing director"));
    QCOMPARE(sent.value(QStringLiteral("wp_extention")).toString(), QStringLiteral("101"));
    QCOMPARE(sent.value(QStringLiteral("wp_login")).toString(), kLogin);
    // The form has no password: the account's goes with the change.
    QCOMPARE(sent.value(QStringLiteral("wp_password")).toString(), kPassword);
    QVERIFY(putIntoTheCompany({}));
}

// Signed in again to a company billed "itl": the profile offers what the
// grants give an administrator there (payments and the account, no numbers,
// services or blacklist), the calls tab is the operator's history and the
// contacts have no workplace administration.
void tst_WorkplacesRoad::administratorOfACompanyBilledItl()
{
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("logoutEntry")), kTimeoutMs);
    QQuickItem *scroll = WindowDriver::flickableOf(find(QStringLiteral("logoutEntry")));
    QVERIFY(scroll);
    QVERIFY(m_driver.scrollIntoView([this] { return find(QStringLiteral("logoutEntry")); }, scroll));
    QVERIFY(m_driver.click(find(QStringLiteral("logoutEntry"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("logoutConfirmButton")), kTimeoutMs);
    QVERIFY(m_driver.click(find(QStringLiteral("logoutConfirmButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("activationPage")), kTimeoutMs);

    // The company's token, given out for the back end "itl".
    QVERIFY(putIntoTheCompany(
        {{QStringLiteral("getToken"),
          QJsonObject {{QStringLiteral("result"),
                        QJsonObject {{QStringLiteral("token"), QStringLiteral("demo-token-1")},
                                     {QStringLiteral("location"), QStringLiteral("itl")}}}}}}));
    signInWithTheForm();
    QVERIFY(m_driver.click(find(QStringLiteral("profileTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("paymentsEntry")), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("profileName"))
                                 && textOf(QStringLiteral("profileName")) == QLatin1String("Olga Petrova"),
                             kTimeoutMs);
    for (const char *hidden : {"numbersEntry", "servicesEntry", "blacklistEntry", "callRecordingServiceEntry",
                               "workplacesRow", "bundleRow"})
        QVERIFY2(!find(QLatin1String(hidden)), hidden);
    for (const char *shown : {"paymentsEntry", "accountInfoEntry", "reportsEntry", "callRecordsEntry"})
        QVERIFY2(find(QLatin1String(shown)), shown);
    QVERIFY(m_driver.grab(QStringLiteral("ProfileExtView-itladministrator")));
    QQuickItem *profileScroll = WindowDriver::flickableOf(find(QStringLiteral("logoutEntry")));
    QVERIFY(profileScroll);
    QVERIFY(m_driver.scrollIntoView([this] { return find(QStringLiteral("logoutEntry")); }, profileScroll));
    QVERIFY(m_driver.grab(QStringLiteral("ProfileExtView-itladministrator-end")));

    QVERIFY(m_driver.click(find(QStringLiteral("callsTab"))));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("cloudHistoryView")), kTimeoutMs);
    openContacts();
    QVERIFY(!find(QStringLiteral("addWorkplaceButton")));
    QVERIFY(putIntoTheCompany({}));
}

// The program's start-up as main() runs it, with the demo network's settings
// on the command line as ./scripts/run.sh gives them; the road runs in its
// window, and the program then quits through its own event loop.
int main(int argc, char *argv[])
{
    const QDateTime invokedTime = QDateTime::currentDateTime();
    if (!TestEnvironment::homeIsIsolated()) {
        std::fprintf(stderr, "The road runs only in a home of its own (run-isolated.sh).\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString company = folder.isValid() ? writeCompany(folder.path()) : QString();
    DemoNetworkProcess network;
    if (company.isEmpty() || !network.start(folder.filePath(QStringLiteral("network")), company)) {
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
            tst_WorkplacesRoad road(window.window(), network);
            result = QTest::qExec(&road, argc, argv);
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

#include "tst_workplacesroad.moc"
