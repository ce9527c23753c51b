#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace Platform {

namespace Private {
class ShareImplBase;
}

// Shares texts and files, and opens files for viewing or editing, through the
// platform. On a desktop a file goes to the application that the desktop
// opens it with, and a text is not shared.
class Share : public QObject
{
    Q_OBJECT

public:
    explicit Share(QObject *parent = nullptr);
    ~Share() override;

    Q_INVOKABLE bool checkMimeTypeView(const QString &mimeType);
    Q_INVOKABLE bool checkMimeTypeEdit(const QString &mimeType);
    Q_INVOKABLE void share(const QString &text, const QUrl &url);
    // text and url are for the phones' share sheets.
    Q_INVOKABLE void sendFile(const QString &filePath, const QString &title, const QString &mimeType,
                              int requestId, const QString &text = QString(), const QString &url = QString());
    Q_INVOKABLE void viewFile(const QString &filePath, const QString &title, const QString &mimeType,
                              int requestId);
    Q_INVOKABLE void editFile(const QString &filePath, const QString &title, const QString &mimeType,
                              int requestId);
    Q_INVOKABLE void checkPendingIntents(const QString &workingDirPath);

private:
    std::unique_ptr<Private::ShareImplBase> m_impl;
};

} // namespace Platform
