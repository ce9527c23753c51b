/*
 * Wraps QCommandLineParser with the program's options: help, version, a positional number to dial,
 * a multiple-instance switch and a value option naming a debug settings file. process or parse
 * marks the parser as parsed, and until then every getter answers as if nothing was given.
 */
#include "commandlineparser.h"

CommandLineParser &CommandLineParser::instance()
{
    static CommandLineParser parser;
    return parser;
}

// force_multiple_instance and fmp are two names of one flag; dpasf takes a value, shown in help as
// settings_file.ini, with no default.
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
    m_parsed = true;
}

bool CommandLineParser::parse(const QStringList &arguments)
{
    // m_parsed follows the result, so after rejected arguments every getter reads as not given
    // again.
    m_parsed = m_parser.parse(arguments);
    return m_parsed;
}

bool CommandLineParser::forceMultipleInstanceOptionIsSet() const
{
    return m_parsed && m_parser.isSet(m_forceMultipleInstance);
}

bool CommandLineParser::debugProductApplicationSettingsFileIsSet() const
{
    return m_parsed && m_parser.isSet(m_debugSettingsFile);
}

QString CommandLineParser::debugProductApplicationSettingsFile() const
{
    return m_parsed ? m_parser.value(m_debugSettingsFile) : QString();
}

QString CommandLineParser::numberToDial() const
{
    const QStringList positional = m_parsed ? m_parser.positionalArguments() : QStringList();
    // Only the first positional argument is the number; later ones are ignored, and with none the
    // result is a null string.
    return positional.isEmpty() ? QString() : positional.constFirst();
}
