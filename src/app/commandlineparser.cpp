#include "commandlineparser.h"

CommandLineParser &CommandLineParser::instance()
{
    static CommandLineParser parser;
    return parser;
}

CommandLineParser::CommandLineParser()
    : m_forceMultipleInstance({QStringLiteral("force_multiple_instance"), QStringLiteral("fmp")},
                              tr("Running several instances of application at the same time"))
    , m_debugSettingsFile(QStringLiteral("dpasf"), tr("Debug product application settings file"),
                          QStringLiteral("settings_file.ini"), QString())
{
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addPositionalArgument(QStringLiteral("number"), tr("Number to dial"));
    m_parser.addOption(m_forceMultipleInstance);
    m_parser.addOption(m_debugSettingsFile);
}

void CommandLineParser::process(const QCoreApplication &application)
{
    m_parser.process(application);
}

bool CommandLineParser::parse(const QStringList &arguments)
{
    return m_parser.parse(arguments);
}

bool CommandLineParser::forceMultipleInstanceOptionIsSet() const
{
    return m_parser.isSet(m_forceMultipleInstance);
}

bool CommandLineParser::debugProductApplicationSettingsFileIsSet() const
{
    return m_parser.isSet(m_debugSettingsFile);
}

QString CommandLineParser::debugProductApplicationSettingsFile() const
{
    return m_parser.value(m_debugSettingsFile);
}

QString CommandLineParser::numberToDial() const
{
    const QStringList positional = m_parser.positionalArguments();
    return positional.isEmpty() ? QString() : positional.constFirst();
}
