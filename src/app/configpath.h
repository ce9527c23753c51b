#pragma once

#include <QString>

// Names, and creates when missing, every folder the program writes to. Called
// from any thread; nothing is cached, so a folder removed while the program
// runs is created again by the next call.
class ConfigPath
{
public:
    QString configPath() const;
    QString ringsPath() const;
    QString docPath() const;
    QString downloadPath() const;
    QString updatesPath() const;
    QString logsPath() const;

    // Whether this process had to create the configuration folder.
    static bool configPathCreated();

private:
    static QString configFolder();
    static QString subfolder(const QString &name);
};
