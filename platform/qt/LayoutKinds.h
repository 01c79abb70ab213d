#pragma once

// Inside the component layer only: the component kinds a layout may name.

#include <functional>
#include <string_view>

class TComponent;

using TCreator = std::function<TComponent*(TComponent* owner)>;

// What makes a component of the kind so named, or null for a kind the layer has not.
const TCreator* FindKind(std::string_view kindName);
