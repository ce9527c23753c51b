#pragma once

#include <QObject>

// Claims the URL schemes "tel", "callto" and "sip" for the running program:
// a launcher desktop entry that declares them and the user's default
// handlers in mimeapps.list. URLs then arrive as the command-line argument.
class MacHelper : public QObject
{
    Q_OBJECT

public:
    static MacHelper *instance();

    // Claims the schemes; a failure is logged and otherwise not reported.
    void setUrlHandlers();
    // Read back from mimeapps.list: whether this program is the scheme's
    // default handler.
    bool isDefaultUrlHandler(const QString &scheme) const;

    static QStringList urlSchemes();

private:
    MacHelper() = default;
    ~MacHelper() override = default;
    friend struct MacHelperHolder;

    bool writeLauncher() const;
};
