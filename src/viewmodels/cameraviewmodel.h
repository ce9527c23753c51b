#pragma once

#include "viewmodelbase.h"

#include <QVariant>

namespace ViewModel {

// The photo capture page: finds out, without asking, whether the camera may
// be used (asking the user only when that was never decided), and opens the
// crop page with a captured or picked picture.
class Camera : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool hasCameraAccess READ hasCameraAccess NOTIFY hasCameraAccessChanged)

public:
    explicit Camera(QObject *parent = nullptr);

    bool hasCameraAccess() const { return m_hasCameraAccess; }

    Q_INVOKABLE void invokeOpenCropImageView(const QString &imagePath, bool mirrorHorizontally = false,
                                             bool framingMask = true,
                                             const QVariant &acceptAction = QVariant(),
                                             const QVariant &dropAction = QVariant(),
                                             const QVariant &closeAction = QVariant());
    Q_INVOKABLE void showSystemSettings();

    bool backKeyPressed() override;

Q_SIGNALS:
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void closeCamera();
    void hasCameraAccessChanged(bool hasCameraAccess);
    void cameraAccessRestricted();

private:
    void checkCameraAccess(bool makeRequest);

    bool m_hasCameraAccess = false;
};

} // namespace ViewModel
