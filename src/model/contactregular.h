#pragma once

#include "contactbase.h"

namespace Model::Contacts {

// A personal contact (kind Regular) or a built-in service contact (kind Service).
class Regular : public Base
{
    Q_OBJECT

public:
    Regular(Kinds kind, QObject *parent);
    explicit Regular(QObject *parent);
    Regular(const Regular &other) = default;

    Regular &operator=(const Regular &other);
    // Copies the common fields of any record; the kind stays.
    Base &operator=(const Base &other) override;
    // Only another Regular (of either kind) can be equal.
    bool operator==(const Base &other) const override;
    Regular *clone() const override;
};

} // namespace Model::Contacts
