// The rule of the word forecast that matched last: while it is in progress, the next commit
// is matched against its following part first.
#pragma once

struct ForecastProgress {
    int section = -1;
    int rule = -1;
    int part = -1;

    bool IsOn() const { return section >= 0; }
    bool Is(int otherSection, int otherRule) const {
        return section == otherSection && rule == otherRule;
    }
    void End() { section = rule = part = -1; }
};
