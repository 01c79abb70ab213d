/*
 * Packs a field into bits and back, steps a packed state forward, and keeps edits in one vector
 * that a counter splits into undo and redo steps. Capture and Restore must number the bits alike.
 * Undo and Redo only trade states, so putting the returned one on the field is left to the caller.
 */
#include "FieldHistory.h"

#include <algorithm>
#include <utility>

TFieldState Capture(const TCellField& Cells, int Generation) {
    TFieldState State;
    for (int Row = 0; Row < FieldCapacity; ++Row)
        for (int Col = 0; Col < FieldCapacity; ++Col)
            if (Cells[Row + 1][Col + 1] != 0) {
                const int Bit = Row * FieldCapacity + Col;
                // Bit 13 goes to byte 1, bit 5; OR is enough because a new state starts all zero.
                State.Bits[Bit / 8] |= static_cast<std::uint8_t>(1u << (Bit % 8));
            }
    State.Generation = Generation;
    return State;
}

void Restore(const TFieldState& State, TCellField& Cells, int& Generation) {
    for (int Row = 0; Row < FieldCapacity; ++Row)
        for (int Col = 0; Col < FieldCapacity; ++Col) {
            const int Bit = Row * FieldCapacity + Col;
            Cells[Row + 1][Col + 1] =
                static_cast<std::uint8_t>((State.Bits[Bit / 8] >> (Bit % 8)) & 1u);
        }
    Generation = State.Generation;
}

TFieldState Stepped(const TFieldState& State, int Steps, int Rows, int Cols) {
    TCellField Cells{};
    int Generation = 0;
    Restore(State, Cells, Generation);
    for (int Step = 0; Step < Steps; ++Step)
        NextGeneration(Cells, Rows, Cols);
    return Capture(Cells, Generation + Steps);
}

void TFieldHistory::Record(TFieldState Before) {
    // Comes before the limit check, so redo steps about to be dropped cannot push out an undo
    // step.
    steps_.resize(undoCount_);
    if (steps_.size() == static_cast<std::size_t>(Limit)) steps_.erase(steps_.begin());
    // Grown by hand so that a full history holds Limit states and not the next power of two.
    if (steps_.size() == steps_.capacity())
        steps_.reserve(
            std::min<std::size_t>(std::max<std::size_t>(8, 2 * steps_.capacity()), Limit));
    steps_.push_back(std::move(Before));
    undoCount_ = steps_.size();
}

std::optional<TFieldState> TFieldHistory::Undo(TFieldState Now) {
    if (!CanUndo()) return std::nullopt;
    --undoCount_;
    // With three undo steps the count falls to 2 and steps_[2] is swapped, becoming the next redo
    // step.
    return std::exchange(steps_[undoCount_], std::move(Now));
}

std::optional<TFieldState> TFieldHistory::Redo(TFieldState Now) {
    if (!CanRedo()) return std::nullopt;
    ++undoCount_;
    // Going from 2 back to 3 uses steps_[2], the slot Undo filled.
    return std::exchange(steps_[undoCount_ - 1], std::move(Now));
}
