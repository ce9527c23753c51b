#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

// The program's command-line vocabulary. The application object processes the
// process-wide instance once, before anything reads the product settings,
// because the debug product-settings file is named here.
class CommandLineParser
{
    Q_DECLARE_TR_FUNCTIONS(CommandLineParser)

public:
    static CommandLineParser &instance();

    CommandLineParser();

    // Parses the application's arguments; help, version and rejected command
    // lines end the process as QCommandLineParser::process does.
    void process(const QCoreApplication &application);
    // Parses the given arguments (the program name first) without ending the
    // process; false with errorText() set when they are rejected.
    bool parse(const QStringList &arguments);
    QString errorText() const { return m_parser.errorText(); }

    bool forceMultipleInstanceOptionIsSet() const;
    bool debugProductApplicationSettingsFileIsSet() const;
    QString debugProductApplicationSettingsFile() const;
    QString numberToDial() const;

    QString helpText() const { return m_parser.helpText(); }
    // Before the command line is processed every option reads as not given;
    // programs that never process one (tests, tools) read the defaults.
    bool isParsed() const { return m_parsed; }

private:
    Q_DISABLE_COPY(CommandLineParser)

    QCommandLineParser m_parser;
    QCommandLineOption m_forceMultipleInstance;
    QCommandLineOption m_debugSettingsFile;
    bool m_parsed = false;
};
