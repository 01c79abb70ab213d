/*
 * Keeps components in an ownership tree: each registers with its owner when built and leaves it
 * when destroyed, and an owner ends its components before itself.
 */
#include "Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Free() {
    // Owned components go first, while this object is still whole.
    DestroyComponents();  // which marks this one as ending too
    ReleaseNative();
    delete this;
}

void TComponent::DestroyComponents() {
    destroying_ = true;
    // Newest first. The loop ends because each one's destructor takes it off this list.
    while (!components_.empty())
        components_.back()->Free();
}

bool TComponent::CanRaise() const {
    if (muted_ > 0) return false;
    // Loading or ending anywhere up the owner chain silences events here, whereas muting counts
    // only for the component itself.
    for (const TComponent* c = this; c; c = c->owner_)
        if (c->loading_ || c->destroying_) return false;
    return true;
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
