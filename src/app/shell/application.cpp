/*
 * Builds the process's single application object in a fixed order and routes desktop events into
 * its signals. createApplication() constructs with the peer deferred and runs init(). init()
 * processes the command line, reads the configuration path, installs the event filter and URL
 * handlers, and starts the SingleInstanceChannel handshake. Only then does sysInit() give the peer
 * the SIP user agent as its id. eventFilter() turns file-open events into gotUrl and Back/Escape
 * releases into the back-key processor. setLanguage() swaps the translator, default locale and QML
 * language, then saves the choice.
 */
#include "application.h"

#include "applog.h"
#include "backkeyprocessor.h"
#include "commandlineparser.h"
#include "configpath.h"
#include "databasequeries.h"
#include "machelper.h"
#include "productapplicationsettings.h"
#include "singleinstancechannel.h"

#include <QFile>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QQmlEngine>
#include <QSettings>

namespace {
const QString kRussian = QStringLiteral("ru_RU");
const QString kEnglish = QStringLiteral("en_US");

// The same settings value names both the channel and the peer, so launches of the same product
// find each other.
QString sipUserAgent()
{
    return ProductApplicationSettings::instance()
        ->pValueP(ProductApplicationSettings::SipUserAgent)
        .toString();
}
} // namespace

// GUI on, and the peer deferred until createApplication() calls sysInit().
Application::Application(int &argc, char **argv)
    : QtSingleApplication(argc, argv, true, true)
{ }

Application::~Application()
{
    // The socket goes before the server, which removes its socket file.
    delete m_channel;
    m_channel = nullptr;
}

std::unique_ptr<Application> Application::createApplication(int &argc, char **argv)
{
    std::unique_ptr<Application> application(new Application(argc, argv));
    application->init();
    // Runs last, after init() has processed the command line and first read the product settings.
    application->sysInit(sipUserAgent());
    return application;
}

void Application::init()
{
    CommandLineParser::instance().process(*this);
    // The first read of the product settings: only now, because the command
    // line names their debug file.
    ConfigPath().configPath();
    m_firstStart = ConfigPath::configPathCreated();

    // An event filter on the application object sees events for all objects, which is how the Back
    // and Escape key releases reach eventFilter().
    installEventFilter(this);
    connect(this, &QGuiApplication::applicationStateChanged, this, &Application::onApplicationStateChanged);
    // This start time is the reference for the first applicationIsActive.
    m_lastActive = QDateTime::currentDateTime();

    MacHelper::instance()->setUrlHandlers();
    createLocalSocket(sipUserAgent());
}

void Application::createLocalSocket(const QString &name)
{
    // A second call deletes the old channel first, so only one handshake is live.
    delete m_channel;
    m_channel = new SingleInstanceChannel;
    connect(m_channel, &SingleInstanceChannel::messageReceived, this, &Application::gotUrl);
    connect(m_channel, &SingleInstanceChannel::quitRequested, this, &QCoreApplication::quit);
    bool isTime = false;
    const int answerTimeMs = ProductApplicationSettings::instance()
                                 ->pValueS(ProductApplicationSettings::singleInstanceAnswerTimeMs)
                                 .toInt(&isTime);
    // A missing, non-numeric or non-positive setting leaves the channel's own answer time.
    if (isTime && answerTimeMs > 0)
        m_channel->setAnswerTime(std::chrono::milliseconds(answerTimeMs));
    // The lambda runs only once the channel connects, so it sees a file-open URL that arrived
    // after start().
    m_channel->start(
        name, [this] { return numberToDial(); },
        CommandLineParser::instance().forceMultipleInstanceOptionIsSet());
}

void Application::setQmlEngine(QQmlEngine *engine)
{
    m_qmlEngine = engine;
}

bool Application::handsOverToRunningInstance() const
{
    // Forcing multiple instances keeps this launch running even when it reached another one.
    return m_channel && m_channel->reachedRunningInstance()
        && !CommandLineParser::instance().forceMultipleInstanceOptionIsSet();
}

QString Application::numberToDial() const
{
    // A file-open URL wins over the number from the command line.
    if (!m_fileOpenUrl.isEmpty())
        return m_fileOpenUrl;
    return CommandLineParser::instance().numberToDial();
}

bool Application::databaseIsCreated() const
{
    return QFile::exists(DatabaseQueries::databasePath());
}

void Application::handleUrl(const QString &url)
{
    emit gotUrl(url);
}

void Application::bringToFront(quint64) { }

void Application::setLanguage(QString locale)
{
    // Without an engine nothing changes, and the saved setting is not written either.
    if (!m_qmlEngine || locale.isEmpty())
        return;
    if (!m_translator.isEmpty())
        removeTranslator(&m_translator);

    // Anything but ru_RU becomes en_US: de_DE, for example, shows and saves English, and its file
    // is tr_en.
    const QString normalised = (locale == kRussian) ? kRussian : kEnglish;
    const QString baseName = normalised.contains(QLatin1String("ru"), Qt::CaseInsensitive)
        ? QStringLiteral("tr_ru")
        : QStringLiteral("tr_en");
    // Dates, weekdays and month names follow the language; first, so that
    // whatever is translated again below formats its dates in it too.
    QLocale::setDefault(QLocale(normalised));
    // A missing translation leaves the translator empty: the interface then
    // shows its untranslated texts.
    if (m_translator.load(baseName, QStringLiteral(":/")))
        qCInfo(lcApp).noquote() << Q_FUNC_INFO << "using translation" << baseName;
    else
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "no translation" << baseName;
    installTranslator(&m_translator);
    // Bindings that format with Qt.uiLanguage follow it; qsTr ones follow
    // retranslate().
    m_qmlEngine->setUiLanguage(normalised);
    m_qmlEngine->retranslate();

    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organizationName(), applicationName());
    // The normalised name is saved, which applySavedLanguage() reads back at the next start.
    settings.setValue(kLastLocaleKey, normalised);
}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    // Every event is reported first, including the ones consumed below.
    emit newEvent(watched, event);

    switch (event->type()) {
    case QEvent::FileOpen: {
        const QUrl url = static_cast<QFileOpenEvent *>(event)->url();
        // An empty URL falls through to the base filter.
        if (url.isEmpty())
            break;
        qCDebug(lcApp).noquote() << Q_FUNC_INFO << "application received FileOpenEvent with" << url;
        // Kept so numberToDial() still returns it later.
        m_fileOpenUrl = url.toString();
        emit gotUrl(m_fileOpenUrl);
        return true;
    }
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only releases of these two keys are consumed; presses and other keys go on.
        if (key != Qt::Key_Back && key != Qt::Key_Escape)
            break;
        BackKeyProcessor::instance()->backKeyPressed();
        return true;
    }
    default:
        break;
    }
    return QtSingleApplication::eventFilter(watched, event);
}

void Application::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The gap is measured between two activations, not from the moment the application went
    // inactive. A return 90 s after the last activation emits 90000.
    if (m_lastActive.isValid())
        emit applicationIsActive(m_lastActive.msecsTo(now));
    m_lastActive = now;
}
