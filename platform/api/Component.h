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

protected:
    virtual ~TObject() = default;
};

// Any of the handler types a layout can bind to an event.
using THandler =
    std::variant<TNotifyEvent, TDrawCellEvent, TMouseEvent, TMouseMoveEvent, TMouseWheelEvent,
                 TPasteTextEvent, TCopyTextEvent, TDropTextEvent, TGridCellEvent, TCellTextEvent>;

// A named part of a window. It owns the components created with it as owner and ends them,
// the last created first, when it is ended itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);

    // Ends the component: first the components it owns, each with its widget, then its own
    // widget, then the object. Until the last step every object is whole, so an event a dying
    // widget sends (a focus change, a correction on leaving an edit) meets the gate below, not
    // a half-destroyed form.
    void Free();

    virtual const char* ClassName() const = 0;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }

    // The name of the handler the layout bound to an event ("" when none).
    std::string BoundHandler(std::string_view event) const;

    // True while a layout is being read into the component.
    bool Loading() const { return loading_; }

protected:
    friend class TLayoutReader;
    ~TComponent() override;

    // The one gate every event passes: nothing is reported while the component's form is being
    // built or ended, nor while the component is muted.
    template <class TEvent, class... TArgs>
    void Raise(const TEvent& handler, TArgs&&... args) {
        if (handler && CanRaise()) handler(std::forward<TArgs>(args)...);
    }
    // The gate itself, for a control that raises one event many times in a row (a grid's
    // cells) and asks once.
    bool CanRaise() const;
    // Mutes the component's events while it lives: for values set in code, which the
    // program's handlers must not hear of.
    class TMuted {
    public:
        explicit TMuted(TComponent& component) : component_(component) { ++component_.muted_; }
        ~TMuted() { --component_.muted_; }
        TMuted(const TMuted&) = delete;
        TMuted& operator=(const TMuted&) = delete;

    private:
        TComponent& component_;
    };

    // Ends the owned components, the last created first; the same teardown for forms and
    // the application.
    void DestroyComponents();
    // Lets go of what the component holds outside itself (a control's widget) while the
    // object is still whole.
    virtual void ReleaseNative() {}

    // Each kind handles its own names and passes the rest on to its base. False means the
    // kind has no such property; a bad value throws ELayoutError.
    virtual bool SetProperty(std::string_view name, const TLayoutValue& value);
    virtual bool SetEvent(std::string_view name, const THandler& handler);
    // Called once every component of the layout has its properties.
    virtual void Loaded() {}
    // A property whose value is read against the object's other properties; the layout
    // reader sets it after them.
    virtual bool DependsOnOthers(std::string_view) const { return false; }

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
    bool destroying_ = false;
    int muted_ = 0;
};

// Owns a component without an owner (a test's form, a host panel) and ends it with Free.
struct TFreeComponent {
    void operator()(TComponent* component) const { component->Free(); }
};
template <class T>
using TOwned = std::unique_ptr<T, TFreeComponent>;
template <class T, class... TArgs>
TOwned<T> MakeOwned(TArgs&&... args) {
    return TOwned<T>(new T(std::forward<TArgs>(args)...));
}
