/*
 * This page gets the base connector's shared connections and nothing more.
 */
#include "bundlemonthlyfeeconnector.h"

namespace WireFrameConnector {

BundleMonthlyFee::BundleMonthlyFee(ViewModel::Base *viewModel)
    : Base(viewModel)
{ }

} // namespace WireFrameConnector
