#include "applog.h"
#include "autoavatarimageprovider.h"
#include "contactsthumbimageprovider.h"
#include "databasethreadservice.h"
#include "debugmessagehandler.h"
#include "interactorowner.h"
#include "photoimageprovider.h"
#include "productapplicationsettings.h"
#include "registertypes.h"
#include "safethreadpixmaphashimageprovider.h"
#include "shell/application.h"
#include "shell/resourceextractor.h"
#include "terminationsignalwatcher.h"
#include "typeregistratorprocessor.h"
#include "viewcontext.h"

#include <QDateTime>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>

#include <chrono>

namespace {

// How long quitting waits for the interactor's current action before the
// program ends without it.
constexpr std::chrono::seconds kInteractorStopLimit {5};

// The interactor's thread was started before the application object, so the
// application's quit does not stop it by itself; stopping it here lets its
// services shut down (the engine unregisters) while the program still runs.
void stopInteractorOnQuit(Application *application)
{
    QObject::connect(application, &QCoreApplication::aboutToQuit, Interactor::Owner::instance(), [] {
        qCInfo(lcApp).noquote() << "shutdown: stopping the interactor thread";
        if (!Interactor::Owner::instance()->stopWorkerThread(kInteractorStopLimit))
            qCWarning(lcApp).noquote() << "shutdown: the interactor thread did not stop in time";
    });
}

void applySavedLanguage(Application *application, const QSettings &settings)
{
    QString locale = settings.value(Application::kLastLocaleKey).toString();
    if (locale.isEmpty())
        locale = QLocale::system().name();
    if (!locale.isEmpty())
        application->setLanguage(locale);
}

} // namespace

int main(int argc, char *argv[])
{
    const QDateTime invokedTime = QDateTime::currentDateTime();

    // Qt's FFmpeg media back end records voice notes (AAC in MPEG-4) with
    // what Debian installs with Qt; the GStreamer one needs further plug-ins.
    // Chosen before anything asks for media, unless the user chose.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");

    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();

    auto viewContext = std::make_unique<ViewContext>();

    // Qt 6 always scales for high DPI; shared contexts let QML windows share
    // their GL resources.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    // --version is answered while the command line is processed, with the
    // version the platform reports.
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));
    std::unique_ptr<Application> application = Application::createApplication(argc, argv);
    stopInteractorOnQuit(application.get());
    auto terminationSignals = std::make_unique<TerminationSignalWatcher>();

    DebugMessageHandler::init();
    qInstallMessageHandler(DebugMessageHandler::handle);

    // A launch that only hands its request to the running instance must not
    // check that instance's database nor start services of its own: it loads
    // no window, whose view model would start them, and ends once answered.
    if (application->handsOverToRunningInstance()) {
        const int handOverExitCode = QCoreApplication::exec();
        terminationSignals.reset();
        application.reset();
        viewContext.reset();
        return handOverExitCode;
    }

    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    ResourceExtractor::ExtractRings();

    const QUrl mainQml(QStringLiteral("qrc:/qml/main.qml"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    auto engine = std::make_unique<QQmlApplicationEngine>();
    application->setQmlEngine(engine.get());

    QQmlContext *rootContext = engine->rootContext();
    rootContext->setContextProperty(QStringLiteral("context"), viewContext.get());
    rootContext->setContextProperty(QStringLiteral("mainInvokedTime"),
                                    QString::number(invokedTime.toMSecsSinceEpoch()));
    rootContext->setContextProperty(QStringLiteral("productApplicationSettings"),
                                    ProductApplicationSettings::instance());
    rootContext->setContextProperty(QStringLiteral("osVersion"), QSysInfo::productVersion().toFloat());

    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QCoreApplication::organizationName(),
                                                QCoreApplication::applicationName());
    applySavedLanguage(application.get(), *settings);

    engine->addImageProvider(QStringLiteral("contactsThumb"), new ContactsThumbImageProvider);
    engine->addImageProvider(QStringLiteral("pixmap"), new SafeThreadPixmapHashImageProvider);
    engine->addImageProvider(QStringLiteral("autoAvatar"), new AutoAvatarImageProvider);
    engine->addImageProvider(QStringLiteral("photoImage"), new PhotoImageProvider);

    engine->load(mainQml);

    int exitCode = -1;
    if (engine->rootObjects().isEmpty()) {
        qCWarning(lcApp).noquote() << "Root component not created!";
    } else {
        qCInfo(lcApp).noquote() << Q_FUNC_INFO << "started, version"
                                << QCoreApplication::applicationVersion();
        exitCode = QCoreApplication::exec();
        qCInfo(lcApp).noquote() << "shutdown: event loop ended with" << exitCode;
        DatabaseThreadService::release();
        qCInfo(lcApp).noquote() << "shutdown: database thread released";
    }

    // The reverse order of construction, spelled out: the QML scene goes
    // before the application object, the root context object after it.
    settings.reset();
    engine.reset();
    qCInfo(lcApp).noquote() << "shutdown: QML engine destroyed";
    // The log takes no lines once the application object is going.
    qCInfo(lcApp).noquote() << "shutdown: destroying the application object";
    terminationSignals.reset();
    application.reset();
    viewContext.reset();
    return exitCode;
}
