#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "LifeEngine.h"

// The whole field, rows and columns 1..FieldCapacity, one bit a cell, and the generation
// counter: what an undo gives back. Hidden cells are in it, since a clear empties them too.
struct TFieldState {
    static constexpr int CellCount = FieldCapacity * FieldCapacity;
    std::array<std::uint8_t, (CellCount + 7) / 8> Bits{};
    int Generation = 0;
    friend bool operator==(const TFieldState&, const TFieldState&) = default;
};
static_assert(sizeof(TFieldState) <= 10 * 1024, "a snapshot stays within 10 KB");

// No precondition: a cell counts as live when its byte is not 0.
TFieldState Capture(const TCellField& Cells, int Generation);
// No precondition. Writes rows and columns 1..FieldCapacity as 0 or 1 and leaves the border
// ring alone.
void Restore(const TFieldState& State, TCellField& Cells, int& Generation);

// What State becomes after Steps generations on Rows x Cols, the counter moved on with them:
// a stroke held while the game runs is no edit when the field is just what the steps made.
// 0 <= Steps, State.Generation + Steps fits an int
TFieldState Stepped(const TFieldState& State, int Steps, int Rows, int Cols);

// The edits that can be undone and redone, as the states just before (undo) and just after
// (redo) them. Undo and redo swap a step in place, so the two together never hold more than
// Limit states.
class TFieldHistory {
public:
    static constexpr int Limit = 1000;

    // An edit was made and Before is the state just before it. Drops the redo steps, and the
    // oldest undo step beyond Limit. The caller leaves out edits that changed nothing.
    void Record(TFieldState Before);

    bool CanUndo() const { return undoCount_ > 0; }
    bool CanRedo() const { return undoCount_ < steps_.size(); }

    // The state to go back to, or none; Now becomes the step a Redo gives back.
    std::optional<TFieldState> Undo(TFieldState Now);
    // The state an Undo left, or none; Now becomes the step an Undo gives back.
    std::optional<TFieldState> Redo(TFieldState Now);

private:
    // steps_[0, undoCount_): undo steps, oldest first; the rest: redo steps, next one first.
    std::vector<TFieldState> steps_;
    std::size_t undoCount_ = 0;
};
