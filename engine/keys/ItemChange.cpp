// The walk of the item change. States 0-3 walk a list, 4-8 the characters of one text; the
// two ranges take the same steps, offset by the start of their range: first the item before
// the chosen one, then the one after it, then the first, and from there every item in turn.
#include "ItemChange.h"

#include <algorithm>

namespace {

// The step within a range: 0 just chosen, 1 offered the item before, 2 the item after,
// 3 walking every item.
constexpr int kStepChosen = 0;
constexpr int kStepBefore = 1;
constexpr int kStepAfter = 2;
constexpr int kStepWalking = 3;

void StepForward(int& step, int& index, int count, ItemChangeMemory& memory) {
    const int last = count - 1;
    switch (step) {
        case kStepChosen:
            step = index == 0 ? step + 3 : step + 1;
            index = index == 0 ? 1 : index - 1;
            break;
        case kStepBefore:
            if (index < count - 2) {
                index += 2;
                step += 1;
            } else {
                index = index == 0 ? 1 : 0;
                step += 2;
            }
            break;
        case kStepAfter:
            memory.index = index;
            memory.isSet = true;
            index = index == 0 ? 1 : 0;
            step += 1;
            break;
        default:
            index = index >= last ? 0 : index + 1;
            break;
    }
}

void StepBackward(int& step, int& index, int count, bool remembered, int rememberedIndex) {
    const int last = count - 1;
    switch (step) {
        case kStepChosen:
            index = index == 0 ? last : index - 1;
            step += 3;
            break;
        case kStepBefore:
            index += 1;
            step -= 1;
            break;
        case kStepAfter:
            index = std::max(index - 2, 0);
            step -= 1;
            break;
        default:
            if (remembered) {
                index = rememberedIndex;
                step -= 1;
            } else {
                index = index == 0 ? last : index - 1;
            }
            break;
    }
}

}  // namespace

void AdvanceItemChange(int& state, int& index, int count, bool reverse, ItemChangeMemory& memory) {
    if (state < 0 || count < 1) {
        return;
    }
    // State 4 (the whole text was inserted) starts the character range like state 5.
    const int rangeStart = state >= kSelectionCharStart ? kSelectionCharPick : kSelectionStored;
    int step = std::clamp(state - rangeStart, kStepChosen, kStepWalking);
    const bool remembered = memory.isSet;
    memory.isSet = false;  // every move forgets it, but the one that sets it
    if (reverse) {
        StepBackward(step, index, count, remembered, memory.index);
    } else {
        StepForward(step, index, count, memory);
    }
    index = std::clamp(index, 0, count - 1);
    state = rangeStart + step;
}
