/*
 * This page gets the base connector's shared connections and nothing more.
 */
#include "bundledescriptionconnector.h"

namespace WireFrameConnector {

BundleDescription::BundleDescription(ViewModel::Base *viewModel)
    : Base(viewModel)
{ }

} // namespace WireFrameConnector
