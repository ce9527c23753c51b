#include "bundle.h"

#include "typeregistrars.h"

namespace {
const TypeRegistrar<Bundle::BundlePtr> registerBundlePtr("Bundle::BundlePtr");
}

Bundle::Bundle(QString name, QString title, QString subTitle, QString description, bool transfer,
               bool archive)
    : m_name(std::move(name))
    , m_title(std::move(title))
    , m_subTitle(std::move(subTitle))
    , m_description(std::move(description))
    , m_transfer(transfer)
    , m_archive(archive)
{ }

void Bundle::setChangeTime(qint64 changeTime)
{
    m_changeTime = changeTime;
    emit changeTimeChanged(changeTime);
}
