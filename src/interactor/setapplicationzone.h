#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Selects the product-settings zone: stores its id for the next start, makes
// it current now and re-reads what depends on it. An id that names no zone
// changes nothing and is reported as unknownZone() instead of completed():
// stored, it would be applied, and ignored, at every start.
// Zone observers are not called.
class IA_SetApplicationZone : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_SetApplicationZone(const QString &zoneId);

Q_SIGNALS:
    void completed();
    void unknownZone(QString zoneId);

protected:
    void run(Settings &settings) override;

private:
    QString m_zoneId;
};

} // namespace Interactor::Action
