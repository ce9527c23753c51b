#include "applog.h"
#include "debugmessagehandler.h"
#include "shell/application.h"
#include "shell/programwindow.h"
#include "terminationsignalwatcher.h"

#include <QDateTime>

int main(int argc, char *argv[])
{
    const QDateTime invokedTime = QDateTime::currentDateTime();

    // Qt's FFmpeg media back end records voice notes (AAC in MPEG-4) with
    // what Debian installs with Qt; the GStreamer one needs further plug-ins.
    // Chosen before anything asks for media, unless the user chose.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");

    // The types and the root-context object come before the application
    // object, and the root-context object goes after it.
    ProgramWindow window;

    // Qt 6 always scales for high DPI; shared contexts let QML windows share
    // their GL resources, and let Qt WebEngine start only when the first web
    // page opens (it ends the program if they were not set before the
    // application object).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    // --version is answered while the command line is processed, with the
    // version the platform reports.
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));
    std::unique_ptr<Application> application = Application::createApplication(argc, argv);
    window.stopInteractorOnQuit(*application);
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
        return handOverExitCode;
    }

    int exitCode = -1;
    if (window.load(*application, invokedTime))
        exitCode = window.exec();
    window.unload();
    // The log takes no lines once the application object is going.
    qCInfo(lcApp).noquote() << "shutdown: destroying the application object";
    terminationSignals.reset();
    application.reset();
    return exitCode;
}
