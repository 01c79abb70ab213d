#pragma once

// Inside the component layer only: the form's components built from the objects the layout's
// text was read into.

#include <set>
#include <string>
#include <vector>

#include "LayoutParser.h"
#include "LayoutReader.h"
#include "Published.h"

class TComponent;

// Nested in the reader, which components let set their loading state and bindings.
class TLayoutReader::TBuilder {
public:
    TBuilder(TForm& form, const TPublishTable& table, const std::string& source)
        : form_(form), table_(table), source_(source) {}

    void Build(const TObjectText& root);

private:
    [[noreturn]] void Fail(int line, const std::string& message) const;
    void EndLoading();
    void Fill(TComponent& component, const TObjectText& object);
    void Create(TComponent& parent, const TObjectText& object);
    const TPublishTable::TMember& MemberFor(const TObjectText& object) const;
    void Apply(TComponent& component, const TProperty& property);
    void BindEvent(TComponent& component, const TProperty& property);
    void SetProperty(TComponent& component, const TProperty& property);

    TForm& form_;
    const TPublishTable& table_;
    const std::string& source_;
    std::vector<TComponent*> built_;
    std::vector<int> lines_;  // where each built component's object starts
    std::set<std::string> assigned_;
};
