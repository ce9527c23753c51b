#pragma once

#include <QString>
#include <QUrl>

namespace Platform::Private {

// What the share facade asks of the platform: a phone's share sheet and its
// viewers and editors; a desktop's handlers for files.
class ShareImplBase
{
public:
    virtual ~ShareImplBase() = default;

    virtual bool checkMimeTypeView(const QString &mimeType) = 0;
    virtual bool checkMimeTypeEdit(const QString &mimeType) = 0;
    virtual void share(const QString &text, const QUrl &url) = 0;
    virtual void sendFile(const QString &filePath, const QString &title, const QString &mimeType,
                          int requestId, const QString &text, const QString &url) = 0;
    virtual void viewFile(const QString &filePath, const QString &title, const QString &mimeType,
                          int requestId) = 0;
    virtual void editFile(const QString &filePath, const QString &title, const QString &mimeType,
                          int requestId) = 0;
    virtual void checkPendingIntents(const QString &workingDirPath) = 0;
};

namespace Common {

// The desktops' sharing: a file is handed to the application the desktop
// opens it with, whatever was asked (view, edit or send); texts and links are
// not shared.
class ShareImpl : public ShareImplBase
{
public:
    bool checkMimeTypeView(const QString &mimeType) override;
    bool checkMimeTypeEdit(const QString &mimeType) override;
    void share(const QString &text, const QUrl &url) override;
    void sendFile(const QString &filePath, const QString &title, const QString &mimeType, int requestId,
                  const QString &text, const QString &url) override;
    void viewFile(const QString &filePath, const QString &title, const QString &mimeType,
                  int requestId) override;
    void editFile(const QString &filePath, const QString &title, const QString &mimeType,
                  int requestId) override;
    void checkPendingIntents(const QString &workingDirPath) override;

    // The address a file path names: a "file://" address as it is, else the
    // local file.
    static QUrl fileUrl(const QString &filePath);
};

} // namespace Common

} // namespace Platform::Private
