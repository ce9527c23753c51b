/*
 * Keeps the items, and does nothing when run, as no picker exists here.
 */
#include "showpicker.h"

namespace Interactor::Action {

IA_ShowPicker::IA_ShowPicker(QStringList items)
    : m_items(std::move(items))
{ }

void IA_ShowPicker::runWithInteractor(QPointer<Interactor> &) { }

} // namespace Interactor::Action
