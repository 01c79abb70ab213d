/*
 * Turns the objects read from a layout's text into live components of one form. Build checks the
 * root against the form's class, then Fill and Create call each other down the tree: Fill applies
 * an object's settings and creates its children, Create makes one child, stores it in the form's
 * member and fills it. The loading flags are cleared and Loaded is called only once the whole tree
 * stands. built_ and lines_ grow in step, index for index, so an error raised as late as Loaded
 * can still name its object's line.
 */
#include "LayoutBuilder.h"

#include <map>
#include <string_view>

#include "Control.h"
#include "Form.h"
#include "LayoutKinds.h"

void TLayoutReader::TBuilder::Build(const TObjectText& root) {
    if (root.Kind != form_.ClassName())
        Fail(root.Line, "the layout describes a " + root.Kind + ", not a " + form_.ClassName());
    form_.SetName(root.Name);
    built_.push_back(&form_);
    lines_.push_back(root.Line);
    form_.loading_ = true;
    try {
        Fill(form_, root);
        // Create refuses an object without a member; this refuses a member without an object, so a
        // finished build leaves no published member unset.
        for (const TPublishTable::TMember& member : table_.Members())
            if (!assigned_.count(member.Name))
                Fail(root.Line, "member '" + member.Name + "' has no object in the layout");
    } catch (...) {
        // What was built stays with the form; left loading, its events would stay silent.
        EndLoading();
        throw;
    }
    // All flags are cleared before the first Loaded, so none runs while a component built later is
    // still marked as loading.
    EndLoading();
    for (size_t i = 0; i < built_.size(); ++i) {
        try {
            // The form comes first and a parent before its children. The first failure ends the
            // loop, so the components after it get no Loaded.
            built_[i]->Loaded();
        } catch (const ELayoutError& error) {
            Fail(lines_[i], error.what());
        }
    }
}

void TLayoutReader::TBuilder::Fail(int line, const std::string& message) const {
    throw ELayoutError(source_ + ":" + std::to_string(line) + ": " + message);
}

void TLayoutReader::TBuilder::EndLoading() {
    for (TComponent* component : built_)
        component->loading_ = false;
}

void TLayoutReader::TBuilder::Fill(TComponent& component, const TObjectText& object) {
    // Looked up, not compared pairwise: an object may have any number of lines.
    std::map<std::string_view, int> firstLines;
    for (const TProperty& property : object.Properties) {
        // emplace leaves an existing entry as it was, so on a repeated name first->second is still
        // the line of the first setting.
        const auto [first, isNew] = firstLines.emplace(property.Name, property.Line);
        if (!isNew)
            Fail(property.Line, property.Name + " is set twice (first on line " +
                                    std::to_string(first->second) + ")");
    }
    // A setting that is read against others (a value against its range) comes after
    // them, whatever the order of the lines.
    for (const TProperty& property : object.Properties)
        if (!component.DependsOnOthers(property.Name)) Apply(component, property);
    for (const TProperty& property : object.Properties)
        if (component.DependsOnOthers(property.Name)) Apply(component, property);
    // Children come last, so a parent has its own settings before anything is placed in it.
    for (const TObjectText& child : object.Children)
        Create(component, child);
}

void TLayoutReader::TBuilder::Create(TComponent& parent, const TObjectText& object) {
    const TCreator* creator = FindKind(object.Kind);
    if (!creator) Fail(object.Line, "unknown component kind '" + object.Kind + "'");
    // Looked up before anything is made, so an object the form can't store leaves no stray
    // component.
    const TPublishTable::TMember& member = MemberFor(object);

    // The form is the owner at every depth; the enclosing object matters only for SetParent below.
    TComponent* component = (*creator)(&form_);
    component->loading_ = true;
    component->SetName(object.Name);
    // Recorded before the steps below that can fail, so EndLoading also reaches a component whose
    // filling broke off.
    built_.push_back(component);
    lines_.push_back(object.Line);
    assigned_.insert(object.Name);
    member.Assign(component);
    // A component that is not a control skips this and may stand inside any object.
    if (auto* control = dynamic_cast<TControl*>(component)) {
        auto* parentControl = dynamic_cast<TControl*>(&parent);
        if (!parentControl) Fail(object.Line, "'" + object.Name + "' needs a visible parent");
        control->SetParent(parentControl);
    }
    Fill(*component, object);
}

// The form's member the object is stored in: one of its name and kind, not taken yet.
const TPublishTable::TMember& TLayoutReader::TBuilder::MemberFor(const TObjectText& object) const {
    const TPublishTable::TMember* member = table_.FindMember(object.Name);
    if (!member) Fail(object.Line, "the form has no member named '" + object.Name + "'");
    // Names are unique across the whole form, not just within one parent.
    if (assigned_.count(object.Name))
        Fail(object.Line, "a second object named '" + object.Name + "'");
    if (member->Kind != object.Kind)
        Fail(object.Line,
             "member '" + object.Name + "' is a " + member->Kind + ", not a " + object.Kind);
    return *member;
}

// A name On... binds an event; a dotted name (Font.Name) is always a property.
void TLayoutReader::TBuilder::Apply(TComponent& component, const TProperty& property) {
    // "On" alone is still a property. Any longer undotted name that starts with it goes to
    // BindEvent, so a plain property can't have such a name.
    if (property.Name.size() > 2 && property.Name.compare(0, 2, "On") == 0 &&
        property.Name.find('.') == std::string::npos)
        BindEvent(component, property);
    else
        SetProperty(component, property);
}

void TLayoutReader::TBuilder::BindEvent(TComponent& component, const TProperty& property) {
    if (property.Value.Kind != TLayoutValue::TKind::Identifier)
        Fail(property.Line, property.Name + " takes the name of a handler");
    const std::string& handlerName = property.Value.Text;
    const TPublishTable::THandlerEntry* entry = table_.FindHandler(handlerName);
    if (!entry) Fail(property.Line, "the form has no handler named '" + handlerName + "'");
    bool known = false;
    try {
        known = component.SetEvent(property.Name, entry->Handler);
    } catch (const ELayoutError& error) {
        // The component's error knows no place in the text, so the line and the handler's name are
        // added here.
        Fail(property.Line, "'" + handlerName + "': " + error.what());
    }
    if (!known)
        Fail(property.Line,
             std::string(component.ClassName()) + " has no event '" + property.Name + "'");
    component.bindings_.emplace_back(property.Name, handlerName);
}

void TLayoutReader::TBuilder::SetProperty(TComponent& component, const TProperty& property) {
    bool known = false;
    try {
        known = component.SetProperty(property.Name, property.Value);
    } catch (const ELayoutError& error) {
        Fail(property.Line, property.Name + ": " + error.what());
    }
    if (!known)
        Fail(property.Line,
             std::string(component.ClassName()) + " has no property '" + property.Name + "'");
}
