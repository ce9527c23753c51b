/*
 * Share passes each request unchanged to a ShareImpl that it creates and owns. These requests are
 * sharing text with a URL; sending, viewing or editing a file; checking whether a MIME type can be
 * viewed or edited; and collecting pending intents. Request ids are passed through as given for
 * the implementation to use.
 */
#include "share.h"

#include "shareimplbase.h"

namespace Platform {

Share::Share(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Private::Common::ShareImpl>())
{ }

Share::~Share() = default;

bool Share::checkMimeTypeView(const QString &mimeType)
{
    return m_impl->checkMimeTypeView(mimeType);
}

bool Share::checkMimeTypeEdit(const QString &mimeType)
{
    return m_impl->checkMimeTypeEdit(mimeType);
}

void Share::share(const QString &text, const QUrl &url)
{
    m_impl->share(text, url);
}

void Share::sendFile(const QString &filePath, const QString &title, const QString &mimeType, int requestId,
                     const QString &text, const QString &url)
{
    m_impl->sendFile(filePath, title, mimeType, requestId, text, url);
}

void Share::viewFile(const QString &filePath, const QString &title, const QString &mimeType, int requestId)
{
    m_impl->viewFile(filePath, title, mimeType, requestId);
}

void Share::editFile(const QString &filePath, const QString &title, const QString &mimeType, int requestId)
{
    m_impl->editFile(filePath, title, mimeType, requestId);
}

void Share::checkPendingIntents(const QString &workingDirPath)
{
    m_impl->checkPendingIntents(workingDirPath);
}

} // namespace Platform
