#pragma once

namespace ViewModel {
class Base;
}

namespace WireFrameConnector {

// The filter pops itself off the main stack and shows its notices through
// the application's alert pop-up; it opens no pages, so it needs none of the
// shared connections.
class AnalyticsFilter
{
public:
    explicit AnalyticsFilter(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
