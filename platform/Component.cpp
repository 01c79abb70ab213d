/*
 * Keeps the ownership tree: a component joins its owner's list when constructed and leaves it when
 * destroyed. The base SetProperty and SetEvent end the chain by answering false.
 */
#include "Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Each child's destructor takes it off this list, which is what ends the loop.
    while (!components_.empty())
        delete components_.back();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::RemoveComponent(TComponent* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component),
                      components_.end());
}

std::string TComponent::BoundHandler(std::string_view event) const {
    for (const auto& [eventName, handlerName] : bindings_)
        if (eventName == event) return handlerName;
    return {};
}

bool TComponent::SetProperty(std::string_view, const TLayoutValue&) {
    return false;
}

bool TComponent::SetEvent(std::string_view, const THandler&) {
    return false;
}
