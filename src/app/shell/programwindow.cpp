/*
 * Drives the window's life in the order the header gives. The constructor registers the QML types
 * and builds the ViewContext. load() sets up the QML engine with its root-context properties,
 * language and image providers, plus the memory return after calls, and loads main.qml. exec()
 * runs the loop and then releases the database thread. unload() and the destructor tear down in
 * reverse, and unload() must come before the application object goes. stopInteractorOnQuit() ties
 * a bounded stop of the interactor's thread to aboutToQuit.
 */
#include "programwindow.h"

#include "application.h"
#include "applog.h"
#include "autoavatarimageprovider.h"
#include "callsignalsobserver.h"
#include "contactsthumbimageprovider.h"
#include "databasethreadservice.h"
#include "freedmemoryreturn.h"
#include "interactorowner.h"
#include "photoimageprovider.h"
#include "productapplicationsettings.h"
#include "registertypes.h"
#include "resourceextractor.h"
#include "safethreadpixmaphashimageprovider.h"
#include "typeregistratorprocessor.h"
#include "viewcontext.h"

#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>

#include <chrono>

namespace {

// How long quitting waits for the interactor's current action before the
// program ends without it.
constexpr std::chrono::seconds kInteractorStopLimit {5};
// Long enough for the call screen's items and the engine's streams to go.
constexpr std::chrono::seconds kMemoryReturnAfterCalls {2};

// The saved choice wins; without one, the system locale's name is used, and setLanguage() maps
// anything but ru_RU to English.
void applySavedLanguage(Application &application, const QSettings &settings)
{
    QString locale = settings.value(Application::kLastLocaleKey).toString();
    if (locale.isEmpty())
        locale = QLocale::system().name();
    if (!locale.isEmpty())
        application.setLanguage(locale);
}

} // namespace

ProgramWindow::ProgramWindow()
{
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    // The processor is destroyed right after its single use here.
    TypeRegistratorProcessor::destroy();

    m_viewContext = std::make_unique<ViewContext>();
}

ProgramWindow::~ProgramWindow()
{
    unload();
    m_viewContext.reset();
}

void ProgramWindow::stopInteractorOnQuit(Application &application) const
{
    // The owner is the connection's context, so if the owner is destroyed first, the connection
    // goes with it and this slot never runs.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, Interactor::Owner::instance(), [] {
        qCInfo(lcApp).noquote() << "shutdown: stopping the interactor thread";
        // Waits at most 5 s; on timeout only a warning is logged and quitting goes on.
        if (!Interactor::Owner::instance()->stopWorkerThread(kInteractorStopLimit))
            qCWarning(lcApp).noquote() << "shutdown: the interactor thread did not stop in time";
    });
}

bool ProgramWindow::load(Application &application, const QDateTime &startTime)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    ResourceExtractor::ExtractRings();

    QQuickStyle::setStyle(QStringLiteral("Material"));

    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The engine is handed over before the language is applied below, since setLanguage() does
    // nothing without one.
    application.setQmlEngine(m_engine.get());

    QQmlContext *rootContext = m_engine->rootContext();
    rootContext->setContextProperty(QStringLiteral("context"), m_viewContext.get());
    rootContext->setContextProperty(QStringLiteral("mainInvokedTime"),
                                    QString::number(startTime.toMSecsSinceEpoch()));
    rootContext->setContextProperty(QStringLiteral("productApplicationSettings"),
                                    ProductApplicationSettings::instance());
    // toFloat turns "14.2" into 14.2, but a version such as "10.15.7" fails to parse and gives 0.
    rootContext->setContextProperty(QStringLiteral("osVersion"), QSysInfo::productVersion().toFloat());

    // Same format and scope as the QSettings that setLanguage() writes the chosen language to.
    m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QCoreApplication::organizationName(),
                                             QCoreApplication::applicationName());
    applySavedLanguage(application, *m_settings);

    // The engine takes ownership of each provider.
    m_engine->addImageProvider(QStringLiteral("contactsThumb"), new ContactsThumbImageProvider);
    m_engine->addImageProvider(QStringLiteral("pixmap"), new SafeThreadPixmapHashImageProvider);
    m_engine->addImageProvider(QStringLiteral("autoAvatar"), new AutoAvatarImageProvider);
    m_engine->addImageProvider(QStringLiteral("photoImage"), new PhotoImageProvider);

    m_freedMemoryReturn = std::make_unique<FreedMemoryReturn>(kMemoryReturnAfterCalls);
    // Queued, so the GUI thread's event loop does the scheduling rather than the signal's emitter.
    QObject::connect(CallSignalsObserver::instance(), &CallSignalsObserver::lastCallEnded,
                     m_freedMemoryReturn.get(), &FreedMemoryReturn::schedule, Qt::QueuedConnection);

    m_engine->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    // No root objects means main.qml could not be loaded or created.
    if (m_engine->rootObjects().isEmpty()) {
        qCWarning(lcApp).noquote() << "Root component not created!";
        return false;
    }
    return true;
}

QQuickWindow *ProgramWindow::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    // Null when the first root object is not a QQuickWindow.
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

int ProgramWindow::exec()
{
    qCInfo(lcApp).noquote() << Q_FUNC_INFO << "started, version" << QCoreApplication::applicationVersion();
    // Returns only after quit, and aboutToQuit, with the interactor stop above, has been emitted
    // by then.
    const int exitCode = QCoreApplication::exec();
    qCInfo(lcApp).noquote() << "shutdown: event loop ended with" << exitCode;
    // Released only once the event loop has ended.
    DatabaseThreadService::release();
    qCInfo(lcApp).noquote() << "shutdown: database thread released";
    return exitCode;
}

void ProgramWindow::unload()
{
    // A second call, such as the destructor's after an explicit unload(), finds no engine and
    // returns.
    if (!m_engine)
        return;
    // The reverse order of construction: the settings object, then the QML
    // scene, which goes before the application object.
    m_freedMemoryReturn.reset();
    m_settings.reset();
    m_engine.reset();
    qCInfo(lcApp).noquote() << "shutdown: QML engine destroyed";
}
