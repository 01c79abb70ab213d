#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "LayoutValue.h"
#include "Types.h"

class TLayoutReader;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Any of the handler types a layout can bind to an event.
using THandler = std::variant<TNotifyEvent, TDrawCellEvent, TMouseEvent, TMouseMoveEvent>;

// A named part of a window. It owns the components created with it as owner and destroys
// them, the last created first, when it is destroyed itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    virtual const char* ClassName() const = 0;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }

    // The name of the handler the layout bound to an event ("" when none).
    std::string BoundHandler(std::string_view event) const;

    // True while a layout is being read into the component: no change events fire then.
    bool Loading() const { return loading_; }

protected:
    friend class TLayoutReader;

    // Each kind handles its own names and passes the rest on to its base. False means the
    // kind has no such property; a bad value throws ELayoutError.
    virtual bool SetProperty(std::string_view name, const TLayoutValue& value);
    virtual bool SetEvent(std::string_view name, const THandler& handler);
    // Called once every component of the layout has its properties.
    virtual void Loaded() {}

    template <class TEvent>
    static TEvent RequireHandler(const THandler& handler, std::string_view event) {
        if (const TEvent* typed = std::get_if<TEvent>(&handler)) return *typed;
        throw ELayoutError("the handler has the wrong signature for " + std::string(event));
    }
    // Binds the handler to slot when name is that event; false for another event.
    template <class TEvent>
    static bool BindEvent(std::string_view name, std::string_view event, TEvent& slot,
                          const THandler& handler) {
        if (name != event) return false;
        slot = RequireHandler<TEvent>(handler, event);
        return true;
    }

private:
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
    std::vector<std::pair<std::string, std::string>> bindings_;
    bool loading_ = false;
};
