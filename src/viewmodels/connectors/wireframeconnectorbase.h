#pragma once

namespace ViewModel {
class Base;
}

// A screen's connector joins its view model's navigation signals to the
// routers, and the routers' deliveries back to the view model. The view model
// builds it as a temporary in its constructor: the connections belong to the
// view model and the router, so they outlive the connector and end with the
// view model.
namespace WireFrameConnector {

// The connections every screen shares: "not implemented", the start of an
// account registration and the main page stack's push and pop requests.
class Base
{
public:
    explicit Base(ViewModel::Base *viewModel);
};

} // namespace WireFrameConnector
