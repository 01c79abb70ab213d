/*
 * Turns a kind name into the function that makes such a component, through a table built on the
 * first lookup and kept from then on. Names are compared one by one and must match exactly, case
 * included.
 */
#include "LayoutKinds.h"

#include <string>
#include <utility>
#include <vector>

#include "BitBtn.h"
#include "ColorBox.h"
#include "DrawGrid.h"
#include "Edit.h"
#include "FileDialogs.h"
#include "GroupBox.h"
#include "Label.h"
#include "Panel.h"
#include "PictureList.h"
#include "SpinEdit.h"
#include "Splitter.h"
#include "StatusBar.h"
#include "Timer.h"
#include "TrackBar.h"

namespace {

template <class T>
std::pair<std::string, TCreator> Kind() {
    return {T::KindName, [](TComponent* owner) -> TComponent* { return new T(owner); }};
}

// A kind is usable in a layout once it is listed here.
const std::vector<std::pair<std::string, TCreator>>& Kinds() {
    // Being static and const, the table never moves its entries, so the pointer FindKind gives out
    // stays good after it returns and is not the caller's to delete.
    static const std::vector<std::pair<std::string, TCreator>> kinds = {
        Kind<TPanel>(),      Kind<TSplitter>(),  Kind<TGroupBox>(),    Kind<TLabel>(),
        Kind<TBitBtn>(),     Kind<TStatusBar>(), Kind<TTimer>(),       Kind<TSpinEdit>(),
        Kind<TColorBox>(),   Kind<TTrackBar>(),  Kind<TDrawGrid>(),    Kind<TOpenDialog>(),
        Kind<TSaveDialog>(), Kind<TEdit>(),      Kind<TPictureList>(),
    };
    return kinds;
}

}  // namespace

const TCreator* FindKind(std::string_view kindName) {
    for (const auto& [kind, create] : Kinds())
        if (kind == kindName) return &create;
    return nullptr;
}
