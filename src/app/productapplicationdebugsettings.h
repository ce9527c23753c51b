#pragma once

#include <QString>
#include <QVariantMap>

class CommandLineParser;

// The optional developer override of the product settings: an INI file named
// by --dpasf, else "zelbusiness.ini" in the home folder, honoured only when its
// "MagicWord" carries the product's access code. The file is read once into
// memory: the GUI and worker threads read it at the same time, which a shared
// QSettings object does not allow.
class ProductApplicationDebugSettings
{
public:
    // Decides on the file the process-wide command line names.
    ProductApplicationDebugSettings();
    // Uses candidateFile as the debug file when it exists and carries the access code.
    explicit ProductApplicationDebugSettings(const QString &candidateFile);

    // The file to try: the --dpasf value when the option is set (even when the
    // file is missing, which disables the override), else the home folder's file.
    static QString candidateFile(const CommandLineParser &commandLine);
    static QString accessCode();

    bool isValid() const;
    bool propertyPresented(const QString &key) const;
    QVariant getProperty(const QString &key) const;

private:
    Q_DISABLE_COPY(ProductApplicationDebugSettings)

    bool m_valid = false;
    QVariantMap m_values;
};
