// The billing screens' types for QML: the chart items, the tariff and
// report screens' view models and the values their queued signals carry.
#include "analyticsfilterviewmodel.h"
#include "analyticsviewmodel.h"
#include "bundledescriptionviewmodel.h"
#include "bundlelistviewmodel.h"
#include "bundlemonthlyfeeviewmodel.h"
#include "bundleviewmodel.h"
#include "charge.h"
#include "diagramitem.h"
#include "linediagram.h"
#include "piediagram.h"
#include "servicesviewmodel.h"
#include "subscriptionfeeviewmodel.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

void registerBillingScreens()
{
    qRegisterMetaType<Charge::ChargePtr>("Charge::ChargePtr");
    qRegisterMetaType<Charge::ChargeList>("ChargeList");
    qRegisterMetaType<Charge::ChargeList>("Charge::ChargeList");

    qmlRegisterType<LineDiagram>("Zel.QmlExtensions", 1, 0, "LineDiagram");
    qmlRegisterType<PieDiagram>("Zel.QmlExtensions", 1, 0, "PieDiagram");
    qmlRegisterType<DiagramItem>("Zel.QmlExtensions", 1, 0, "DiagramItem");

    qmlRegisterType<ViewModel::Services>("Zel.ViewModel", 3, 0, "ServicesViewModel");
    qmlRegisterType<ViewModel::BundleList>("Zel.ViewModel", 3, 0, "BundleListViewModel");
    qmlRegisterType<ViewModel::BundleModel>("Zel.ViewModel", 3, 0, "BundleViewModel");
    qmlRegisterType<ViewModel::SubscriptionFee>("Zel.ViewModel", 3, 0, "SubscriptionFeeViewModel");
    qmlRegisterType<ViewModel::BundleMonthlyFee>("Zel.ViewModel", 3, 0, "BundleMonthlyFeeViewModel");
    qmlRegisterType<ViewModel::Analytics>("Zel.ViewModel", 3, 0, "AnalyticsViewModel");
    qmlRegisterType<ViewModel::AnalyticsFilter>("Zel.ViewModel", 3, 0, "AnalyticsFilterViewModel");
}

} // namespace

// Runs inside the construction of the application object, before any QML
// engine exists.
Q_COREAPP_STARTUP_FUNCTION(registerBillingScreens)
