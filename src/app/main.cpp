#include "applog.h"
#include "commandlineparser.h"
#include "configpath.h"
#include "debugmessagehandler.h"
#include "shell/resourceextractor.h"
#include "typeregistratorprocessor.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // What the platform reports as the program's version: --version answers it
    // while the command line is processed.
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));

    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();

    QCoreApplication application(argc, argv);
    CommandLineParser::instance().process(application);
    ConfigPath().configPath();

    DebugMessageHandler::init();
    qInstallMessageHandler(DebugMessageHandler::handle);
    ResourceExtractor::ExtractRings();

    qCInfo(lcApp).noquote() << Q_FUNC_INFO << "started, version" << QCoreApplication::applicationVersion();
    return 0;
}
