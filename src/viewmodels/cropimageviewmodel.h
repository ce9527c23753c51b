#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// The crop page: finds out, when the page could not load its picture,
// whether saved photos may be read, and closes the page.
class CropImage : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool hasPhotoAccess READ hasPhotoAccess NOTIFY hasPhotoAccessChanged)

public:
    explicit CropImage(QObject *parent = nullptr);

    bool hasPhotoAccess() const { return m_hasPhotoAccess; }

    Q_INVOKABLE void checkPhotoAccess(bool makeRequest = false);
    Q_INVOKABLE void showSystemSettings();

    bool backKeyPressed() override;

Q_SIGNALS:
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void closeCropImageView();
    void hasPhotoAccessChanged(bool hasPhotoAccess);
    void photoAccessRestricted();

private:
    bool m_hasPhotoAccess = false;
};

} // namespace ViewModel
