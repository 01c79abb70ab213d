/*
 * Collects name-to-member and name-to-method entries, so that text names from a layout can be tied
 * to a form's typed pointers and methods. Registration goes through the Member and Handler
 * templates, which wrap each target in a std::function and so hide its type; lookup then goes by
 * name. The entries refer back to the form by reference or raw pointer and own nothing of it, so
 * they must not be called once the form is gone.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Component.h"

// What a form shows the layout reader: its component members and its handlers, by name.
class TPublishTable {
public:
    struct TMember {
        std::string Name;
        std::string Kind;
        std::function<bool(TComponent*)> Assign;  // false when the component is of another kind
    };
    struct THandlerEntry {
        std::string Name;
        THandler Handler;
    };

    template <class T>
    void Member(std::string name, T*& slot) {
        // The lambda holds a reference to the form's own pointer, so Assign writes straight into
        // the form. A component of the wrong kind, or a null one, also sets the slot to nullptr
        // before false is returned; the old value is not kept.
        members_.push_back({std::move(name), T::KindName, [&slot](TComponent* component) {
                                T* typed = dynamic_cast<T*>(component);
                                slot = typed;
                                return typed != nullptr;
                            }});
    }

    // The overload is picked by the method's parameter list: (TObject*) becomes a TNotifyEvent,
    // (TObject*, int, int) a TGridCellEvent. F is deduced from both form and method, so a method
    // inherited from a base class does not match a pointer to the derived form.
    template <class F>
    void Handler(std::string name, F* form, void (F::*method)(TObject*)) {
        Add(std::move(name), TNotifyEvent([form, method](TObject* s) { (form->*method)(s); }));
    }
    template <class F>
    void Handler(std::string name, F* form,
                 void (F::*method)(TObject*, int, int, TRect, TGridDrawState)) {
        Add(std::move(name), TDrawCellEvent([form, method](TObject* s, int c, int r, TRect rect,
                                                           TGridDrawState state) {
                (form->*method)(s, c, r, rect, state);
            }));
    }
    template <class F>
    void Handler(std::string name, F* form,
                 void (F::*method)(TObject*, TMouseButton, TShiftState, int, int)) {
        // TShiftState is a std::set, so it is moved on to spare a second copy of its nodes.
        Add(std::move(name),
            TMouseEvent([form, method](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                (form->*method)(s, b, std::move(sh), x, y);
            }));
    }
    template <class F>
    void Handler(std::string name, F* form, void (F::*method)(TObject*, TShiftState, int, int)) {
        Add(std::move(name),
            TMouseMoveEvent([form, method](TObject* s, TShiftState sh, int x, int y) {
                (form->*method)(s, std::move(sh), x, y);
            }));
    }
    template <class F>
    void Handler(std::string name, F* form,
                 void (F::*method)(TObject*, TShiftState, int, int, int, bool&)) {
        // handled stays a reference all the way through, so what the method sets reaches the
        // caller.
        Add(std::move(name), TMouseWheelEvent([form, method](TObject* s, TShiftState sh, int d,
                                                             int x, int y, bool& handled) {
                (form->*method)(s, std::move(sh), d, x, y, handled);
            }));
    }
    template <class F>
    void Handler(std::string name, F* form, void (F::*method)(TObject*, const TDropped&)) {
        Add(std::move(name), TPasteTextEvent([form, method](TObject* s, const TDropped& what) {
                (form->*method)(s, what);
            }));
    }
    template <class F>
    void Handler(std::string name, F* form, void (F::*method)(TObject*, std::string&)) {
        Add(std::move(name), TCopyTextEvent([form, method](TObject* s, std::string& text) {
                (form->*method)(s, text);
            }));
    }
    template <class F>
    void Handler(std::string name, F* form,
                 void (F::*method)(TObject*, int, int, const TDropped&)) {
        Add(std::move(name),
            TDropTextEvent([form, method](TObject* s, int c, int r, const TDropped& what) {
                (form->*method)(s, c, r, what);
            }));
    }
    template <class F>
    void Handler(std::string name, F* form, void (F::*method)(TObject*, int, int)) {
        Add(std::move(name),
            TGridCellEvent([form, method](TObject* s, int c, int r) { (form->*method)(s, c, r); }));
    }
    template <class F>
    void Handler(std::string name, F* form, void (F::*method)(TObject*, int, int, std::string&)) {
        Add(std::move(name),
            TCellTextEvent([form, method](TObject* s, int c, int r, std::string& text) {
                (form->*method)(s, c, r, text);
            }));
    }

    // Names match exactly, case included, and the first of two equal names wins. The pointer goes
    // into the vector, so registering another member may invalidate it.
    const TMember* FindMember(std::string_view name) const {
        for (const TMember& member : members_)
            if (member.Name == name) return &member;
        return nullptr;
    }
    const THandlerEntry* FindHandler(std::string_view name) const {
        for (const THandlerEntry& entry : handlers_)
            if (entry.Name == name) return &entry;
        return nullptr;
    }
    const std::vector<TMember>& Members() const { return members_; }
    const std::vector<THandlerEntry>& Handlers() const { return handlers_; }

private:
    void Add(std::string name, THandler handler) {
        handlers_.push_back({std::move(name), std::move(handler)});
    }

    std::vector<TMember> members_;
    std::vector<THandlerEntry> handlers_;
};
